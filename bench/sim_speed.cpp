// The built-in player plays a whole timed career level headless, in-process, as fast as the
// machine allows; reported as simulated seconds per wall-clock second.
//
//   sim_speed [LEVEL...]     timed career levels to play (default 6, the first timed one)
//   sim_speed --all-timed    every level whose record has "isTime": true
//   sim_speed --no-draw ...  skips building the draw list (the runner always builds it)
//
// Drives the same loop as the runner: each frame the player emits its input, then the engine
// runs one frame of exactly HeadlessBackend::frameMicros(fps) virtual microseconds, and the
// frame's draw list is built as the runner builds it. Stops when the player is finished (a
// result panel has been up for a moment) or after kCapSeconds of simulated time.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "bench/busy_kitchen.h"
#include "bench/machine.h"
#include "career/level_choice.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/sqlite_store.h"
#include "play/main_game_controller.h"
#include "scenes/scene_list.h"

namespace gv::bench {
namespace {

constexpr double kCapSeconds = 900;

// Passes everything to the real store and counts the calls, to show what the level asks of it.
class CountingStore final : public KeyValueStore {
public:
    explicit CountingStore(KeyValueStore& inner) : inner_(inner) {}
    using KeyValueStore::readInt;
    std::int32_t readInt(std::string_view key, std::int32_t fallback) const override {
        ++reads;
        return inner_.readInt(key, fallback);
    }
    void writeInt(std::string_view key, std::int32_t value) override {
        ++writes;
        inner_.writeInt(key, value);
    }
    std::string readString(std::string_view key) const override {
        ++reads;
        return inner_.readString(key);
    }
    void writeString(std::string_view key, std::string_view value) override {
        ++writes;
        inner_.writeString(key, value);
    }
    void write(const Batch& batch) override {
        ++writes;
        inner_.write(batch);
    }
    bool hasKey(std::string_view key) const override {
        ++reads;
        return inner_.hasKey(key);
    }
    std::map<std::string, Value> entries() const override { return inner_.entries(); }
    std::string saveFailure() const override { return inner_.saveFailure(); }

    mutable std::uint64_t reads = 0;
    std::uint64_t writes = 0;

private:
    KeyValueStore& inner_;
};

struct Result {
    int level = 0;
    double simSeconds = 0, gameSeconds = 0, wallSeconds = 0;
    std::uint64_t frames = 0, storeReads = 0, storeWrites = 0;
    std::string outcome;
};

bool run(const LevelRecord& level, const std::filesystem::path& saveDir, bool draw, Result& r) {
    std::filesystem::remove_all(saveDir);
    StoreOpenResult opened = openSqliteStore(saveDir / kStoreFileName);
    if (!opened.error.empty()) {
        std::fprintf(stderr, "%s\n", opened.error.c_str());
        return false;
    }
    writeChosenLevel(*opened.store, level);
    CountingStore store(*opened.store);

    HeadlessBackend backend(1280, 720);
    Engine engine(store, backend.audio());
    engine.setAssetsDir(assetsDir());
    engine.random().seed(11);
    registerScenes(engine, shippedData());
    engine.camera().setScreen(backend.screenWidth(), backend.screenHeight());
    engine.loadScene("GameScene");

    AutoPlayer player(engine, *shippedProfile("expert"), 11);
    std::vector<InputEvent> events;
    DrawList frame;
    const auto start = std::chrono::steady_clock::now();
    double gameSeconds = 0;
    while (!player.finished() && engine.time().realtimeSinceStartup() < kCapSeconds) {
        const std::int64_t delta = HeadlessBackend::frameMicros(engine.time().targetFrameRate);
        backend.pollEvents(events);
        player.emit(events);
        engine.runFrame(events, delta);
        if (draw) {
            engine.buildDrawList(frame);
            backend.present(frame);
        }
        gameSeconds = std::max(gameSeconds, engine.time().timeSinceLevelLoad());
    }
    const auto end = std::chrono::steady_clock::now();
    engine.runQuitHooks();

    r.level = level.levelID;
    r.wallSeconds = std::chrono::duration<double>(end - start).count();
    r.simSeconds = engine.time().realtimeSinceStartup();
    r.gameSeconds = gameSeconds;
    r.frames = engine.time().frameCount;
    r.storeReads = store.reads;
    r.storeWrites = store.writes;
    ObjectRef gc = engine.find("GameController");
    const auto* mgc = gc ? gc->get<MainGameController>() : nullptr;
    r.outcome = !player.finished() ? "capped" : mgc && mgc->iswin ? "won" : "lost";
    return true;
}

}  // namespace
}  // namespace gv::bench

int main(int argc, char** argv) {
    using namespace gv;
    using namespace gv::bench;
    std::printf("%s\n", machineLine().c_str());
    const GameData& data = shippedData();
    std::vector<int> levels;
    bool draw = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--no-draw") {
            draw = false;
        } else if (a == "--all-timed") {
            for (const LevelRecord& l : data.levels)
                if (l.isTime) levels.push_back(l.levelID);
        } else {
            levels.push_back(std::atoi(a.c_str()));
        }
    }
    if (levels.empty()) levels.push_back(6);

    std::printf("draw list built every frame: %s\n", draw ? "yes" : "no");
    log::setSink([](std::string_view) {});
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("grillvane-sim-" + std::to_string(getpid()));
    double simTotal = 0, wallTotal = 0;
    int status = 0;
    for (int id : levels) {
        const LevelRecord* level = data.level(id);
        if (!level || !level->isTime) {
            std::fprintf(stderr, "level %d is not a timed career level\n", id);
            status = 2;
            continue;
        }
        Result r;
        if (!run(*level, dir, draw, r)) {
            status = 1;
            continue;
        }
        simTotal += r.simSeconds;
        wallTotal += r.wallSeconds;
        std::printf(
            "level %2d: %s after %.1f simulated s (%.1f s of game clock, %llu frames) in "
            "%.3f wall s: %.0f simulated s per wall s, %.1f us per frame\n",
            r.level, r.outcome.c_str(), r.simSeconds, r.gameSeconds,
            static_cast<unsigned long long>(r.frames), r.wallSeconds, r.simSeconds / r.wallSeconds,
            r.wallSeconds * 1e6 / r.frames);
        std::printf("          store: %llu writes, %.1f reads per frame (SQLite in %s)\n",
                    static_cast<unsigned long long>(r.storeWrites),
                    static_cast<double>(r.storeReads) / static_cast<double>(r.frames), dir.c_str());
        std::fflush(stdout);
    }
    std::filesystem::remove_all(dir);
    log::resetSink();
    if (levels.size() > 1 && wallTotal > 0)
        std::printf("all: %.1f simulated s in %.3f wall s: %.0f simulated s per wall s\n", simTotal,
                    wallTotal, simTotal / wallTotal);
    return status;
}

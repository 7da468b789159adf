#include "app/runner.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <random>

#include "app/autoplay.h"
#include "career/level_choice.h"
#include "core/game_data.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/input_script.h"
#include "platform/log.h"
#include "platform/output_file.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sqlite_store.h"
#include "scenes/picture_list.h"
#include "scenes/scene_list.h"

namespace gv {

namespace {

std::filesystem::path assetsDir() {
    if (const char* env = std::getenv("GRILLVANE_ASSETS"); env && *env) return env;
    return std::filesystem::path(GRILLVANE_SOURCE_DIR) / "assets";
}

std::optional<Vec2> screenCentreOf(Engine& engine, const std::string& name) {
    ObjectRef r = engine.find(name);
    SceneObject* o = r.get();
    if (!o) return std::nullopt;
    const Camera cam = o->inScreenSpace() ? engine.camera().screenSpace() : engine.camera();
    return cam.worldToScreen(o->position());
}

// All of them or none.
void applyPresets(KeyValueStore& store, const std::vector<PresetValue>& presets) {
    if (presets.empty()) return;
    KeyValueStore::Batch batch;
    for (const PresetValue& p : presets) {
        if (auto* i = std::get_if<std::int32_t>(&p.value))
            batch.writeInt(p.key, *i);
        else
            batch.writeString(p.key, std::get<std::string>(p.value));
    }
    store.write(batch);
}

// GRILLVANE_STORE_PAGE_LIMIT caps the saved game's size in pages, so a full disk can be tried
// without one.
int storePageLimit() {
    const char* env = std::getenv("GRILLVANE_STORE_PAGE_LIMIT");
    if (!env || !*env) return 0;
    char* end = nullptr;
    const long pages = std::strtol(env, &end, 10);
    return *end == '\0' && pages > 0 && pages <= INT_MAX ? static_cast<int>(pages) : 0;
}

}  // namespace

int runGame(const RunOptions& options, std::ostream& out, std::ostream& err) {
    if (options.help) {
        out << usageText();
        return 0;
    }
    // Everything the command line names is checked before anything is written, so a slip in
    // one flag leaves the disk as it was.
    for (const std::string* output :
         {&options.logFile, &options.traceFile, &options.dumpStoreFile, &options.screenshotFile}) {
        if (output->empty()) continue;
        if (std::string why = checkOutputPath(*output); !why.empty()) {
            err << why << '\n';
            return 1;
        }
    }
    ScriptedInputPlayer script({});
    if (!options.inputFile.empty()) {
        InputScript parsed = loadInputScript(options.inputFile);
        if (!parsed.error.empty()) {
            err << parsed.error << '\n';
            return 2;
        }
        script = ScriptedInputPlayer(std::move(parsed.actions));
    }

    // The game's tables: a broken one stops the start before anything runs.
    GameDataResult loaded = loadGameData(defaultDataDir());
    if (!loaded.data) {
        err << loaded.error << '\n';
        return 2;
    }
    const GameData& data = *loaded.data;
    // A picture the game would show as a blank stops the start, named.
    const std::filesystem::path assets = assetsDir();
    if (auto bad = unreadablePictures(assets, picturesInUse(data)); !bad.empty()) {
        err << "missing or unreadable picture: " << (assets / bad.front()).string();
        if (bad.size() > 1) err << " (and " << bad.size() - 1 << " more)";
        err << '\n';
        return 2;
    }
    const std::string first = options.level           ? std::string("GameScene")
                              : options.scene.empty() ? std::string(kSceneNames.front())
                                                      : options.scene;
    if (std::find(kSceneNames.begin(), kSceneNames.end(), first) == kSceneNames.end()) {
        err << "unknown scene '" << first << "'; scenes are:";
        for (std::string_view n : kSceneNames)
            err << ' ' << n;
        err << '\n';
        return 2;
    }
    const LevelRecord* chosenLevel = nullptr;
    if (options.level) {
        chosenLevel = data.level(*options.level);
        if (!chosenLevel) {
            err << "--level: no level " << *options.level << " in the game's data\n";
            return 2;
        }
    }

    OutputStream logFile;
    if (!options.logFile.empty()) {
        if (!logFile.open(options.logFile)) {
            err << logFile.error() << '\n';
            return 1;
        }
        log::setSink([&logFile](std::string_view line) {
            logFile.write(line);
            logFile.write("\n");
        });
    }
    struct SinkReset {
        ~SinkReset() { log::resetSink(); }
    } sinkReset;
    OutputStream trace;
    if (!options.traceFile.empty() && !trace.open(options.traceFile)) {
        err << trace.error() << '\n';
        return 1;
    }

    const std::filesystem::path saveDir =
        options.saveDir.empty() ? defaultSaveDir() : std::filesystem::path(options.saveDir);
    StoreOpenResult opened = openSqliteStore(saveDir / kStoreFileName, storePageLimit());
    if (!opened.error.empty()) {
        err << opened.error << '\n';
        return 1;
    }
    KeyValueStore& store = *opened.store;
    applyPresets(store, options.presets);
    if (chosenLevel) writeChosenLevel(store, *chosenLevel);

    std::unique_ptr<Backend> backend;
    if (!options.headless) {
        std::string why;
        backend = createWindowBackend({.assetsDir = assets}, why);
        if (!backend) err << "no window could be opened (" << why << "); running headless\n";
    }
    if (!backend) {
        backend = std::make_unique<HeadlessBackend>(
            1280, 720, [assets](const DrawList& frame, const std::string& path, std::string& e) {
                return renderFrameToPng(frame, assets, {}, path, e);
            });
    }

    Engine engine(store, backend->audio());
    engine.setAssetsDir(assets);
    engine.random().seed(options.seed ? *options.seed : std::random_device{}());
    registerScenes(engine, data);
    engine.camera().setScreen(backend->screenWidth(), backend->screenHeight());
    if (!opened.notice.empty()) engine.showNotice(opened.notice);
    engine.loadScene(first);
    backend->keepScreenAwake(true);

    std::vector<InputEvent> events;
    DrawList frame;
    double nextTrace = 0;
    double lastReal = backend->realSeconds();
    const auto locate = [&engine](const std::string& name) { return screenCentreOf(engine, name); };
    std::vector<ScriptedAction> missed;
    std::optional<AutoPlayer> player;
    if (options.autoplay) player.emplace(engine);
    std::size_t actionsLogged = 0;
    for (;;) {
        const int fps = engine.time().targetFrameRate;
        // Headless, a frame is exactly one frame long; in a window it is what the clock says,
        // kept within reason after a stall.
        std::int64_t delta;
        if (backend->headless()) {
            delta = HeadlessBackend::frameMicros(fps);
        } else {
            double now = backend->realSeconds();
            delta = static_cast<std::int64_t>(std::clamp(now - lastReal, 0.0, 0.1) * 1e6);
            lastReal = now;
        }
        backend->pollEvents(events);
        const double t = engine.time().realtimeSinceStartup() + delta * 1e-6;
        missed.clear();
        script.emitDue(t, events, locate, &missed);
        for (const ScriptedAction& a : missed)
            log::write("input line " + std::to_string(a.line) + ": no active object named '" +
                       a.name + "' to tap");
        if (player) {
            player->emit(events);
            for (; actionsLogged < player->actions().size(); ++actionsLogged)
                log::write("autoplay: " + player->actions()[actionsLogged]);
            if (player->finished()) engine.quit();
        }
        for (const InputEvent& e : events) {
            if (e.kind == InputEvent::Kind::Quit) engine.quit();
            if (e.kind == InputEvent::Kind::FocusLost) engine.applicationFocus(false);
            if (e.kind == InputEvent::Kind::FocusGained) engine.applicationFocus(true);
        }
        engine.camera().setScreen(backend->screenWidth(), backend->screenHeight());
        engine.runFrame(events, delta);

        if (trace.isOpen() && engine.time().realtimeSinceStartup() + 1e-9 >= nextTrace) {
            nlohmann::json state = nlohmann::json::object();
            engine.collectTrace(state);
            nlohmann::json line = {{"t", engine.time().realtimeSinceStartup()},
                                   {"sceneTime", engine.time().timeSinceLevelLoad()},
                                   {"frame", engine.time().frameCount},
                                   {"scene", engine.sceneName()},
                                   {"timeScale", engine.time().timeScale},
                                   {"state", std::move(state)}};
            trace.write(line.dump() + '\n');
            nextTrace = engine.time().realtimeSinceStartup() + options.traceEvery;
        }
        // Headless, nothing is shown: the frame is drawn only for a screenshot, at the end.
        if (!backend->headless()) {
            engine.buildDrawList(frame);
            backend->present(frame);
        }

        const bool outOfTime =
            options.seconds && engine.time().realtimeSinceStartup() + 1e-9 >= *options.seconds;
        const bool outOfFrames = options.frames && engine.time().frameCount >=
                                                       static_cast<std::uint64_t>(*options.frames);
        if (engine.quitRequested() || outOfTime || outOfFrames) break;
        backend->waitNextFrame(engine.time().targetFrameRate);
    }
    engine.runQuitHooks();

    int status = 0;
    if (!options.screenshotFile.empty()) {
        if (backend->headless()) engine.buildDrawList(frame);
        std::string why;
        if (!backend->saveScreenshot(frame, options.screenshotFile, why)) {
            err << why << '\n';
            status = 1;
        }
    }
    if (!options.dumpStoreFile.empty()) {
        std::string why;
        if (!writeStoreDump(store, options.dumpStoreFile, why)) {
            err << why << '\n';
            status = 1;
        }
    }
    // What did not reach the disk is lost when the run ends.
    if (std::string failure = store.saveFailure(); !failure.empty()) {
        err << "Not everything could be saved to " << (saveDir / kStoreFileName).string() << ": "
            << failure << ".\n";
        status = 1;
    }
    if (!trace.close()) {
        err << trace.error() << '\n';
        status = 1;
    }
    log::flush();
    log::resetSink();
    if (!logFile.close()) {
        err << logFile.error() << '\n';
        status = 1;
    }
    return status;
}

}  // namespace gv

#pragma once
// The game on a real save file, with its services, played by the career player: built in a child
// process, so that a test can stop it at any moment (kill -9 from outside, or a normal quit) and
// then read what the save holds, as the game itself would on its next start.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/level_state.h"
#include "career/level_choice.h"
#include "frontend/first_level_hints.h"
#include "platform/audio_device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/sqlite_store.h"
#include "scenes/scene_list.h"
#include "services/services.h"
#include "services/services_settings.h"
#include "tests/career_player.h"
#include "tests/kitchen_fixture.h"
#include "tests/save_journal.h"

namespace gv::testing {

namespace fs = std::filesystem;

struct ChildOptions {
    fs::path saveDir;
    std::uint64_t seed = 1;
    std::vector<std::pair<std::string, int>> presets;  // written before the game starts
    int level = 0;  // starts in the kitchen on this level, as --level does; 0: at the menu
    bool shop = false;
    int journal = -1;  // a pipe told about every write, or -1
};

// Only in the child: it exits on any failure to start, with a status saying which.
class ChildGame {
public:
    static constexpr std::int64_t kFrameMicros = 20000;

    explicit ChildGame(const ChildOptions& o) {
        log_.open(o.saveDir / "log.txt", std::ios::app);
        // Line by line: a killed process leaves its log up to the kill.
        log::setSink([this](std::string_view line) { log_ << line << std::endl; });
        opened_ = openSqliteStore(o.saveDir / kStoreFileName);
        if (!opened_.store) _exit(3);
        KeyValueStore* store = opened_.store.get();
        if (o.journal >= 0) {
            journal_.emplace(*store, o.journal, [this] { return context(); });
            store = &*journal_;
        }
        KeyValueStore::Batch presets;
        for (const auto& [key, value] : o.presets)
            presets.writeInt(key, value);
        if (!presets.writes().empty()) store->write(presets);
        const LevelRecord* level = o.level ? shippedData().level(o.level) : nullptr;
        if (level) writeChosenLevel(*store, *level);

        engine_ = std::make_unique<Engine>(*store, audio_);
        engine_->time().targetFrameRate = 50;
        engine_->random().seed(o.seed);
        FirstLevelHints::switchedOff = true;  // the built-in player plays without them
        registerScenes(*engine_, shippedData());
        ServicesSettingsResult settings = loadServicesSettings(defaultServicesFile());
        if (!settings.settings) _exit(4);
        services_.emplace(*engine_, std::move(*settings.settings), o.seed,
                          NotificationThread::Clock::Virtual);
        services_->install();
        engine_->loadScene(level ? "GameScene" : "MenuScene");
        player_.emplace(*engine_, shippedData(), o.shop, o.seed);
    }

    Engine& engine() { return *engine_; }
    double seconds() const { return engine_->time().realtimeSinceStartup(); }
    // The running level has ended (won, or failed and offering a continue).
    bool levelOver() {
        return engine_->sceneName() == "GameScene" && levelState(*engine_).gameIsFinished;
    }

    void frame() {
        player_->emit(events_);
        engine_->runFrame(events_, kFrameMicros);
    }
    // A normal exit: the quit hooks run, then the process ends.
    [[noreturn]] void quit() {
        engine_->runQuitHooks();
        log::flush();
        _exit(0);
    }

private:
    WriteContext context() {
        WriteContext c;
        if (!engine_) return c;  // the presets, before the game starts
        c.scene = engine_->sceneName();
        c.level = engine_->store().readInt(keys::kCareerLevelId);
        if (c.scene == "GameScene") c.earned = std::max(levelState(*engine_).totalMoneyMade, 0);
        if (services_) c.billed = services_->purchases().asked();
        if (player_) c.purchase = player_->purchase();
        return c;
    }

    std::ofstream log_;
    StoreOpenResult opened_;
    std::optional<JournalStore> journal_;
    SilentAudio audio_;
    std::unique_ptr<Engine> engine_;
    std::optional<Services> services_;
    std::optional<CareerPlayer> player_;
    std::vector<InputEvent> events_;
};

// Forks a child that runs `body` and never returns into the test.
template <class Body>
pid_t forkChild(Body&& body) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(300);  // never outlive a test that failed before stopping us
        body();
        _exit(0);
    }
    return child;
}

// Reads whatever is in the pipe now, waiting at most `millis`; false once it is closed.
inline bool readSome(int fd, std::string& into, int millis) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    timeval wait{millis / 1000, (millis % 1000) * 1000};
    if (select(fd + 1, &set, nullptr, nullptr, &wait) <= 0) return true;
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    into.append(buf, static_cast<std::size_t>(n));
    return true;
}

// What the save holds, read as the game's next start reads it.
inline SavedState savedState(const fs::path& saveDir) {
    StoreOpenResult opened = openSqliteStore(saveDir / kStoreFileName);
    if (!opened.store) return {{"<store error>", opened.error}};
    return opened.store->entries();
}

}  // namespace gv::testing

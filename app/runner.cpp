/*
 * Sets up a run of the game, drives it frame by frame and writes its records at the end.
 * GameRun::start checks the options and data first, then opens the log, trace, store and display,
 * and builds the engine, services and optional player on top of them. Each step gathers input from
 * the backend, the script and the player into one list, runs one engine frame with it and says
 * whether to go on. finish must follow the last step, since it runs the quit hooks and writes the
 * requested files. runGame does all three in order.
 */
#include "app/runner.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ostream>
#include <random>

#include "base/save_keys.h"
#include "career/level_choice.h"
#include "frontend/first_level_hints.h"
#include "platform/draw_list_file.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/output_file.h"
#include "scenes/picture_list.h"
#include "scenes/scene_list.h"
#include "services/services.h"
#include "services/services_settings.h"
#if defined(__EMSCRIPTEN__)
#include "platform/web/web_backend.h"
#include "platform/web/web_store.h"
#else
#include "platform/sdl/sdl_backend.h"
#endif

namespace gv {

namespace {

// A variable that is set but empty counts as not set; the folder of the source tree, fixed when
// the program was built, is used then.
std::filesystem::path assetsDir() {
    if (const char* env = std::getenv("GRILLVANE_ASSETS"); env && *env) return env;
    return std::filesystem::path(GRILLVANE_SOURCE_DIR) / "assets";
}

// An object in screen space is placed by the camera's screen-space form, a world object by the
// camera as it stands now. Using the wrong one would send a scripted tap to the wrong spot.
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
        // The variant's type decides, not the look of the value: a 5 from --set is written as an
        // integer, a 5 from --set-str as text.
        if (auto* i = std::get_if<std::int32_t>(&p.value))
            batch.writeInt(p.key, *i);
        else
            batch.writeString(p.key, std::get<std::string>(p.value));
    }
    store.write(batch);
}

// The platform's own pieces: on the desktop an SQLite file and an SDL window, in the browser
// the page's storage and its canvas.
#if !defined(__EMSCRIPTEN__)
// GRILLVANE_STORE_PAGE_LIMIT caps the saved game's size in pages, so a full disk can be tried
// without one.
int storePageLimit() {
    const char* env = std::getenv("GRILLVANE_STORE_PAGE_LIMIT");
    if (!env || !*env) return 0;
    char* end = nullptr;
    const long pages = std::strtol(env, &end, 10);
    // The end test refuses "100k", and the upper test keeps the cast to int from losing digits
    // where long is the wider type. Unset, empty and refused values all give 0.
    return *end == '\0' && pages > 0 && pages <= INT_MAX ? static_cast<int>(pages) : 0;
}
#endif

StoreOpenResult openStore(const std::filesystem::path& saveDir) {
#if defined(__EMSCRIPTEN__)
    return openBrowserStore(saveDir.string());
#else
    return openSqliteStore(saveDir / kStoreFileName, storePageLimit());
#endif
}

// Where the saved game is, as a message names it.
std::string storePlace(const std::filesystem::path& saveDir) {
#if defined(__EMSCRIPTEN__)
    return "the browser's storage (" + saveDir.string() + ")";
#else
    return (saveDir / kStoreFileName).string();
#endif
}

// A null result with the reason in `why` is not the end of the run: start then goes on with the
// headless backend. In the browser the width and height options are not used.
std::unique_ptr<Backend> openDisplay(const std::filesystem::path& assets, const RunOptions& options,
                                     std::string& why) {
#if defined(__EMSCRIPTEN__)
    (void)options;
    return createWebBackend({.assetsDir = assets}, why);
#else
    return createWindowBackend(
        {.width = options.width, .height = options.height, .assetsDir = assets}, why);
#endif
}

HeadlessBackend::ScreenshotWriter headlessScreenshots(const std::filesystem::path& assets) {
#if defined(__EMSCRIPTEN__)
    (void)assets;
    return {};
#else
    // The folder is captured by copy, because the backend keeps this function after the reference
    // passed in may be gone.
    return [assets](const DrawList& frame, const std::string& path, std::string& e) {
        return renderFrameToPng(frame, assets, {}, path, e);
    };
#endif
}

}  // namespace

// The sink that start installs writes to the run's own log file, so it must not outlive the run.
// This covers a start that gives up after installing it and a run dropped without finish, which
// clears `active` once it has reset the sink itself.
GameRun::SinkReset::~SinkReset() {
    if (active) log::resetSink();
}

GameRun::GameRun(const RunOptions& options, std::ostream& err) : options_(options), err_(err) {}

GameRun::~GameRun() = default;

// Returns null when there is nothing to run, with `status` as the exit code: 0 after the help
// text, 2 for bad options or game data, 1 when an output file or the store can't be used. The
// order of the steps matters: checks come first, then the files and the store, then the objects
// that hold references to them.
std::unique_ptr<GameRun> GameRun::start(const RunOptions& options, std::ostream& out,
                                        std::ostream& err, int& status) {
    status = 0;
    if (options.help) {
        out << usageText();
        return nullptr;
    }
    // Everything the command line names is checked before anything is written, so a slip in
    // one flag leaves the disk as it was.
    for (const std::string* output :
         {&options.logFile, &options.traceFile, &options.dumpStoreFile, &options.screenshotFile}) {
        if (output->empty()) continue;
        if (std::string why = checkOutputPath(*output); !why.empty()) {
            err << why << '\n';
            status = 1;
            return nullptr;
        }
    }
    std::unique_ptr<GameRun> run(new GameRun(options, err));
    GameRun& r = *run;
    if (!options.inputFile.empty()) {
        InputScript parsed = loadInputScript(options.inputFile);
        if (!parsed.error.empty()) {
            err << parsed.error << '\n';
            status = 2;
            return nullptr;
        }
        r.script_ = ScriptedInputPlayer(std::move(parsed.actions));
    }

    // The game's tables: a broken one stops the start before anything runs.
    GameDataResult loaded = loadGameData(defaultDataDir());
    if (!loaded.data) {
        err << loaded.error << '\n';
        status = 2;
        return nullptr;
    }
    // Moved into the run before anything refers to it: the scenes are registered with this data
    // and `chosenLevel` points into it, so it has to stay put for as long as the run lasts.
    r.data_.emplace(std::move(*loaded.data));
    const GameData& data = *r.data_;
    // The services' settings likewise.
    ServicesSettingsResult servicesLoaded = loadServicesSettings(
        options.servicesFile.empty() ? defaultServicesFile()
                                     : std::filesystem::path(options.servicesFile));
    if (!servicesLoaded.settings) {
        err << servicesLoaded.error << '\n';
        status = 2;
        return nullptr;
    }
    // A picture the game would show as a blank stops the start, named.
    r.assets_ = assetsDir();
    const std::filesystem::path& assets = r.assets_;
    if (auto bad = unreadablePictures(assets, picturesInUse(data)); !bad.empty()) {
        err << "missing or unreadable picture: " << (assets / bad.front()).string();
        if (bad.size() > 1) err << " (and " << bad.size() - 1 << " more)";
        err << '\n';
        status = 2;
        return nullptr;
    }

    // --level wins over --scene: with both given, the run starts in GameScene.
    const std::string first = options.level           ? std::string("GameScene")
                              : options.scene.empty() ? std::string(kSceneNames.front())
                                                      : options.scene;
    if (std::find(kSceneNames.begin(), kSceneNames.end(), first) == kSceneNames.end()) {
        err << "unknown scene '" << first << "'; scenes are:";
        for (std::string_view n : kSceneNames)
            err << ' ' << n;
        err << '\n';
        status = 2;
        return nullptr;
    }
    std::optional<PlayerProfile> profile;
    // The player table is read only when a player is wanted, so a broken one does not stop an
    // ordinary game.
    if (options.autoplay) {
        PlayerProfilesResult players = loadPlayerProfiles(defaultDataDir());
        if (!players.error.empty()) {
            err << players.error << '\n';
            status = 2;
            return nullptr;
        }
        const PlayerProfile* p = findProfile(players.profiles, options.player);
        if (!p) {
            err << "--player: no player '" << options.player << "' in players.json; players are:";
            for (const PlayerProfile& known : players.profiles)
                err << ' ' << known.name;
            err << '\n';
            status = 2;
            return nullptr;
        }
        profile = *p;
    }
    const LevelRecord* chosenLevel = nullptr;
    if (options.level) {
        // The command line only checks that the number is from 1 to 30; whether the data really
        // holds that level is settled here.
        chosenLevel = data.level(*options.level);
        if (!chosenLevel) {
            err << "--level: no level " << *options.level << " in the game's data\n";
            status = 2;
            return nullptr;
        }
    }

    if (!options.logFile.empty()) {
        if (!r.logFile_.open(options.logFile)) {
            err << r.logFile_.error() << '\n';
            status = 1;
            return nullptr;
        }
        // Captures the file by reference. The run lives on the heap, so the file keeps its address
        // when the unique_ptr is handed to the caller.
        log::setSink([&file = r.logFile_](std::string_view line) {
            file.write(line);
            file.write("\n");
        });
        // Set straight after the sink, so each early return below also takes the sink down again.
        r.sinkReset_.active = true;
    }
    if (!options.traceFile.empty() && !r.trace_.open(options.traceFile)) {
        err << r.trace_.error() << '\n';
        status = 1;
        return nullptr;
    }

    const std::filesystem::path saveDir =
        options.saveDir.empty() ? defaultSaveDir() : std::filesystem::path(options.saveDir);
    r.opened_ = openStore(saveDir);
    r.storePlace_ = storePlace(saveDir);
    if (!r.opened_.error.empty()) {
        err << r.opened_.error << '\n';
        status = 1;
        return nullptr;
    }
    KeyValueStore& store = *r.opened_.store;
    applyPresets(store, options.presets);
    // Written after the presets, so where both set the same key the chosen level's value stands.
    if (chosenLevel) writeChosenLevel(store, *chosenLevel);

    if (!options.headless) {
        std::string why;
        r.backend_ = openDisplay(assets, options, why);
        // Losing the window is reported but not fatal; the empty backend_ is filled just below, so
        // a backend exists from there on.
        if (!r.backend_) err << "no window could be opened (" << why << "); running headless\n";
    }
    if (!r.backend_)
        r.backend_ = std::make_unique<HeadlessBackend>(options.width, options.height,
                                                       headlessScreenshots(assets));
    Backend& backend = *r.backend_;

    r.engine_ = std::make_unique<Engine>(store, backend.audio());
    Engine& engine = *r.engine_;
    // Both calls hold a reference to the backend, which the run owns alongside the engine.
    engine.setSystemCalls(
        {.openUrl = [&backend](const std::string& address) { backend.openUrl(address); },
         .copyText = [&backend](const std::string& text) { backend.copyText(text); }});
    engine.setAssetsDir(assets);
    // The same seed goes to the engine, the services and the player, so one --seed fixes all
    // three. Without the flag each run draws a new one.
    const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    engine.random().seed(seed);
    // The built-in player needs no hints, and its runs stay free of them.
    FirstLevelHints::switchedOff = options.autoplay;
    registerScenes(engine, data);
    // On a virtual clock the services' notifications fall due on it too, so runs repeat.
    r.services_ =
        std::make_unique<Services>(engine, std::move(*servicesLoaded.settings), seed,
                                   backend.virtualClock() ? NotificationThread::Clock::Virtual
                                                          : NotificationThread::Clock::Wall);
    {
        std::string why;
        // Without the file the events still reach the log; the game does not need it.
        if (!r.services_->openAnalyticsFile(saveDir / r.services_->settings().analytics.eventsFile,
                                            why))
            log::write(why);
    }
    // The camera gets its size before the first scene is loaded, so that scene can already be laid
    // out for the real screen.
    engine.camera().setScreen(backend.screenWidth(), backend.screenHeight());
    // Only a stored 1 turns filling off; any other number leaves it on.
    engine.camera().fillScreen = store.readInt(keys::kLetterbox) != 1;
    if (!r.opened_.notice.empty()) engine.showNotice(r.opened_.notice);
    r.services_->install();
    engine.loadScene(first);
    backend.keepScreenAwake(true);

    // Read after the loading above, so the time that took does not count towards the first frame.
    r.lastReal_ = backend.realSeconds();
    if (profile)
        r.player_.emplace(
            engine, std::move(*profile), seed,
            options.career ? std::optional(CareerPlan{options.spending}) : std::nullopt);
    return run;
}

// Foretells the time the next step will reach, using the same frame length and the same limits as
// step. It leaves lastReal_ alone, so asking does not shorten the coming frame; the two
// calculations must be changed together.
double GameRun::nextFrameSeconds() const {
    const Engine& engine = *engine_;
    if (backend_->virtualClock())
        return engine.time().realtimeSinceStartup() +
               HeadlessBackend::frameMicros(engine.time().targetFrameRate) * 1e-6;
    return engine.time().realtimeSinceStartup() +
           std::clamp(backend_->realSeconds() - lastReal_, 0.0, 0.1);
}

// Runs one frame and returns false once the run should end. Input is gathered before the engine
// runs, and the trace and picture are made after it, so both show the state this frame left
// behind.
bool GameRun::step() {
    const auto began = std::chrono::steady_clock::now();
    Engine& engine = *engine_;
    Backend& backend = *backend_;
    const int fps = engine.time().targetFrameRate;
    // On a virtual clock a frame is exactly one frame long; on a real one it is what the clock
    // says, kept within reason after a stall.
    std::int64_t delta;
    if (backend.virtualClock()) {
        delta = HeadlessBackend::frameMicros(fps);
    } else {
        double now = backend.realSeconds();
        // A stall of 3 seconds counts as 0.1, or 100000 microseconds, and a clock that went back
        // counts as 0. lastReal_ still takes the full time, so the rest of a stall is dropped
        // rather than caught up.
        delta = static_cast<std::int64_t>(std::clamp(now - lastReal_, 0.0, 0.1) * 1e6);
        lastReal_ = now;
    }
    // Events the engine left for a later frame stay at the front.
    backend.pollEvents(events_);
    // This is the time at the end of the coming frame, so a scripted action that falls due within
    // it is sent now and not one frame late.
    const double t = engine.time().realtimeSinceStartup() + delta * 1e-6;
    missed_.clear();
    const auto locate = [this](const std::string& name) { return this->locate(name); };
    script_.emitDue(t, events_, locate, &missed_);
    for (const ScriptedAction& a : missed_)
        log::write("input line " + std::to_string(a.line) + ": no active object named '" + a.name +
                   "' to tap");
    if (player_) {
        player_->emit(events_);
        // The player's list only grows as far as this loop cares: the counter lives in the run, so
        // each entry is logged once, in the frame it appeared.
        for (; actionsLogged_ < player_->actions().size(); ++actionsLogged_)
            log::write("autoplay: " + player_->actions()[actionsLogged_]);
        for (; resultsLogged_ < player_->results().size(); ++resultsLogged_)
            log::write("result: " + player_->results()[resultsLogged_]);
        // Only asks for the end. The frame below still goes ahead, as the request is looked at
        // after the trace and the drawing.
        if (player_->finished()) engine.quit();
    }
    for (const InputEvent& e : events_) {
        if (e.kind == InputEvent::Kind::Quit) engine.quit();
        if (e.kind == InputEvent::Kind::FocusLost) engine.applicationFocus(false);
        if (e.kind == InputEvent::Kind::FocusGained) engine.applicationFocus(true);
        // F11, typed or scripted, switches to the whole screen and back.
        if (e.kind == InputEvent::Kind::KeyDown && e.key == Key::F11) backend.toggleFullscreen();
    }
    engine.camera().setScreen(backend.screenWidth(), backend.screenHeight());
    engine.runFrame(events_, delta);

    // The tiny allowance makes up for rounding: many added frame times can land a hair below the
    // due time and would delay the line by a frame.
    if (trace_.isOpen() && engine.time().realtimeSinceStartup() + 1e-9 >= nextTrace_) {
        trace_.write(traceLine().dump() + '\n');
        // Counted from the line just written, not from when it was due: with 0.5 seconds, a line
        // at 0.51 puts the next at 1.01. With 0 the next frame is due at once.
        nextTrace_ = engine.time().realtimeSinceStartup() + options_.traceEvery;
    }
    // Headless, nothing is shown: the frame is drawn only for a screenshot, at the end.
    if (!backend.headless()) present();
    // Taken before waitNextFrame, so it measures the work of the frame without the pause that
    // keeps the pace.
    workMicros_ =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count();

    const bool outOfTime =
        options_.seconds && engine.time().realtimeSinceStartup() + 1e-9 >= *options_.seconds;
    // The parser lets only positive counts through, so the cast to unsigned does not change the
    // number.
    const bool outOfFrames =
        options_.frames && engine.time().frameCount >= static_cast<std::uint64_t>(*options_.frames);
    // Returns before the wait, so the last frame is not followed by a pause.
    if (engine.quitRequested() || outOfTime || outOfFrames) return false;
    backend.waitNextFrame(engine.time().targetFrameRate);
    return true;
}

std::optional<Vec2> GameRun::locate(const std::string& name) {
    return screenCentreOf(*engine_, name);
}

// "t" is the same clock that --seconds and --trace-every are measured by. The game's own state
// sits under "state", so its names can't clash with the fixed ones.
nlohmann::json GameRun::traceLine() {
    Engine& engine = *engine_;
    nlohmann::json state = nlohmann::json::object();
    engine.collectTrace(state);
    return {{"t", engine.time().realtimeSinceStartup()},
            {"sceneTime", engine.time().timeSinceLevelLoad()},
            {"frame", engine.time().frameCount},
            {"scene", engine.sceneName()},
            {"timeScale", engine.time().timeScale},
            {"state", std::move(state)}};
}

// The draw list is kept in frame_ after it is shown, and finish saves that same list for a
// windowed run.
void GameRun::present() {
    engine_->buildDrawList(frame_);
    backend_->present(frame_);
}

// Does its work once; a second call returns 0 whatever the first one returned. A failure is
// printed and turns the status to 1, but the remaining outputs are still written.
int GameRun::finish() {
    if (finished_) return 0;
    finished_ = true;
    Engine& engine = *engine_;
    // Comes before the store is dumped and asked about failures, so whatever the hooks store is
    // part of both.
    engine.runQuitHooks();

    int status = 0;
    const bool needFrame = !options_.screenshotFile.empty() || !options_.drawListFile.empty();
    // A headless step never fills frame_, so the last frame is built here. With a window, it still
    // holds the last one shown.
    if (needFrame && backend_->headless()) engine.buildDrawList(frame_);
    if (!options_.drawListFile.empty()) {
        std::string why;
        if (!writeDrawList(frame_, options_.drawListFile, why)) {
            err_ << why << '\n';
            status = 1;
        }
    }
    if (!options_.screenshotFile.empty()) {
        std::string why;
        if (!backend_->saveScreenshot(frame_, options_.screenshotFile, why)) {
            err_ << why << '\n';
            status = 1;
        }
    }
    if (!options_.dumpStoreFile.empty()) {
        std::string why;
        if (!writeStoreDump(*opened_.store, options_.dumpStoreFile, why)) {
            err_ << why << '\n';
            status = 1;
        }
    }
    // What did not reach the disk is lost when the run ends.
    if (std::string failure = opened_.store->saveFailure(); !failure.empty()) {
        err_ << "Not everything could be saved to " << storePlace_ << ": " << failure << ".\n";
        status = 1;
    }
    if (!trace_.close()) {
        err_ << trace_.error() << '\n';
        status = 1;
    }
    // The order matters: waiting lines go out while the sink is still in place, then the sink is
    // removed, and only then is the file it writes to closed.
    log::flush();
    log::resetSink();
    sinkReset_.active = false;
    if (!logFile_.close()) {
        err_ << logFile_.error() << '\n';
        status = 1;
    }
    return status;
}

int runGame(const RunOptions& options, std::ostream& out, std::ostream& err) {
    int status = 0;
    std::unique_ptr<GameRun> run = GameRun::start(options, out, err, status);
    // No run means either that the help was printed or that start failed; start has already
    // written the text and set the status.
    if (!run) return status;
    // The body is empty because step does the work and waits for the next frame itself.
    while (run->step()) {
    }
    return run->finish();
}

}  // namespace gv

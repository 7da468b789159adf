#pragma once
// Runs the game from a parsed command line: opens the store, picks a backend, plays scenes
// until told to stop, and writes the trace, the store dump and the screenshot.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "base/game_data.h"
#include "platform/backend.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/input_script.h"
#include "platform/output_file.h"
#include "platform/sqlite_store.h"

namespace gv {

class Services;

// One run of the game, a frame at a time. The desktop and headless loops call step() until it
// says stop; the browser calls it once per animation frame, since it must never block.
class GameRun {
public:
    // Everything up to the first scene: options, tables, store, backend. nullptr when the run
    // ends before its first frame, with `status` set (0 after --help).
    static std::unique_ptr<GameRun> start(const RunOptions& options, std::ostream& out,
                                          std::ostream& err, int& status);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // One frame: input, the engine's frame, the trace, drawing, then the wait for the next
    // frame (a no-op where the caller paces frames). False once the run should stop; the wait
    // is skipped then.
    bool step();
    // Quit hooks, screenshot and store dump; returns the exit status. Call once, after the
    // last step.
    int finish();

    // The screen centre of the first active object so named, as a tap in scripted input finds it.
    std::optional<Vec2> locate(const std::string& name);
    // What a trace line holds for the frame that just ran.
    nlohmann::json traceLine();
    // Draws the scene as it stands now.
    void present();

    Engine& engine() { return *engine_; }
    Backend& backend() { return *backend_; }
    // Real seconds the next frame will start at, as scripted input counts them.
    double nextFrameSeconds() const;
    // What the last step cost in microseconds of wall time, the wait for the next frame left
    // out: input, the engine's frame, the trace and the drawing.
    double lastFrameWorkMicros() const { return workMicros_; }

private:
    GameRun(const RunOptions& options, std::ostream& err);

    RunOptions options_;
    std::ostream& err_;
    OutputStream logFile_;
    struct SinkReset {
        bool active = false;
        ~SinkReset();
    } sinkReset_;
    ScriptedInputPlayer script_{{}};
    OutputStream trace_;
    std::optional<GameData> data_;
    std::filesystem::path assets_;
    StoreOpenResult opened_;
    std::string storePlace_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Engine> engine_;
    // After the engine, so it goes first: its thread is joined before the engine is destroyed.
    std::unique_ptr<Services> services_;
    std::optional<AutoPlayer> player_;
    std::vector<InputEvent> events_;
    DrawList frame_;
    std::vector<ScriptedAction> missed_;
    double nextTrace_ = 0;
    double lastReal_ = 0;
    double workMicros_ = 0;
    std::size_t actionsLogged_ = 0, resultsLogged_ = 0;
    bool finished_ = false;
};

// Returns the process exit status: 0 after a clean run, 1 when something the run needs cannot be
// had (the store, a file to write), 2 for bad input (unknown scene, unreadable input script).
// Messages for the player or the caller go to `err`.
int runGame(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gv

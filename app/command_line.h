#pragma once
// The executable's command line: what to run, for how long, and what to record.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gv {

// One preset from --set (a number) or --set-str (text), written to the store before the run.
struct PresetValue {
    std::string key;
    std::variant<std::int32_t, std::string> value;
    friend bool operator==(const PresetValue&, const PresetValue&) = default;
};

struct RunOptions {
    bool headless = false;
    std::optional<std::uint64_t> seed;
    std::string saveDir;                 // empty: default location
    std::vector<PresetValue> presets;    // in command-line order (--set and --set-str interleaved)
    std::string scene;                   // empty: the first registered scene
    std::optional<int> level;            // --level N: write level N's record, start GameScene
    std::optional<double> seconds;       // stop after this many seconds
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::string inputFile, traceFile, dumpStoreFile, screenshotFile, logFile;
    std::string drawListFile;        // the last frame's draw list, for the drawing benchmark
    std::string servicesFile;        // empty: data/services.json
    double traceEvery = 0;           // seconds between trace lines; 0 = every frame
    bool autoplay = false;           // the built-in player plays; the run ends when the level does
    std::string player = "expert";   // its profile in data/players.json (--player NAME)
    bool career = false;             // it plays the career through the map, not one level
    bool spending = true;            // in a career it buys upgrades and takes boosts
    int width = 1280, height = 720;  // the window's size, or the screen's when headless
    bool help = false;
    friend bool operator==(const RunOptions&, const RunOptions&) = default;
};

struct ParseResult {
    RunOptions options;
    std::string error;  // empty on success; otherwise one line naming the flag and the bad value
};

// `args` excludes the program name. A repeated single-valued flag keeps its last value.
// --help anywhere wins over errors elsewhere, so a broken line can still ask for help.
ParseResult parseCommandLine(std::span<const std::string_view> args);

// The --help text: every flag on its own line, with its argument.
std::string usageText();

}  // namespace gv

/*
 * Turns the program's arguments into a RunOptions, or into one line saying what is wrong with
 * them. The flags are rows of one table: parseCommandLine looks up the row, finds the value,
 * attached or in the next argument, and hands it to the row's handler, which checks the text and
 * stores it. Rules that join several flags are checked after the last argument, so flags may come
 * in any order. Files, scenes and player names are kept as plain text here and looked up when the
 * run starts. The help text is built from the same table.
 */
#include "app/command_line.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

#include "platform/float_chars.h"

namespace gv {

namespace {

// Returns an error message, or an empty string when the value was taken.
using Handler = std::string (*)(RunOptions& options, std::string_view flag, std::string_view value);

// One row of the flag table. An empty `argument` is what makes a flag take no value: the parser
// then refuses --flag=value, leaves the next argument alone and calls `apply` with an empty value.
struct FlagInfo {
    std::string_view name;
    std::string_view alias;     // a short spelling, or empty
    std::string_view argument;  // what --help shows after the flag; empty for a flag without value
    std::string_view help;
    Handler apply;
};

std::string got(std::string_view value) {
    std::string text = ", got '";
    text += value;
    text += '\'';
    return text;
}

// Builds the usual error line: flag "--seed", what "needs a number" and value "abc" give --seed
// needs a number, got 'abc'. The parser passes the table's name for the flag, so a short spelling
// is reported under its long one.
std::string message(std::string_view flag, std::string_view what, std::string_view value) {
    std::string text(flag);
    text += ' ';
    text += what;
    text += got(value);
    return text;
}

// The two failures are kept apart so a handler can name the allowed range to someone who typed a
// real number, and ask for a number otherwise.
enum class NumberStatus { Ok, NotNumber, OutOfRange };

// Whole decimal number filling the whole text: no sign for unsigned types, no '+', no spaces.
template <class T>
NumberStatus parseWhole(std::string_view text, T& out) {
    // A string_view need not end in a null character, so the end of the text is always passed
    // along with its start.
    const char* first = text.data();
    const char* last = first + text.size();
    if constexpr (std::is_unsigned_v<T>) {
        // from_chars calls "-5" malformed for unsigned types; it is a number, just not one that
        // fits.
        if (!text.empty() && text.front() == '-') {
            // The digits after the sign are read only to tell the two failures apart: "-5" is
            // OutOfRange, while "-" and "-5x" are NotNumber. A magnitude too big even for 64 bits
            // still counts as digits.
            std::uint64_t magnitude = 0;
            const auto [end, ec] = std::from_chars(first + 1, last, magnitude);
            const bool digits = ec == std::errc{} || ec == std::errc::result_out_of_range;
            return digits && end == last ? NumberStatus::OutOfRange : NumberStatus::NotNumber;
        }
    }
    const auto [end, ec] = std::from_chars(first, last, out);
    // Leftover text is tested before the range, so "99999999999x" is reported as no number rather
    // than as too large. Empty text ends here too, as an invalid argument.
    if (ec == std::errc::invalid_argument || end != last) return NumberStatus::NotNumber;
    if (ec == std::errc::result_out_of_range) return NumberStatus::OutOfRange;
    return NumberStatus::Ok;
}

// The whole text must be used up, so "5s" is refused. The isfinite test has to stay beside the
// sign test: comparing NaN with 0 is false, so `value <= 0` alone would let it through.
std::optional<double> parsePositiveSeconds(std::string_view text) {
    double value = 0;
    const auto [end, ec] = floatFromChars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value) || value <= 0) return std::nullopt;
    return value;
}

std::string setHeadless(RunOptions& options, std::string_view, std::string_view) {
    options.headless = true;
    return {};
}

std::string setHelp(RunOptions& options, std::string_view, std::string_view) {
    options.help = true;
    return {};
}

// Because the seed is unsigned, "-1" comes back as OutOfRange and gets the message with the
// limits, not the one asking for a number.
std::string setSeed(RunOptions& options, std::string_view flag, std::string_view value) {
    std::uint64_t seed = 0;
    switch (parseWhole(value, seed)) {
        case NumberStatus::Ok:
            options.seed = seed;
            return {};
        case NumberStatus::NotNumber:
            return message(flag, "needs a number", value);
        case NumberStatus::OutOfRange:
            break;
    }
    return message(flag, "must be from 0 to 18446744073709551615", value);
}

std::string setFrames(RunOptions& options, std::string_view flag, std::string_view value) {
    std::int64_t frames = 0;
    const NumberStatus status = parseWhole(value, frames);
    // OutOfRange means digits were read, so there is a first character to look at. Only a number
    // too large upwards is told the upper limit; one too far below zero falls through to the plain
    // message.
    if (status == NumberStatus::OutOfRange && value.front() != '-') {
        return message(flag, "needs a positive whole number up to 9223372036854775807", value);
    }
    if (status != NumberStatus::Ok || frames <= 0) {
        return message(flag, "needs a positive whole number", value);
    }
    options.frames = frames;
    return {};
}

std::string setAutoplay(RunOptions& options, std::string_view, std::string_view) {
    options.autoplay = true;
    return {};
}

// Naming a player also turns autoplay on, so --player works without --autoplay. A later --autoplay
// leaves the chosen name in place.
std::string setPlayer(RunOptions& options, std::string_view flag, std::string_view value) {
    if (value.empty()) return std::string(flag) + " needs a value";
    options.autoplay = true;
    options.player = std::string(value);
    return {};
}

// Only records the wish. Whether a player was asked for can't be judged yet, as --player may still
// follow.
std::string setCareer(RunOptions& options, std::string_view, std::string_view) {
    options.career = true;
    return {};
}

std::string setNoSpending(RunOptions& options, std::string_view, std::string_view) {
    options.spending = false;
    return {};
}

std::string setLevel(RunOptions& options, std::string_view flag, std::string_view value) {
    int level = 0;
    if (parseWhole(value, level) != NumberStatus::Ok || level < 1 || level > 30)
        return message(flag, "needs a level number from 1 to 30", value);
    options.level = level;
    return {};
}

std::string setSize(RunOptions& options, std::string_view flag, std::string_view value) {
    const std::size_t x = value.find('x');
    int w = 0, h = 0;
    // The test for a missing 'x' must come first: npos + 1 wraps to 0, so "800" would otherwise be
    // read as both width and height. "1280x720" gives 1280 and 720, and "1280x720x2" fails because
    // "720x2" is not a whole number.
    if (x == std::string_view::npos || parseWhole(value.substr(0, x), w) != NumberStatus::Ok ||
        parseWhole(value.substr(x + 1), h) != NumberStatus::Ok || w < 64 || h < 64 || w > 8192 ||
        h > 8192)
        return message(flag, "needs WIDTHxHEIGHT in pixels, each from 64 to 8192", value);
    // Both sides are stored only once both have passed, so a bad height never leaves a new width
    // behind.
    options.width = w;
    options.height = h;
    return {};
}

std::string setSeconds(RunOptions& options, std::string_view flag, std::string_view value) {
    const std::optional<double> seconds = parsePositiveSeconds(value);
    if (!seconds) return message(flag, "needs a number of seconds above 0", value);
    options.seconds = seconds;
    return {};
}

// Zero is refused even though the option's default of 0 means a line for every frame; leaving the
// flag out is how to get that.
std::string setTraceEvery(RunOptions& options, std::string_view flag, std::string_view value) {
    const std::optional<double> seconds = parsePositiveSeconds(value);
    if (!seconds) return message(flag, "needs a number of seconds above 0", value);
    options.traceEvery = *seconds;
    return {};
}

std::string setIntPreset(RunOptions& options, std::string_view flag, std::string_view value) {
    const std::size_t equals = value.find('=');
    // An '=' in first place would mean an empty key, so it is refused like a missing one.
    if (equals == std::string_view::npos || equals == 0) {
        return message(flag, "needs KEY=INT", value);
    }
    std::int32_t number = 0;
    switch (parseWhole(value.substr(equals + 1), number)) {
        case NumberStatus::Ok:
            // The 32-bit type of `number` picks the integer side of the preset's variant, and
            // applyPresets later writes it as an integer. Repeats are appended, not merged, so
            // they are written in the order given.
            options.presets.push_back({std::string(value.substr(0, equals)), number});
            return {};
        case NumberStatus::NotNumber:
            return message(flag, "needs KEY=INT", value);
        case NumberStatus::OutOfRange:
            break;
    }
    return message(flag, "needs KEY=INT with INT from -2147483648 to 2147483647", value);
}

std::string setTextPreset(RunOptions& options, std::string_view flag, std::string_view value) {
    // Split at the first '=' so the text itself may hold more of them.
    const std::size_t equals = value.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        return message(flag, "needs KEY=TEXT", value);
    }
    // "A=b=c" stores "b=c" under A, and "A=" stores an empty text, which is allowed here. The
    // std::string picks the text side of the variant, so "A=5" stays text.
    options.presets.push_back(
        {std::string(value.substr(0, equals)), std::string(value.substr(equals + 1))});
    return {};
}

// The field to fill is a template argument, so each use in the table is a plain function that fits
// Handler, with no captured state.
template <std::string RunOptions::*Field>
std::string setText(RunOptions& options, std::string_view flag, std::string_view value) {
    // An empty name or path is always a slip: leaving the flag out already means "the default".
    if (value.empty()) return std::string(flag) + " needs a value";
    options.*Field = std::string(value);
    return {};
}

// New flags go here; parsing and --help both read this table.
constexpr std::array kFlags{
    FlagInfo{"--headless", "", "", "run without a window or sound", setHeadless},
    FlagInfo{"--seed", "", "N", "seed the random numbers (0 to 2^64-1)", setSeed},
    FlagInfo{"--save-dir", "", "DIR", "keep the save data in DIR", setText<&RunOptions::saveDir>},
    FlagInfo{"--set", "", "KEY=INT", "store a whole number under KEY before starting (repeatable)",
             setIntPreset},
    FlagInfo{"--set-str", "", "KEY=TEXT", "store TEXT under KEY before starting (repeatable)",
             setTextPreset},
    FlagInfo{"--scene", "", "NAME", "start in scene NAME instead of the first one",
             setText<&RunOptions::scene>},
    FlagInfo{"--level", "", "N", "choose career level N as the map does, then play it", setLevel},
    FlagInfo{"--autoplay", "", "",
             "let the built-in player (the expert) play; without --career stop when the level ends",
             setAutoplay},
    FlagInfo{"--player", "", "NAME",
             "let the built-in player play as the profile NAME of data/players.json", setPlayer},
    FlagInfo{"--career", "", "",
             "with --autoplay or --player: play the career from the map until level 30 is won",
             setCareer},
    FlagInfo{"--no-spending", "", "", "in a --career, buy no upgrades and take no boosts",
             setNoSpending},
    FlagInfo{"--size", "", "WxH", "a window (or headless screen) of W by H pixels", setSize},
    FlagInfo{"--seconds", "", "T", "stop after T seconds", setSeconds},
    FlagInfo{"--frames", "", "N", "stop after N frames", setFrames},
    FlagInfo{"--input", "", "FILE", "play the scripted input in FILE",
             setText<&RunOptions::inputFile>},
    FlagInfo{"--trace", "", "FILE", "write a trace of the run to FILE",
             setText<&RunOptions::traceFile>},
    FlagInfo{"--trace-every", "", "SECONDS",
             "write a trace line every SECONDS instead of each frame", setTraceEvery},
    FlagInfo{"--dump-store", "", "FILE", "write the stored values to FILE at the end",
             setText<&RunOptions::dumpStoreFile>},
    FlagInfo{"--screenshot", "", "FILE", "save the last frame to FILE",
             setText<&RunOptions::screenshotFile>},
    FlagInfo{"--save-draw-list", "", "FILE",
             "save the last frame's draw list to FILE as JSON (for bench/)",
             setText<&RunOptions::drawListFile>},
    FlagInfo{"--log", "", "FILE", "write the log to FILE", setText<&RunOptions::logFile>},
    FlagInfo{"--services", "", "FILE", "read the ads, analytics and push settings from FILE",
             setText<&RunOptions::servicesFile>},
    FlagInfo{"--help", "-h", "", "show this text and exit", setHelp},
};

// Returns a row of the constant table, or null for an unknown name. The test for an empty alias
// matters: without it an empty argument would match the first row that has no short spelling, and
// looksLikeFlag would take it for a flag.
const FlagInfo* findFlag(std::string_view name) {
    for (const FlagInfo& flag : kFlags) {
        if (flag.name == name || (!flag.alias.empty() && flag.alias == name)) return &flag;
    }
    return nullptr;
}

// A flag where a value should be means the value was forgotten. Negative numbers stay values,
// and a value that really starts with "--" can still be passed as --flag=--value.
bool looksLikeFlag(std::string_view arg) {
    // "--anything" counts even when no such flag exists, and "-h" is caught through its alias.
    // "-5" matches neither, so `--seed -5` reaches setSeed and gets its range message.
    return arg.starts_with("--") || findFlag(arg);
}

}  // namespace

// Options keep being filled in after an error, so a caller must look at `error` before using them.
// Only the first error is kept.
ParseResult parseCommandLine(std::span<const std::string_view> args) {
    ParseResult result;
    // Keep going after the first error so a later --help is still seen.
    auto fail = [&result](std::string error) {
        if (result.error.empty()) result.error = std::move(error);
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" and an empty argument end here as well, since neither can name a flag.
        if (arg.size() < 2 || arg.front() != '-') {
            fail("unexpected argument '" + std::string(arg) + "' (see --help)");
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> attached;
        if (arg.starts_with("--")) {
            // Only the first '=' splits, so "--set=coins=5" gives the flag "--set" and the value
            // "coins=5". Single-dash arguments are looked up whole.
            if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
                name = arg.substr(0, equals);
                attached = arg.substr(equals + 1);
            }
        }
        const FlagInfo* flag = findFlag(name);
        if (flag == nullptr) {
            fail("unknown flag '" + std::string(name) + "' (see --help)");
            continue;
        }
        if (flag->argument.empty()) {
            // `attached` is an optional rather than a text so that "--headless=" is refused too,
            // though its value is empty.
            if (attached) {
                fail(message(flag->name, "takes no value", *attached));
                continue;
            }
            flag->apply(result.options, flag->name, {});
            continue;
        }
        std::string_view value;
        if (attached) {
            value = *attached;
        } else if (i + 1 < args.size() && !looksLikeFlag(args[i + 1])) {
            // Moving `i` on uses up the value, so the loop does not read it again as an argument
            // of its own. An attached value skips the looksLikeFlag test.
            value = args[++i];
        } else {
            // The next argument is left unread here, so in `--scene --help` the help flag still
            // gets its turn.
            fail(std::string(flag->name) + " needs a value");
            continue;
        }
        if (std::string error = flag->apply(result.options, flag->name, value); !error.empty()) {
            fail(std::move(error));
        }
    }
    const RunOptions& o = result.options;
    // setPlayer has already set `autoplay`, so one test covers both flags. An error from the loop
    // above came first and hides these.
    if (o.career && !o.autoplay) fail("--career needs --autoplay or --player NAME");
    if (o.career && o.level) fail("--career plays from the map; leave out --level");
    if (!o.spending && !o.career) fail("--no-spending is for a --career");
    // main looks at the error before it starts the run, so the error must go or the help would
    // never be printed.
    if (result.options.help) result.error.clear();
    return result;
}

std::string usageText() {
    constexpr std::size_t kHelpColumn = 28;
    std::string text = "Usage: grillvane [options]\n";
    for (const FlagInfo& flag : kFlags) {
        std::string line = "  ";
        line += flag.name;
        if (!flag.alias.empty()) {
            line += ", ";
            line += flag.alias;
        }
        if (!flag.argument.empty()) {
            line += ' ';
            line += flag.argument;
        }
        // Pads to column 28: "  --seed N" is 10 characters long and gets 18 spaces. A row of 28 or
        // more gets a single space; without that test the unsigned subtraction would wrap to a
        // huge count.
        line.append(line.size() < kHelpColumn ? kHelpColumn - line.size() : 1, ' ');
        line += flag.help;
        text += line;
        text += '\n';
    }
    text += "A flag that takes a value also accepts --flag=value.\n";
    return text;
}

}  // namespace gv

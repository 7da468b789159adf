/*
 * Runs argument lists through the command line parser and compares the whole result, options and
 * error text, with what is expected. Good lines start from default options that a small function
 * edits, so a flag that also changes some other field fails its case. Bad lines are matched to the
 * exact message, and a request for help has to win over errors on either side of it. The last test
 * reads the usage text word by word, checks it against a list of flags and feeds the flags it
 * finds back to the parser, so that help and parser stay in step.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <sstream>
#include <vector>

namespace gv {

// Readable failure output for whole-struct comparisons.
void PrintTo(const PresetValue& preset, std::ostream* os) {
    *os << preset.key << '=';
    // get_if gives null when the preset holds the other kind. Naming the kind keeps a number 5,
    // shown as 5 (int), apart from a text '5' in a failure message.
    if (const auto* number = std::get_if<std::int32_t>(&preset.value)) {
        *os << *number << " (int)";
    } else {
        *os << '\'' << std::get<std::string>(preset.value) << "' (text)";
    }
}

// GoogleTest finds these printers by the namespace of their argument, so they must stay in gv
// itself, outside the unnamed namespace below.
void PrintTo(const RunOptions& o, std::ostream* os) {
    *os << "{headless=" << o.headless << " seed=";
    // An optional value that is not set prints nothing after its equals sign, which tells a
    // missing seed from a seed of 0. The same holds for seconds and frames below.
    if (o.seed) *os << *o.seed;
    *os << " saveDir='" << o.saveDir << "' presets=[";
    for (const PresetValue& preset : o.presets) {
        PrintTo(preset, os);
        *os << ' ';
    }
    *os << "] scene='" << o.scene << "' seconds=";
    if (o.seconds) *os << *o.seconds;
    *os << " frames=";
    if (o.frames) *os << *o.frames;
    *os << " input='" << o.inputFile << "' trace='" << o.traceFile << "' dump='" << o.dumpStoreFile
        << "' shot='" << o.screenshotFile << "' drawList='" << o.drawListFile << "' log='"
        << o.logFile << "' traceEvery=" << o.traceEvery << " help=" << o.help << '}';
}

namespace {

// Taking a vector lets a test write the arguments as a braced list in the call.
ParseResult parse(const std::vector<std::string_view>& args) {
    return parseCommandLine(args);
}

// The brackets make blanks and empty arguments visible in a failure: --seed with the value " 5"
// reads [--seed] [ 5].
std::string joined(const std::vector<std::string_view>& args) {
    std::string text;
    for (std::string_view arg : args) {
        text += '[';
        text += arg;
        text += "] ";
    }
    return text;
}

// A case states only what differs from the defaults. The empty command line therefore has an edit
// that does nothing.
struct GoodCase {
    std::vector<std::string_view> args;
    std::function<void(RunOptions&)> expect;  // edits the defaults into the expected options
};

// Covers both ways to give a value, as the next argument or attached with an equals sign, and the
// largest accepted numbers. A repeated --scene keeps the last name, B after A.
TEST(CommandLine, ParsesGoodCommandLines) {
    const std::vector<GoodCase> cases = {
        {{}, [](RunOptions&) {}},
        {{"--headless"}, [](RunOptions& o) { o.headless = true; }},
        {{"--seed", "0"}, [](RunOptions& o) { o.seed = 0; }},
        {{"--seed", "18446744073709551615"},
         [](RunOptions& o) { o.seed = 18446744073709551615ull; }},
        {{"--seed=42"}, [](RunOptions& o) { o.seed = 42; }},
        {{"--save-dir", "/tmp/saves"}, [](RunOptions& o) { o.saveDir = "/tmp/saves"; }},
        {{"--scene", "Kitchen"}, [](RunOptions& o) { o.scene = "Kitchen"; }},
        {{"--scene=Main Menu"}, [](RunOptions& o) { o.scene = "Main Menu"; }},
        {{"--scene", "A", "--scene", "B"}, [](RunOptions& o) { o.scene = "B"; }},
        {{"--seconds", "2.5"}, [](RunOptions& o) { o.seconds = 2.5; }},
        {{"--player", "casual"},
         [](RunOptions& o) {
             // Naming a player switches autoplay on by itself, without --autoplay on the line.
             o.autoplay = true;
             o.player = "casual";
         }},
        {{"--autoplay", "--career", "--no-spending"},
         [](RunOptions& o) {
             o.autoplay = true;
             o.career = true;
             // The flag is worded as a negative while the field is positive, so giving it clears
             // the field.
             o.spending = false;
         }},
        {{"--size", "1560x720"},
         [](RunOptions& o) {
             // One argument fills two fields: the number before the x is the width, the one after
             // it the height.
             o.width = 1560;
             o.height = 720;
         }},
        {{"--seconds=1e1"}, [](RunOptions& o) { o.seconds = 10.0; }},
        {{"--frames", "600", "--seconds", "3"},
         [](RunOptions& o) {
             // The two limits do not replace each other; both reach the options, whatever their
             // order on the line.
             o.frames = 600;
             o.seconds = 3.0;
         }},
        {{"--frames=9223372036854775807"}, [](RunOptions& o) { o.frames = 9223372036854775807LL; }},
        {{"--input", "in.txt", "--trace", "t.jsonl", "--trace-every", "0.25", "--dump-store",
          "store.json", "--screenshot", "shot.png", "--log", "run.log", "--save-draw-list",
          "f.json"},
         [](RunOptions& o) {
             o.inputFile = "in.txt";
             o.traceFile = "t.jsonl";
             o.traceEvery = 0.25;
             o.dumpStoreFile = "store.json";
             o.screenshotFile = "shot.png";
             o.logFile = "run.log";
             o.drawListFile = "f.json";
         }},
        // A value that looks like a flag can still be passed in the attached form.
        {{"--input=--odd name"}, [](RunOptions& o) { o.inputFile = "--odd name"; }},
        // Negative numbers are values, not flags.
        {{"--set", "coins=-2147483648", "--set=level=2147483647"},
         [](RunOptions& o) {
             // 2147483648 is one too large for a 32-bit int, so the literal is a long long before
             // the minus sign applies. The braces accept the narrowing because the constant's
             // value, the lowest int32, fits.
             o.presets = {{"coins", std::int32_t{-2147483648LL}}, {"level", 2147483647}};
         }},
        {{"--set-str", "name=", "--set-str", "url=a=b=c", "--set-str=k=v"},
         [](RunOptions& o) {
             // The first equals sign ends the key: url=a=b=c gives the key url and the text a=b=c.
             // An empty text is a valid value, unlike an empty key, which is an error further
             // down.
             o.presets = {
                 {"name", std::string()}, {"url", std::string("a=b=c")}, {"k", std::string("v")}};
         }},
        {{"--help"}, [](RunOptions& o) { o.help = true; }},
        {{"-h"}, [](RunOptions& o) { o.help = true; }},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(joined(c.args));
        // Fresh defaults for each case, so no edit leaks into the next one.
        RunOptions expected;
        c.expect(expected);
        const ParseResult result = parse(c.args);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.options, expected);
    }
}

// Presets are a list, not a map: keys given again are neither merged nor moved. The three values
// of b and the two of a all stay in the order typed, with numbers and texts mixed, so applying
// them in turn can let the last one win.
TEST(CommandLine, PresetsKeepCommandLineOrderAcrossBothKinds) {
    const ParseResult result = parse({"--set", "b=1", "--set-str", "a=x", "--headless", "--set",
                                      "a=2", "--set-str", "b=", "--set", "b=3"});
    ASSERT_EQ(result.error, "");
    const std::vector<PresetValue> expected = {
        {"b", 1}, {"a", std::string("x")}, {"a", 2}, {"b", std::string()}, {"b", 3}};
    EXPECT_EQ(result.options.presets, expected);
    // A flag standing between presets is still read and does not break up their list.
    EXPECT_TRUE(result.options.headless);
}

// The messages are compared in full, so a changed wording has to be changed here too.
TEST(CommandLine, RejectsBadCommandLinesWithOneLineMessages) {
    struct BadCase {
        std::vector<std::string_view> args;
        std::string_view error;
    };
    // Text that is no number and a number out of range get different messages: --seed abc needs a
    // number, while -1 and 18446744073709551616, one above the 64-bit limit, must be in the range.
    // Where a value is missing, a following flag is not taken for it, as in --seed --headless.
    const std::vector<BadCase> cases = {
        {{"--foo"}, "unknown flag '--foo' (see --help)"},
        {{"--foo=3"}, "unknown flag '--foo' (see --help)"},
        {{"-x"}, "unknown flag '-x' (see --help)"},
        {{"--"}, "unknown flag '--' (see --help)"},
        {{"level1"}, "unexpected argument 'level1' (see --help)"},
        {{"--headless", "-"}, "unexpected argument '-' (see --help)"},
        {{"--headless=yes"}, "--headless takes no value, got 'yes'"},
        {{"--seed", "abc"}, "--seed needs a number, got 'abc'"},
        {{"--seed", "12x"}, "--seed needs a number, got '12x'"},
        {{"--seed", "+5"}, "--seed needs a number, got '+5'"},
        {{"--seed", " 5"}, "--seed needs a number, got ' 5'"},
        {{"--seed="}, "--seed needs a number, got ''"},
        {{"--seed", "-1"}, "--seed must be from 0 to 18446744073709551615, got '-1'"},
        {{"--seed", "18446744073709551616"},
         "--seed must be from 0 to 18446744073709551615, got '18446744073709551616'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "--headless"}, "--seed needs a value"},
        {{"--set", "x"}, "--set needs KEY=INT, got 'x'"},
        {{"--set", "=5"}, "--set needs KEY=INT, got '=5'"},
        {{"--set", "k="}, "--set needs KEY=INT, got 'k='"},
        {{"--set", "k=1.5"}, "--set needs KEY=INT, got 'k=1.5'"},
        {{"--set", "k=7 "}, "--set needs KEY=INT, got 'k=7 '"},
        {{"--set", "k=2147483648"},
         "--set needs KEY=INT with INT from -2147483648 to 2147483647, got 'k=2147483648'"},
        {{"--set", "k=-2147483649"},
         "--set needs KEY=INT with INT from -2147483648 to 2147483647, got 'k=-2147483649'"},
        {{"--set"}, "--set needs a value"},
        {{"--set-str", "plain"}, "--set-str needs KEY=TEXT, got 'plain'"},
        {{"--set-str", "=text"}, "--set-str needs KEY=TEXT, got '=text'"},
        {{"--frames", "-3"}, "--frames needs a positive whole number, got '-3'"},
        {{"--size", "1560"},
         "--size needs WIDTHxHEIGHT in pixels, each from 64 to 8192, got '1560'"},
        {{"--size", "10x720"},
         "--size needs WIDTHxHEIGHT in pixels, each from 64 to 8192, got '10x720'"},
        {{"--frames", "0"}, "--frames needs a positive whole number, got '0'"},
        {{"--frames", "2.5"}, "--frames needs a positive whole number, got '2.5'"},
        {{"--frames", "-99999999999999999999"},
         "--frames needs a positive whole number, got '-99999999999999999999'"},
        {{"--frames", "99999999999999999999"},
         "--frames needs a positive whole number up to 9223372036854775807, got "
         "'99999999999999999999'"},
        {{"--seconds", "nan"}, "--seconds needs a number of seconds above 0, got 'nan'"},
        {{"--seconds", "inf"}, "--seconds needs a number of seconds above 0, got 'inf'"},
        {{"--seconds", "0"}, "--seconds needs a number of seconds above 0, got '0'"},
        {{"--seconds", "-2"}, "--seconds needs a number of seconds above 0, got '-2'"},
        {{"--seconds", "-inf"}, "--seconds needs a number of seconds above 0, got '-inf'"},
        {{"--seconds", "1e400"}, "--seconds needs a number of seconds above 0, got '1e400'"},
        {{"--seconds", "3s"}, "--seconds needs a number of seconds above 0, got '3s'"},
        {{"--seconds="}, "--seconds needs a number of seconds above 0, got ''"},
        {{"--trace-every", "0"}, "--trace-every needs a number of seconds above 0, got '0'"},
        {{"--trace-every", "-inf"}, "--trace-every needs a number of seconds above 0, got '-inf'"},
        {{"--scene"}, "--scene needs a value"},
        {{"--scene="}, "--scene needs a value"},
        {{"--save-dir", ""}, "--save-dir needs a value"},
        {{"--input", "--trace", "t"}, "--input needs a value"},
        {{"--log"}, "--log needs a value"},
        {{"--player"}, "--player needs a value"},
        {{"--career"}, "--career needs --autoplay or --player NAME"},
        {{"--autoplay", "--career", "--level", "3"},
         "--career plays from the map; leave out --level"},
        {{"--autoplay", "--no-spending"}, "--no-spending is for a --career"},
        // Only the first problem is reported.
        {{"--seed", "1", "--frames", "0", "--foo"},
         "--frames needs a positive whole number, got '0'"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const ParseResult result = parse(c.args);
        EXPECT_EQ(result.error, c.error);
        // An error does not ask for the help text by itself; the caller gets the message alone.
        EXPECT_FALSE(result.options.help);
    }
}

// Help is found before a bad flag, after one, and where a value should stand: in --scene -h the -h
// is not taken as a scene name, and the missing value is not reported.
TEST(CommandLine, HelpWinsOverErrorsAnywhere) {
    const std::vector<std::vector<std::string_view>> cases = {
        {"--foo", "--help"},
        {"--help", "--seconds", "nan"},
        {"--scene", "-h"},
        {"stray", "-h", "--frames"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(joined(args));
        const ParseResult result = parse(args);
        EXPECT_EQ(result.error, "");
        EXPECT_TRUE(result.options.help);
    }
}

// Works on the words of each usage line, so the width of the columns does not matter. A flag
// counts only as the first word of a line; one mentioned inside a description is not counted.
TEST(CommandLine, UsageListsEveryFlagOnceWithItsArgument) {
    struct Documented {
        std::string_view flag;
        std::string_view argument;  // empty: the flag takes none
    };
    // The last entry carries a comma because the usage line shows both spellings, with -h standing
    // where another flag has its argument.
    const std::vector<Documented> flags = {
        {"--headless", ""},
        {"--seed", "N"},
        {"--save-dir", "DIR"},
        {"--set", "KEY=INT"},
        {"--set-str", "KEY=TEXT"},
        {"--scene", "NAME"},
        {"--seconds", "T"},
        {"--frames", "N"},
        {"--input", "FILE"},
        {"--trace", "FILE"},
        {"--trace-every", "SECONDS"},
        {"--dump-store", "FILE"},
        {"--screenshot", "FILE"},
        {"--save-draw-list", "FILE"},
        {"--log", "FILE"},
        {"--help,", "-h"},
    };
    std::vector<std::vector<std::string>> lines;
    std::istringstream usage(usageText());
    for (std::string line; std::getline(usage, line);) {
        std::istringstream words(line);
        std::vector<std::string> tokens;
        // Reading by words skips runs of blanks. A blank line gives an empty list, which is why
        // the loops below test for that before looking at the first word.
        for (std::string word; words >> word;)
            tokens.push_back(word);
        lines.push_back(tokens);
    }
    for (const Documented& d : flags) {
        SCOPED_TRACE(d.flag);
        // Counting finds both mistakes: 0 is a flag left out of the help, 2 is one listed twice.
        int found = 0;
        for (const auto& tokens : lines) {
            if (tokens.empty() || tokens[0] != d.flag) continue;
            ++found;
            // This has to stop the test, since the next check reads the second word.
            ASSERT_GE(tokens.size(), 3u) << "flag without a description";
            if (!d.argument.empty()) {
                EXPECT_EQ(tokens[1], d.argument);
            }
        }
        EXPECT_EQ(found, 1);
    }
    // And every flag the help shows is one the parser takes.
    for (const auto& tokens : lines) {
        if (tokens.empty() || !tokens[0].starts_with("--")) continue;
        std::string flag = tokens[0];
        // Turns the "--help," of the usage line into the flag as it is typed.
        if (flag.ends_with(',')) flag.pop_back();
        // The list holds a view into flag, so that string must outlive the call to parse; both
        // last for this turn of the loop.
        std::vector<std::string_view> args = {flag};
        // A second word in capitals, such as N or KEY=INT, is the name of an argument; a
        // description starting with a capital would be taken for one as well. The cast is needed
        // because isupper is undefined for negative char values.
        if (tokens.size() > 1 && !tokens[1].empty() &&
            std::isupper(static_cast<unsigned char>(tokens[1][0]))) {
            args.push_back("1");
        }
        SCOPED_TRACE(flag);
        // Other errors are fine here. For --set the value 1 is refused for lacking a key, which
        // still proves that the parser knows the flag.
        EXPECT_EQ(parse(args).error.find("unknown flag"), std::string::npos);
    }
}

}  // namespace
}  // namespace gv

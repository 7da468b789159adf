// Inputs the fuzz targets in tools/fuzz found or grew, fed to the same functions: the crash they
// found first and the nastiest of the rest, each with the behaviour the game must keep.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "base/game_data.h"
#include "platform/input_script.h"
#include "platform/log.h"
#include "platform/sqlite_store.h"
#include "tests/temp_files.h"

namespace gv {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

namespace fs = std::filesystem;
using namespace std::string_literals;
using namespace std::string_view_literals;

// ---- the game's tables: one of the six files replaced, the way fuzz_game_data does ----

constexpr std::array<const char*, 6> kTables = {"ingredients", "sides",   "products",
                                                "customers",   "kitchen", "levels"};

struct TableCase {
    const char* name;
    const char* table;  // which file of data/ is replaced
    std::string text;   // its new content
};

std::ostream& operator<<(std::ostream& out, const TableCase& c) {
    return out << c.name;
}

class FuzzedTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(FuzzedTable, IsRejectedWithAMessageNamingItsFile) {
    const TableCase& c = GetParam();
    TempDir tmp;
    const fs::path dir = tmp.path() / "data";
    fs::create_directories(dir);
    for (const char* table : kTables) {
        const std::string file = std::string(table) + ".json";
        fs::copy_file(defaultDataDir() / file, dir / file);
    }
    writeBytes(dir / (std::string(c.table) + ".json"), c.text);

    std::optional<GameDataResult> result;
    try {
        result = loadGameData(dir);
    } catch (const std::exception& e) {
        FAIL() << "the loader let an exception out: " << e.what();
    }
    EXPECT_FALSE(result->data.has_value());
    EXPECT_EQ(result->error.rfind("data/"s + c.table + ".json: ", 0), 0u) << result->error;
}

INSTANTIATE_TEST_SUITE_P(
    Fuzz, FuzzedTable,
    ::testing::Values(
        // The first crash: a number too large for a double ended the program with an exception
        // the loader did not catch (input 00 31 65 34 30 30).
        TableCase{"OverflowingNumber", "ingredients", "1e400"},
        TableCase{"OverflowingNegativeNumber", "sides", "{\"sides\": [-1e400]}"},
        TableCase{"OverflowingNumberInAField", "kitchen",
                  "{\"kitchen\": {\"spawnPoint\": [0, 41e400, 0]}}"},
        TableCase{"OverflowingNumberAfterGoodEntries", "levels",
                  "{\"levels\": [{\"levelID\": 1}, 1E+400]}"},
        // Grown by the fuzzer: these were always rejected, and must stay so.
        TableCase{"NotJson", "products", "\x01\xff{\"products\""},
        TableCase{"UnpairedSurrogate", "customers", "{\"customers\": [\"\\ud800\"]}"},
        TableCase{"DeepNesting", "products", std::string(20000, '[') + std::string(20000, ']')},
        TableCase{"IllFormedUtf8InAKey", "ingredients",
                  "\n{  \"ynAedi\\\\\xec"
                  "Aedi\\907766279099990009900\\"},
        TableCase{"ControlByteInAString", "ingredients", "\"\\u00factoryCh\x08"},
        TableCase{"WholeNumberTooLarge", "levels",
                  "{\"levels\": [{\"levelID\": 18446744073709551616}]}"}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

// Nesting far deeper than any table needs overflowed the stack while the loader copied the list
// or quoted it in the message. Found by hand: the fuzzer keeps its inputs far too short to nest
// this deep. Played in a child process, so a crash fails only this test.
TEST(FuzzedTableDeathTest, NestingTwoHundredThousandDeepIsRejectedNotACrash) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir tmp;
    const fs::path dir = tmp.path() / "data";
    fs::create_directories(dir);
    for (const char* table : kTables) {
        const std::string file = std::string(table) + ".json";
        fs::copy_file(defaultDataDir() / file, dir / file);
    }
    constexpr std::size_t kDepth = 200000;
    for (const std::string& text :
         {std::string(kDepth, '[') + std::string(kDepth, ']'),
          "{\"ingredients\": " + std::string(kDepth, '[') + std::string(kDepth, ']') + "}"}) {
        writeBytes(dir / "ingredients.json", text);
        EXPECT_EXIT(
            {
                const GameDataResult r = loadGameData(dir);
                const bool named = r.error.rfind("data/ingredients.json: ", 0) == 0;
                // The child runs the test from its start with a folder of its own, and exit()
                // skips the destructor that would remove it.
                std::error_code ignored;
                fs::remove_all(tmp.path(), ignored);
                std::exit(!r.data && named ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << text.substr(0, 20);
    }
}

// ---- the command line: arguments as fuzz_command_line cuts them ----

struct CommandLineCase {
    const char* name;
    std::vector<std::string_view> args;
    const char* error;  // the start of the one-line message; empty when the line is fine
};

std::ostream& operator<<(std::ostream& out, const CommandLineCase& c) {
    return out << c.name;
}

class FuzzedCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(FuzzedCommandLine, GivesTheExpectedVerdict) {
    const CommandLineCase& c = GetParam();
    const ParseResult r = parseCommandLine(c.args);
    if (std::string_view(c.error).empty()) {
        EXPECT_EQ(r.error, "");
    } else {
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
        EXPECT_FALSE(r.options.help);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fuzz, FuzzedCommandLine,
    ::testing::Values(
        CommandLineCase{"SeedPastTheTop", {"--seed=18446744073709551616"}, "--seed must be from"},
        CommandLineCase{"NegativeZeroSeed", {"--seed", "-0"}, "--seed must be from"},
        CommandLineCase{"FramesPastTheBottom",
                        {"--frames=-9223372036854775809"},
                        "--frames needs a positive whole number,"},
        CommandLineCase{"EmptyPresetKey", {"--set==5"}, "--set needs KEY=INT"},
        CommandLineCase{"PlusSign", {"--level", "+3"}, "--level needs a level number"},
        CommandLineCase{"SecondsTooLarge", {"--seconds", "1e309"}, "--seconds needs a number"},
        CommandLineCase{"SecondsNotANumber", {"--seconds=nan"}, "--seconds needs a number"},
        CommandLineCase{"HexSeconds", {"--trace-every=0x1p3"}, "--trace-every needs a number"},
        CommandLineCase{"EmptyArgument", {""}, "unexpected argument ''"},
        CommandLineCase{"ValueForHelp", {"--help=\xff\xffsinfndn\x7f"}, "--help takes no value"},
        CommandLineCase{"FramesFarPastTheTop",
                        {"--frames", "3720368547753685477544674407370163"},
                        "--frames needs a positive whole number up to 9223372036854775807,"},
        CommandLineCase{
            "EmptyValue", {"--save-dir", "", "-", "", "", "-f"}, "--save-dir needs a value"},
        CommandLineCase{"BareDashes", {"--=", "--headless"}, "unknown flag '--'"},
        CommandLineCase{"TextPresetWithEmptyText", {"--set-str", "k="}, ""}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) {
        return std::string(info.param.name);
    });

// Grown by the fuzzer: a flag missing its value, then --help, which still wins.
TEST(FuzzedCommandLineValue, HelpAfterAFlagMissingItsValueWins) {
    const std::vector<std::string_view> args = {"", "", "--frames", "-h"};
    const ParseResult r = parseCommandLine(args);
    EXPECT_TRUE(r.options.help);
    EXPECT_EQ(r.error, "");
    EXPECT_FALSE(r.options.frames.has_value());
}

// A NUL inside an argument is part of the value, not its end.
TEST(FuzzedCommandLineValue, KeepsANulInsideTextWhole) {
    const std::vector<std::string_view> args = {"--set-str", "k=a\0b"sv, "--headless"};
    const ParseResult r = parseCommandLine(args);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.options.presets.size(), 1u);
    EXPECT_EQ(r.options.presets[0].key, "k");
    EXPECT_EQ(std::get<std::string>(r.options.presets[0].value), "a\0b"s);
    EXPECT_TRUE(r.options.headless);
}

// ---- scripted input: parsed, then played the way fuzz_input_script plays it ----

struct ScriptCase {
    const char* name;
    std::string text;
    const char* error;    // the start of the message; empty when the script is fine
    std::size_t actions;  // how many a fine script holds
};

std::ostream& operator<<(std::ostream& out, const ScriptCase& c) {
    return out << c.name;
}

class FuzzedScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(FuzzedScript, GivesTheExpectedVerdictAndPlaysToTheEnd) {
    const ScriptCase& c = GetParam();
    InputScript script = parseInputScript(c.text, "fuzz");
    if (std::string_view(c.error).empty()) {
        ASSERT_EQ(script.error, "");
    } else {
        EXPECT_EQ(script.error.rfind(c.error, 0), 0u) << script.error;
        EXPECT_TRUE(script.actions.empty());
        return;
    }
    ASSERT_EQ(script.actions.size(), c.actions);
    const double last = script.actions.empty() ? 0 : script.actions.back().at;
    ScriptedInputPlayer player(std::move(script.actions));
    const ScriptedInputPlayer::Locator locate = [](const std::string&) {
        return std::optional<Vec2>(Vec2{640, 360});
    };
    std::vector<InputEvent> events;
    for (std::size_t i = 0; i <= 2 * c.actions && !player.finished(); ++i)
        player.emitDue(last, events, locate);
    EXPECT_TRUE(player.finished());
    EXPECT_GE(events.size(), c.actions);
}

INSTANTIATE_TEST_SUITE_P(
    Fuzz, FuzzedScript,
    ::testing::Values(
        ScriptCase{"HugeTimesAndPlaces", "at 1e308 down 3.4e38 -3.4e38\nat 1e308 up\n", "", 2},
        ScriptCase{"TimeTooLarge", "at 1e309 tap A", "fuzz:1: bad time '1e309'", 0},
        ScriptCase{"InfiniteTime", "# c\nat inf key Space", "fuzz:2: bad time 'inf'", 0},
        ScriptCase{"TimeNotANumber", "at nan tap A", "fuzz:1: bad time 'nan'", 0},
        ScriptCase{"PlaceTooLarge", "at 0 down 1e39 0", "fuzz:1: 'down' needs X Y", 0},
        ScriptCase{"NegativeZeroTime", "at -0 tap A", "", 1},
        ScriptCase{"MoveWithNoFinger", "at 0 move 1 1", "fuzz:1: 'move' with no finger down", 0},
        ScriptCase{"TapWhileHeld", "at 0 down 1 1\nat 0 tap A",
                   "fuzz:2: 'tap' while the finger is down", 0},
        ScriptCase{"OnlyCarriageReturns", "\r\r\r\n\r\v\f\n", "", 0},
        ScriptCase{"NulInsideAName", "at 1 tap A\0B"s, "", 1},
        ScriptCase{"NulAloneOnALine", "\0\n"s, "fuzz:1: expected 'at SECONDS ACTION'", 0},
        ScriptCase{"AlmostAKey", "at 0 key Escape2", "fuzz:1: unknown key 'Escape2'", 0},
        ScriptCase{"TimeGoesBack", "at 2 key Space\n#\nat 1.999 key Space",
                   "fuzz:3: time '1.999' is earlier than '2' on line 1", 0},
        ScriptCase{"NulInATapThenBackInTime",
                   "at 1 tap p \x00"
                   "10\r\nat 0 m3   # \n"s,
                   "fuzz:2: time '0' is earlier than '1' on line 1", 0},
        ScriptCase{"TapWhileHeldWithControlBytes",
                   "at 0.25 down 10.5 200\r\n\tat 0.4 tap eveutn 4t\x01\x00\n"s,
                   "fuzz:2: 'tap' while the finger is down (since line 1)", 0},
        ScriptCase{"KeyNamedByASymbol", "at 1.5 key ~  \naa.t", "fuzz:1: unknown key '~'", 0},
        ScriptCase{"UpWithWords", "at 1 up extra", "fuzz:1: 'up' takes nothing after it", 0},
        ScriptCase{"ManyKeysAtOneTime",
                   "at 0 key Up\nat 0 key Down\nat 0 key Left\nat 0 key Right\nat 0 tap Z", "", 5}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

// ---- the saved game: a store file of these bytes, opened the way fuzz_store opens it ----

enum class Verdict { Opens, MovedAside };

struct StoreCase {
    const char* name;
    // The file's bytes, made from a good store file the game wrote.
    std::string (*bytes)(const std::string& good);
    Verdict verdict;
};

// A good file with the bytes from `Offset` on set to `Values` (header fields, mostly).
template <std::size_t Offset, char... Values>
std::string patched(const std::string& good) {
    std::string b = good;
    std::size_t at = Offset;
    ((b[at++] = Values), ...);
    return b;
}

std::ostream& operator<<(std::ostream& out, const StoreCase& c) {
    return out << c.name;
}

// A store file as the game leaves it: opened, written, closed.
std::string goodStoreBytes() {
    TempDir tmp;
    const fs::path file = tmp.path() / kStoreFileName;
    {
        StoreOpenResult opened = openSqliteStore(file);
        if (!opened.store) throw std::runtime_error(opened.error);
        opened.store->writeInt("userLevelAdvance", 3);
        opened.store->writeString("gameMode", "CAREER");
        for (int i = 0; i < 200; ++i)
            opened.store->writeInt("key" + std::to_string(i), i * 7);
    }
    return readBytes(file);
}

std::vector<fs::path> movedAside(const fs::path& dir) {
    std::vector<fs::path> found;
    const std::string prefix = std::string(kStoreFileName) + ".damaged-";
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm") &&
            !name.ends_with("-journal"))
            found.push_back(entry.path());
    }
    return found;
}

class FuzzedStore : public ::testing::TestWithParam<StoreCase> {};

TEST_P(FuzzedStore, OpensOrIsKeptAsideByteForByte) {
    const StoreCase& c = GetParam();
    // The store reports what it moves aside in the log; that is expected here.
    log::Capture quiet;
    TempDir tmp;
    const fs::path file = tmp.path() / kStoreFileName;
    const std::string input = c.bytes(goodStoreBytes());
    writeBytes(file, input);
    {
        StoreOpenResult opened = openSqliteStore(file);
        ASSERT_NE(opened.store, nullptr) << opened.error;
        EXPECT_EQ(opened.error, "");
        const std::vector<fs::path> aside = movedAside(tmp.path());
        if (c.verdict == Verdict::Opens) {
            EXPECT_EQ(opened.notice, "");
            EXPECT_TRUE(aside.empty());
        } else {
            EXPECT_NE(opened.notice, "");
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_TRUE(readBytes(aside.front()) == input) << "the kept file differs from it";
            EXPECT_NE(opened.notice.find(aside.front().string()), std::string::npos)
                << opened.notice;
        }
        opened.store->writeInt("fuzzNumber", 1234567);
        EXPECT_EQ(opened.store->readInt("fuzzNumber", -1), 1234567);
    }
    StoreOpenResult again = openSqliteStore(file);
    ASSERT_NE(again.store, nullptr) << again.error;
    EXPECT_EQ(again.notice, "");
    EXPECT_EQ(again.store->readInt("fuzzNumber", -1), 1234567);
}

INSTANTIATE_TEST_SUITE_P(
    Fuzz, FuzzedStore,
    ::testing::Values(
        StoreCase{"Empty", [](const std::string&) { return std::string(); }, Verdict::Opens},
        StoreCase{"AsTheGameWroteIt", [](const std::string& good) { return good; }, Verdict::Opens},
        StoreCase{"HeaderLineOnly",
                  [](const std::string&) { return std::string("SQLite format 3\0", 16); },
                  Verdict::MovedAside},
        StoreCase{"NotADatabase", [](const std::string&) { return std::string(100, 'x'); },
                  Verdict::MovedAside},
        StoreCase{"FirstPageOnly", [](const std::string& good) { return good.substr(0, 4096); },
                  Verdict::MovedAside},
        StoreCase{"PageSizeNotAPowerOfTwo", patched<16, '\x03', '\x00'>, Verdict::MovedAside},
        StoreCase{"ReadVersionFromTheFuture", patched<19, '\x03'>, Verdict::MovedAside},
        StoreCase{"AllBytesReservedOnEachPage", patched<20, '\xff'>, Verdict::MovedAside},
        // SQLite answers "unsupported file format" for a schema format it does not know, which
        // the store took for trouble with the surroundings: it refused to start instead of
        // keeping the file aside. First the fuzzer's 75-byte input, then a good file with only
        // that field changed.
        StoreCase{"GrownHeaderWithAForeignSchemaFormat",
                  [](const std::string&) {
                      return std::string(
                          "\x53\x51\x4c\x69\x74\x65\x20\x66\x6f\x72\x6d\x61\x74\x20\x33\x00"
                          "\x10\x00\x02\x00\x00\x40\x20\x20\x00\x00\x00\x02\x00\x00\x00\x03"
                          "\x00\x00\x00\x00\x2e\x63\x01\x0d\x0f\xf8\x00\x02\x0f\x4e\x00\x0f"
                          "\x4e\x2b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x23\x00\x00\x10"
                          "\x00\x02\x02\x00\x40\x20\x20\x00\x00\x00\x00",
                          75);
                  },
                  Verdict::MovedAside},
        StoreCase{"SchemaFormatFromTheFuture", patched<47, '\x05'>, Verdict::MovedAside},
        // A write version above 2 makes SQLite read the file but refuse every write: the store
        // opened, and each save failed for the whole run.
        StoreCase{"WriteVersionFromTheFuture", patched<18, '\x31'>, Verdict::MovedAside},
        StoreCase{"LastPageZeroed",
                  [](const std::string& good) {
                      std::string b = good;
                      std::fill(b.end() - 4096, b.end(), '\0');
                      return b;
                  },
                  Verdict::MovedAside}),
    [](const ::testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gv

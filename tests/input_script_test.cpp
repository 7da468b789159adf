/*
 * Follows input scripts from text to input events. Parsing turns each line into a timed action or
 * stops with an error naming source and line; loading adds the checks on the file itself; the
 * player then emits the actions that have come due, one call per frame. The small builders make
 * expected actions, while the player tests compare events as text. Time is passed to the player as
 * a number, so no test waits on a clock. The file tests need a POSIX system, for they use mkfifo
 * and device files.
 */
#include "platform/input_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include "tests/temp_files.h"

namespace gv {

// Stands in gv itself because GoogleTest finds it by argument-dependent lookup, which would not
// look into the unnamed namespace below. Without it a failed comparison would not show the fields
// by name.
void PrintTo(const ScriptedAction& a, std::ostream* os) {
    *os << "{line " << a.line << " at " << a.at << " kind " << static_cast<int>(a.kind) << " name '"
        << a.name << "' " << a.x << ',' << a.y << " key " << keyName(a.key) << '}';
}

namespace {

using Kind = ScriptedAction::Kind;

// Base of the builders below. What they do not set keeps the default of ScriptedAction, as in an
// action the parser had no value for.
ScriptedAction action(int line, double at, Kind kind) {
    ScriptedAction a;
    a.line = line;
    a.at = at;
    a.kind = kind;
    return a;
}

ScriptedAction tap(int line, double at, std::string name) {
    ScriptedAction a = action(line, at, Kind::Tap);
    a.name = std::move(name);
    return a;
}

ScriptedAction touch(int line, double at, Kind kind, float x, float y) {
    ScriptedAction a = action(line, at, kind);
    a.x = x;
    a.y = y;
    return a;
}

ScriptedAction key(int line, double at, Key k) {
    ScriptedAction a = action(line, at, Kind::Key);
    a.key = k;
    return a;
}

// keyName gives one spelling per key, while keyFromName takes several: "Back" and "Escape" both
// give Key::Back, which prints as "Escape".
TEST(KeyNames, NamesRoundTripAndLookupIgnoresCase) {
    const std::vector<std::pair<Key, std::string>> keys = {
        {Key::Back, "Escape"}, {Key::Space, "Space"}, {Key::Enter, "Enter"}, {Key::Pause, "Pause"},
        {Key::F11, "F11"},     {Key::Up, "Up"},       {Key::Down, "Down"},   {Key::Left, "Left"},
        {Key::Right, "Right"}, {Key::P, "P"},         {Key::R, "R"},
    };
    for (const auto& [k, name] : keys) {
        SCOPED_TRACE(name);
        EXPECT_EQ(std::string(keyName(k)), name);
        EXPECT_EQ(keyFromName(name), k);
    }
    // Case is ignored but the whole name has to match: a missing letter or a trailing space gives
    // Key::None, and so do the words "Other" and "None".
    const std::vector<std::pair<std::string, Key>> spellings = {
        {"escape", Key::Back}, {"ESCAPE", Key::Back}, {"Back", Key::Back},  {"back", Key::Back},
        {"f11", Key::F11},     {"sPaCe", Key::Space}, {"Foo", Key::None},   {"", Key::None},
        {"Spac", Key::None},   {"Space ", Key::None}, {"Other", Key::None}, {"None", Key::None},
    };
    for (const auto& [name, k] : spellings) {
        SCOPED_TRACE(name);
        EXPECT_EQ(keyFromName(name), k);
    }
}

TEST(InputScript, ParsesAGoodScript) {
    const std::string text =
        "# opening the shop\n"
        "\n"
        "at 0 key Space\n"
        "  at 0.5   tap   Grill Slot 2  \r\n"
        "\tat 1 down 100 200.5\n"
        "at 1 move 110 -4\n"
        "   # a comment after indentation\n"
        "at 1.25 up\n"
        "at 2 key escape\n"
        "at 2 tap Bun\n"
        "at 3e0 tap #7 Plate";
    const InputScript script = parseInputScript(text, "shop.txt");
    ASSERT_EQ(script.error, "");
    const std::vector<ScriptedAction> expected = {
        key(3, 0, Key::Space),
        tap(4, 0.5, "Grill Slot 2"),
        touch(5, 1, Kind::Down, 100, 200.5f),
        touch(6, 1, Kind::Move, 110, -4),
        touch(8, 1.25, Kind::Up, 110, -4),  // lifts where the finger last was
        key(9, 2, Key::Back),
        tap(10, 2, "Bun"),
        tap(11, 3, "#7 Plate"),
    };
    EXPECT_EQ(script.actions, expected);
}

TEST(InputScript, EmptyAndCommentOnlyScriptsHaveNoActions) {
    for (const std::string text : {"", "\n\n", "# nothing yet\n   \n#at 1 tap Bun\n"}) {
        const InputScript script = parseInputScript(text, "empty.txt");
        EXPECT_EQ(script.error, "");
        EXPECT_TRUE(script.actions.empty());
    }
}

// Each case breaks one rule in a script that is otherwise good, and the whole message is compared,
// so a change of wording has to be made here as well.
TEST(InputScript, BadLinesNameTheSourceAndLine) {
    // Each bad line comes after two good ones and a comment, so it is line 4.
    const std::string prefix = "at 0 down 1 2\nat 0.5 up\n# next\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tap Bun", "expected 'at SECONDS ACTION', got 'tap Bun'"},
        {"at 1", "expected 'at SECONDS ACTION', got 'at 1'"},
        {"At 1 tap Bun", "expected 'at SECONDS ACTION', got 'At 1 tap Bun'"},
        {"at x tap Bun", "bad time 'x', expected seconds from 0 up"},
        {"at -1 tap Bun", "bad time '-1', expected seconds from 0 up"},
        {"at nan tap Bun", "bad time 'nan', expected seconds from 0 up"},
        {"at inf key Space", "bad time 'inf', expected seconds from 0 up"},
        {"at 2s tap Bun", "bad time '2s', expected seconds from 0 up"},
        {"at 0.25 tap Bun", "time '0.25' is earlier than '0.5' on line 2"},
        {"at 1 tap", "'tap' needs an object name"},
        {"at 1 tap   ", "'tap' needs an object name"},
        {"at 1 key Foo", "unknown key 'Foo'"},
        {"at 1 key", "'key' needs one key name, got ''"},
        {"at 1 key Space Enter", "'key' needs one key name, got 'Space Enter'"},
        {"at 1 down 5", "'down' needs X Y, got '5'"},
        {"at 1 down 5 6 7", "'down' needs X Y, got '5 6 7'"},
        {"at 1 down a 6", "'down' needs X Y, got 'a 6'"},
        {"at 1 down 5 inf", "'down' needs X Y, got '5 inf'"},
        {"at 1 move 5 6", "'move' with no finger down"},
        {"at 1 up", "'up' with no finger down"},
        {"at 1 jump", "unknown action 'jump' (expected tap, down, move, up or key)"},
        {"at 1 Tap Bun", "unknown action 'Tap' (expected tap, down, move, up or key)"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        // The bad line has good ones before and after it, yet no actions may come back: one error
        // voids the whole script.
        const InputScript script = parseInputScript(prefix + line + "\nat 9 key Space\n", "in.txt");
        EXPECT_EQ(script.error, "in.txt:4: " + message);
        EXPECT_TRUE(script.actions.empty());
    }
}

TEST(InputScript, FingerStateErrorsPointAtTheLineThatHeldIt) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"at 0 down 1 1\nat 1 move 2 2\nat 2 down 3 3\n",
         "s:3: 'down' while the finger is already down (since line 1)"},
        {"at 0 tap Bun\n\nat 1 down 1 1\nat 2 tap Bun\n",
         "s:4: 'tap' while the finger is down (since line 3)"},
        {"at 0 down 1 1\nat 1 up\nat 2 up\n", "s:3: 'up' with no finger down"},
        {"at 0 down 1 1\nat 1 up\nat 2 move 4 4\n", "s:3: 'move' with no finger down"},
        {"at 0 down 1 1\nat 1 up 2 2\n", "s:2: 'up' takes nothing after it, got '2 2'"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseInputScript(text, "s").error, message);
    }
}

class InputScriptFile : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = dir_ / name;
        // Binary mode writes the bytes unchanged. The stream is a temporary that closes at the end
        // of this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // A folder of its own: the same test may run at once in another build.
    testing::TempDir temp_;
    // Refers into temp_, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    const std::filesystem::path& dir_ = temp_.path();
};

TEST_F(InputScriptFile, LoadsAFileAndNamesItInErrors) {
    const std::string good = write("good.txt", "at 0 key Enter\nat 1 tap Bun\n");
    const InputScript loaded = loadInputScript(good);
    ASSERT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.actions, (std::vector{key(1, 0, Key::Enter), tap(2, 1, "Bun")}));

    const std::string bad = write("bad.txt", "at 0 key Enter\nat 1 key Foo\n");
    // For a loaded file the path serves as the source name in front of the line number.
    EXPECT_EQ(loadInputScript(bad).error, bad + ":2: unknown key 'Foo'");
}

TEST_F(InputScriptFile, UnreadableFilesAreNamed) {
    const std::string missing = (dir_ / "missing.txt").string();
    const InputScript script = loadInputScript(missing);
    EXPECT_NE(script.error.find("'" + missing + "'"), std::string::npos) << script.error;
    EXPECT_TRUE(script.actions.empty());

    // A directory exists and may even be opened on some systems, so it is tried apart from the
    // missing file.
    const InputScript directory = loadInputScript(dir_.string());
    EXPECT_NE(directory.error.find("'" + dir_.string() + "'"), std::string::npos)
        << directory.error;
}

TEST_F(InputScriptFile, WhatIsNotAScriptIsRefusedWithoutReadingItWhole) {
    // A device or a pipe may never end; a file of gigabytes is not a script.
    const std::string big = write("big.txt", std::string(kMostInputScriptBytes + 1, '#'));
    // Opening a pipe for reading normally blocks until a writer comes, and none does here. A
    // loader that opened first and checked later would hang this test.
    const std::string fifo = (dir_ / "pipe").string();
    // Has to succeed before going on: without the pipe its case would test a missing file instead.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path, reason;
    } cases[] = {
        {"/dev/zero", "it is not a regular file"},
        {"/dev/urandom", "it is not a regular file"},
        {fifo, "it is not a regular file"},
        {big, "larger than 4 MB"},
    };
    for (const auto& c : cases) {
        const InputScript script = loadInputScript(c.path);
        EXPECT_EQ(script.error, "cannot read input script '" + c.path + "': " + c.reason);
        EXPECT_TRUE(script.actions.empty());
    }
    // Just under the bound is still read.
    const std::string largest = write("largest.txt", std::string(kMostInputScriptBytes, '#'));
    // This file holds exactly kMostInputScriptBytes, one byte less than the refused one. Being all
    // '#', it is a single comment line and parses without error.
    EXPECT_EQ(loadInputScript(largest).error, "");
}

TEST(InputScript, ABadLineIsQuotedByAShortPrintablePrefix) {
    // The unknown word is ten million characters long, but the message quotes its first 40 and
    // marks the cut with dots after the closing quote.
    const std::string longLine = "at 1 " + std::string(10'000'000, 'x');
    EXPECT_EQ(parseInputScript(longLine, "s").error, "s:1: unknown action '" +
                                                         std::string(40, 'x') +
                                                         "'... (expected tap, down, move, up "
                                                         "or key)");
    // The literal is split because a hex escape takes in every hex digit after it: unsplit, the
    // letters a, b and c would become part of \x7f. In the message each unprintable byte appears
    // as an escape of its own.
    const std::string binary(
        "at \x01\xff\x7f"
        "abc tap X",
        14);
    EXPECT_EQ(parseInputScript(binary, "s").error,
              "s:1: bad time '\\x01\\xff\\x7fabc', expected seconds from 0 up");
}

// Key events return early, as they have no finger or position to show. The touch kinds break out
// of the switch to share the line that adds both.
std::string describe(const InputEvent& e) {
    std::ostringstream out;
    switch (e.kind) {
        case InputEvent::Kind::TouchDown:
            out << "touch-down";
            break;
        case InputEvent::Kind::TouchMove:
            out << "touch-move";
            break;
        case InputEvent::Kind::TouchUp:
            out << "touch-up";
            break;
        case InputEvent::Kind::KeyDown:
            out << "key-down " << keyName(e.key);
            return out.str();
        case InputEvent::Kind::KeyUp:
            out << "key-up " << keyName(e.key);
            return out.str();
        default:
            out << "other " << static_cast<int>(e.kind);
            return out.str();
    }
    out << " #" << e.finger << ' ' << e.x << ',' << e.y;
    return out.str();
}

// Runs one frame of the player and returns what it emitted, as text.
std::vector<std::string> frame(ScriptedInputPlayer& player, double now,
                               const ScriptedInputPlayer::Locator& locate,
                               std::vector<ScriptedAction>* missed = nullptr) {
    // Starts empty on each call, so the result holds the events of this frame alone and an empty
    // list means that nothing was due.
    std::vector<InputEvent> events;
    player.emitDue(now, events, locate, missed);
    std::vector<std::string> described;
    for (const InputEvent& e : events)
        described.push_back(describe(e));
    return described;
}

using Lines = std::vector<std::string>;

// The returned function owns its map, so callers may pass a temporary. An unknown name gives
// nullopt, which the player takes as a missed tap.
ScriptedInputPlayer::Locator locatorFor(std::map<std::string, Vec2> objects) {
    return [objects = std::move(objects)](const std::string& name) -> std::optional<Vec2> {
        const auto it = objects.find(name);
        if (it == objects.end()) return std::nullopt;
        return it->second;
    };
}

// Uses EXPECT, since the ASSERT macros return without a value and cannot stand in a function that
// returns one.
ScriptedInputPlayer playerFor(const std::string& text) {
    InputScript script = parseInputScript(text, "test");
    EXPECT_EQ(script.error, "");
    return ScriptedInputPlayer(std::move(script.actions));
}

// A press, whether tap or key, is split over two calls: down in the first, release at the start of
// the next. The frame at 1.2 shows where a call stops: move, up and key-down go out together, and
// key-up waits for 1.3.
TEST(ScriptedInputPlayer, PlaysActionsWhenTheirTimeComes) {
    ScriptedInputPlayer player = playerFor(
        "at 0 down 10 20\n"
        "at 0.5 move 30 40\n"
        "at 1 up\n"
        "at 1 key Space\n"
        "at 2 tap Grill Slot\n");
    const auto locate = locatorFor({{"Grill Slot", {300, 150}}});

    EXPECT_EQ(frame(player, 0, locate), (Lines{"touch-down #0 10,20"}));
    EXPECT_EQ(frame(player, 0.49, locate), Lines{});
    // Several due at once play in order, up to and including a press.
    EXPECT_EQ(frame(player, 1.2, locate),
              (Lines{"touch-move #0 30,40", "touch-up #0 30,40", "key-down Space"}));
    EXPECT_EQ(frame(player, 1.3, locate), (Lines{"key-up Space"}));
    EXPECT_EQ(frame(player, 1.9, locate), Lines{});
    EXPECT_FALSE(player.finished());
    EXPECT_EQ(frame(player, 2, locate), (Lines{"touch-down #0 300,150"}));
    EXPECT_FALSE(player.finished());  // the release is still owed
    // The time has not moved since the press. The release depends on a further call, not on time
    // passing.
    EXPECT_EQ(frame(player, 2, locate), (Lines{"touch-up #0 300,150"}));
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(frame(player, 10, locate), Lines{});
}

// All four actions are overdue at time 3, yet each call ends once it has pressed something. The
// next call first releases that press, then goes on to the following one, so down and up of one
// press never share a frame. The plain 'down' at the end owes no release, which is why the player
// is finished right after it.
TEST(ScriptedInputPlayer, PressesDueTogetherTakeAFrameEach) {
    ScriptedInputPlayer player = playerFor(
        "at 0 tap A\n"
        "at 0 key Enter\n"
        "at 0 tap B\n"
        "at 0 down 5 5\n");
    const auto locate = locatorFor({{"A", {1, 1}}, {"B", {2, 2}}});

    EXPECT_EQ(frame(player, 3, locate), (Lines{"touch-down #0 1,1"}));
    EXPECT_EQ(frame(player, 3, locate), (Lines{"touch-up #0 1,1", "key-down Enter"}));
    EXPECT_EQ(frame(player, 3, locate), (Lines{"key-up Enter", "touch-down #0 2,2"}));
    EXPECT_EQ(frame(player, 3, locate), (Lines{"touch-up #0 2,2", "touch-down #0 5,5"}));
    EXPECT_TRUE(player.finished());
}

// A missed tap emits nothing and does not use up the frame's press, so the tap on Bun still plays
// in the same call as the miss before it.
TEST(ScriptedInputPlayer, ReportsTapsOnMissingObjectsAndCarriesOn) {
    ScriptedInputPlayer player = playerFor(
        "at 0 tap Ghost\n"
        "at 0 tap Bun\n"
        "at 1 tap Ghost\n"
        "at 1 key Pause\n");
    // Objects come and go, so the locator is asked at the moment the tap plays.
    std::map<std::string, Vec2> objects = {{"Bun", {7, 8}}};
    // Captures the map by reference, unlike locatorFor, so that the erase further down is seen by
    // later lookups.
    const ScriptedInputPlayer::Locator locate = [&objects](const std::string& name) {
        const auto it = objects.find(name);
        // Naming the optional type here gives both branches a common type, and the lambda its
        // return type.
        return it == objects.end() ? std::nullopt : std::optional<Vec2>(it->second);
    };
    std::vector<ScriptedAction> missed;

    EXPECT_EQ(frame(player, 0, locate, &missed), (Lines{"touch-down #0 7,8"}));
    ASSERT_EQ(missed.size(), 1u);
    EXPECT_EQ(missed[0], tap(1, 0, "Ghost"));

    // Bun vanishes between press and release. The release still comes, at the point of the press,
    // so no touch is left hanging.
    objects.erase("Bun");
    EXPECT_EQ(frame(player, 0.5, locate, &missed), (Lines{"touch-up #0 7,8"}));
    EXPECT_EQ(frame(player, 1, locate, &missed), (Lines{"key-down Pause"}));
    // The list grows from call to call, so the first miss is still in it and the new one is at
    // index 1.
    ASSERT_EQ(missed.size(), 2u);
    EXPECT_EQ(missed[1], tap(3, 1, "Ghost"));
    EXPECT_EQ(frame(player, 1, locate, &missed), (Lines{"key-up Pause"}));
    EXPECT_TRUE(player.finished());
}

// The locator is empty and the miss list null, so the player may use neither without checking. The
// tap is passed over, and the key behind it goes down in the same call.
TEST(ScriptedInputPlayer, WithoutALocatorOrMissListTapsAreSkipped) {
    ScriptedInputPlayer player = playerFor("at 0 tap Bun\nat 0 key Left\n");
    EXPECT_EQ(frame(player, 0, ScriptedInputPlayer::Locator{}), (Lines{"key-down Left"}));
    EXPECT_EQ(frame(player, 0, ScriptedInputPlayer::Locator{}), (Lines{"key-up Left"}));
    EXPECT_TRUE(player.finished());
}

// With no actions and no release owed, the player is finished before its first call, and a later
// call emits nothing.
TEST(ScriptedInputPlayer, EmptyScriptIsFinishedAtOnce) {
    ScriptedInputPlayer player({});
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(frame(player, 100, locatorFor({})), Lines{});
}

}  // namespace
}  // namespace gv

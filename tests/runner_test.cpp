// The executable as tests, benchmarks and bots use it: flags, traces, dumps and screenshots.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/camera.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/small_page_store.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// What one run of the game left behind. The status stays -1 unless the process ended by an exit,
// so a run ended by a signal cannot be taken for 0, 1 or 2, the codes the tests expect.
struct RunResult {
    int status = -1;
    std::string out, err;
};

// Gives each test a folder of its own, named by process id and test name, so test processes
// running side by side do not share saves or output files. The folder is emptied before the test
// and removed after it; everything a test writes should go through file() or dir to be covered by
// that.
class RunnerTest : public ::testing::Test {
protected:
    fs::path dir;
    RunnerTest() {
        dir = fs::temp_directory_path() /
              ("grillvane-runner-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // A parameterised test has a slash in its name, such as
        // TheVideoButtonOfTheContinuePanel/Completed, so the path can be two folders deep;
        // create_directory alone would fail there.
        fs::create_directories(dir);
    }
    ~RunnerTest() override { fs::remove_all(dir); }

    // Makes one shell word of any text. Inside single quotes the shell expands nothing, but a
    // single quote itself would end the word, so each one closes the quotes, adds an escaped quote
    // and opens them again: it's becomes 'it'\''s'.
    static std::string quote(const std::string& s) {
        std::string q = "'";
        for (char c : s)
            q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    }
    // Reads a whole file. One that is missing or cannot be opened gives an empty string instead of
    // an error, so a test that counts lines sees none, and a test that parses the text as JSON
    // fails with an exception from the parser.
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path file(const std::string& name) const { return dir / name; }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // text is on disk before a run started on the next line reads it. The folder has to exist
    // already: for "save/store.sqlite3" the caller creates "save" first.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(file(name)) << text;
    }
    // Runs the game without a display, its saves in this test's folder unless told otherwise.
    RunResult run(const std::vector<std::string>& args, bool ownSaveDir = true,
                  const std::string& environment = "") const {
        // The environment text stands unquoted among env's assignments, so it can carry several of
        // them, but a value with spaces or shell characters must be quoted by the caller, as
        // "GRILLVANE_DATA=" + quote(data) is. With both display variables unset, a run without
        // --headless finds no display either, even on a developer's desktop.
        std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + environment +
                          " " + quote(GRILLVANE_BINARY);
        if (ownSaveDir) cmd += " --save-dir " + quote((dir / "save").string());
        for (const auto& a : args)
            cmd += " " + quote(a);
        // Both files are overwritten by the next run in the same test, so a RunResult holds copies
        // of their text. A test with two runs can still look at the first one's output after the
        // second.
        cmd += " >" + quote(file("out.txt").string()) + " 2>" + quote(file("err.txt").string());
        int raw = std::system(cmd.c_str());
        RunResult r;
        // std::system returns a wait status, not the exit code itself: an exit with 2 arrives as
        // another number and has to be unpacked first.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = slurp(file("out.txt"));
        r.err = slurp(file("err.txt"));
        return r;
    }
};

// Plays one input script twice and compares the two traces as text, so a difference in any traced
// value of any frame fails. The last line is then read to show that the input really did
// something; two runs that both ignored it would be equal as well.
TEST_F(RunnerTest, SameSeedAndInputGiveTheSameTrace) {
    write("in.txt",
          "at 0.3 tap PressMe\nat 0.9 tap Crate\nat 1.2 down 100 100\nat 1.3 move 120 90\n"
          "at 1.4 up\nat 1.5 key Escape\n");
    std::string traces[2];
    for (int i = 0; i < 2; ++i) {
        // The second run must start from a fresh save like the first. With the first run's save
        // still there, the two would not begin in the same state and could differ for a reason
        // other than the seed or the input.
        fs::remove_all(dir / "save");
        RunResult r =
            run({"--headless", "--scene", "DemoScene", "--seed", "7", "--seconds", "2", "--input",
                 file("in.txt").string(), "--trace", file("trace.jsonl").string()});
        ASSERT_EQ(r.status, 0) << r.err;
        traces[i] = slurp(file("trace.jsonl"));
    }
    EXPECT_EQ(traces[0], traces[1]);
    // 2 s at 50 frames a second, a line each frame; the presses reached the scene.
    std::istringstream lines(traces[0]);
    std::string line, last;
    int count = 0;
    while (std::getline(lines, line)) {
        last = line;
        ++count;
    }
    EXPECT_EQ(count, 100);
    auto j = nlohmann::json::parse(last);
    EXPECT_EQ(j["scene"], "DemoScene");
    // Frames are numbered from 1, so the last of 100 lines is frame 100 and its time is 100 * 0.02
    // = 2 s. The time is compared with a small tolerance, since 0.02 has no exact binary form.
    EXPECT_EQ(j["frame"], 100);
    EXPECT_DOUBLE_EQ(j["t"].get<double>(), 2.0);
    // The script taps each object once. Its free press at 100 100, which moves and lifts again,
    // must add to neither count.
    EXPECT_EQ(j["state"]["buttonPresses"], 1);
    EXPECT_EQ(j["state"]["cratePresses"], 1);
}

// Fifty frames make 1 s, in steps of 0.02 s. As 0.25 s is 12.5 frames, a line comes at each 13th
// frame, 0.26 s after the one before. Four lines have three gaps, 0.78 s in all, which fits in the
// second; a fifth line would need 1.04 s.
TEST_F(RunnerTest, TraceEveryThinsTheLines) {
    RunResult r = run({"--headless", "--scene", "DemoScene", "--frames", "50", "--trace",
                       file("t.jsonl").string(), "--trace-every", "0.25"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(slurp(file("t.jsonl")));
    std::string line;
    std::vector<double> ts;
    while (std::getline(lines, line))
        ts.push_back(nlohmann::json::parse(line)["t"].get<double>());
    ASSERT_EQ(ts.size(), 4u);
    EXPECT_NEAR(ts[1] - ts[0], 0.26, 1e-9);  // the first frame whose time has passed 0.25 s more
}

// Sets two numbers, one of them negative, and a text, and reads them back from the dump, where
// numbers must be JSON numbers and not strings.
TEST_F(RunnerTest, PresetsAreWrittenBeforeTheSceneAndDumpedAtExit) {
    RunResult r =
        run({"--headless", "--frames", "3", "--set", "PlayerMoney=250", "--set-str",
             "gameMode=CAREER", "--set", "Gems=-4", "--dump-store", file("dump.json").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    auto dump = nlohmann::json::parse(slurp(file("dump.json")));
    EXPECT_EQ(dump["PlayerMoney"], 250);
    EXPECT_EQ(dump["Gems"], -4);
    EXPECT_EQ(dump["gameMode"], "CAREER");
    // And they persist into the next run.
    r = run({"--headless", "--frames", "1", "--dump-store", file("dump2.json").string()});
    EXPECT_EQ(nlohmann::json::parse(slurp(file("dump2.json")))["PlayerMoney"], 250);
}

TEST_F(RunnerTest, ScreenshotWithoutADisplayShowsTheDemoObjects) {
    // There is no --headless here on purpose: run() takes the display away, and the game has to
    // fall back by itself, say so on stderr and still draw a picture.
    RunResult r =
        run({"--scene", "DemoScene", "--frames", "10", "--screenshot", file("shot.png").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("running headless"), std::string::npos) << r.err;
    PngImage png;
    std::string error;
    ASSERT_TRUE(readPng(file("shot.png").string(), png, error)) << error;
    ASSERT_EQ(png.width, 1280);
    ASSERT_EQ(png.height, 720);
    // A camera of the test's own, set to the picture's size, turns world positions into pixels.
    // The points below therefore stay tied to where the objects stand in the scene, not to pixel
    // numbers.
    Camera cam;
    cam.setScreen(1280, 720);
    auto rgb = [&](Vec3 world) {
        Vec2 s = cam.worldToScreen(world);
        // The shift drops the lowest byte of the pixel, leaving a 24-bit value that can be
        // compared with a colour such as 0x2b3a55.
        return png.at(static_cast<int>(s.x), static_cast<int>(s.y)) >> 8;
    };
    const std::uint32_t background = 0x2b3a55;
    // An empty spot is checked first, because the tile and the button are recognised only by not
    // having this colour. If the background were another one, those two checks would pass with
    // nothing drawn.
    EXPECT_EQ(rgb({0, -1, 0}), background);
    EXPECT_EQ(rgb({5, 0.5f, 0}), 0xc0392bu);            // the crate
    EXPECT_NE(rgb({-5, 1, 0}), background);             // the pulsing tile
    EXPECT_NE(rgb({0, -3.6f + 0.45f, 0}), background);  // the button
}

TEST_F(RunnerTest, BadInputStopsBeforeTheRunWithAClearMessage) {
    write("bad.txt", "at 0.5 tap PressMe\nat soon tap Crate\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown flag '--bogus'"},
        {{"--frames", "ten"}, "--frames"},
        {{"--headless", "--frames", "1", "--scene", "Nowhere"}, "unknown scene 'Nowhere'"},
        {{"--headless", "--frames", "1", "--input", file("bad.txt").string()}, "bad.txt:2:"},
        {{"--headless", "--level", "31"}, "--level"},
        {{"--headless", "--player", "nobody"},
         "--player: no player 'nobody' in players.json; players are: expert skilled casual"},
    };
    for (const Case& c : cases) {
        RunResult r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Exactly one line break: a second message, a usage text or a warning after the error
        // would fail here.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// Names four good outputs and one thing that is wrong, and expects the run to stop before it
// creates any of them. Status 2 stands for a flag value that is refused, status 1 for an output
// that cannot be written where it should go. /dev/zero is among the inputs because it never ends:
// it has to be refused by its kind, before an attempt to read it whole.
TEST_F(RunnerTest, AFlagThatIsWrongLeavesTheDiskAlone) {
    write("zero-tap.txt", "at 0 tap Nothing\n");
    const std::vector<std::string> outputs = {
        "--trace",      file("trace.jsonl").string(), "--log",        file("log.txt").string(),
        "--dump-store", file("dump.json").string(),   "--screenshot", file("shot.png").string()};
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{"--scene", "Nowhere"}, 2, "unknown scene 'Nowhere'"},
        {{"--player", "nobody"}, 2, "--player: no player 'nobody'"},
        {{"--input", "/dev/zero"}, 2, "it is not a regular file"},
        {{"--dump-store", dir.string()}, 1, "it is a folder"},
        {{"--screenshot", file("no/such/shot.png").string()}, 1, "does not exist"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "1"};
        args.insert(args.end(), outputs.begin(), outputs.end());
        // The case's flags come last. Two cases name --dump-store or --screenshot a second time,
        // and the later value has to be the one that counts for their messages to appear.
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = run(args);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The save folder is checked too: the mistake must be found before the store is opened,
        // not just before the outputs are.
        EXPECT_FALSE(fs::exists(dir / "save")) << c.message;
        for (const char* name : {"trace.jsonl", "log.txt", "dump.json", "shot.png"})
            EXPECT_FALSE(fs::exists(file(name))) << c.message << ": " << name;
    }
}

TEST_F(RunnerTest, AnOutputThatCannotBeWrittenFailsTheRun) {
    // A tap on nothing writes a log line, so the log has something to lose.
    write("tap.txt", "at 0 tap Nothing\n");
    // /dev/full is a Linux device that can be opened but answers each write with "no space left".
    // The failure therefore shows up when data is written or flushed, not at the opening, and each
    // kind of output has to notice it there and turn it into status 1.
    const std::vector<std::string> flags = {"--dump-store", "--trace", "--screenshot", "--log"};
    for (const std::string& flag : flags) {
        RunResult r = run({"--headless", "--scene", "DemoScene", "--frames", "3", "--input",
                           file("tap.txt").string(), flag, "/dev/full"});
        EXPECT_EQ(r.status, 1) << flag << ": " << r.err;
        EXPECT_NE(r.err.find("cannot write /dev/full: No space left on device"), std::string::npos)
            << flag << ": " << r.err;
        // The device must still be a device afterwards. Writing a new file and renaming it over
        // the target would have put a plain file in its place, if the user's rights allowed it.
        EXPECT_TRUE(fs::is_character_file("/dev/full")) << flag;
    }
}

// A link and a pipe are outputs that must be written through, not replaced. The dump goes to the
// link and has to land in its target; the trace goes to the pipe and has to reach the reader.
TEST_F(RunnerTest, OutputsGoThroughLinksAndIntoPipesInPlace) {
    write("target.json", "old");
    // A relative target is looked up from the link's own folder, so this points to the target.json
    // beside it, wherever the tests are run from.
    fs::create_symlink("target.json", file("link.json"));
    ASSERT_EQ(mkfifo(file("pipe").c_str(), 0600), 0);
    // The pipe's reader runs beside the game, the way a shell pipeline would.
    const std::string reader =
        "cat " + quote(file("pipe").string()) + " >" + quote(file("piped.jsonl").string()) + " &";
    // The trailing & lets this return while cat waits in the background. Opening a pipe for
    // writing normally blocks until someone opens it for reading, so the reader has to be started
    // before the game.
    ASSERT_EQ(std::system(reader.c_str()), 0);
    RunResult r = run({"--headless", "--frames", "5", "--set", "Gems=3", "--dump-store",
                       file("link.json").string(), "--trace", file("pipe").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(file("link.json")));
    EXPECT_EQ(nlohmann::json::parse(slurp(file("target.json")))["Gems"], 3);
    // symlink_status looks at the path itself without following a link, so a pipe replaced by a
    // link to one would be noticed.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(file("pipe"))));
    // cat ends once the game closes its end; wait for what it copied.
    std::string piped = slurp(file("piped.jsonl"));
    // Waits at most 100 * 20 ms = 2 s for five whole lines, as cat may still be copying when the
    // game has already ended. If they do not come, the checks below fail instead of the test
    // hanging.
    for (int i = 0; i < 100 && std::count(piped.begin(), piped.end(), '\n') < 5; ++i) {
        ::usleep(20000);
        piped = slurp(file("piped.jsonl"));
    }
    std::istringstream lines(piped);
    std::string line;
    int count = 0;
    // The count goes up inside the comparison, so the lines must be frames 1, 2, 3, 4 and 5 in
    // that order, without gaps or repeats.
    while (std::getline(lines, line))
        EXPECT_EQ(nlohmann::json::parse(line)["frame"], ++count);
    EXPECT_EQ(count, 5);
}

// Puts 3000 letters where the SQLite file belongs, which no SQLite header matches. The game has to
// move them aside unchanged, start a new store and play on with status 0; the preset in the dump
// shows that the new store takes writes.
TEST_F(RunnerTest, ADamagedStoreIsKeptAsideAndPlayGoesOn) {
    fs::create_directories(dir / "save");
    const std::string garbage(3000, 'x');
    write("save/store.sqlite3", garbage);
    RunResult r = run({"--headless", "--frames", "2", "--set", "Gems=5", "--dump-store",
                       file("dump.json").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // Told once, on the screen and in the log (stderr here), not twice.
    const auto told = r.err.find("could not be read");
    EXPECT_NE(told, std::string::npos) << r.err;
    // The second search starts one character after the first find. If the first found nothing,
    // npos + 1 wraps to 0 and the whole text is searched again, which does no harm.
    EXPECT_EQ(r.err.find("could not be read", told + 1), std::string::npos) << r.err;
    int kept = 0;
    for (const auto& e : fs::directory_iterator(dir / "save"))
        if (e.path().filename().string().find("damaged") != std::string::npos) {
            ++kept;
            EXPECT_EQ(slurp(e.path()), garbage);
        }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(nlohmann::json::parse(slurp(file("dump.json")))["Gems"], 5);
}

// Limits the store to the pages the prepared file is given, so a larger write finds no room, as on
// a full disk. The game must go on playing, tell the player once and still end with status 1, so
// that a script running it learns that progress was lost.
TEST_F(RunnerTest, AFullDiskIsToldOnceAndFailsTheRun) {
    fs::create_directories(dir / "save");
    testing::makeSmallPageStore(dir / "save" / "store.sqlite3");
    const std::string limit =
        "GRILLVANE_STORE_PAGE_LIMIT=" + std::to_string(testing::kSmallPageStorePages);
    RunResult r = run({"--headless", "--level", "20", "--seconds", "3", "--dump-store",
                       file("dump.json").string(), "--trace", file("trace.jsonl").string()},
                      true, limit);
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string notice = "notice: Your progress could not be saved";
    const auto told = r.err.find(notice);
    EXPECT_NE(told, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(notice, told + 1), std::string::npos) << r.err;
    // The level was played all the same, and the dump holds what the disk holds: not the level's
    // record, which it refused, but the one small write at the quit, which still fitted.
    std::istringstream lines(slurp(file("trace.jsonl")));
    std::string line, last;
    while (std::getline(lines, line))
        last = line;
    EXPECT_EQ(nlohmann::json::parse(last)["scene"], "GameScene");
    // The whole object is compared, so any further key that reached the disk would fail the test,
    // as would a dump taken from values in memory that were never saved.
    EXPECT_EQ(nlohmann::json::parse(slurp(file("dump.json"))),
              nlohmann::json({{"FromGamePlay", 0}}));
}

TEST_F(RunnerTest, AMissingPictureStopsTheStartWithItsName) {
    const fs::path assets = dir / "assets";
    // The whole folder is copied and the picture removed from the copy, so the source tree stays
    // untouched. If tick.svg were renamed in the sources, fs::remove would quietly remove nothing,
    // the start would succeed and the checks below would fail.
    fs::copy(fs::path(GRILLVANE_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    fs::remove(assets / "pictures" / "ui" / "tick.svg");
    const std::string cmd = "GRILLVANE_ASSETS=" + quote(assets.string()) + " " +
                            quote(GRILLVANE_BINARY) + " --headless --frames 1 --save-dir " +
                            quote((dir / "save").string()) + " 2>" +
                            quote(file("err.txt").string());
    const int raw = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2);
    EXPECT_NE(slurp(file("err.txt")).find("pictures/ui/tick.svg"), std::string::npos)
        << slurp(file("err.txt"));
}

// The panels and the upgrade screen show pictures their tables name: one that is not there stops
// the start with its name, as the other tables' pictures do.
TEST_F(RunnerTest, AMissingPictureOfThePanelsOrTheUpgradesStopsTheStartWithItsName) {
    // Each case names a table in the data folder, by its file name without ".json", and a change
    // that makes one of its pictures point to a file that is not there.
    struct Case {
        const char* table;
        void (*edit)(nlohmann::json&);
    };
    const Case cases[] = {
        {"panels",
         [](nlohmann::json& j) { j["panels"][0]["items"][0]["picture"] = "pictures/ui/gone.svg"; }},
        {"upgrades",
         [](nlohmann::json& j) { j["upgrades"][0]["ItemSprites"][0] = "pictures/ui/gone.svg"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const fs::path data = dir / "data";
        // Each case starts from a new copy of the data. Otherwise the edit of the panels table
        // would still be there in the upgrades case and could stop the start in its place.
        fs::remove_all(data);
        fs::copy(fs::path(GRILLVANE_SOURCE_DIR) / "data", data, fs::copy_options::recursive);
        const fs::path table = data / (std::string(c.table) + ".json");
        nlohmann::json j = nlohmann::json::parse(slurp(table));
        c.edit(j);
        std::ofstream(table) << j.dump(2);
        RunResult r = run({"--headless", "--frames", "1"}, true, "GRILLVANE_DATA=" + quote(data));
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("missing or unreadable picture: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("pictures/ui/gone.svg"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(RunnerTest, HelpListsTheFlags) {
    RunResult r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* flag : {"--headless", "--seed", "--input", "--trace", "--screenshot"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST_F(RunnerTest, AScriptedCandyDragReachesTheSeatedCustomerInTheTrace) {
    const fs::path script = fs::path(GRILLVANE_SOURCE_DIR) / "tests/fixtures/candy_drag.input";
    // Without ads: no interstitial stops the kitchen when its loading panel closes.
    RunResult r =
        run({"--headless", "--level", "14", "--seed", "5", "--seconds", "17", "--set",
             "Removeads=1", "--input", script.string(), "--trace", file("trace.jsonl").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // Patience of the customer on seat 2 just before the drop and just after it.
    std::istringstream lines(slurp(file("trace.jsonl")));
    std::string line;
    double before = -1, after = -1;
    int candiesAfter = -1;
    while (std::getline(lines, line)) {
        auto j = nlohmann::json::parse(line);
        const double t = j["t"].get<double>();
        for (const auto& c : j["state"]["customers"])
            if (c["seat"] == 2 && c["state"] == "seated") {
                // The value before the drop is overwritten at each line and ends as the last one
                // up to 16.45 s. The value after it is taken once, from the first line past 16.55
                // s, before patience can run down much again. Both start at -1, which means the
                // customer was not seen.
                if (t < 16.45) before = c["patience"].get<double>();
                if (t > 16.55 && after < 0) {
                    after = c["patience"].get<double>();
                    candiesAfter = j["state"]["candy"]["available"].get<int>();
                }
            }
    }
    ASSERT_GT(before, 0) << "no customer sat on seat 2 before the drag";
    EXPECT_GT(after, before + 4);  // refilled to full, well above what it had
    EXPECT_EQ(candiesAfter, 4);
}

// Runs the same three taps on two saves: one with the burn boost open, where level 6 is next, and
// a fresh one, where level 1 is. On the fresh save the tap on the boost must change nothing, and
// the level must start all the same.
TEST_F(RunnerTest, AScriptedChoiceOnTheMapStartsTheLevelWithThePickedBoost) {
    // Five levels won open the burn boost; on a fresh save every boost is still locked.
    for (const bool fresh : {false, true}) {
        fs::remove_all(dir / "save");
        const std::string level = fresh ? "1" : "6";
        write("map.txt",
              "at 4.5 tap " + level + "\nat 5.2 tap BurnBoostBtn\nat 5.8 tap PlayButton\n");
        std::vector<std::string> args = {"--headless",
                                         "--seed",
                                         "1",
                                         "--scene",
                                         "LevelSelectionScene",
                                         "--input",
                                         file("map.txt").string(),
                                         "--seconds",
                                         "7",
                                         "--trace",
                                         file("trace.jsonl").string(),
                                         "--dump-store",
                                         file("store.json").string()};
        if (!fresh) args.insert(args.end(), {"--set", "userLevelAdvance=5"});
        const RunResult r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        bool popUp = false, picked = false, lockedSeen = false, kitchen = false, boostOn = false;
        std::istringstream lines(slurp(file("trace.jsonl")));
        for (std::string line; std::getline(lines, line);) {
            const auto j = nlohmann::json::parse(line);
            const auto& state = j["state"];
            // The scene is tested first because the map's state is looked up only for the map. On
            // a const JSON value, operator[] needs the key to exist; it does not add a missing one
            // or return null.
            if (j["scene"] == "LevelSelectionScene" && state["map"]["popUp"] == "TargetPopUp") {
                popUp = true;
                const auto& burn = state["map"]["boosts"]["burn"];
                // These flags stay set once a line has shown them. The pop-up is gone by the end
                // of the run, so the last line alone would not tell.
                picked = picked || burn["picked"] == true;
                lockedSeen = lockedSeen || (burn["open"] == false &&
                                            state["map"]["boosts"]["profit"]["open"] == false &&
                                            state["map"]["boosts"]["cook"]["open"] == false);
            }
            if (j["scene"] == "GameScene" && !kitchen) {
                kitchen = true;
                // Read from the kitchen's first line only: the boost has to be on as the level
                // begins, not at some later moment.
                boostOn = state["isTeflon"] == true;
            }
        }
        const auto store = nlohmann::json::parse(slurp(file("store.json")));
        EXPECT_TRUE(popUp) << level;
        EXPECT_TRUE(kitchen) << level;
        EXPECT_EQ(store["careerLevelID"], fresh ? 1 : 6);
        EXPECT_EQ(picked, !fresh) << level;
        EXPECT_EQ(boostOn, !fresh) << level;
        EXPECT_EQ(lockedSeen, fresh) << level;
        // A picked boost is used up, so the stock goes from 3 to 2. On the fresh save it stays 3,
        // and the profit boost, which is not tapped in either run, stays 3 in both.
        EXPECT_EQ(store["BurnBoost"], fresh ? 3 : 2);
        EXPECT_EQ(store["ProfitBoost"], 3);
    }
}

// The player has 400 coins and 2 gems and must end with none of either, so a price that was lower,
// or taken in one currency only, would show. These numbers have to be changed together with the
// upgrade's price.
TEST_F(RunnerTest, AScriptedPurchaseOnTheMapBuysTheFirstStoveUpgradeWithExactlyItsPrice) {
    const fs::path script = fs::path(GRILLVANE_SOURCE_DIR) / "tests/fixtures/buy_stove.input";
    // Without ads: the top banner, up once the map's loading panel is gone, would cover the
    // upgrades button.
    RunResult r =
        run({"--headless", "--scene", "LevelSelectionScene", "--set", "PlayerMoney=400", "--set",
             "Gems=2", "--set", "Removeads=1", "--input", script.string(), "--seconds", "7",
             "--dump-store", file("store.json").string(), "--trace", file("trace.jsonl").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto saved = nlohmann::json::parse(slurp(file("store.json")));
    EXPECT_EQ(saved["PlayerMoney"], 0);
    EXPECT_EQ(saved["Gems"], 0);
    EXPECT_EQ(saved["BurgerStove"], 1);
    std::istringstream lines(slurp(file("trace.jsonl")));
    std::string line, last;
    while (std::getline(lines, line))
        last = line;
    // The last traced wallet is compared as well as the saved one, so the balance the running game
    // reports must agree with what the store holds.
    EXPECT_EQ(nlohmann::json::parse(last)["state"]["wallet"],
              (nlohmann::json{{"coins", 0}, {"gems", 0}}));
}

// ---- the services ----

// The shipped services settings with one change, written to this test's folder.
class ServicesRunTest : public RunnerTest {
protected:
    // Writes the edited settings under one fixed name and returns its path. A second call in the
    // same test overwrites the first, so the file has to be used by a run before the next one is
    // made. The edit is a std::function so that it may capture, as the free gift test does.
    std::string servicesFile(const std::function<void(nlohmann::json&)>& edit) const {
        std::ifstream in(fs::path(GRILLVANE_SOURCE_DIR) / "data" / "services.json");
        nlohmann::json j = nlohmann::json::parse(in);
        edit(j);
        // The remote values file is named relative to the settings file.
        j["analytics"]["valuesFile"] =
            (fs::path(GRILLVANE_SOURCE_DIR) / "data" / "remote_values.json").string();
        std::ofstream(file("services.json")) << j.dump(2);
        return file("services.json").string();
    }
    // A run of a player who accepted the privacy notice in an earlier run, so the services start
    // with it, as they do not before the consent.
    RunResult runConsented(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--set", "GDPR=1"});
        return run(args);
    }
    // Parses the trace of the latest run, one object for each line. Without a trace file the
    // result is empty, so check for that before taking back().
    std::vector<nlohmann::json> traceLines() const {
        std::vector<nlohmann::json> out;
        std::istringstream lines(slurp(file("trace.jsonl")));
        for (std::string line; std::getline(lines, line);)
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

// The bad value sits four levels deep, and the message has to give the path to it and the value
// found. All of stderr is compared, so nothing may be printed before or after that line. A
// settings file that does not exist must stop the start with the same status.
TEST_F(ServicesRunTest, ABrokenServicesFileStopsTheStartWithOneLine) {
    const std::string bad = servicesFile(
        [](nlohmann::json& j) { j["ads"]["placements"]["banner"]["fillRate"] = "all"; });
    RunResult r = run({"--headless", "--frames", "1", "--services", bad});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "services.json: ads: placements: banner: fillRate: expected a number, found "
              "\"all\"\n");
    r = run({"--headless", "--frames", "1", "--services", file("nothing.json").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("not found at"), std::string::npos) << r.err;
}

// Level 6 left alone until its continue panel, then the video button; later the close button.
struct ContinueRun {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    void (*edit)(nlohmann::json&);
    bool continues;      // the level goes on with more time
    const char* toast;   // seen in the trace, or nullptr
    const char* notice;  // seen in the trace, or nullptr
};

// Joins the helpers of the services tests with the parameter, so each ContinueRun becomes a test
// of its own with its own folder.
class ContinueRunTest : public ServicesRunTest,
                        public ::testing::WithParamInterface<ContinueRun> {};

TEST_P(ContinueRunTest, TheVideoButtonOfTheContinuePanel) {
    const ContinueRun& c = GetParam();
    // The interstitial that follows the kitchen's loading panel (4 s to 7.5 s) holds the game
    // for 3.5 s; the continue panel comes that much later.
    write("in.txt", "at 7.5 tap AdClose\nat 131.5 tap VideoContinue\nat 138 tap AdClose\n");
    std::string traces[2];
    // Each round removes the save and writes over trace.jsonl. The lines read after the loop are
    // therefore the second run's, which the comparison has shown to equal the first's.
    for (std::string& t : traces) {
        fs::remove_all(dir / "save");
        RunResult r = runConsented({"--headless", "--level", "6", "--seed", "3", "--seconds",
                                    "153.5", "--input", file("in.txt").string(), "--services",
                                    servicesFile(c.edit), "--trace", file("trace.jsonl").string(),
                                    "--trace-every", "0.5", "--log", file("log.txt").string()});
        ASSERT_EQ(r.status, 0) << r.err;
        t = slurp(file("trace.jsonl"));
    }
    EXPECT_EQ(traces[0], traces[1]);  // the same seed and input: the same run
    bool toastSeen = false, noticeSeen = false;
    int grants = 0;
    std::string lastPanel;
    std::string clock;
    for (const nlohmann::json& line : traceLines()) {
        // A toast or notice is up for a while only, so one sighting in any line is enough. The
        // grants and the panel are overwritten at each line and end as the run leaves them; no
        // panel is kept as an empty string, which means the level is going on.
        const nlohmann::json& s = line["state"];
        if (c.toast && s["toast"] == c.toast) toastSeen = true;
        // The kitchen's store shows the notice; the ads overlay's would where no store is.
        if (c.notice && (s["notice"] == c.notice || s["store"]["notice"] == c.notice))
            noticeSeen = true;
        grants = s["ads"]["grants"]["count"];
        lastPanel = s["panel"].is_null() ? "" : s["panel"].get<std::string>();
        // Keeps the last clock reading before 138.1 s, which is around the tap that closes the
        // video at 138 s. A later line would show the granted 30 s already running down.
        if (line["t"].get<double>() < 138.1) clock = s["clock"];
    }
    EXPECT_EQ(grants, c.continues ? 1 : 0);
    EXPECT_EQ(lastPanel, c.continues ? "" : "Failed");
    if (c.continues) {
        EXPECT_EQ(clock, "00 : 30");  // the time a continue grants
    }
    EXPECT_EQ(toastSeen, c.toast != nullptr);
    EXPECT_EQ(noticeSeen, c.notice != nullptr);
}

// The shipped settings let the video play to its end; the other three cases change one setting
// each, and all of them end in the "Failed" panel without a grant. They differ in what the player
// is told: a skipped video brings a toast, no network and no fill each bring a notice of their
// own.
INSTANTIATE_TEST_SUITE_P(
    Services, ContinueRunTest,
    ::testing::Values(ContinueRun{"Completed", [](nlohmann::json&) {}, true, nullptr, nullptr},
                      ContinueRun{"Skipped",
                                  [](nlohmann::json& j) {
                                      j["ads"]["placements"]["rewardedVideo"]["outcome"] =
                                          "skipped";
                                  },
                                  false, "On Rewarded Video Skipped", nullptr},
                      ContinueRun{"NoNetwork",
                                  [](nlohmann::json& j) { j["ads"]["networkReachable"] = false; },
                                  false, nullptr, "InternetNotAvailable"},
                      ContinueRun{"NoFill",
                                  [](nlohmann::json& j) {
                                      j["ads"]["placements"]["rewardedVideo"]["fillRate"] = 0;
                                  },
                                  false, nullptr, "VideoNotAvailable"}),
    [](const auto& info) { return std::string(info.param.name); });

// The pause panel's free gift: a watched video shows the reward pop-up over the paused kitchen,
// which pays once when it closes; a skipped one pays nothing. The level stays paused throughout.
TEST_F(ServicesRunTest, ThePausePanelsFreeGiftPaysForAWatchedVideoOnly) {
    // Paused once the level is under way, past the interstitial that follows the kitchen's
    // loading panel (4 s to 7.5 s).
    write("in.txt",
          "at 7.5 tap AdClose\nat 15.5 tap PauseBtn\nat 16.5 tap Btn-FreeGift\nat 23.5 tap "
          "AdClose\n");
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "skipped");
        fs::remove_all(dir / "save");
        RunResult r = runConsented(
            {"--headless", "--level", "1", "--seed", "1", "--seconds", "25.5", "--input",
             file("in.txt").string(), "--services", servicesFile([watched](nlohmann::json& j) {
                 if (!watched) j["ads"]["placements"]["rewardedVideo"]["outcome"] = "skipped";
             }),
             "--trace", file("trace.jsonl").string(), "--trace-every", "0.5"});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<nlohmann::json> lines = traceLines();
        ASSERT_FALSE(lines.empty());
        const nlohmann::json& last = lines.back()["state"];
        // The reward is drawn as coins or gems, so the two are added. The save is fresh and the
        // level is not finished, so any amount above 0 is the gift. The run ends 2 s after the tap
        // that closes the video at 23.5 s, and the reward has to be in the wallet by then.
        int paid = last["wallet"]["coins"].get<int>() + last["wallet"]["gems"].get<int>();
        EXPECT_EQ(last["ads"]["grants"]["count"], watched ? 1 : 0);
        EXPECT_EQ(paid > 0, watched);
        // The pause button is tapped at 15.5 s, so from 16 s on the game must stand still through
        // the video, its closing and the reward.
        for (const nlohmann::json& line : lines)
            if (line["t"].get<double>() > 16.0) {
                EXPECT_EQ(line["timeScale"], 0.0) << line["t"];
            }
    }
}

// With a fill rate of 0 no video ever arrives, so the requests go on failing for the whole run,
// also behind the continue panel, where the game's time stands still.
TEST_F(ServicesRunTest, WithoutFillTheVideoIsRetriedAboutEveryFiveSecondsWhileThePanelHolds) {
    write("in.txt", "at 7.5 tap AdClose\nat 131.5 tap VideoContinue\n");
    RunResult r =
        runConsented({"--headless", "--level", "6", "--seed", "3", "--seconds", "153.5", "--input",
                      file("in.txt").string(), "--services", servicesFile([](nlohmann::json& j) {
                          j["ads"]["placements"]["rewardedVideo"]["fillRate"] = 0;
                      }),
                      "--trace", file("trace.jsonl").string(), "--trace-every", "0.5"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Each request fails after 1 s; its retry comes 5 s of real time later, game time or not.
    std::vector<double> asked;
    bool wasPending = false;
    for (const nlohmann::json& line : traceLines()) {
        const bool pending = line["state"]["ads"]["rewardedVideo"]["pendingRetry"];
        // The flag is up while a retry is waiting and drops when the request is sent, so the
        // change from up to down marks one request. The time is that of the trace line, up to
        // about half a second late.
        if (wasPending && !pending) asked.push_back(line["t"]);
        wasPending = pending;
        if (line["t"].get<double>() > 130.5) {
            EXPECT_EQ(line["timeScale"], 0);
        }
    }
    // One round takes 1 s to fail and 5 s to wait, so 153.5 s hold about 25 of them; 20 leaves
    // room for the start. The 0.6 s allowed around the 6 s covers the half second between trace
    // lines.
    ASSERT_GE(asked.size(), 20u);
    for (std::size_t i = 1; i < asked.size(); ++i)
        EXPECT_NEAR(asked[i] - asked[i - 1], 6, 0.6) << i;
}

// The run has no time limit of its own here; the built-in player ends it once the level is played.
// The events are compared in the order of the file, with the interstitials left out, so an ad more
// or less does not disturb the start and the win.
TEST_F(ServicesRunTest, TheAnalyticsFileOfAnAutoplayedLevelThreeHoldsItsStartThenItsWin) {
    RunResult r = runConsented({"--headless", "--autoplay", "--level", "3", "--seed", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> events;
    std::istringstream lines(slurp(dir / "save" / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json j = nlohmann::json::parse(line);
        // Lines of the file that carry no event are passed over.
        if (j.contains("event")) events.push_back(j["event"]);
    }
    // The level's start, then its win; the interstitial of the kitchen's loading panel comes
    // between them, and the result panel's may follow.
    std::vector<std::string> level;
    for (const std::string& e : events)
        if (!e.starts_with("interstitial_")) level.push_back(e);
    ASSERT_GE(level.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(level.begin(), level.begin() + 2),
              (std::vector<std::string>{"level_3", "level3_win"}));
    ASSERT_GE(events.size(), 2u);
    // In the full list the loading panel's interstitial has to come directly after the level's
    // start. The length is asserted first, as indexing past the end would be undefined.
    EXPECT_EQ(events[1], "interstitial_showed");
}

// Removing ads must hide the banner, not stop it from loading: it is loaded in both runs and
// visible only in the one without Removeads.
TEST_F(ServicesRunTest, RemoveadsKeepsTheBannerOffTheScreen) {
    for (bool removed : {false, true}) {
        fs::remove_all(dir / "save");
        std::vector<std::string> args{"--headless",
                                      "--level",
                                      "6",
                                      "--seconds",
                                      "3",
                                      "--trace",
                                      file("trace.jsonl").string()};
        if (removed) args.insert(args.end(), {"--set", "Removeads=1"});
        ASSERT_EQ(runConsented(args).status, 0);
        // This has to be a copy. The vector is a temporary, and a reference into it would dangle
        // after this statement.
        const nlohmann::json last = traceLines().back();
        EXPECT_EQ(last["state"]["ads"]["banner"]["loaded"], true);
        EXPECT_EQ(last["state"]["ads"]["banner"]["visible"], !removed);
    }
}

// Hides the banner and then shows an interstitial with the screen's own buttons. The script does
// not close the ad, so it is still up when the run ends at 3 s, and the last line can tell which
// format is on the screen.
TEST_F(ServicesRunTest, TheAdsTestScreenDrivesTheAdsByHand) {
    write("in.txt", "at 1.5 tap BannerHide\nat 2 tap InterstitialShow\n");
    RunResult r =
        runConsented({"--headless", "--scene", "AdsTestScene", "--seconds", "3", "--input",
                      file("in.txt").string(), "--trace", file("trace.jsonl").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json last = traceLines().back();
    EXPECT_EQ(last["scene"], "AdsTestScene");
    EXPECT_EQ(last["state"]["ads"]["banner"]["visible"], false);
    EXPECT_EQ(last["state"]["ads"]["interstitialMediation"]["shows"], 1);
    EXPECT_EQ(last["state"]["adScreen"]["format"], "interstitial");
}

}  // namespace
}  // namespace gv

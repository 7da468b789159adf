// A won level's result reaches the save whole at the moment of the win. The built-in player plays
// level 1 with seed 1 on a fresh save without ads (as `--headless --set Removeads=1 --level 1
// --seed 1 --autoplay` does), opens and claims the gift, presses Next and waits for the map to
// offer level 2. Stopped at every half second from just before the win to the map, by kill -9
// from outside or by a normal quit, the save it leaves holds the level's whole result or, before
// the win, none of it.
#include <gtest/gtest.h>
#include <signal.h>

#include <cmath>
#include <sstream>
#include <string>

#include "tests/career_child.h"
#include "tests/temp_files.h"

namespace gv::testing {
namespace {

const char* const kResultKeys[] = {"userLevelAdvance", "PlayerMoney", "Gems", "StarsForLevel1",
                                   "Gift1"};

void say(int fd, const std::string& line) {
    const std::string text = line + "\n";
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(8);
}

bool onMapWithTheNextChoice(Engine& e) {
    return e.sceneName() == "LevelSelectionScene" && e.find("TargetPopUp");
}

// The child: plays until `stopAt` seconds and then says "S" and waits for the parent, which kills
// it there or sends 'q' for a normal quit. Without a stop it plays to the map, saying "W <t>" at
// the win and "M <t>" there, and quits.
void play(const fs::path& save, double stopAt, int report, int commands) {
    ChildGame game({.saveDir = save, .presets = {{"Removeads", 1}}, .level = 1});
    bool won = false;
    for (int frame = 0; frame < 50 * 300; ++frame) {
        game.frame();
        if (!won && game.levelOver()) {
            won = true;
            say(report, "W " + std::to_string(game.seconds()));
        }
        if (stopAt < 0 && onMapWithTheNextChoice(game.engine())) {
            say(report, "M " + std::to_string(game.seconds()));
            game.quit();
        }
        if (stopAt >= 0 && game.seconds() + 1e-9 >= stopAt) {
            say(report, "S");
            char command = 0;
            if (read(commands, &command, 1) == 1 && command == 'q') game.quit();
            _exit(6);
        }
    }
    _exit(7);  // the level never ended
}

struct Stopped {
    std::string reported;  // what the child said
    int status = 0;
    SavedState save;
};

// Runs a child to `stopAt` (or to the map when negative) and stops it there.
Stopped run(double stopAt, bool killed) {
    TempDir dir;
    int report[2], commands[2];
    if (pipe(report) != 0 || pipe(commands) != 0) return {"no pipe", -1, {}};
    const pid_t child = forkChild([&] {
        close(report[0]);
        close(commands[1]);
        play(dir.path(), stopAt, report[1], commands[0]);
    });
    close(report[1]);
    close(commands[0]);
    Stopped out;
    while (out.reported.find(stopAt < 0 ? "M " : "S") == std::string::npos &&
           readSome(report[0], out.reported, 1000)) {
    }
    if (stopAt >= 0) {
        if (killed)
            kill(child, SIGKILL);
        else if (::write(commands[1], "q", 1) != 1)
            out.reported += " (no quit sent)";
    }
    close(commands[1]);
    while (readSome(report[0], out.reported, 1000)) {
    }
    close(report[0]);
    waitpid(child, &out.status, 0);
    out.save = savedState(dir.path());
    return out;
}

double timeSaid(const std::string& reported, char what) {
    std::istringstream in(reported);
    std::string tag;
    double t = -1;
    while (in >> tag)
        if (tag.size() == 1 && tag[0] == what && in >> t) return t;
    return -1;
}

std::string describe(const SavedState& s) {
    std::string out;
    for (const char* key : kResultKeys)
        out += std::string(key) + "=" + std::to_string(intIn(s, key)) + " ";
    return out;
}

TEST(ResultStopTest, AStopAtAnyMomentFromTheWinToTheMapKeepsTheWholeResultOrNone) {
    const Stopped whole = run(-1, false);
    ASSERT_TRUE(WIFEXITED(whole.status) && WEXITSTATUS(whole.status) == 0)
        << "status " << whole.status << ", said: " << whole.reported;
    const double win = timeSaid(whole.reported, 'W'), map = timeSaid(whole.reported, 'M');
    ASSERT_GT(win, 0) << whole.reported;
    ASSERT_GT(map, win) << whole.reported;
    // The level's result as the whole run leaves it: passed, paid, three stars and the gift.
    EXPECT_EQ(intIn(whole.save, "userLevelAdvance"), 1);
    EXPECT_EQ(intIn(whole.save, "StarsForLevel1"), 3);
    EXPECT_EQ(intIn(whole.save, "Gift1"), 1);
    EXPECT_GE(intIn(whole.save, "PlayerMoney"), 40);
    std::cout << "[ stops    ] win at " << win << " s, map at " << map << " s; "
              << describe(whole.save) << "\n";

    for (double t = std::floor(win * 2) / 2 - 1; t <= map + 0.5; t += 0.5) {
        for (const bool killed : {true, false}) {
            SCOPED_TRACE((killed ? "kill -9 at " : "quit at ") + std::to_string(t) + " s");
            const Stopped s = run(t, killed);
            ASSERT_NE(s.reported.find('S'), std::string::npos) << s.reported;
            if (killed)
                EXPECT_TRUE(WIFSIGNALED(s.status) && WTERMSIG(s.status) == SIGKILL) << s.status;
            else
                EXPECT_TRUE(WIFEXITED(s.status) && WEXITSTATUS(s.status) == 0) << s.status;
            const bool after = t >= win;
            int same = 0, none = 0;
            for (const char* key : kResultKeys) {
                same += intIn(s.save, key) == intIn(whole.save, key);
                none += intIn(s.save, key) == 0;
            }
            const int keys = static_cast<int>(std::size(kResultKeys));
            if (after)
                EXPECT_EQ(same, keys) << "holds " << describe(s.save);
            else
                EXPECT_EQ(none, keys) << "holds " << describe(s.save);
        }
    }
}

}  // namespace
}  // namespace gv::testing

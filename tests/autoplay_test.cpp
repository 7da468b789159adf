// The built-in player wins the first career levels from a fresh store, acting only by presses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace gv {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class AutoplayLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayLevelTest, WinsFromAFreshStore) {
    const int level = GetParam();
    const fs::path dir =
        fs::temp_directory_path() /
        ("grillvane-autoplay-" + std::to_string(::getpid()) + "-" + std::to_string(level));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string cmd =
        std::string(GRILLVANE_BINARY) + " --headless --autoplay --seed 11 --level " +
        std::to_string(level) + " --seconds 600 --save-dir " + (dir / "save").string() +
        " --trace " + (dir / "trace.jsonl").string() + " --trace-every 1 --dump-store " +
        (dir / "dump.json").string() + " --log " + (dir / "log.txt").string() + " >/dev/null 2>&1";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;

    std::istringstream lines(slurp(dir / "trace.jsonl"));
    std::string line, last;
    while (std::getline(lines, line))
        last = line;
    const auto state = nlohmann::json::parse(last)["state"];
    EXPECT_EQ(state["panel"], "Win") << last;
    EXPECT_GE(state["totalMoneyMade"].get<int>(), state["requiredBalance"].get<int>());
    EXPECT_GT(state["PlateCount"].get<int>(), 0);
    const auto dump = nlohmann::json::parse(slurp(dir / "dump.json"));
    // From a fresh store a win moves the career on by one step, whichever level it was.
    EXPECT_EQ(dump["userLevelAdvance"], 1);
    EXPECT_EQ(dump["careerLevelID"], level);
    // It played by pressing: every action it logged, and the log shows the win.
    const std::string log = slurp(dir / "log.txt");
    EXPECT_NE(log.find("autoplay: serve "), std::string::npos);
    EXPECT_NE(log.find("Wow, You beat the level! :)"), std::string::npos);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, AutoplayLevelTest, ::testing::Values(1, 2, 3, 4, 5));

// Started at the menu of a fresh store it accepts the privacy notice, waits out the loading
// panels, closes their ads, goes to the map, chooses level 1 and wins it.
TEST(AutoplayFrontEndTest, FromTheMenuItFindsItsWayIntoLevelOneAndWinsIt) {
    const fs::path dir =
        fs::temp_directory_path() / ("grillvane-autoplay-menu-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string cmd = std::string(GRILLVANE_BINARY) +
                            " --headless --autoplay --seed 11 --seconds 600 --save-dir " +
                            (dir / "save").string() + " --trace " + (dir / "trace.jsonl").string() +
                            " --trace-every 1 --dump-store " + (dir / "dump.json").string() +
                            " --log " + (dir / "log.txt").string() + " >/dev/null 2>&1";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
    std::istringstream lines(slurp(dir / "trace.jsonl"));
    std::string line, last;
    while (std::getline(lines, line))
        last = line;
    const auto end = nlohmann::json::parse(last);
    EXPECT_EQ(end["scene"], "GameScene");
    EXPECT_EQ(end["state"]["panel"], "Win") << last;
    const auto dump = nlohmann::json::parse(slurp(dir / "dump.json"));
    EXPECT_EQ(dump["GDPR"], 1);
    EXPECT_EQ(dump["userLevelAdvance"], 1);
    const std::string log = slurp(dir / "log.txt");
    for (const char* step : {"autoplay: accept the privacy notice", "autoplay: play",
                             "autoplay: choose level 1", "autoplay: start the level"})
        EXPECT_NE(log.find(step), std::string::npos) << step;
    fs::remove_all(dir);
}

// One save for the whole run, as a player keeps it: each start at the menu goes to the map and
// plays the next level, and levels 1 to 5 are won in turn.
TEST(AutoplayFrontEndTest, WinsTheFirstFiveLevelsInTurnOnOneSave) {
    const fs::path dir =
        fs::temp_directory_path() / ("grillvane-autoplay-career-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string cmd = std::string(GRILLVANE_BINARY) +
                                " --headless --autoplay --seed 11 --seconds 600 --save-dir " +
                                (dir / "save").string() + " --dump-store " +
                                (dir / "dump.json").string() + " --log " +
                                (dir / "log.txt").string() + " >/dev/null 2>&1";
        const int raw = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
        const auto dump = nlohmann::json::parse(slurp(dir / "dump.json"));
        EXPECT_EQ(dump["careerLevelID"], level);
        EXPECT_EQ(dump["userLevelAdvance"], level);
        EXPECT_NE(slurp(dir / "log.txt").find("Wow, You beat the level! :)"), std::string::npos);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace gv

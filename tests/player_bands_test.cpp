// The career's curve, kept true: sample levels played from a fresh save by two player profiles
// with fixed seeds land in the bands the levels are tuned for. A table change or a rule change
// that makes the late levels easy for a player who buys nothing (or too hard for the expert)
// fails here. And a whole career is played through the map by presses, upgrades bought between
// levels.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "tests/temp_files.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// The game run with `flags`; the result lines its player logged.
std::vector<nlohmann::json> play(const fs::path& dir, const std::string& flags,
                                 std::string* log = nullptr) {
    const std::string cmd = std::string(GRILLVANE_BINARY) + " --headless " + flags +
                            " --save-dir " + (dir / "save").string() + " --log " +
                            (dir / "log.txt").string() + " >/dev/null 2>&1";
    const int raw = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
    const std::string text = gv::testing::readBytes(dir / "log.txt");
    if (log) *log = text;
    std::vector<nlohmann::json> results;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("result: ")) results.push_back(nlohmann::json::parse(line.substr(8)));
    return results;
}

// Every upgrade a careful spender has by the late levels: two more grills and plates of each
// kind, a second chips plate, better buns and meat.
constexpr const char* kUpgraded =
    " --set BurgerStove=2 --set BurgerPlate=2 --set HotDogStove=2 --set HotDogPlate=2"
    " --set ChipsMachine=1 --set Burger=2 --set BurgerMeat=2 --set HotDog=2 --set HotDogMeat=2";

struct Band {
    const char* player;
    int level;
    int seed;
    const char* presets;
    bool won;
    int leastStars, mostStars;
    const char* why;
};

class PlayerBandTest : public ::testing::TestWithParam<Band> {};

TEST_P(PlayerBandTest, LandsInItsBand) {
    const Band& b = GetParam();
    gv::testing::TempDir dir;
    const auto results = play(
        dir.path(), std::string("--player ") + b.player + " --level " + std::to_string(b.level) +
                        " --seed " + std::to_string(b.seed) + " --seconds 900" + b.presets);
    ASSERT_EQ(results.size(), 1u) << b.why;
    const nlohmann::json& r = results.front();
    EXPECT_EQ(r["level"], b.level);
    EXPECT_EQ(r["won"], b.won) << b.why << ": " << r.dump();
    EXPECT_GE(r["stars"].get<int>(), b.leastStars) << b.why << ": " << r.dump();
    EXPECT_LE(r["stars"].get<int>(), b.mostStars) << b.why << ": " << r.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Curve, PlayerBandTest,
    ::testing::Values(
        Band{"skilled", 3, 1, "", true, 3, 3, "the first levels give a skilled player 3 stars"},
        Band{"skilled", 18, 1, "", true, 1, 2, "a customer level asks for better prices"},
        Band{"expert", 23, 1, "", true, 1, 2,
             "without upgrades even the expert misses some third stars"},
        Band{"skilled", 23, 1, "", false, 0, 0,
             "a skilled player who buys nothing loses a late timed level"},
        Band{"expert", 26, 2, "", true, 3, 3, "the expert's pace makes 3 stars"},
        Band{"skilled", 26, 1, kUpgraded, true, 3, 3,
             "with upgrades the same skilled player makes 3 stars"}));

TEST(CareerPlayerTest, PlaysTheCareerThroughTheMapBuyingUpgradesBetweenLevels) {
    gv::testing::TempDir dir;
    std::string log;
    // 600 coins on the first visit of the map: of what level 1 opens, the burger grill needs
    // gems, so the burger plates (300) are the cheapest that can be had; then level 1, the map
    // again and level 2.
    const auto results = play(
        dir.path(), "--player expert --career --seed 3 --seconds 200 --set PlayerMoney=600", &log);
    ASSERT_GE(results.size(), 2u) << log;
    EXPECT_EQ(results[0]["level"], 1);
    EXPECT_EQ(results[0]["spent"], 300);
    EXPECT_EQ(results[1]["level"], 2);
    EXPECT_EQ(results[1]["try"], 1);
    for (const char* step :
         {"autoplay: open the upgrades", "autoplay: buy Burger plates for 300 coins",
          "autoplay: confirm the upgrade", "autoplay: close the upgrades",
          "autoplay: choose level 1", "autoplay: back to the map", "autoplay: choose level 2"})
        EXPECT_NE(log.find(step), std::string::npos) << step;
    EXPECT_LT(log.find("autoplay: confirm the upgrade"), log.find("autoplay: choose level 1"));
}

TEST(CareerPlayerTest, WithoutSpendingItBuysNothingAndTakesNoBoost) {
    gv::testing::TempDir dir;
    std::string log;
    const auto results =
        play(dir.path(), "--player skilled --career --no-spending --seed 3 --seconds 200", &log);
    ASSERT_GE(results.size(), 2u) << log;
    EXPECT_EQ(log.find("autoplay: open the upgrades"), std::string::npos);
    EXPECT_EQ(log.find("autoplay: take the"), std::string::npos);
    for (const auto& r : results) {
        EXPECT_EQ(r["spent"], 0);
        EXPECT_EQ(r["boosts"], "");
    }
}

}  // namespace
}  // namespace gv

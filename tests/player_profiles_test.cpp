// The built-in player's profile table is checked as the game's tables are: one line naming the
// file, the player and the field.
#include <gtest/gtest.h>

#include "app/player_profile.h"
#include "tests/temp_files.h"

namespace gv {
namespace {

// The first player of every table that loadWith builds. The entry under test therefore comes
// second, which is why the expected messages say "player 2".
constexpr const char* kExpert = R"({"name": "expert", "pressGap": [0.2, 0.2], "glance": 0.1,
  "noticeDelay": [0, 0], "wrongDispenser": 0, "busyOrders": 3, "forgetCooked": 0,
  "boosts": "retry", "reserve": 0})";

// Writes a table of the expert plus `second` into a temporary data directory and loads it. An
// empty `second` adds no comma either, so the JSON stays valid with the expert alone. The load has
// to happen inside this function, while `dir` still exists.
PlayerProfilesResult loadWith(const std::string& second) {
    gv::testing::TempDir dir;
    const auto data = dir.path() / "data";
    std::filesystem::create_directories(data);
    gv::testing::writeBytes(
        data / "players.json",
        std::string(R"({"players": [)") + kExpert + (second.empty() ? "" : ", " + second) + "]}");
    return loadPlayerProfiles(data);
}

// Reads the data directory of the source tree instead of a temporary one, so an edit to the real
// table can fail here.
TEST(PlayerProfilesTest, TheShippedTableHasTheThreePlayersInOrderOfPace) {
    const PlayerProfilesResult r = loadPlayerProfiles(GRILLVANE_SOURCE_DIR "/data");
    ASSERT_EQ(r.error, "");
    const PlayerProfile* expert = findProfile(r.profiles, "expert");
    const PlayerProfile* skilled = findProfile(r.profiles, "skilled");
    const PlayerProfile* casual = findProfile(r.profiles, "casual");
    // Stops the test if a name is missing, since the lines below dereference all three pointers.
    ASSERT_TRUE(expert && skilled && casual);
    // The expert is the player --autoplay always was: a press every 0.2 s, nothing missed.
    EXPECT_EQ(expert->pressGap.least, 0.2);
    // An exact comparison works because both sides are the double nearest to 0.2; a value that had
    // passed through float would differ.
    EXPECT_EQ(expert->pressGap.most, 0.2);
    EXPECT_EQ(expert->noticeDelay.most, 0);
    EXPECT_EQ(expert->wrongDispenser, 0);
    EXPECT_EQ(expert->forgetCooked, 0);
    // Comparing one player's most with the next one's least keeps the ranges from touching: even
    // the slowest press of the faster player comes sooner than the quickest press of the slower
    // one.
    EXPECT_LT(expert->pressGap.most, skilled->pressGap.least);
    EXPECT_LT(skilled->pressGap.most, casual->pressGap.least);
    EXPECT_LT(skilled->noticeDelay.most, casual->noticeDelay.least);
}

TEST(PlayerProfilesTest, ReadsAPlayersNumbers) {
    // Each number differs from the expert's, so a value taken from the wrong entry shows up, for
    // example a reserve of 150 against 0.
    const PlayerProfilesResult r = loadWith(R"({"name": "slow", "pressGap": [0.8, 1.2],
      "glance": 0.3, "noticeDelay": [1, 3], "wrongDispenser": 0.1, "busyOrders": 2,
      "forgetCooked": 0.25, "boosts": "always", "reserve": 150})");
    ASSERT_EQ(r.error, "");
    const PlayerProfile* p = findProfile(r.profiles, "slow");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pressGap.least, 0.8);
    EXPECT_EQ(p->pressGap.most, 1.2);
    EXPECT_EQ(p->glance, 0.3);
    EXPECT_EQ(p->noticeDelay.most, 3);
    EXPECT_EQ(p->busyOrders, 2);
    EXPECT_EQ(p->forgetCooked, 0.25);
    EXPECT_EQ(p->boosts, BoostHabit::Always);
    EXPECT_EQ(p->reserve, 150);
}

// `entry` is the JSON of the second player. `message` is the whole error text, compared exactly,
// so a change of wording in the loader has to be made here too.
struct BadProfile {
    const char* entry;
    const char* message;
};

class BadProfileTest : public ::testing::TestWithParam<BadProfile> {};

TEST_P(BadProfileTest, IsRefusedWithOneLine) {
    const PlayerProfilesResult r = loadWith(GetParam().entry);
    // One bad entry refuses the whole table: the valid expert ahead of it is not returned either.
    EXPECT_TRUE(r.profiles.empty());
    EXPECT_EQ(r.error, GetParam().message);
}

// Each entry breaks one rule and is valid otherwise, so only one check can produce the message.
// The first, for instance, has the range [1, 0.5], whose least is above its most, while its other
// fields would pass.
INSTANTIATE_TEST_SUITE_P(
    Table, BadProfileTest,
    ::testing::Values(
        BadProfile{R"({"name": "a", "pressGap": [1, 0.5], "glance": 0.1, "noticeDelay": [0, 0],
          "wrongDispenser": 0, "busyOrders": 3, "forgetCooked": 0, "boosts": "never",
          "reserve": 0})",
                   "data/players.json: player 2: pressGap: the least seconds are more than the "
                   "most"},
        BadProfile{R"({"name": "a", "pressGap": [0.5], "glance": 0.1, "noticeDelay": [0, 0],
          "wrongDispenser": 0, "busyOrders": 3, "forgetCooked": 0, "boosts": "never",
          "reserve": 0})",
                   "data/players.json: player 2: pressGap: expected [least, most] seconds"},
        BadProfile{R"({"name": "a", "pressGap": [0.5, 1], "glance": 0.1, "noticeDelay": [0, 0],
          "wrongDispenser": 1.5, "busyOrders": 3, "forgetCooked": 0, "boosts": "never",
          "reserve": 0})",
                   "data/players.json: player 2: wrongDispenser: 1.5 is not between 0 and 1"},
        BadProfile{R"({"name": "a", "pressGap": [0.5, 1], "glance": 0.1, "noticeDelay": [0, 0],
          "wrongDispenser": 0, "busyOrders": 3, "forgetCooked": 0, "boosts": "sometimes",
          "reserve": 0})",
                   "data/players.json: player 2: boosts: expected \"never\", \"retry\" or "
                   "\"always\", found \"sometimes\""},
        BadProfile{R"({"name": "a", "pressGap": [0.5, 1], "glance": 0.1, "noticeDelay": [0, 0],
          "wrongDispenser": 0, "busyOrders": 3, "forgetCooked": 0, "boosts": "never",
          "reserve": 0, "speed": 2})",
                   "data/players.json: player 2: speed: unknown field"},
        BadProfile{R"({"name": "expert", "pressGap": [0.5, 1], "glance": 0.1,
          "noticeDelay": [0, 0], "wrongDispenser": 0, "busyOrders": 3, "forgetCooked": 0,
          "boosts": "never", "reserve": 0})",
                   "data/players.json: player 2: name: \"expert\" is already a player of this "
                   "table"}));

TEST(PlayerProfilesTest, ATableWithoutTheExpertIsRefused) {
    gv::testing::TempDir dir;
    const auto data = dir.path() / "data";
    std::filesystem::create_directories(data);
    std::string casual = kExpert;
    // Renames the only player by replacing the first "expert" in the text, six letters long, which
    // is the value of the name field. The entry stays valid, so the refusal can only be about the
    // missing player.
    casual.replace(casual.find("expert"), 6, "casual");
    gv::testing::writeBytes(data / "players.json", R"({"players": [)" + casual + "]}");
    const PlayerProfilesResult r = loadPlayerProfiles(data);
    EXPECT_EQ(r.error,
              "data/players.json: players: the table needs the \"expert\" player (--autoplay)");
}

}  // namespace
}  // namespace gv

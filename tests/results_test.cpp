// The end of a level: the banner, the result panels with their banking, stars and gift box, and
// the goal panel at the start.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/level_state.h"
#include "base/star_award.h"
#include "base/wallet.h"
#include "career/gift_box.h"
#include "career/goal_panel.h"
#include "career/pause_reward_pop_up.h"
#include "career/result_panel.h"
#include "economy/store_panel.h"
#include "effects/balance_count.h"
#include "services/ads_service.h"
#include "sound/music_controller.h"
#include "tests/kitchen_fixture.h"

namespace gv {
namespace {

using testing::KitchenTest;

TEST(StarAwardTest, ThresholdsFollowEachGoalInOrder) {
    struct Case {
        const char* what;
        StarGoals goals;
        int money, plates, hearts;
        int stars;
    };
    const StarGoals money{true, false, false, 1500, 0, 0};  // 1500, 1714, 1928
    const StarGoals plates{false, true, false, 0, 12, 0};   // 12, 14, 16
    const StarGoals hearts{false, false, true, 0, 0, 6};    // 6, 7, 8
    const Case cases[] = {
        {"money short", money, 1499, 0, 0, 0},
        {"money at the goal", money, 1500, 0, 0, 1},
        {"money at goal + goal/7", money, 1714, 0, 0, 2},
        {"money just below three", money, 1927, 0, 0, 2},
        {"money at goal + 2 goal/7", money, 1928, 0, 0, 3},
        {"plates at the goal", plates, 0, 12, 0, 1},
        {"plates at goal + goal/6", plates, 0, 14, 0, 2},
        {"plates at goal + 2 goal/6", plates, 0, 16, 0, 3},
        {"hearts at the goal", hearts, 0, 0, 6, 1},
        {"hearts at goal + 2 goal/6", hearts, 0, 0, 8, 3},
        {"unflagged goals give nothing", {false, false, false, 10, 10, 10}, 99, 99, 99, 0},
        // The count is the last goal's that reached a threshold: hearts after money.
        {"money 3, hearts 1", {true, false, true, 100, 0, 6}, 130, 0, 6, 1},
        {"money 3, hearts short", {true, false, true, 100, 0, 6}, 130, 0, 5, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(awardStars(c.goals, c.money, c.plates, c.hearts).count, c.stars) << c.what;
    // Every threshold reached lights its star, whichever goal reached it.
    const StarResult r = awardStars({true, false, true, 100, 0, 6}, 130, 0, 6);
    EXPECT_EQ(r.lit, (std::array<bool, 3>{true, true, true}));
}

TEST(StarAwardTest, GoalsNearTheLargestIntDoNotWrap) {
    const int big = std::numeric_limits<int>::max() - 5;
    EXPECT_EQ(awardStars({true, false, false, big, 0, 0}, big, 0, 0).count, 1);
}

// A money level won or lost with set counters, its result panel shown.
class ResultTest : public KitchenTest {
protected:
    void play(int id, int money, bool win) { play(level(id), money, win); }
    void play(const LevelRecord& l, int money, bool win, int plates = 0, int hearts = 0) {
        start(l);
        frame();
        LevelState& s = levelState(engine);
        s.totalMoneyMade = money;
        s.PlateCount = plates;
        s.HeartCount = hearts;
        s.HappyCustomer = 4;
        s.SadCustomer = 1;
        win ? controller->WinPanelShow() : controller->LossPanelShow();
        frame();
    }
    ResultPanel& panel(const char* name) { return *engine.find(name)->get<ResultPanel>(); }
    // A press and release on a screen-space object, as a player taps it.
    void tapAt(const char* name) {
        ObjectRef o = engine.find(name);
        ASSERT_TRUE(o) << name;
        const Vec2 at = engine.camera().screenSpace().worldToScreen(o->position());
        push(InputEvent::Kind::PointerDown, at.x, at.y);
        frame();
        push(InputEvent::Kind::PointerUp, at.x, at.y);
        frame();
    }
    // Real seconds: the game is stopped behind the panels.
    void wait(double s) { seconds(s); }
};

TEST_F(ResultTest, AWinIsSavedWholeAtOnceAndThePanelsOnlyCountItUp) {
    store.writeInt(keys::kPlayerMoney, 30);
    play(1, 46, true);  // level 1: goal $40, so 46 = 40 + 40/7 is two stars
    // The moment the level is won, behind the banner, its whole result is saved.
    EXPECT_TRUE(engine.find("LevelCompleteBanner"));
    EXPECT_FALSE(engine.find("WinPanel"));
    EXPECT_EQ(wallet::coins(store), 76);
    EXPECT_EQ(store.readInt(keys::kUserLevelAdvance), 1);
    EXPECT_EQ(store.readInt("StarsForLevel1"), 2);
    wait(3.05);
    ASSERT_TRUE(engine.find("WinPanel"));
    EXPECT_FALSE(engine.find("LevelCompleteBanner"));
    EXPECT_EQ(textOf("ServedValue"), "4");
    EXPECT_EQ(textOf("UnhappyValue"), "1");
    EXPECT_FALSE(engine.find("EndButtons"));
    wait(4);
    EXPECT_EQ(textOf("EarnedValue"), "46");
    EXPECT_EQ(textOf("TotalValue"), "76");
    EXPECT_EQ(panel("WinPanel").starCount(), 2);
    EXPECT_TRUE(engine.find("EndButtons"));
    EXPECT_FALSE(engine.find("GiftBox"));  // two stars: no gift
    // Counting up saved nothing more.
    EXPECT_EQ(wallet::coins(store), 76);
    EXPECT_EQ(store.readInt("StarsForLevel1"), 2);
}

TEST_F(ResultTest, AWinBehindASpecialOfferIsSavedWholeBeforeTheOfferShows) {
    start(level(1));
    SceneObject& music = engine.create("Music");
    music.add<AudioSource>();
    music.add<MusicController>();
    frame();
    MusicController::Instance()->CanShowOffer = true;
    GameManager::Instance().SpecialOfferCount = 0;  // this win brings the offer
    levelState(engine).totalMoneyMade = 46;
    controller->WinPanelShow();
    ASSERT_TRUE(StorePanel::instance && StorePanel::instance->isSpecialOffer);
    EXPECT_FALSE(engine.find("Win"));
    EXPECT_EQ(wallet::coins(store), 46);
    EXPECT_EQ(store.readInt(keys::kUserLevelAdvance), 1);
    EXPECT_EQ(store.readInt("StarsForLevel1"), 2);
    StorePanel::instance->HideSpecialOffer();  // the win panel follows, and pays nothing more
    EXPECT_TRUE(engine.find("Win"));
    wait(3.05 + 4);
    EXPECT_EQ(textOf("TotalValue"), "46");
    EXPECT_EQ(wallet::coins(store), 46);
    engine.destroy(music.ref());
    frame();
}

TEST_F(ResultTest, PlatesAndHeartsLevelsEarnTheirStarsThroughTheWinPanel) {
    // Level 27's plates goal and level 28's hearts goal, set to 12 plates (thresholds 12, 14,
    // 16: a sixth more each) and 13 hearts (13, 15, 17); the money earned does not count.
    LevelRecord plates = level(27), hearts = level(28);
    ASSERT_TRUE(plates.isPlates && !plates.isHeart && !plates.isCoins);
    ASSERT_TRUE(hearts.isHeart && !hearts.isCoins);
    plates.careerPlates = 12;
    hearts.careerHearts = 13;
    struct Case {
        const LevelRecord& record;
        int plates, hearts, stars;
    };
    for (const Case c : {Case{plates, 12, 0, 1}, Case{plates, 13, 0, 1}, Case{plates, 14, 0, 2},
                         Case{plates, 16, 30, 3}, Case{hearts, 0, 13, 1}, Case{hearts, 0, 16, 2},
                         Case{hearts, 99, 17, 3}}) {
        SCOPED_TRACE("level " + std::to_string(c.record.levelID) + ", " + std::to_string(c.plates) +
                     " plates, " + std::to_string(c.hearts) + " hearts");
        const std::string key = "StarsForLevel" + std::to_string(c.record.levelID);
        store.writeInt(key, 0);
        play(c.record, 500, true, c.plates, c.hearts);
        EXPECT_EQ(store.readInt(key), c.stars);
        wait(3.05 + 1.1);  // the banner, then the panel's stars a second in
        ResultPanel& win = panel("WinPanel");
        EXPECT_EQ(win.starCount(), c.stars);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(win.Stars[static_cast<std::size_t>(i)]->activeSelf(), i < c.stars)
                << "star " << i;
    }
}

TEST_F(ResultTest, TheWinPanelShowsAnInterstitialAfterItsCountUnlessAdsWereRemoved) {
    OfflineAds recorded;
    setAds(&recorded);
    const auto interstitials = [&] {
        return std::count(recorded.calls().begin(), recorded.calls().end(),
                          "ShowInterstitialMediation");
    };
    play(1, 46, true);
    wait(3.05 + 1);
    EXPECT_EQ(interstitials(), 0);  // not while the earnings count
    wait(2);
    EXPECT_EQ(interstitials(), 1);
    EXPECT_TRUE(engine.find("EndButtons"));
    wait(5);
    EXPECT_EQ(interstitials(), 1);  // once per win

    store.writeInt(keys::kRemoveAds, 1);
    play(1, 46, true);
    wait(3.05 + 8);
    EXPECT_TRUE(engine.find("EndButtons"));
    EXPECT_EQ(interstitials(), 1);
    setAds(nullptr);
}

TEST_F(ResultTest, ALossBanksItsEarningsShowsItsButtonsAndAwardsNoStars) {
    store.writeInt("StarsForLevel1", 1);
    play(1, 90, false);  // enough money for three stars, but lost
    wait(6);
    EXPECT_EQ(wallet::coins(store), 90);
    EXPECT_TRUE(engine.find("EndButtons"));
    EXPECT_EQ(panel("Lost").starCount(), 0);
    EXPECT_EQ(store.readInt("StarsForLevel1"), 1);
}

TEST_F(ResultTest, APanelShownAgainBanksNothingMore) {
    play(1, 40, false);
    wait(1);
    ObjectRef lost = engine.find("Lost");
    lost->setActive(false);
    lost->setActive(true);
    wait(5);
    EXPECT_EQ(wallet::coins(store), 40);
    EXPECT_EQ(textOf("TotalValue"), "40");
}

TEST_F(ResultTest, AWorseResultKeepsTheBetterStars) {
    store.writeInt("StarsForLevel1", 3);
    play(1, 40, true);
    wait(8);
    EXPECT_EQ(panel("WinPanel").starCount(), 1);
    EXPECT_EQ(store.readInt("StarsForLevel1"), 3);
}

TEST_F(ResultTest, AFirstThreeStarWinCreditsItsGiftWithTheWinAndTheBoxOnlyShowsIt) {
    play(1, 60, true);  // 40 + 2 * (40/7) = 50: three stars
    // Marked given and credited at the win, before the box is even shown.
    EXPECT_EQ(store.readInt("Gift1"), 1);
    const int coins = wallet::coins(store), gems = wallet::gems(store);
    const int gift = coins - 60 + gems;
    EXPECT_TRUE(coins == 60 || gems == 0) << coins << " coins, " << gems << " gems";
    if (gems == 0) {
        EXPECT_GE(gift, 60 / 5);
        EXPECT_LT(gift, 60 / 4 + 60 / 2);
    } else {
        EXPECT_TRUE(gems == 2 || gems == 3) << gems;
    }
    wait(3.05 + 5);
    ASSERT_TRUE(engine.find("GiftBox"));
    auto* reward = engine.find("GiftBox")->get<GiftBox>();
    EXPECT_FALSE(reward->opened());
    tapAt("GiftBoxClosed");
    ASSERT_TRUE(reward->opened());
    // It opens into what was credited.
    EXPECT_EQ(reward->coinsDrawn(), gems == 0);
    EXPECT_EQ(reward->coinsDrawn() ? reward->Reward : reward->GemRew, gift);
    EXPECT_EQ(textOf(reward->coinsDrawn() ? "CoinRewardAmount" : "GemRewardAmount"),
              "X " + std::to_string(gift));
    tapAt("GiftClaim");
    EXPECT_TRUE(reward->claimed());
    EXPECT_EQ(wallet::coins(store), coins);  // the claim pays nothing more
    EXPECT_EQ(wallet::gems(store), gems);
    wait(0.6);
    EXPECT_FALSE(engine.find("GiftBox"));

    play(1, 60, true);  // three stars again: the gift was this level's once
    EXPECT_EQ(wallet::coins(store), coins + 60);
    EXPECT_EQ(wallet::gems(store), gems);
    wait(3.05 + 5);
    EXPECT_FALSE(engine.find("GiftBox"));
}

TEST_F(ResultTest, TheGoalPanelShowsTheLevelsGoalsAndTimeLeftClampedAtZero) {
    keepLoadingPanel = true;   // it shows the goal panel as it closes, 4 s after the load
    LevelRecord l = level(6);  // a timed money level
    l.careerAvailableTime = 300;
    start(l);
    EXPECT_FALSE(engine.find("TargetPanel"));
    seconds(4.1);
    SceneObject* goalPanel = engine.find("TargetPanel").get();
    ASSERT_NE(goalPanel, nullptr);
    EXPECT_EQ(goalPanel->get<GoalPanel>()->shownTime(), "04 : 56");
    EXPECT_EQ(textOf("TargetLevel"), "LEVEL 6");
    l.careerAvailableTime = 3;
    start(l);
    seconds(4.1);
    EXPECT_EQ(engine.find("TargetPanel")->get<GoalPanel>()->shownTime(), "00 : 00");
    seconds(5.1);
    EXPECT_FALSE(engine.find("TargetPanel"));  // gone after 5 s of game time
}

}  // namespace
}  // namespace gv

namespace gv {
namespace {

TEST_F(ResultTest, TheKitchensRewardPopUpPaysItsDrawAsItShowsAndClosesAfterThreeSeconds) {
    start(level(1));
    frame();
    engine.time().timeScale = 0;  // shown over the paused kitchen
    SceneObject& popUp = *engine.find("RewardAnim")->child(0);
    popUp.setActive(true);  // as the advertising layer does when the video pays out
    auto* reward = popUp.get<PauseRewardPopUp>();
    const bool gem = reward->gemsDrawn();
    const int amount = reward->amount();
    EXPECT_EQ(textOf(gem ? "PauseRewardGemAmount" : "PauseRewardCoinAmount"),
              "X " + std::to_string(amount));
    // Credited as the video pays, not when the pop-up goes: a quit meanwhile loses nothing.
    // The player's balance shows on the pop-up and is seen to count the reward in.
    const std::string prefix = gem ? "Your gems: " : "Your coins: ";
    EXPECT_EQ(textOf("PauseRewardBalance"), prefix + "0");
    EXPECT_EQ(wallet::coins(store), gem ? 0 : amount);
    EXPECT_EQ(wallet::gems(store), gem ? amount : 0);
    wait(BalanceCount::kCountSeconds + 0.05);
    EXPECT_EQ(textOf("PauseRewardBalance"), prefix + std::to_string(amount));
    wait(2.9 - BalanceCount::kCountSeconds - 0.05);
    EXPECT_TRUE(popUp.activeSelf());
    wait(0.2);
    EXPECT_FALSE(popUp.activeSelf());
    EXPECT_EQ(wallet::coins(store) + wallet::gems(store), amount);  // closing paid nothing more
    popUp.setActive(false);
    EXPECT_EQ(wallet::coins(store) + wallet::gems(store), amount);
    // The next showing pays again, and counts on from the balance the first one left.
    const int before = gem ? wallet::gems(store) : wallet::coins(store);
    popUp.setActive(true);
    const bool gemAgain = reward->gemsDrawn();
    const int had = gemAgain ? (gem ? before : 0) : (gem ? 0 : before);
    EXPECT_EQ(textOf("PauseRewardBalance"),
              std::string(gemAgain ? "Your gems: " : "Your coins: ") + std::to_string(had));
}

}  // namespace
}  // namespace gv

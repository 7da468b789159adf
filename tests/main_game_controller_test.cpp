// The level play controller: station setup, the clock, spawning, goals, continues and wins.
#include <set>

#include "customers/customer_controller.h"
#include "platform/log.h"
#include "services/analytics.h"
#include "tests/kitchen_fixture.h"

namespace gv {
namespace {

using testing::KitchenTest;

// A shipped record reduced to a clock and a money goal; what is not set here, such as
// Customerdelay, keeps its shipped value. In the tests below such a level is decided at its
// seconds plus 6 in scene time: 10 s at 16, 30 s at 36, 120 s at 126.
LevelRecord timedMoneyLevel(int seconds, int goal) {
    LevelRecord l = testing::shippedData().levels.at(4);
    l.isTime = true;
    l.isCoins = true;
    l.isCustomers = l.isHeart = l.isPlates = false;
    l.careerAvailableTime = seconds;
    l.careerGoalBallance = goal;
    return l;
}

// A saved count of n opens n + 1 stations: a hot dog stove key of 2 gives three grills, a plate
// key of 1 gives two plates. Levels 1 and 2 show one of each in spite of the keys, while the
// burger stove key already counts in level 1.
TEST_F(KitchenTest, HotDogStationsFollowTheirKeysOnlyFromLevelThree) {
    store.writeInt(keys::kHotDogStove, 2);
    store.writeInt(keys::kHotDogPlate, 1);
    store.writeInt(keys::kBurgerStove, 1);
    struct Case {
        int level, grills, plates;
    };
    for (Case c : {Case{1, 1, 1}, Case{2, 1, 1}, Case{3, 3, 2}}) {
        start(level(c.level));
        EXPECT_EQ(activeCount(controller->HotDogStove), c.grills) << "level " << c.level;
        EXPECT_EQ(activeCount(controller->HotDogsPlates), c.plates) << "level " << c.level;
        EXPECT_EQ(activeCount(controller->BurgerStove), 2) << "level " << c.level;
        EXPECT_EQ(activeCount(controller->BurgerPlates), 1) << "level " << c.level;
    }
}

// A plate key of 50 asks for far more plates than the scene's list holds, so the count has to stop
// at the list's end instead of indexing past it. The cola key of 1 opens a second coffee maker and
// also switches on the double machine.
TEST_F(KitchenTest, StationCountsBeyondTheSceneOpenEveryStationWithoutFaulting) {
    store.writeInt(keys::kBurgerPlate, 50);
    store.writeInt(keys::kColaMachine, 1);
    start(level(5));
    EXPECT_EQ(activeCount(controller->BurgerPlates),
              static_cast<int>(controller->BurgerPlates.size()));
    EXPECT_EQ(activeCount(controller->CoffeeMakers), 2);
    EXPECT_TRUE(controller->DoubleCoffeMaker->activeSelf());
}

TEST_F(KitchenTest, FreePlayWithoutAModeCountsUpAndOpensTwoDispensers) {
    startScene();  // nothing stored: free play
    EXPECT_EQ(levelState(engine).gameMode, "FREEPLAY");
    EXPECT_EQ(levelState(engine).requiredBalance, 10000);
    EXPECT_TRUE(levelState(engine).canUseCandy);
    EXPECT_EQ(activeCount(controller->Ingredients), 2);
    log::Capture logs;
    runUntil(12.0);
    EXPECT_EQ(textOf("TimeText"), "00 : 12");
    EXPECT_TRUE(logs.contains("FREEPLAY"));
}

// The clock starts at 10 s already 5 s down, so 120 s show as 01 : 55. It reaches 00 : 00 at 125
// s, and the level is decided one second later, at 126 s. Times ending in .98 are one 0.02 s frame
// before a change.
TEST_F(KitchenTest, TimedLevelClockShowsAndDecidesAtTheRightMoments) {
    start(timedMoneyLevel(120, 1));
    runUntil(10.0);
    EXPECT_EQ(textOf("TimeText"), "--:--");  // the scene's text until the clock starts
    frame();  // the clock starts at 10 s and shows from the next frame
    EXPECT_EQ(textOf("TimeText"), "01 : 55");
    runUntil(124.98);
    EXPECT_EQ(textOf("TimeText"), "00 : 01");
    runUntil(125.0);
    EXPECT_EQ(textOf("TimeText"), "00 : 00");
    EXPECT_FALSE(levelState(engine).gameIsFinished);
    runUntil(125.98);
    EXPECT_FALSE(levelState(engine).gameIsFinished);
    runUntil(126.0);
    EXPECT_TRUE(levelState(engine).gameIsFinished);  // money short: the continue offer
    EXPECT_TRUE(controller->Failed->activeSelf());
    EXPECT_EQ(engine.time().timeScale, 0);
}

TEST_F(KitchenTest, TimedMoneyLevelReachedEarlyStillRunsUntilTimeIsUp) {
    start(timedMoneyLevel(30, 50));
    runUntil(15);
    levelState(engine).totalMoneyMade = 80;
    runUntil(35.98);
    EXPECT_FALSE(levelState(engine).gameIsFinished);
    runUntil(36.0);
    EXPECT_TRUE(levelState(engine).gameIsFinished);
    EXPECT_TRUE(controller->Win->activeSelf());
    EXPECT_TRUE(controller->iswin);
}

TEST_F(KitchenTest, TimedPlatesGoalWithoutHeartsIsNeverDecidedByTime) {
    LevelRecord l = timedMoneyLevel(20, 10);
    l.isPlates = true;
    l.careerPlates = 3;
    start(l);
    // A 20 s level with a money goal alone would be decided at 26 s. By 40 s this one's clock has
    // run below zero without a result, which the negative gameTime shows.
    runUntil(40);
    EXPECT_FALSE(levelState(engine).gameIsFinished);
    EXPECT_LT(levelState(engine).gameTime, 0);
}

TEST_F(KitchenTest, CustomersLevelSpawnsItsCountAndTheHeartsGoalDecides) {
    LevelRecord l = level(1);
    l.isTime = false;
    l.isCustomers = true;
    l.careerAvailableCustomers = 5;
    l.isHeart = true;
    l.careerHearts = 2;
    l.isPlates = true;
    l.careerPlates = 100;  // would fail if the plates goal decided
    l.Customerdelay = 1;
    start(l);
    runUntil(7.0);
    EXPECT_EQ(levelState(engine).TotalCustomers, 0);  // the first customer may come 7 s in
    runUntil(60);
    EXPECT_EQ(levelState(engine).TotalCustomers, 5);
    EXPECT_EQ(textOf("CustomersBarText"), "5/5");
    EXPECT_EQ(controller->Customers->text, "5/5");
    // Nobody is served in this test; pretend two hearts were won and every customer left.
    levelState(engine).HeartCount = 2;
    // The sum of these two counters is held against the five required customers: 4 + 0 leaves the
    // level open, 4 + 1 decides it. Setting SadCustomer to zero also drops anyone who walked off
    // during the minute above.
    levelState(engine).HappyCustomer = 4;
    levelState(engine).SadCustomer = 0;
    frame();
    EXPECT_FALSE(levelState(engine).gameIsFinished);  // the fifth has not left yet
    levelState(engine).SadCustomer = 1;
    frame();
    EXPECT_TRUE(levelState(engine).gameIsFinished);
    EXPECT_TRUE(controller->Win->activeSelf());
}

// Passing true pays with gems. With 4 the purchase panel opens, the offer stays and nothing is
// spent; with 5 the price is taken, the offer closes and time runs again with 30 s on the clock.
TEST_F(KitchenTest, ContinueWithGemsNeedsFiveOfThem) {
    start(timedMoneyLevel(10, 1000));
    runUntil(16.0);
    ASSERT_TRUE(controller->Failed->activeSelf());
    store.writeInt(keys::kGems, 4);
    controller->RewardedGamePlay(true);
    EXPECT_TRUE(controller->Purchases->activeSelf());
    EXPECT_TRUE(controller->Failed->activeSelf());
    EXPECT_EQ(store.readInt(keys::kGems), 4);
    store.writeInt(keys::kGems, 5);
    controller->RewardedGamePlay(true);
    EXPECT_EQ(store.readInt(keys::kGems), 0);
    EXPECT_FALSE(controller->Failed->activeSelf());
    EXPECT_EQ(engine.time().timeScale, 1);
    frame();
    EXPECT_EQ(textOf("TimeText"), "00 : 30");
    // Decided again 31 s of game time after the failure at 16 s.
    runUntil(46.98);
    EXPECT_FALSE(levelState(engine).gameIsFinished);
    frame();
    EXPECT_TRUE(levelState(engine).gameIsFinished);
    EXPECT_NEAR(sceneTime(), 47.0, 1e-9);
}

TEST_F(KitchenTest, VideoContinueWithoutAVideoLeavesThePanel) {
    start(timedMoneyLevel(10, 1000));
    runUntil(16.0);
    // Passing false asks for a video. The request shows in isGamePlay, and with no video played
    // the offer stays up until HideRewardGamePlay declines it and the lost panel takes its place.
    controller->RewardedGamePlay(false);
    EXPECT_TRUE(GameManager::Instance().isGamePlay);
    EXPECT_TRUE(controller->Failed->activeSelf());
    controller->HideRewardGamePlay();
    EXPECT_FALSE(controller->Failed->activeSelf());
    EXPECT_TRUE(controller->Lost->activeSelf());
}

TEST_F(KitchenTest, TheContinuePanelsButtonsContinueByGemsOrByVideoOrDecline) {
    start(timedMoneyLevel(10, 1000));
    runUntil(16.0);
    ASSERT_TRUE(controller->Failed->activeSelf());
    const auto press = [&](const char* name) {
        const Vec2 p = engine.camera().screenSpace().worldToScreen(engine.find(name)->position());
        push(InputEvent::Kind::TouchDown, p.x, p.y);
        frame();
        push(InputEvent::Kind::TouchUp, p.x, p.y);
        frame();
    };
    press("VideoContinue");
    EXPECT_TRUE(GameManager::Instance().isGamePlay);  // the video is asked for
    EXPECT_TRUE(controller->Failed->activeSelf());
    // Seven gems less the price of five leave two. The offer stops game time, so the frames spent
    // on the video button do not move the next decision, due at 16 + 31 = 47 s.
    store.writeInt(keys::kGems, 7);
    press("GemContinue");
    EXPECT_EQ(store.readInt(keys::kGems), 2);
    EXPECT_FALSE(controller->Failed->activeSelf());
    runUntil(47.0);  // 31 s more, then the continue panel again
    ASSERT_TRUE(controller->Failed->activeSelf());
    press("DeclineContinue");
    EXPECT_TRUE(controller->Lost->activeSelf());
}

TEST_F(KitchenTest, CustomersContinueBringsThreeMore) {
    LevelRecord l = level(1);
    l.isTime = false;
    l.isCustomers = true;
    l.careerAvailableCustomers = 2;
    l.careerGoalBallance = 1000;
    l.isHeart = l.isPlates = false;
    l.Customerdelay = 1;
    start(l);
    // Nobody serves them: both lose patience and walk off, and the level is failed.
    for (int i = 0; i < 50 * 200 && !levelState(engine).gameIsFinished; ++i)
        frame();
    ASSERT_TRUE(controller->Failed->activeSelf());
    EXPECT_EQ(levelState(engine).TotalCustomers, 2);
    EXPECT_EQ(levelState(engine).SadCustomer, 2);
    // The reward adds three to the required customers, 2 + 3 = 5, while the two already counted
    // stay, hence 2/5 on the bar.
    controller->GiveReward();
    EXPECT_EQ(levelState(engine).RequiredCustomers, 5);
    EXPECT_EQ(textOf("CustomersBarText"), "2/5");
    for (int i = 0; i < 50 * 30 && levelState(engine).TotalCustomers < 5; ++i)
        frame();
    EXPECT_EQ(levelState(engine).TotalCustomers, 5);
    EXPECT_FALSE(levelState(engine).gameIsFinished);
}

// Winning a level beyond the saved advance moves the advance on, and it then passes over following
// levels that a video has unlocked. Winning level 4 from 3 gives 4, the flag on level 5 carries it
// to 5, and the unset flag of level 6 stops it there.
TEST_F(KitchenTest, WinAdvancesTheCareerPastVideoUnlockedLevels) {
    struct Case {
        int level, advance;
        std::vector<int> unlocked;
        int expected;
    };
    const Case cases[] = {
        {4, 3, {5}, 5},  // level 5 was unlocked by a video, level 6 not
        {2, 6, {}, 6},   // an old level changes nothing
        {1, 0, {}, 1},
        {3, 1, {4, 5}, 4},  // one step for the win, then the video-unlocked level 4 after it
    };
    for (const Case& c : cases) {
        store.writeInt(keys::kUserLevelAdvance, c.advance);
        // One store serves the whole table, so the flags of the case before are cleared first;
        // otherwise level 5, unlocked in the first row, would still be unlocked in later ones.
        for (int k = 1; k <= 30; ++k)
            store.writeInt(keys::dynamicKey(keys::kLevelUnlockedPrefix, k), 0);
        for (int k : c.unlocked)
            store.writeInt(keys::dynamicKey(keys::kLevelUnlockedPrefix, k), 1);
        start(level(c.level));
        controller->WinPanelShow();
        EXPECT_EQ(store.readInt(keys::kUserLevelAdvance), c.expected) << "level " << c.level;
    }
}

TEST_F(KitchenTest, SpecialOfferCountWrapsEveryThirdWin) {
    // GameManager is one instance shared by the tests of this program, so the count is zeroed to
    // be free of earlier ones. Within the loop it has to outlive each start(), or it would read 1
    // every time.
    GameManager::Instance().SpecialOfferCount = 0;
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        start(level(1));
        controller->WinPanelShow();
        seen.push_back(GameManager::Instance().SpecialOfferCount);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

// Fills the kitchen with chosen looks without waiting for spawns: each id is matched to its
// template and a copy is put under CustPar, which sways what nextCustomer() picks. An id listed
// twice gives two copies, and an id without a template gives none.
class TemplateChoiceTest : public KitchenTest {
protected:
    void present(std::initializer_list<int> ids) {
        for (int id : ids)
            for (const ObjectRef& t : controller->customers)
                if (t->get<CustomerController>()->customerId == id)
                    engine.instantiate(*t, controller->CustPar);
    }
};

TEST_F(TemplateChoiceTest, ADuplicateLookBringsTheFirstAbsentOne) {
    start(level(1));
    // Look 1 is there twice, which switches the choice from random to the first template nobody
    // wears; 1 and 3 are taken, so it is 2.
    present({1, 1, 3});
    ObjectRef next = controller->nextCustomer();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->get<CustomerController>()->customerId, 2);
}

TEST_F(TemplateChoiceTest, WithoutDuplicatesTheChoiceIsRandom) {
    start(level(1));
    present({1, 2, 3});
    // The draw has to reach the whole template list, including the three looks already present.
    // With five templates and an even draw, 200 tries miss a given one with a chance of 0.8 to the
    // 200th power, so the test does not fail by bad luck.
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(controller->nextCustomer()->get<CustomerController>()->customerId);
    EXPECT_EQ(seen.size(), controller->customers.size());
}

TEST_F(TemplateChoiceTest, NoTemplateLeftSkipsTheAttemptAndKeepsTheSeat) {
    LevelRecord l = level(1);
    l.isCustomers = true;
    l.careerAvailableCustomers = 10;
    start(l);
    present({1, 1, 2, 3, 4, 5});
    EXPECT_FALSE(controller->nextCustomer());
    // Raising the flag by hand asks for a customer now instead of after the spawn delay. The
    // failed attempt must leave no trace, since a counted customer or a taken seat with nobody in
    // it would use up part of the level's ten.
    controller->canCreateNewCustomer = true;
    frame();
    EXPECT_EQ(levelState(engine).TotalCustomers, 0);
    for (bool free : controller->availableSeatForCustomers)
        EXPECT_TRUE(free);
    EXPECT_TRUE(controller->canCreateNewCustomer);  // it tries again next frame
}

}  // namespace
}  // namespace gv

namespace gv {
namespace {

TEST_F(KitchenTest, PausingForTenRealSecondsMovesNeitherTheClockNorPatience) {
    LevelRecord l = timedMoneyLevel(120, 1000);
    l.Customerdelay = 1;
    start(l);
    runUntil(20);
    std::vector<CustomerController*> seated;
    for (const ObjectRef& r : engine.findAllWithTag("customer"))
        if (auto* c = r->get<CustomerController>(); c->isOnSeat) seated.push_back(c);
    ASSERT_FALSE(seated.empty());
    // Through the pause button, as a player would.
    ObjectRef pause = engine.find("PauseBtn");
    const Vec2 p = engine.camera().worldToScreen(pause->position());
    push(InputEvent::Kind::TouchDown, p.x, p.y);
    frame();
    push(InputEvent::Kind::TouchUp, p.x, p.y);
    frame();
    ASSERT_EQ(engine.time().timeScale, 0);
    // Read after the pause has taken hold, because the frames of the press itself may still move
    // the clock and the patience.
    const float patience = seated.front()->currentCustomerPatience;
    const std::string clock = textOf("TimeText");
    const double realBefore = engine.time().realtimeSinceStartup();
    const double gameBefore = sceneTime();
    // 500 frames of 0.02 s are 10 s of real time, which realtimeSinceStartup counts while the
    // scene's time stands still.
    frame(500);
    EXPECT_NEAR(engine.time().realtimeSinceStartup() - realBefore, 10.0, 1e-6);
    EXPECT_EQ(sceneTime(), gameBefore);
    EXPECT_EQ(seated.front()->currentCustomerPatience, patience);
    EXPECT_EQ(textOf("TimeText"), clock);
    const Vec2 r = engine.camera().worldToScreen(engine.find("Btn-Resume")->position());
    push(InputEvent::Kind::TouchDown, r.x, r.y);
    frame();
    push(InputEvent::Kind::TouchUp, r.x, r.y);
    frame();
    EXPECT_EQ(engine.time().timeScale, 1);
    // One second of play. Patience falling again shows that the equality above came from the
    // pause, not from a customer whose patience stands still anyway.
    frame(50);
    EXPECT_LT(seated.front()->currentCustomerPatience, patience);
}

}  // namespace
}  // namespace gv

namespace gv {
namespace {

TEST_F(KitchenTest, LosingFocusPausesTheLevelAndSaysSo) {
    start(level(1));
    runUntil(8);
    engine.applicationFocus(false);
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_TRUE(engine.find("PausePanel"));
    // A short line on the pause panel says why, and no notice band covers the kitchen.
    EXPECT_TRUE(engine.find("PauseAway"));
    EXPECT_TRUE(engine.notice().empty());
    engine.applicationFocus(true);  // back: still paused until the player resumes
    frame(10);
    EXPECT_EQ(engine.time().timeScale, 0);
    // A finished level is not paused over its result.
    start(level(1));
    runUntil(8);
    controller->WinPanelShow();
    engine.applicationFocus(false);
    EXPECT_FALSE(engine.find("PausePanel"));
    EXPECT_TRUE(engine.find("Win"));
}

// ---- the goal check, for every goal combination the career uses ----

struct GoalCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    bool isTime, isCoins, isCustomers, isHeart, isPlates;
    int money, hearts, plates;  // the counters when the level is decided
    bool won;
    friend void PrintTo(const GoalCase& c, std::ostream* os) { *os << c.name; }
};

// Goals: $50, 3 hearts, 4 plates. A short case makes the other counters generous, so a goal
// decided by the wrong counter wins where it must not.
const GoalCase kGoalCases[] = {
    {"CustomersMoneyReached", false, true, true, false, false, 50, 0, 0, true},
    {"CustomersMoneyShort", false, true, true, false, false, 49, 9, 9, false},
    {"TimedMoneyReached", true, true, false, false, false, 50, 0, 0, true},
    {"TimedMoneyShort", true, true, false, false, false, 49, 9, 9, false},
    {"CustomersHeartsReached", false, false, true, true, false, 0, 3, 0, true},
    {"CustomersHeartsShort", false, false, true, true, false, 999, 2, 9, false},
    {"CustomersPlatesReached", false, false, true, false, true, 0, 0, 4, true},
    {"CustomersPlatesShort", false, false, true, false, true, 999, 9, 3, false},
    {"TimedHeartsReached", true, false, false, true, false, 0, 3, 0, true},
    {"TimedHeartsShort", true, false, false, true, false, 999, 2, 9, false},
};

class GoalTest : public KitchenTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(GoalTest, TheLevelIsDecidedByItsOwnGoal) {
    const GoalCase& c = GetParam();
    LevelRecord l = level(1);
    l.isTime = c.isTime;
    l.isCoins = c.isCoins;
    l.isCustomers = c.isCustomers;
    l.isHeart = c.isHeart;
    l.isPlates = c.isPlates;
    l.careerGoalBallance = 50;
    l.careerHearts = 3;
    l.careerPlates = 4;
    l.careerAvailableTime = 2;  // a timed level is decided once its clock runs out, at 8 s
    l.careerAvailableCustomers = 2;
    start(l);
    // This lies before both the first customer, who may come at 7 s, and the timed decision at 2 +
    // 6 = 8 s, so play has not yet changed the counters and the values set below are what the goal
    // check sees.
    runUntil(6.5);
    ASSERT_FALSE(levelState(engine).gameIsFinished);
    levelState(engine).totalMoneyMade = c.money;
    levelState(engine).HeartCount = c.hearts;
    levelState(engine).PlateCount = c.plates;
    if (c.isCustomers) {  // both customers have come and gone
        levelState(engine).HappyCustomer = 1;
        levelState(engine).SadCustomer = 1;
    }
    for (int i = 0; i < 50 * 10 && !levelState(engine).gameIsFinished; ++i)
        frame();
    ASSERT_TRUE(levelState(engine).gameIsFinished);
    EXPECT_EQ(controller->Win->activeSelf(), c.won);
    EXPECT_EQ(controller->Failed->activeSelf(), !c.won);
}

INSTANTIATE_TEST_SUITE_P(CareerGoals, GoalTest, ::testing::ValuesIn(kGoalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitchenTest, SavedStationsShopItemsAndBoostsShapeTheKitchen) {
    store.writeInt(keys::kBurgerStove, 1);
    store.writeInt(keys::kBurgerPlate, 2);
    store.writeInt(keys::dynamicKey(keys::kShopItemPrefix, 2), 1);
    store.writeInt(keys::kIsProfitBoost, 1);
    store.writeInt(keys::kIsBurnBoost, 1);
    start(level(5));
    frame();
    EXPECT_EQ(activeCount(controller->BurgerStove), 2);
    EXPECT_EQ(activeCount(controller->BurgerPlates), 3);
    // The assertion guards the three index reads below. Shop keys count from 1 and the list from
    // 0, so item 2 is index 1, and its neighbours have to stay off to rule out a shift by one.
    ASSERT_GE(controller->additionalItems.size(), 3u);
    EXPECT_FALSE(controller->additionalItems[0]->activeSelf());
    EXPECT_TRUE(controller->additionalItems[1]->activeSelf());  // "shopItem-2" is the second
    EXPECT_FALSE(controller->additionalItems[2]->activeSelf());
    EXPECT_TRUE(levelState(engine).isProfitBoost);
    EXPECT_TRUE(levelState(engine).isTeflon);
}

TEST_F(KitchenTest, WithoutSavedBoostsTheLevelHasNone) {
    // Both flags are raised first, so setup has to clear them; code that merely switched saved
    // boosts on would pass on a fresh state but not here.
    levelState(engine).isProfitBoost = levelState(engine).isTeflon =
        true;  // left over from an earlier level
    start(level(5));
    frame();
    EXPECT_FALSE(levelState(engine).isProfitBoost);
    EXPECT_FALSE(levelState(engine).isTeflon);
}

TEST_F(KitchenTest, TheMoneyBarFillsWithEarningsAndTheClockBarGrowsEachSecond) {
    start(timedMoneyLevel(100, 80));
    runUntil(11);
    // Each bar is the image on the parent of its text. 40 earned of 80 fills half, and the five
    // seconds from 11 to 16 s, both after the clock's start at 10 s, add 5/100.
    const Image* money = controller->moneyText->parent()->get<Image>();
    const Image* clock = controller->BarClockText->object().parent()->get<Image>();
    EXPECT_FLOAT_EQ(money->fillAmount, 0);
    levelState(engine).totalMoneyMade = 40;
    frame();
    EXPECT_NEAR(money->fillAmount, 0.5, 1e-6);
    const float before = clock->fillAmount;
    runUntil(16);
    EXPECT_NEAR(clock->fillAmount - before, 5.f / 100, 1e-4);  // a hundredth each second
}

// The icon is chosen when the level starts, so it can be checked without failing the level: index
// 0 offers time, index 1 customers.
TEST_F(KitchenTest, TheContinuePanelOffersTimeInATimedLevelAndCustomersOtherwise) {
    start(timedMoneyLevel(10, 1000));
    EXPECT_TRUE(controller->FailedVidIcon[0]->activeSelf());
    EXPECT_FALSE(controller->FailedVidIcon[1]->activeSelf());
    LevelRecord l = level(1);  // a customers level
    start(l);
    EXPECT_FALSE(controller->FailedVidIcon[0]->activeSelf());
    EXPECT_TRUE(controller->FailedVidIcon[1]->activeSelf());
}

TEST_F(KitchenTest, TheLevelReportsItsStartWinAndFailureByName) {
    localAnalytics().clear();
    LevelRecord l = timedMoneyLevel(1, 10);
    // The id is changed on its own, so the reported names have to follow levelID and not the
    // record's place in the shipped list.
    l.levelID = 6;
    start(l);
    frame();  // the level is set up, its earnings zeroed
    levelState(engine).totalMoneyMade = 10;
    for (int i = 0; i < 50 * 10 && !levelState(engine).gameIsFinished; ++i)
        frame();
    // Called by hand after the win, to get the failure event in the same run; the clock decides
    // the level at 1 + 6 = 7 s, with 10 earned of 10.
    controller->LossPanelShow();
    EXPECT_EQ(localAnalytics().events(),
              (std::vector<std::string>{"level_6", "level6_win", "level6_failed"}));
}

}  // namespace
}  // namespace gv

// The level state: one per level, set up from the saved record in one place, so nothing of one
// level (its goals, its counters, the stations' flags) reaches the next.
#include "base/level_state.h"
#include "kitchen/candy_controller.h"
#include "tests/kitchen_fixture.h"

namespace gv {
namespace {

using testing::KitchenTest;

// A career level with every goal and both boosts, no chips and no candy.
LevelRecord everyGoalLevel() {
    LevelRecord l = testing::shippedData().levels.at(19);
    l.isCustomers = l.isCoins = l.isTime = l.isHeart = l.isPlates = true;
    l.canMakeChips = l.canUseCandy = false;
    l.careerAvailableCustomers = 9;
    l.careerGoalBallance = 321;
    return l;
}

TEST_F(KitchenTest, FreePlayAfterACareerLevelKeepsNoneOfItsGoalsCountersOrFlags) {
    store.writeInt(keys::kIsBurnBoost, 1);
    store.writeInt(keys::kIsProfitBoost, 1);
    start(everyGoalLevel());
    runUntil(12);
    LevelState& career = levelState(engine);
    ASSERT_TRUE(career.isTime && career.isHeart && career.isPlate && career.isTeflon);
    ASSERT_FALSE(career.canMakeChips);
    // What a level leaves behind: earnings, counts, a candy in hand, the bin's pause.
    career.totalMoneyMade = 77;
    career.HeartCount = career.PlateCount = career.HappyCustomer = 3;
    career.availableCandy = 1;
    career.canDeliverCandy = career.itemIsInHand = career.canDeliverSideRequest = true;
    career.canDeliverOrder = false;
    career.gameIsFinished = true;

    store.writeString(keys::kGameMode, keys::kModeFreeplay);
    store.writeInt(keys::kIsBurnBoost, 0);
    store.writeInt(keys::kIsProfitBoost, 0);
    startScene();
    const LevelState& free = levelState(engine);
    EXPECT_EQ(free.gameMode, "FREEPLAY");
    EXPECT_EQ(free.requiredBalance, 10000);
    EXPECT_FALSE(free.isCustomer || free.isCoin || free.isTime || free.isHeart || free.isPlate);
    EXPECT_FALSE(free.isTeflon || free.isProfitBoost);
    EXPECT_TRUE(free.canUseCandy);
    EXPECT_TRUE(free.canMakeChips);
    EXPECT_EQ(activeCount(controller->ChipsStove), 1);  // the fryer is not switched off
    EXPECT_EQ(free.totalMoneyMade, 0);
    EXPECT_EQ(free.HeartCount + free.PlateCount + free.HappyCustomer + free.SadCustomer, 0);
    EXPECT_FALSE(free.gameIsFinished);
    EXPECT_EQ(free.availableCandy, CandyController::kCandiesPerLevel);
    EXPECT_FALSE(free.canDeliverCandy || free.itemIsInHand || free.canDeliverSideRequest);
    EXPECT_TRUE(free.canDeliverOrder);
    // Without a customers goal the clock counts up and the level never ends by itself.
    runUntil(12);
    EXPECT_EQ(textOf("TimeText"), "00 : 12");
    EXPECT_FALSE(free.gameIsFinished);
}

TEST_F(KitchenTest, TheLevelStateIsSetFromTheRecordTheMapWrote) {
    store.writeInt(keys::kIsProfitBoost, 1);
    start(everyGoalLevel());
    const LevelState& l = levelState(engine);
    EXPECT_EQ(l.gameMode, "CAREER");
    EXPECT_EQ(l.requiredBalance, 321);
    EXPECT_EQ(l.RequiredCustomers, 9);
    EXPECT_TRUE(l.isCustomer && l.isCoin && l.isTime && l.isHeart && l.isPlate);
    EXPECT_FALSE(l.canMakeChips || l.canUseCandy);
    EXPECT_TRUE(l.isProfitBoost);
    EXPECT_FALSE(l.isTeflon);
    EXPECT_EQ(activeCount(controller->ChipsStove), 0);
    EXPECT_EQ(l.CustomerText.objectRef(), controller->Customers.objectRef());
}

TEST(LevelStateTest, ResetForgetsEverythingTheLastLevelSet) {
    MemoryStore store;  // nothing stored: free play
    LevelState state;
    state.isTime = state.isHeart = true;
    state.canMakeChips = false;
    state.TotalCustomers = state.gameTime = 4;
    state.processTimer = 1;
    state.reset(SavedLevel::read(store), 500);
    const LevelState fresh;
    EXPECT_EQ(state.requiredBalance, 500);
    EXPECT_EQ(state.isTime, fresh.isTime);
    EXPECT_EQ(state.isHeart, fresh.isHeart);
    EXPECT_EQ(state.canMakeChips, fresh.canMakeChips);
    EXPECT_EQ(state.TotalCustomers, 0);
    EXPECT_EQ(state.gameTime, 0);
    EXPECT_EQ(state.processTimer, fresh.processTimer);
}

}  // namespace
}  // namespace gv

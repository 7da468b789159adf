// Saved values come from a file a player can edit: the kitchen reads the level record and the
// upgrades clamped into what it can use, and a record no goal could decide is not left running.
#include <algorithm>
#include <climits>

#include "customers/customer_controller.h"
#include "frontend/first_level_hints.h"
#include "platform/log.h"
#include "tests/kitchen_fixture.h"

namespace gv {
namespace {

using testing::KitchenTest;

int linesStartingWith(const log::Capture& logs, const std::string& start) {
    return static_cast<int>(
        std::count_if(logs.lines().begin(), logs.lines().end(),
                      [&](const std::string& l) { return l.starts_with(start); }));
}

TEST_F(KitchenTest, AbsurdSavedNumbersAreClampedAndTheLevelPlaysOn) {
    writeChosenLevel(store, level(8));
    for (std::string_view upgrade : {keys::kBurgerPlate, keys::kHotDogStove, keys::kHotDogPlate,
                                     keys::kColaMachine, keys::kChipsMachine})
        store.writeInt(upgrade, INT_MAX);
    store.writeInt(keys::kBurgerStove, 2147483001);
    store.writeInt(keys::kCareerLevelId, INT_MAX);
    store.writeInt(keys::kNumberOfOrders, INT_MAX);
    store.writeInt(keys::kAvailableProducts, 1);
    store.writeInt(keys::dynamicKey(keys::kCareerProductPrefix, 0), INT_MIN);
    store.writeInt(keys::kAvailableSideProducts, 1);
    store.writeInt(keys::dynamicKey(keys::kCareerSideProductPrefix, 0), INT_MAX);
    store.writeInt(keys::kUnlockIngridents, INT_MAX);
    store.writeInt(keys::kCareerHearts, -2147483001);
    store.writeInt(keys::kCareerAvailableTime, INT_MAX);
    store.writeInt(keys::kDelay, INT_MIN);
    store.writeInt("BurgerMeat", INT_MAX);  // an upgrade that picks a price
    log::Capture logs;
    startScene();
    EXPECT_EQ(activeCount(controller->BurgerStove), int(controller->BurgerStove.size()));
    EXPECT_EQ(activeCount(controller->HotDogsPlates), int(controller->HotDogsPlates.size()));
    EXPECT_EQ(activeCount(controller->Ingredients), int(controller->Ingredients.size()));
    EXPECT_EQ(controller->availableTime, 3600);
    runUntil(9);
    // Customers came (one a frame, with no delay) and ordered within the bubble's slots.
    int customers = 0;
    for (const ObjectRef& c : engine.findAllWithTag("customer")) {
        ++customers;
        EXPECT_LE(c->get<CustomerController>()->totalProd, 3);
    }
    EXPECT_GT(customers, 0);
    controller->WinPanelShow();
    EXPECT_LE(store.readInt(keys::kUserLevelAdvance), 30);
    // Said once each, though the hearts goal is read every frame.
    EXPECT_EQ(linesStartingWith(logs,
                                "saved game: \"BurgerStove\" holds 2147483001, outside 0 to "
                                "99; 99 is used"),
              1);
    EXPECT_EQ(linesStartingWith(logs, "saved game: \"careerHearts\" holds -2147483001"), 1);
}

// The kitchen looks up the level before the saved one for its hints: the lowest int is no
// level, and nothing before it is looked up.
TEST_F(KitchenTest, TheLowestSavedLevelNumberStartsTheKitchenWithoutHints) {
    writeChosenLevel(store, level(4));
    store.writeInt(keys::kCareerLevelId, INT_MIN);
    startScene();
    const FirstLevelHints& hints = *engine.findScript<FirstLevelHints>();
    EXPECT_FALSE(hints.teachesEverything);
    EXPECT_TRUE(hints.teaches.empty());
    runUntil(2);
    EXPECT_FALSE(levelState(engine).gameIsFinished);
}

TEST_F(KitchenTest, ACustomersLevelWithNoCustomersToComeIsPlayedWithOne) {
    LevelRecord l = level(1);
    l.isTime = false;
    l.isCustomers = true;
    l.careerAvailableCustomers = 5;
    writeChosenLevel(store, l);
    store.writeInt(keys::kCareerAvailableCustomers, -10);
    startScene();
    EXPECT_EQ(levelState(engine).RequiredCustomers, 1);
    // Nobody serves: the one customer loses patience, leaves, and that decides the level.
    while (!levelState(engine).gameIsFinished && sceneTime() < 300)
        frame();
    EXPECT_TRUE(levelState(engine).gameIsFinished);
    EXPECT_EQ(levelState(engine).TotalCustomers, 1);
    EXPECT_TRUE(controller->Failed->activeSelf());
}

TEST_F(KitchenTest, ACareerRecordWithoutAnEndingGoalIsPlayedAsFreePlay) {
    LevelRecord l = level(3);
    l.isTime = l.isCustomers = l.isCoins = l.isHeart = l.isPlates = false;
    start(l);
    EXPECT_EQ(levelState(engine).gameMode, "FREEPLAY");
    EXPECT_EQ(levelState(engine).requiredBalance, 10000);
    runUntil(12.0);
    EXPECT_EQ(textOf("TimeText"), "00 : 12");  // the free-play clock counts up
}

}  // namespace
}  // namespace gv

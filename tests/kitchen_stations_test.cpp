// The core loop's stations: stacking onto plates, cooking on grills, serving and the bin.
#include <algorithm>
#include <limits>

#include "customers/customer_controller.h"
#include "kitchen/candy_controller.h"
#include "kitchen/grill_controller.h"
#include "kitchen/grilling_time.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/plate_controller.h"
#include "kitchen/product_mover.h"
#include "kitchen/product_prices.h"
#include "sound/sfx_player.h"
#include "tests/station_fixture.h"

namespace gv {
namespace {

using testing::StationTest;
using K = InputEvent::Kind;

TEST_F(StationTest, OnlyABaseStartsAPlateAndAPlateTakesOneOfEachKind) {
    dispense("Bun");
    EXPECT_EQ(content("BurgerPlate1"), (std::vector<int>{1}));
    dispense("Bun");  // plate 1 has a bun: the next empty plate takes it
    EXPECT_EQ(content("BurgerPlate2"), (std::vector<int>{1}));
    dispense("Lettuce");  // not a base: never onto an empty plate; lettuce needs a patty below
    EXPECT_TRUE(content("BurgerPlate3").empty());
    EXPECT_EQ(content("BurgerPlate1"), (std::vector<int>{1}));
}

TEST_F(StationTest, InSequenceKindsGoOnlyOntoTheirKindsAndStackTowardsTheCamera) {
    dispense("Bun");
    dispense("Bun");
    // A cooked patty goes onto the first plate holding something without a patty.
    ObjectRef patty = cookedPatty();
    press(patty);
    EXPECT_EQ(content("BurgerPlate1"), (std::vector<int>{1, 2}));
    ObjectRef cheese = dispense("Cheese");  // needs a patty on top: plate 1, not plate 2
    EXPECT_EQ(content("BurgerPlate1"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(content("BurgerPlate2"), (std::vector<int>{1}));
    // The third item sits 0.5 in front of its plate (0.2 per item below it, plus 0.1).
    const float plateZ = engine.find("BurgerPlate1")->position().z;
    EXPECT_NEAR(cheese->position().z, plateZ - 0.5f, 1e-5);
    EXPECT_FALSE(patty->get<Image>()->enabled());  // the top item pictures the stack
    EXPECT_EQ(plate("BurgerPlate1").finalMoney,
              priceOf("Bun") + priceOf("Patty") + priceOf("Cheese"));
}

TEST_F(StationTest, AFullPlateStopsCookedItemsButNotReadyOnes) {
    dispense("Bun");
    plate("BurgerPlate1").deliveryQueueItems = 6;  // as if six items lay on it
    frame();
    EXPECT_TRUE(plate("BurgerPlate1").deliveryQueueIsFull);
    ObjectRef patty = cookedPatty();
    press(patty);
    EXPECT_EQ(patty->tag(), "ingredient");  // stays on the grill
    plate("BurgerPlate1").deliveryQueueItems = 1;
    frame();
    press(patty);
    ASSERT_EQ(content("BurgerPlate1"), (std::vector<int>{1, 2}));
    plate("BurgerPlate1").deliveryQueueItems = 6;
    frame();
    dispense("Cheese");
    EXPECT_EQ(content("BurgerPlate1"), (std::vector<int>{1, 2, 3}));
}

TEST_F(StationTest, CookingFollowsTheGameClockAndStopsWhilePaused) {
    ObjectRef patty = dispense("Patty");
    const float cook = engine.find("BurgerGrill1")->get<GrillController>()->grillTimer;
    // The grill's time at its upgrade level (2 here).
    EXPECT_EQ(cook, engine.find("BurgerGrill1")->get<GrillingTime>()->Times.at(2));
    frame(50);  // 1 s
    engine.time().timeScale = 0;
    frame(250);  // 5 s paused
    engine.time().timeScale = 1;
    int frames = 0;
    while (!patty->get<ProductMover>()->isProcessed) {
        frame();
        ++frames;
    }
    // What was left after the first second, not less: the pause moved nothing.
    EXPECT_NEAR(frames, (cook - 1) * 50, 2);
    EXPECT_EQ(patty->name(), "Patty");
    EXPECT_EQ(patty->tag(), "ingredient");
    EXPECT_TRUE(engine.find("BurgerGrill1")->get<GrillController>()->isWarm);
}

TEST_F(StationTest, AWarmPattyBurnsAfterTenSecondsUnlessAPressHoldsAnItem) {
    ObjectRef patty = cookedPatty();
    frame(250);  // 5 of the 10 warm seconds
    // A finger held on a dispenser keeps the item it made in hand: the window stands still.
    Vec2 cheese = engine.camera().worldToScreen(engine.find("CheeseCan")->position());
    push(K::TouchDown, cheese.x, cheese.y);
    frame(500);
    EXPECT_TRUE(levelState(engine).itemIsInHand);
    EXPECT_EQ(patty->tag(), "ingredient");
    push(K::TouchUp, cheese.x, cheese.y);
    frame(2);
    EXPECT_FALSE(levelState(engine).itemIsInHand);
    frame(240);
    EXPECT_EQ(patty->tag(), "ingredient");
    frame(15);
    EXPECT_EQ(patty->tag(), "overburnedIngredient");
    auto* g = engine.find("BurgerGrill1")->get<GrillController>();
    EXPECT_TRUE(g->isOverburned);
    EXPECT_FALSE(g->isEmpty);
    // Pressed, it goes into the bin and frees the grill.
    press(patty);
    EXPECT_FALSE(patty);
    EXPECT_TRUE(g->isEmpty);
    EXPECT_FALSE(g->isOverburned);
}

TEST_F(StationTest, BurnProtectionKeepsACookedPattyForever) {
    levelState(engine).isTeflon = true;
    ObjectRef patty = cookedPatty();
    EXPECT_FALSE(engine.find("BurgerGrill1")->child(2)->activeSelf());  // dial hidden at once
    frame(50 * 60);
    EXPECT_EQ(patty->tag(), "ingredient");
    levelState(engine).isTeflon = false;
}

TEST_F(StationTest, CookBoostHalvesTheGrillTime) {
    store.writeInt(keys::kIsCookBoost, 1);
    startScene();
    frame();
    const SceneObject& g = *engine.find("BurgerGrill1");
    EXPECT_EQ(g.get<GrillController>()->grillTimer, g.get<GrillingTime>()->Time * 0.5f);
}

TEST_F(StationTest, ADrinksMachineShowsItsFillingWhileACupFillsForTheTablesTime) {
    const KitchenLayout& k = testing::shippedData().kitchen;
    EXPECT_EQ(engine.find("BurgerGrill1")->get<GrillingTime>()->Time, k.burgerCookTimes[2]);
    EXPECT_EQ(levelState(engine).processTimer, k.drinkFillTimes[0]);
    const ObjectRef filling = engine.find("CoffeeMaker1")->findChild("Filling");
    ASSERT_TRUE(filling);
    frame(3);  // the station's cup finds the machine
    EXPECT_TRUE(filling->activeSelf());
    seconds(k.drinkFillTimes[0] + 0.5);
    EXPECT_FALSE(filling->activeSelf());
}

TEST_F(StationTest, ChipsPortionOntoEveryEmptyChipsPlate) {
    // Plate 1 already holds a portion; plates 2 and 3 are empty.
    plate("ChipsPlate1").deliveryQueueItems = 1;
    plate("ChipsPlate1").deliveryQueueItemsContent = {9};
    ObjectRef chips = dispense("RawChips");
    while (chips)
        frame();  // cooked chips portion themselves and the batch goes
    EXPECT_EQ(content("ChipsPlate1"), (std::vector<int>{9}));
    EXPECT_EQ(content("ChipsPlate2"), (std::vector<int>{9}));
    EXPECT_EQ(content("ChipsPlate3"), (std::vector<int>{9}));
    EXPECT_EQ(plate("ChipsPlate2").finalMoney, priceOf("RawChips"));
    EXPECT_TRUE(engine.find("ChipsFryer1")->get<GrillController>()->isEmpty);
}

TEST_F(StationTest, ChipsWithNoEmptyPlateVanishAndFreeTheFryer) {
    for (const char* p : {"ChipsPlate1", "ChipsPlate2", "ChipsPlate3"}) {
        plate(p).deliveryQueueItems = 1;
        plate(p).deliveryQueueItemsContent = {9};
    }
    ObjectRef chips = dispense("RawChips");
    while (chips)
        frame();
    EXPECT_TRUE(engine.find("ChipsFryer1")->get<GrillController>()->isEmpty);
    EXPECT_EQ(content("ChipsPlate2").size(), 1u);
}

TEST_F(StationTest, ThePlateGoesToTheLeastPatientMatchingCustomerAndPays) {
    CustomerController& calm = seat(0, {1, 2}, 25);
    CustomerController& hurried = seat(1, {2, 1}, 12);  // the same burger, listed the other way
    dispense("Bun");
    press(cookedPatty());
    const int money = plate("BurgerPlate1").finalMoney;
    press(engine.find("BurgerPlate1"));
    EXPECT_TRUE(plate("BurgerPlate1").flying());
    EXPECT_EQ(hurried.currPod, 1);
    EXPECT_EQ(calm.currPod, 0);
    frame(30);
    EXPECT_FALSE(plate("BurgerPlate1").flying());
    EXPECT_EQ(levelState(engine).totalMoneyMade, money);
    EXPECT_EQ(levelState(engine).PlateCount, 1);
    EXPECT_TRUE(content("BurgerPlate1").empty());
    EXPECT_EQ(engine.find("BurgerPlate1")->localPosition(), plate("BurgerPlate1").initialPosition);
}

TEST_F(StationTest, TheProfitBoostDoublesWhatAPlateEarns) {
    levelState(engine).isProfitBoost = true;
    seat(0, {1, 2}, 20);
    dispense("Bun");
    press(cookedPatty());
    plate("BurgerPlate1").finalMoney = 35;
    press(engine.find("BurgerPlate1"));
    frame(30);
    EXPECT_EQ(levelState(engine).totalMoneyMade, 70);
    levelState(engine).isProfitBoost = false;
}

TEST_F(StationTest, EarningsStopAtTheLargestAmountInsteadOfWrapping) {
    levelState(engine).isProfitBoost = true;
    levelState(engine).totalMoneyMade = std::numeric_limits<int>::max() - 10;
    seat(0, {1, 2}, 20);
    dispense("Bun");
    press(cookedPatty());
    // Doubling this alone is past the largest int.
    plate("BurgerPlate1").finalMoney = std::numeric_limits<int>::max() / 2 + 100;
    press(engine.find("BurgerPlate1"));
    frame(30);
    EXPECT_EQ(levelState(engine).PlateCount, 1);
    EXPECT_EQ(levelState(engine).totalMoneyMade, std::numeric_limits<int>::max());
    levelState(engine).isProfitBoost = false;
}

TEST_F(StationTest, APressDuringTheFlightIsIgnored) {
    CustomerController& a = seat(0, {1, 2}, 20);
    CustomerController& b = seat(1, {1, 2}, 25);
    dispense("Bun");
    press(cookedPatty());
    press(engine.find("BurgerPlate1"));
    press(engine.find("BurgerPlate1"));  // still flying: no second hand-over
    frame(30);
    EXPECT_EQ(a.currPod + b.currPod, 1);
    EXPECT_EQ(levelState(engine).PlateCount, 1);
}

TEST_F(StationTest, AnUnwantedPlateGoesToTheBinForNothingAndStopsTheLidForAMoment) {
    seat(0, {1, 2, 3}, 20);  // wants cheese too
    dispense("Bun");
    press(cookedPatty());
    press(engine.find("BurgerPlate1"));
    EXPECT_TRUE(content("BurgerPlate1").empty());
    EXPECT_EQ(plate("BurgerPlate1").finalMoney, 0);
    EXPECT_EQ(levelState(engine).totalMoneyMade, 0);
    EXPECT_FALSE(levelState(engine).canDeliverOrder);
    frame(12);  // 0.25 s after the trash, counted from the release frame
    EXPECT_TRUE(levelState(engine).canDeliverOrder);
    // A later plate earns only for what was put on it afterwards.
    dispense("Bun");
    EXPECT_EQ(plate("BurgerPlate1").finalMoney, priceOf("Bun"));
}

TEST_F(StationTest, ARefusalRightAfterAnAcceptanceIsHeard) {
    const auto& jingles = engine.find("Canvas")->get<SfxPlayer>()->Sfx;
    dispense("Bun");
    EXPECT_EQ(audio.lastStarted(), jingles[SfxPlayer::kAccepted]);
    const int starts = audio.starts();
    dispense("Lettuce");  // nothing under it to stack on: refused while the jingle still plays
    EXPECT_TRUE(engine.find("Canvas")->get<AudioSource>()->isPlaying());
    EXPECT_EQ(audio.lastStarted(), jingles[SfxPlayer::kRefused]);
    EXPECT_EQ(audio.starts(), starts + 1);
}

TEST_F(StationTest, AFingerLandingBesideADispenserAndSlidingOntoItMakesOne) {
    ObjectRef bun = engine.find("BunCan")->findChild("Bun");
    const Vec2 on = engine.camera().worldToScreen(bun->position());
    const Vec2 beside = engine.camera().worldToScreen(bun->position() + Vec3{0, 0.9f, 0});
    push(K::TouchDown, beside.x, beside.y);
    frame();
    EXPECT_TRUE(content("BurgerPlate1").empty());  // nothing under the finger yet
    push(K::TouchMove, on.x, on.y);
    frame(2);
    EXPECT_EQ(content("BurgerPlate1"), (std::vector<int>{1}));
    push(K::TouchUp, on.x, on.y);
    frame();
}

// The ingredient objects that still hang under a plate.
int itemsUnder(const SceneObject& plate) {
    int n = 0;
    for (int i = 0; i < plate.childCount(); ++i)
        if (ObjectRef c = plate.child(i); c && c->tag() == "deliveryQueueItem") ++n;
    return n;
}

TEST_F(StationTest, AServedOrTrashedPlateKeepsNoIngredientObjects) {
    seat(0, {1, 2}, 20);
    dispense("Bun");
    press(cookedPatty());
    ASSERT_EQ(itemsUnder(*engine.find("BurgerPlate1")), 2);
    press(engine.find("BurgerPlate1"));  // served
    frame(30);
    EXPECT_EQ(itemsUnder(*engine.find("BurgerPlate1")), 0);
    dispense("Bun");
    ASSERT_EQ(itemsUnder(*engine.find("BurgerPlate1")), 1);
    frame(15);
    press(engine.find("BurgerPlate1"));  // nobody wants a lone bun: the bin
    frame();
    EXPECT_EQ(itemsUnder(*engine.find("BurgerPlate1")), 0);
}

// ---- candy, dragged from the jar in the real kitchen ----

class KitchenCandyTest : public StationTest {
protected:
    Vec2 screenOf(const SceneObject& o) { return engine.camera().worldToScreen(o.position()); }
    // Presses the jar, slides the finger to `to` over a few frames and lifts it there.
    void dragCandy(Vec2 to) {
        const Vec2 from = screenOf(*engine.find("CandyJar"));
        push(K::TouchDown, from.x, from.y);
        frame();
        for (int i = 1; i <= 5; ++i) {
            const float f = static_cast<float>(i) / 5;
            push(K::TouchMove, from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
            frame();
        }
        push(K::TouchUp, to.x, to.y);
        frame(3);
    }
};

TEST_F(KitchenCandyTest, ACandyDroppedOnASeatedCustomerFillsItsPatienceAndCostsOne) {
    CustomerController& waiting = seat(1, {1, 2}, 5);
    const float full = waiting.customerPatience;
    ASSERT_LT(waiting.currentCustomerPatience, full);
    // Dropped on the customer's face as the player sees it: seated customers stand farther from
    // the camera than the candy in hand, which must not put them out of reach.
    ObjectRef head = waiting.object().findChild("Head");
    ASSERT_TRUE(head);
    dragCandy(screenOf(*head));
    EXPECT_NEAR(waiting.currentCustomerPatience, full, 0.1);
    EXPECT_EQ(levelState(engine).availableCandy, CandyController::kCandiesPerLevel - 1);
    EXPECT_FALSE(engine.findWithTag("deliveryCandy"));
}

TEST_F(KitchenCandyTest, ACandyDroppedAwayFromEveryCustomerIsLostButNotUsedUp) {
    CustomerController& waiting = seat(1, {1, 2}, 5);
    const float before = waiting.currentCustomerPatience;
    // Over the grills, far below the counter.
    dragCandy(screenOf(*engine.find("BurgerGrill1")));
    EXPECT_LT(waiting.currentCustomerPatience, before);
    EXPECT_EQ(levelState(engine).availableCandy, CandyController::kCandiesPerLevel);
    EXPECT_FALSE(engine.findWithTag("deliveryCandy"));
}

TEST_F(KitchenCandyTest, ThePurchaseTextFloatsInsideTheView) {
    levelState(engine).availableCandy = 0;
    levelState(engine).totalMoneyMade = 150;
    frame(2);  // the buy button shows the frame after the jar runs empty
    ObjectRef buy = engine.find("BuyMoreCandy");
    ASSERT_TRUE(buy && buy->activeSelf());
    press(buy);
    EXPECT_EQ(levelState(engine).totalMoneyMade, 50);
    ObjectRef cost = engine.find("CandyCost");
    ASSERT_TRUE(cost);
    const Text* text = cost->get<Text>();
    EXPECT_EQ(text->text, "-$100");
    // The centred text lies inside the screen; a glyph is at most 0.65 of the font's height wide.
    const Vec3 at = cost->position();
    const float half = 0.65f * text->fontSize * static_cast<float>(text->text.size()) / 2;
    EXPECT_GE(engine.camera().worldToScreen({at.x - half, at.y, at.z}).x, 0);
    EXPECT_LE(engine.camera().worldToScreen({at.x + half, at.y, at.z}).x,
              static_cast<float>(engine.camera().screenWidth()));
    EXPECT_GT(at.x, engine.find("CandyJar")->position().x);  // to the right of the jar
}

}  // namespace
}  // namespace gv

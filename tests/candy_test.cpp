// The candy jar: taking a candy, dragging it onto a customer, running out and buying more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/save_keys.h"
#include "customers/customer_controller.h"
#include "customers/menu_product.h"
#include "kitchen/candy_controller.h"
#include "kitchen/candy_mover.h"
#include "kitchen/floating_text.h"
#include "kitchen/ingredients_controller.h"
#include "platform/log.h"
#include "play/main_game_controller.h"
#include "tests/engine_fixture.h"

namespace gv {
namespace {

using testing::EngineTest;
using K = InputEvent::Kind;

enum class Hand { Mouse, Finger };

// A jar with its icon, count text and buy button, a holder for the candy in hand and the
// templates of the candy and of the cost pop-up. Customers are added by the tests; they order
// one burger so that they wait on their seat instead of leaving at once.
class CandyTest : public EngineTest {
protected:
    SceneObject* holder = nullptr;
    SceneObject* jar = nullptr;
    CandyController* controller = nullptr;
    SceneObject* icon = nullptr;
    SceneObject* countText = nullptr;
    SceneObject* buyButton = nullptr;
    ObjectRef burger;

    const Vec3 kJarAt{-5, -3, 0};
    const Vec3 kButtonAt{-2, -3, 0};

    CandyTest() {
        // A free-play level as the game starts one (no controller here to do it).
        levelState(engine).reset(SavedLevel::read(store), 0);

        store.writeInt(keys::kNumberOfOrders, 1);
        store.writeInt(keys::kAvailableProducts, 1);
        store.writeInt(keys::dynamicKey(keys::kCareerProductPrefix, 0), 1);
        store.writeInt(keys::kAvailableSideProducts, 0);
        SceneObject& b = engine.createTemplate("Burger");
        b.add<Image>();
        auto& recipe = b.add<MenuProduct>();
        recipe.ingredientsIDs = {1};
        recipe.totalIngredients = 1;
        burger = b.ref();

        Engine::BuildScope scope(engine);
        // The holder comes first in scene order, so a candy given away is counted before the
        // jar looks at its stock in the same frame.
        holder = &engine.create("CandyHolder");

        SceneObject& candyTpl = engine.createTemplate("Candy");
        candyTpl.add<Image>();
        candyTpl.add<BoxCollider>();
        candyTpl.add<CandyMover>();

        SceneObject& costTpl = engine.createTemplate("CandyCost");
        costTpl.add<Text>();
        costTpl.add<FloatingText>();

        jar = &engine.create("CandyJar");
        jar->setTag("candy");
        jar->setPosition(kJarAt);
        jar->add<BoxCollider>();
        jar->add<AudioSource>();
        controller = &jar->add<CandyController>();

        icon = &engine.create("CandyIcon");
        icon->add<Image>().color = {0.2f, 0.4f, 0.6f, 1};
        countText = &engine.create("CandyCount");
        countText->add<Text>();
        buyButton = &engine.create("BuyCandy");
        buyButton->setTag("buyMoreCandy");
        buyButton->setPosition(kButtonAt);
        buyButton->add<BoxCollider>();

        controller->CanPar = holder->ref();
        controller->candyGO = candyTpl.ref();
        controller->ingameCandyIcon = icon->ref();
        controller->availableCandyText = countText->ref();
        controller->buyMoreCandyBtn = buyButton->ref();
        controller->moneyText = costTpl.ref();
        controller->itemPick = "pick.wav";
        controller->checkout = "till.wav";
    }

    // A seated customer at `at`: it does not walk, and sits down on its second frame.
    CustomerController& customer(Vec3 at) {
        CustomerController* c = nullptr;
        {
            Engine::BuildScope scope(engine);
            SceneObject& o = engine.create("Customer");
            o.setTag("customer");
            o.setPosition(at);
            c = &o.add<CustomerController>();
            c->speed = 0;
            c->destination = {-100, 0, 0};
            c->availableProducts = {burger};
        }
        return *c;
    }

    Vec2 screen(Vec3 world) const { return engine.camera().worldToScreen(world); }
    SceneObject* candyInHand() const { return engine.find("DeliveryCandy").get(); }
    // The cost pop-ups shown so far, oldest first.
    std::vector<SceneObject*> costs() const {
        std::vector<SceneObject*> out;
        for (const ObjectRef& r : engine.sceneOrder())
            if (r->name() == "CandyCost") out.push_back(r.get());
        return out;
    }

    void press(Hand hand, Vec3 at) {
        const Vec2 p = screen(at);
        push(hand == Hand::Mouse ? K::PointerDown : K::TouchDown, p.x, p.y);
        frame();
    }
    void moveTo(Hand hand, Vec3 at) {
        const Vec2 p = screen(at);
        push(hand == Hand::Mouse ? K::PointerMove : K::TouchMove, p.x, p.y);
        frame();
    }
    // Lets go at `at`; returns once the candy has been let go (a finger needs one frame more,
    // since an ending touch still counts in its own frame).
    void release(Hand hand, Vec3 at) {
        const Vec2 p = screen(at);
        push(hand == Hand::Mouse ? K::PointerUp : K::TouchUp, p.x, p.y);
        frame(hand == Hand::Mouse ? 1 : 2);
    }
    void tap(Vec3 at) {
        press(Hand::Mouse, at);
        release(Hand::Mouse, at);
    }
    // Takes a candy, drags it to `to` and lets go; then waits out the jar's short pause.
    void deliver(Vec3 to, Hand hand = Hand::Mouse) {
        press(hand, kJarAt);
        moveTo(hand, to);
        release(hand, to);
        seconds(0.3);
    }
    // Sets the stock to none and runs until the buy button is shown.
    void emptyJar() {
        levelState(engine).availableCandy = 0;
        frame(2);
        ASSERT_TRUE(buyButton->activeSelf());
    }
};

TEST_F(CandyTest, EachLevelStartsWithFiveCandiesAndTheButtonHidden) {
    frame();
    EXPECT_EQ(levelState(engine).availableCandy, 5);
    EXPECT_FALSE(levelState(engine).canDeliverCandy);
    EXPECT_EQ(countText->get<Text>()->text, "x5");
    EXPECT_FALSE(buyButton->activeSelf());
    EXPECT_EQ(icon->get<Image>()->color.a, 1.f);
}

TEST_F(CandyTest, ACandyTakenFromTheJarFollowsThePointerInFrontOfTheKitchen) {
    frame();
    press(Hand::Mouse, kJarAt);
    SceneObject* candy = candyInHand();
    ASSERT_NE(candy, nullptr);
    EXPECT_EQ(candy->tag(), "deliveryCandy");
    EXPECT_EQ(candy->parent(), holder->ref());
    EXPECT_FALSE(candy->get<BoxCollider>()->enabled());
    EXPECT_TRUE(approximately(candy->position(), kJarAt + Vec3{0, 0, -1}));
    EXPECT_TRUE(levelState(engine).canDeliverCandy);
    EXPECT_TRUE(levelState(engine).itemIsInHand);
    EXPECT_EQ(jar->get<AudioSource>()->clip, "pick.wav");

    const Vec3 to{2.5f, 1.5f, 7};
    moveTo(Hand::Mouse, to);
    EXPECT_NEAR(candy->position().x, 2.5f, 1e-4f);
    EXPECT_NEAR(candy->position().y, 1.5f, 1e-4f);
    EXPECT_EQ(candy->position().z, CandyMover::kHeldZ);
    EXPECT_EQ(candyInHand(), candy);  // one candy for the whole press
}

TEST_F(CandyTest, ACandyDroppedOverTwoCustomersGoesToTheLaterOneInSceneOrder) {
    CustomerController& first = customer({0, 2, 0});
    CustomerController& second = customer({1, 2, 0});
    seconds(2);  // seated, with some patience gone
    ASSERT_TRUE(first.isOnSeat && second.isOnSeat);

    const struct {
        Hand hand;
        bool secondMovedFirst;  // puts the second customer before the first in scene order
    } cases[] = {{Hand::Mouse, false}, {Hand::Finger, false}, {Hand::Mouse, true}};
    int left = 5;
    for (const auto& k : cases) {
        if (k.secondMovedFirst) second.object().setSiblingIndex(first.object().siblingIndex());
        CustomerController& expected = k.secondMovedFirst ? first : second;
        CustomerController& other = k.secondMovedFirst ? second : first;
        seconds(1);
        const float otherBefore = other.currentCustomerPatience;
        ASSERT_LT(expected.currentCustomerPatience, expected.customerPatience - 0.5f);

        log::Capture log;
        deliver({0.5f, 2, 0}, k.hand);
        EXPECT_TRUE(log.contains(expected.customerName + " received a candy!"));
        EXPECT_FALSE(log.contains(other.customerName + " received a candy!"));
        // Refilled, then drained again for the frames since.
        EXPECT_GT(expected.currentCustomerPatience, expected.customerPatience - 0.5f);
        EXPECT_LT(other.currentCustomerPatience, otherBefore);
        EXPECT_EQ(levelState(engine).availableCandy, --left);
        EXPECT_EQ(candyInHand(), nullptr);
        EXPECT_FALSE(levelState(engine).canDeliverCandy);
    }
}

TEST_F(CandyTest, ACandyDroppedAwayFromEveryCustomerIsDestroyedAndNotUsedUp) {
    CustomerController& c = customer({0, 2, 0});
    frame(2);
    for (Hand hand : {Hand::Mouse, Hand::Finger}) {
        log::Capture log;
        press(hand, kJarAt);
        moveTo(hand, {4, 2, 0});  // 4 units away
        ASSERT_NE(candyInHand(), nullptr);
        release(hand, {4, 2, 0});
        EXPECT_EQ(candyInHand(), nullptr);
        EXPECT_FALSE(log.contains(c.customerName + " received a candy!"));
        EXPECT_EQ(levelState(engine).availableCandy, 5);
        seconds(0.3);
    }
}

TEST_F(CandyTest, WhileTheCandyIsHeldItIsNotGivenAway) {
    CustomerController& c = customer({0, 2, 0});
    frame(2);
    log::Capture log;
    press(Hand::Finger, kJarAt);
    moveTo(Hand::Finger, {0.5f, 2, 0});
    frame(10);  // resting on the customer
    EXPECT_NE(candyInHand(), nullptr);
    EXPECT_FALSE(log.contains(c.customerName + " received a candy!"));
    release(Hand::Finger, {0.5f, 2, 0});
    EXPECT_TRUE(log.contains(c.customerName + " received a candy!"));
}

TEST_F(CandyTest, TheNextCandyWaitsAQuarterSecondAndAFreeHand) {
    frame();
    tap(kJarAt);  // taken and dropped at once
    ASSERT_EQ(candyInHand(), nullptr);
    press(Hand::Mouse, kJarAt);  // 0.04 s after the first
    EXPECT_EQ(candyInHand(), nullptr);
    release(Hand::Mouse, kJarAt);
    seconds(0.25);

    levelState(engine).itemIsInHand = true;  // another station took something this press
    press(Hand::Mouse, kJarAt);
    EXPECT_EQ(candyInHand(), nullptr);
    release(Hand::Mouse, kJarAt);
    EXPECT_FALSE(levelState(engine).itemIsInHand);  // cleared once nothing is held

    press(Hand::Mouse, kJarAt);
    EXPECT_NE(candyInHand(), nullptr);
}

TEST_F(CandyTest, AfterTheFifthCandyTheIconFadesAndTheButtonShowsTheFrameAfter) {
    customer({0, 2, 0});
    frame(2);
    for (int i = 0; i < 4; ++i)
        deliver({0.5f, 2, 0});
    EXPECT_EQ(countText->get<Text>()->text, "x1");
    EXPECT_EQ(icon->get<Image>()->color.a, 1.f);

    press(Hand::Mouse, kJarAt);
    moveTo(Hand::Mouse, {0.5f, 2, 0});
    release(Hand::Mouse, {0.5f, 2, 0});
    EXPECT_EQ(levelState(engine).availableCandy, 0);
    EXPECT_EQ(countText->get<Text>()->text, "x0");
    const Color faded = icon->get<Image>()->color;
    EXPECT_EQ(faded.a, 0.5f);
    EXPECT_EQ(faded.r, 0.2f);  // only the alpha changes
    EXPECT_EQ(faded.b, 0.6f);
    EXPECT_FALSE(buyButton->activeSelf());
    frame();
    EXPECT_TRUE(buyButton->activeSelf());

    seconds(0.3);
    press(Hand::Mouse, kJarAt);  // an empty jar gives nothing
    EXPECT_EQ(candyInHand(), nullptr);
}

TEST_F(CandyTest, BuyingFiveMorePaysAHundredAndFloatsTheCostRightOfTheJar) {
    frame();
    emptyJar();
    levelState(engine).totalMoneyMade = 150;
    log::Capture log;
    press(Hand::Mouse, kButtonAt);
    EXPECT_TRUE(log.contains("Bought 5 candy!"));
    EXPECT_EQ(levelState(engine).availableCandy, 5);
    EXPECT_EQ(levelState(engine).totalMoneyMade, 50);
    EXPECT_EQ(jar->get<AudioSource>()->clip, "till.wav");
    SceneObject* cost = engine.find("CandyCost").get();
    ASSERT_NE(cost, nullptr);
    EXPECT_TRUE(approximately(cost->position(), kJarAt + Vec3{3, 0, 0}));
    release(Hand::Mouse, kButtonAt);
    EXPECT_EQ(cost->get<Text>()->text, "-$100");
    EXPECT_FALSE(buyButton->activeSelf());
    EXPECT_EQ(icon->get<Image>()->color.a, 1.f);
    EXPECT_EQ(countText->get<Text>()->text, "x5");
}

TEST_F(CandyTest, BuyingNeedsEarningsOfAHundredWhateverThePrice) {
    frame();
    const struct {
        int price, earnings;
        bool buys;
        int earningsAfter;
    } cases[] = {{20, 99, false, 99}, {20, 100, true, 0}, {10, 99, false, 99}, {10, 100, true, 50}};
    for (const auto& k : cases) {
        emptyJar();
        controller->candyPrice = k.price;
        levelState(engine).totalMoneyMade = k.earnings;
        const std::size_t before = costs().size();
        tap(kButtonAt);
        EXPECT_EQ(levelState(engine).availableCandy, k.buys ? 5 : 0)
            << k.price << " " << k.earnings;
        EXPECT_EQ(levelState(engine).totalMoneyMade, k.earningsAfter)
            << k.price << " " << k.earnings;
        const std::vector<SceneObject*> now = costs();
        ASSERT_EQ(now.size(), before + (k.buys ? 1 : 0));
        if (k.buys) {
            EXPECT_EQ(now.back()->get<Text>()->text, "-$" + std::to_string(5 * k.price));
        }
    }
}

TEST_F(CandyTest, AFinishedLevelGivesNoCandyButStillSellsIt) {
    frame();
    levelState(engine).gameIsFinished = true;
    press(Hand::Mouse, kJarAt);
    EXPECT_EQ(candyInHand(), nullptr);
    EXPECT_FALSE(levelState(engine).canDeliverCandy);
    release(Hand::Mouse, kJarAt);

    emptyJar();
    levelState(engine).totalMoneyMade = 150;
    tap(kButtonAt);
    EXPECT_EQ(levelState(engine).availableCandy, 5);
    EXPECT_EQ(levelState(engine).totalMoneyMade, 50);
}

TEST_F(CandyTest, InALevelWithoutCandyTheJarSwitchesItselfOff) {
    levelState(engine).canUseCandy = false;
    frame();
    EXPECT_FALSE(jar->activeSelf());
    press(Hand::Mouse, kJarAt);
    EXPECT_EQ(candyInHand(), nullptr);
    EXPECT_FALSE(levelState(engine).canDeliverCandy);
}

}  // namespace
}  // namespace gv

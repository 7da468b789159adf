// Side products: ready products waiting in holders, drinks filled by machines, and handing them
// to the right customer.
#include "kitchen/side_requests_controller.h"

#include <functional>
#include <string>
#include <vector>

#include "base/save_keys.h"
#include "customers/customer_controller.h"
#include "kitchen/coffee_maker_controller.h"
#include "kitchen/glass_fill_anim.h"
#include "kitchen/grilling_time.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/product_prices.h"
#include "kitchen/side_request_mover.h"
#include "play/main_game_controller.h"
#include "tests/engine_fixture.h"

namespace gv {
namespace {

using testing::EngineTest;
using K = InputEvent::Kind;

// Builds a small kitchen by hand and plays it frame by frame to check how side products are made,
// filled, pressed and delivered. SideKitchen is the shared base: kitchen() sets up templates,
// machines and stations, customer() seats someone, and tap() presses an object. A drink passes
// from its station's holder into a machine and, once full, to a customer, while chips go straight
// from holder to customer. Tests follow this through parents, tags, the flags of SideRequestMover
// and the shared levelState(engine). Kinds count from 1 here and in sideReqID, but from 0 in
// customerSideReq.
constexpr int kCola = 1;   // filled by the machines
constexpr int kChips = 2;  // ready, from a holder
constexpr int kColaPrice = 15;

// Compares axis by axis with a small tolerance, since the expected positions are often float sums
// such as a machine's position plus an offset.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A small kitchen: a drinks station feeding its machines, a ready-chips station with its holder,
// and seated customers built by hand.
class SideKitchen : public EngineTest {
protected:
    // Null until kitchen() has run. The engine creates these objects, and the fixture only points
    // at them.
    SceneObject* cola = nullptr;
    SceneObject* chips = nullptr;
    std::vector<SceneObject*> machines;
    // Parallel lists: drinkHolders[i] belongs to drinkStations[i].
    std::vector<SceneObject*> drinkStations, drinkHolders;
    SceneObject* chipsStation = nullptr;
    SceneObject* chipsHolder = nullptr;

    // A free-play level as the game starts one (no controller here to do it).
    SideKitchen() { levelState(engine).reset(SavedLevel::read(store), 0); }

    // The template a station makes its products from. A drink also gets a "Fill" child, which must
    // stay its first child because the tests reach the fill picture through child(0).
    SceneObject& sideTemplate(const std::string& name, bool drink) {
        SceneObject& t = engine.createTemplate(name);
        t.add<Image>().picture = name + "_glass.svg";
        auto& mover = t.add<SideRequestMover>();
        mover.beforeAfterMat = {name + "_glass.svg", name + "_icon.svg"};
        // Chips have a price too, so the test that they earn nothing would notice if it were paid.
        t.add<ProductPrices>().price = drink ? kColaPrice : 4;
        t.add<BoxCollider>().size = {0.6f, 0.8f, 0.2f};
        if (drink) {
            SceneObject& fill = engine.createTemplate("Fill", t.ref());
            fill.add<Image>().fillAmount = 0;
            fill.add<GlassFillAnim>();
        }
        return t;
    }

    // Machines stand 2.5 apart: index 0 is CoffeeMaker1 at x -4, index 1 is CoffeeMaker2 at x
    // -1.5.
    SceneObject& machine(int index, float seconds) {
        SceneObject& m = engine.create("CoffeeMaker" + std::to_string(index + 1));
        m.setTag("coffeeMaker");
        m.setPosition({-4 + 2.5f * static_cast<float>(index), -2, 0});
        // Grey at first, so the change to white when a cup goes in can be seen.
        m.add<Image>().color = Color::rgb(0x7f8c8d);
        m.add<AudioSource>();
        auto& times = m.add<GrillingTime>();
        times.Times = {seconds};
        times.PrefString = std::string(keys::kColaMachine);
        SceneObject& light = engine.create("Light", m.ref());
        light.add<Image>();
        SceneObject& pour = engine.create("Pour", m.ref());
        SceneObject& filling = engine.create("Filling", m.ref());
        // Inactive at first, so a test can tell that the machine switched it on.
        filling.setActive(false);
        auto& maker = m.add<CoffeeMakerController>();
        maker.lightGO = light.ref();
        maker.pourGO = pour.ref();
        maker.fillingGO = filling.ref();
        // Off first, then on: the tests expect the first picture while idle and the second while
        // filling.
        maker.statusMat = {"light_off.svg", "light_on.svg"};
        maker.processSfx = "pour.wav";
        return m;
    }

    // The holder and its one fixture child, then the station itself.
    SideRequestsController& station(const std::string& name, Vec3 at, SceneObject*& holder) {
        holder = &engine.create(name + "Holder");
        holder->setPosition(at);
        // Takes child index 0 of the holder, so a product made later is child 1. waiting() and the
        // child counts in the tests depend on this.
        engine.create("Fixture", holder->ref());
        SceneObject& s = engine.create(name);
        s.setPosition(at);
        s.add<Image>();
        s.add<AudioSource>();
        auto& c = s.add<SideRequestsController>();
        // The order must match the kind numbers: kCola is 1 and comes first, kChips is 2 and comes
        // second.
        c.sideRequestsArray = {cola->ref(), chips->ref()};
        c.MyCan = holder->ref();
        c.itemPick = "pick.wav";
        return c;
    }

    // Machines with these filling times, `drinkStationCount` drinks stations each feeding every
    // machine, and the chips station.
    void kitchen(std::vector<float> machineSeconds = {1}, int drinkStationCount = 1) {
        Engine::BuildScope scope(engine);
        // Templates come first because station() dereferences both of them, even for the chips
        // station.
        cola = &sideTemplate("Cola", true);
        chips = &sideTemplate("Chips", false);
        for (std::size_t i = 0; i < machineSeconds.size(); ++i)
            machines.push_back(&machine(static_cast<int>(i), machineSeconds[i]));
        for (int i = 0; i < drinkStationCount; ++i) {
            SceneObject* holder = nullptr;
            auto& s = station("ColaStation" + std::to_string(i + 1),
                              {-6 + 1.5f * static_cast<float>(i), -4, 0}, holder);
            s.needsProcess = true;
            s.sideReqID = kCola;
            s.beforeAfterMat = {"cola_station.svg"};
            // Each drinks station gets every machine, so the machines have to be built before this
            // loop, and several stations can compete for the same one.
            for (SceneObject* m : machines)
                s.CoffeeMaker.push_back(m->ref());
            drinkStations.push_back(&s.object());
            drinkHolders.push_back(holder);
        }
        auto& c = station("ChipsStation", {5, -2, 0}, chipsHolder);
        c.sideReqID = kChips;
        chipsStation = &c.object();
    }

    // A seated customer wanting the side kinds `sides` (1-based), one icon above it per kind.
    CustomerController& customer(const std::string& name, float x, float patience,
                                 std::vector<int> sides = {kCola, kChips}) {
        SceneObject& o = engine.create(name);
        o.setTag("customer");
        auto& c = o.add<CustomerController>();
        // Its own order drawing and walk are not wanted here: it sits with the order given.
        c.stopAllRoutines();
        o.setName(name);
        o.setPosition({x, 2.5f, 0});
        c.isOnSeat = true;
        c.isLeaving = false;
        c.currentCustomerPatience = patience;
        c.customerSideReq.clear();
        c.sideReq.clear();
        for (std::size_t i = 0; i < sides.size(); ++i) {
            // Stored from 0: sides {1, 2} become {0, 1}. The icon added below has the same index
            // as its wish, and a delivered product flies to that icon.
            c.customerSideReq.push_back(sides[i] - 1);
            SceneObject& icon = engine.create("Icon" + std::to_string(i), o.ref());
            // Icons stand 0.6 apart, so each wish has its own landing point.
            icon.setLocalPosition({0.6f * static_cast<float>(i), 1, 0});
            c.sideReq.push_back(icon.ref());
        }
        c.CurrSideReq = static_cast<int>(sides.size());
        c.SideFulfill = 0;
        c.sideRequestIsFulfilled = false;
        c.mainOrderIsFulfilled = false;  // keeps it seated after its sides arrive
        return c;
    }

    // Down, up, and the idle frame after.
    void tap(const SceneObject& o) {
        // Aims at the object's current place, so a product in flight can be tapped too. One tap
        // takes three frames, which tests that count frames have to include.
        const Vec2 p = engine.camera().worldToScreen(o.position());
        push(K::TouchDown, p.x, p.y);
        frame();
        push(K::TouchUp, p.x, p.y);
        frame(2);
    }

    CoffeeMakerController& maker(int i) { return *machines[i]->get<CoffeeMakerController>(); }
    // The drink standing in machine `i` (its fourth child), or null.
    SceneObject* drinkIn(int i) {
        // Looks for the mover script, which the machine's own Light, Pour and Filling children
        // don't have.
        for (const ObjectRef& r : machines[i]->children())
            if (SceneObject* o = r.get(); o && o->get<SideRequestMover>()) return o;
        return nullptr;
    }
    // Doesn't check for null, so callers assert the product first.
    SideRequestMover& moverOf(SceneObject* o) { return *o->get<SideRequestMover>(); }
    // What waits in a holder besides its fixture, or null.
    SceneObject* waiting(SceneObject* holder) {
        return holder->childCount() > 1 ? holder->child(1).get() : nullptr;
    }
    // Live side products, all or only drinks (order icons excluded: their script is off).
    int products(bool drinksOnly = false) {
        int n = 0;
        // An object marked for destruction can still be listed in the scene, so it is skipped;
        // otherwise a product just delivered might be counted.
        for (const ObjectRef& r : engine.sceneOrder())
            if (SceneObject* o = r.get(); o && !o->pendingDestroy())
                if (auto* m = o->get<SideRequestMover>();
                    m && m->enabled() && (m->needsProcess || !drinksOnly))
                    ++n;
        return n;
    }
    // Counts cups wherever they are: one in a machine and one raw in a holder make 2.
    int drinks() { return products(true); }
    // Frames until the drink in machine 0 is full, after it went in.
    void fillFirstDrink(double seconds) {
        frame(2);  // created, then placed
        // The parameter hides the fixture's seconds(), hence this->. The extra 0.2 carries the
        // time past the moment of filling. A failed ASSERT below leaves only this helper, not the
        // test that called it.
        this->seconds(seconds + 0.2);
        ASSERT_NE(drinkIn(0), nullptr);
        ASSERT_TRUE(moverOf(drinkIn(0)).isProcessed);
    }
};

// Adds nothing; it gives the plain tests a suite name of their own, apart from the parameterized
// suites that derive from SideKitchen directly.
class SideRequestsTest : public SideKitchen {};

// ---- drinks ----

TEST_F(SideRequestsTest, ARawCupFillsInTheFreeMachineWhichShowsItWorking) {
    kitchen({6});
    frame();
    // After the first frame the cup is still in the holder; the second frame puts it into the
    // machine.
    SceneObject* cup = waiting(drinkHolders[0]);
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->name(), "Cola-RAW");
    EXPECT_EQ(cup->tag(), "rawSideRequest");
    EXPECT_EQ(moverOf(cup).sideReqID, kCola);
    EXPECT_TRUE(moverOf(cup).needsProcess);
    EXPECT_EQ(drinkStations[0]->get<Image>()->picture, "cola_station.svg");
    EXPECT_EQ(drinkStations[0]->get<AudioSource>()->clip, "pick.wav");
    EXPECT_TRUE(drinkStations[0]->get<AudioSource>()->isPlaying());

    frame();
    ASSERT_EQ(drinkIn(0), cup);
    EXPECT_EQ(drinkHolders[0]->childCount(), 1);
    expectNear(cup->position(), machines[0]->position() + SideRequestMover::kMachineOffset);
    // isFinished means the cup has found its machine, not that it is full. isProcessing marks the
    // filling, and isProcessed the full drink.
    EXPECT_TRUE(moverOf(cup).isFinished);
    EXPECT_TRUE(moverOf(cup).isProcessing);
    EXPECT_FALSE(maker(0).isEmpty);
    EXPECT_TRUE(maker(0).isOn);
    EXPECT_EQ(machines[0]->get<Image>()->color, Color::white());
    EXPECT_TRUE(machines[0]->findChild("Filling")->activeSelf());
    EXPECT_TRUE(maker(0).pourGO->activeSelf());
    EXPECT_EQ(maker(0).lightGO->get<Image>()->picture, "light_on.svg");
    EXPECT_EQ(machines[0]->get<AudioSource>()->clip, "pour.wav");
    // The machine's time is handed to the fill picture, so the picture and the drink finish
    // together.
    EXPECT_FLOAT_EQ(cup->child(0)->get<GlassFillAnim>()->waitTime, 6);

    // Brackets the 6 seconds: still raw after 5.8, full after 6.2.
    seconds(5.8);
    EXPECT_FALSE(moverOf(cup).isProcessed);
    EXPECT_EQ(cup->tag(), "rawSideRequest");
    seconds(0.4);
    EXPECT_TRUE(moverOf(cup).isProcessed);
    EXPECT_FALSE(moverOf(cup).isProcessing);
    EXPECT_EQ(cup->tag(), "sideRequest");
    EXPECT_FALSE(cup->get<Image>()->enabled());
    EXPECT_TRUE(cup->child(0)->get<Image>()->enabled());
    EXPECT_FALSE(machines[0]->findChild("Filling")->activeSelf());
    EXPECT_FALSE(maker(0).isOn);
    EXPECT_FALSE(maker(0).isEmpty);  // it holds the drink until it is handed over
    EXPECT_FALSE(maker(0).pourGO->activeSelf());
    EXPECT_EQ(maker(0).lightGO->get<Image>()->picture, "light_off.svg");
    // The full drink still occupies the only machine, so its station has made no second cup.
    EXPECT_EQ(drinks(), 1);
}

TEST_F(SideRequestsTest, TwoEmptyMachinesGetTheirCupsASecondApart) {
    kitchen({6, 6});
    frame(2);
    ASSERT_NE(drinkIn(0), nullptr);
    EXPECT_EQ(drinkIn(1), nullptr);
    // 0.9 and then 0.2 seconds bracket the one-second gap between cups.
    seconds(0.9);
    EXPECT_EQ(drinkIn(1), nullptr);
    seconds(0.2);
    ASSERT_NE(drinkIn(1), nullptr);
    EXPECT_TRUE(maker(1).isOn);
    // With both machines taken, three more seconds must not bring a third cup.
    seconds(3);
    EXPECT_EQ(drinks(), 2);
}

TEST_F(SideRequestsTest, PausingStopsTheFillingAndTheFillPicture) {
    kitchen({2});
    frame(2);
    seconds(1);
    SceneObject* cup = drinkIn(0);
    ASSERT_NE(cup, nullptr);
    const float filled = cup->child(0)->get<Image>()->fillAmount;
    EXPECT_GT(filled, 0.3f);
    engine.time().timeScale = 0;
    // Counts frames because game time stands still at a time scale of 0. Of the 2 seconds about 1
    // is used up before the pause; 0.9 more leaves the cup just short, and another 0.2 fills it.
    frame(250);
    EXPECT_FALSE(moverOf(cup).isProcessed);
    EXPECT_FLOAT_EQ(cup->child(0)->get<Image>()->fillAmount, filled);
    engine.time().timeScale = 1;
    seconds(0.9);
    EXPECT_FALSE(moverOf(cup).isProcessed);
    seconds(0.2);
    EXPECT_TRUE(moverOf(cup).isProcessed);
}

// Every drinks station finds its machine taken by the other one's cup in the same frame: the
// late cup waits raw in its holder, its station makes no more, and it takes the machine next.
TEST_F(SideRequestsTest, ACupWithNoFreeMachineWaitsInItsHolderForTheNextOne) {
    kitchen({1}, 2);
    // Two customers who want cola, so the tap on the first drink finds a taker.
    customer("A", 0, 20, {kCola});
    customer("B", 3, 20, {kCola});
    frame(2);
    SceneObject* first = drinkIn(0);
    ASSERT_NE(first, nullptr);
    SceneObject* late = waiting(drinkHolders[1]);
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(moverOf(late).isFinished);
    EXPECT_EQ(late->tag(), "rawSideRequest");
    // Long enough for the first drink to fill and for either station to make another cup if it
    // were going to. The count stays at one drink in the machine and one cup in the second holder.
    seconds(3);
    EXPECT_EQ(drinks(), 2);
    EXPECT_EQ(drinkHolders[1]->childCount(), 2);

    ObjectRef lateRef = late->ref();
    tap(*first);
    // Covers the first drink's flight and the move of the waiting cup into the freed machine.
    frame(30);
    EXPECT_EQ(drinkIn(0), lateRef.get());
    EXPECT_TRUE(moverOf(late).isFinished);
    EXPECT_EQ(drinks(), 1);
}

// The machines' own times in build order, the saved boost, and the time a drink should then take.
struct TimeCase {
    std::vector<float> machineSeconds;
    int cookBoost;
    float fillSeconds;
};

class SideFillTimeTest : public SideKitchen, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(SideFillTimeTest, TheLastMachineToStartSetsTheTimeAndTheBoostHalvesIt) {
    const TimeCase& c = GetParam();
    // Saved before the kitchen is built, so the boost is in the store when the machines set their
    // time.
    store.writeInt(keys::kIsCookBoost, c.cookBoost);
    kitchen(c.machineSeconds);
    frame(2);
    // processTimer is one value shared by all machines. With {6, 4} the second machine leaves 4
    // there, or 2 with the boost, and the drink in the first machine fills in that time as well,
    // not in its own 6 seconds.
    EXPECT_FLOAT_EQ(levelState(engine).processTimer, c.fillSeconds);
    SceneObject* cup = drinkIn(0);
    ASSERT_NE(cup, nullptr);
    // Brackets the expected time: for 4 seconds, still filling at 3.9 and full by 4.1.
    seconds(c.fillSeconds - 0.1);
    EXPECT_FALSE(moverOf(cup).isProcessed);
    seconds(0.2);
    EXPECT_TRUE(moverOf(cup).isProcessed);
}

INSTANTIATE_TEST_SUITE_P(SideFillTimes, SideFillTimeTest,
                         ::testing::Values(TimeCase{{6}, 0, 6}, TimeCase{{6}, 1, 3},
                                           TimeCase{{6, 4}, 0, 4}, TimeCase{{6, 4}, 1, 2}));

struct PatienceCase {
    float patienceA, patienceB;
    int receiver;  // 0: A, the first in scene order; 1: B
};

class SideDrinkReceiverTest : public SideKitchen,
                              public ::testing::WithParamInterface<PatienceCase> {};

TEST_P(SideDrinkReceiverTest, TheLeastPatientCustomerGetsTheDrink) {
    const PatienceCase& c = GetParam();
    kitchen({1});
    // A is created first and so comes first in scene order, which decides between equal patience.
    CustomerController* who[2] = {&customer("A", -3, c.patienceA, {kCola}),
                                  &customer("B", 3, c.patienceB, {kCola})};
    fillFirstDrink(1);
    SceneObject* drink = drinkIn(0);
    const Vec3 from = drink->position();
    ObjectRef ref = drink->ref();
    tap(*drink);
    EXPECT_EQ(drink->tag(), "deliverySideRequest");
    EXPECT_TRUE(levelState(engine).canDeliverSideRequest);
    // Each customer wants one side here, so its icon is at index 0.
    const Vec3 icon = who[c.receiver]->sideReq[0]->position();
    expectNear(moverOf(drink).p2, icon);
    frame(10);  // about halfway, on the arc raised above the straight line to the icon
    const float s = moverOf(drink).count;
    EXPECT_GT(s, 0.3f);
    EXPECT_GT(drink->position().y, lerp(from.y, icon.y, s) + 1);
    // The customer's count rises while the drink is still in the air, so a delivery is booked when
    // it starts, not when it lands.
    EXPECT_EQ(who[c.receiver]->SideFulfill, 1);
    EXPECT_EQ(who[1 - c.receiver]->SideFulfill, 0);
    frame(20);
    // The handle turns false once the delivered drink has been destroyed.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(levelState(engine).canDeliverSideRequest);
    ASSERT_NE(drinkIn(0), nullptr);  // the freed machine took the next cup
    EXPECT_FALSE(moverOf(drinkIn(0)).isProcessed);
}

// 20 against 10 picks B, 10 against 20 picks A, and 15 against 15 falls to A.
INSTANTIATE_TEST_SUITE_P(SidePatience, SideDrinkReceiverTest,
                         ::testing::Values(PatienceCase{20, 10, 1}, PatienceCase{10, 20, 0},
                                           PatienceCase{15, 15, 0}));

struct MoneyCase {
    bool profitBoost;
    int earned;
};

class SideDrinkMoneyTest : public SideKitchen, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(SideDrinkMoneyTest, AServedDrinkEarnsItsPriceAfterItsFlightAndTheMachineRefills) {
    levelState(engine).isProfitBoost = GetParam().profitBoost;
    // Starting from 100 and 3 shows that the sale is added to the totals and doesn't replace them.
    levelState(engine).totalMoneyMade = 100;
    levelState(engine).PlateCount = 3;
    kitchen({1});
    customer("A", 0, 20, {kCola});
    fillFirstDrink(1);
    SceneObject* drink = drinkIn(0);
    // A handle, not the address: the next drink may be made where the served one was.
    const ObjectRef served = drink->ref();
    tap(*drink);
    EXPECT_EQ(levelState(engine).totalMoneyMade, 100);  // paid when it lands
    EXPECT_EQ(levelState(engine).PlateCount, 3);
    // With the frames tap() has already run, this outlasts the flight. The total is then 115, or
    // 130 with the profit boost.
    frame(25);
    EXPECT_EQ(levelState(engine).totalMoneyMade, 100 + GetParam().earned);
    EXPECT_EQ(levelState(engine).PlateCount, 4);
    frame(2);
    SceneObject* next = drinkIn(0);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->ref(), served);
    EXPECT_TRUE(moverOf(next).isProcessing);
}

INSTANTIATE_TEST_SUITE_P(SideProfit, SideDrinkMoneyTest,
                         ::testing::Values(MoneyCase{false, kColaPrice},
                                           MoneyCase{true, 2 * kColaPrice}));

TEST_F(SideRequestsTest, ADrinkPressedInAnEmptyRestaurantGoesBackUntilSomeoneWantsIt) {
    kitchen({1});
    fillFirstDrink(1);
    SceneObject* drink = drinkIn(0);
    // Nobody is there to take it, so the drink must end up in its machine with its tag unchanged,
    // ready to be pressed again. Chips pressed in an empty restaurant are removed instead.
    tap(*drink);
    EXPECT_EQ(drinkIn(0), drink);
    EXPECT_EQ(drink->tag(), "sideRequest");
    EXPECT_FALSE(levelState(engine).canDeliverSideRequest);
    expectNear(drink->position(), machines[0]->position() + SideRequestMover::kMachineOffset);
    // Time enough for a new cup if the machine had wrongly counted as empty.
    seconds(2);
    EXPECT_FALSE(maker(0).isEmpty);
    EXPECT_EQ(drinks(), 1);

    CustomerController& a = customer("A", 0, 20, {kCola});
    tap(*drink);
    frame(25);
    EXPECT_EQ(a.SideFulfill, 1);
    EXPECT_EQ(levelState(engine).PlateCount, 1);
}

// ---- ready products ----

TEST_F(SideRequestsTest, AReadyProductWaitsInItsHolderOneAtATime) {
    kitchen();
    frame();
    SceneObject* product = waiting(chipsHolder);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->name(), "Chips");
    EXPECT_EQ(product->tag(), "deliverySideRequest");
    EXPECT_EQ(moverOf(product).sideReqID, kChips);
    EXPECT_FALSE(moverOf(product).needsProcess);
    // A ready product carries the delivery tag and sets this flag as soon as it is made; a drink
    // gets the tag only when it is pressed for a customer.
    EXPECT_TRUE(levelState(engine).canDeliverSideRequest);
    expectNear(product->localScale(), SideRequestsController::kReadyScale);
    expectNear(product->position(),
               chipsStation->position() + SideRequestsController::kSpawnOffset);
    EXPECT_EQ(chipsStation->get<AudioSource>()->clip, "pick.wav");
    seconds(3);
    // The fixture and the one product: the station makes no second one while the first is waiting.
    EXPECT_EQ(chipsHolder->childCount(), 2);
    EXPECT_EQ(waiting(chipsHolder), product);
}

TEST_F(SideRequestsTest, AReadyProductGoesToTheFirstWaitingCustomerInSceneOrderAndEarnsNothing) {
    kitchen();
    CustomerController& a = customer("A", -3, 20, {kChips});
    // B has far less patience but comes later in scene order. For ready products only that order
    // counts, unlike for drinks.
    CustomerController& b = customer("B", 3, 5, {kChips});
    frame();
    seconds(1.2);  // the holder may make the next one as soon as this one is gone
    SceneObject* product = waiting(chipsHolder);
    ASSERT_NE(product, nullptr);
    ObjectRef ref = product->ref();
    tap(*product);
    expectNear(moverOf(product).p2, a.sideReq[0]->position());
    EXPECT_EQ(a.SideFulfill, 1);
    EXPECT_EQ(b.SideFulfill, 0);
    frame(25);
    EXPECT_FALSE(ref);
    // Neither the price of 4 nor a plate is counted for chips.
    EXPECT_EQ(levelState(engine).totalMoneyMade, 0);
    EXPECT_EQ(levelState(engine).PlateCount, 0);
    frame();
    ASSERT_NE(waiting(chipsHolder), nullptr);
    // Handles are compared, not addresses, because a new product may be made where the old one
    // was.
    EXPECT_NE(waiting(chipsHolder)->ref(), ref);
}

TEST_F(SideRequestsTest, ASecondPressDuringTheFlightIsIgnored) {
    kitchen();
    CustomerController& a = customer("A", -3, 20, {kChips});
    CustomerController& b = customer("B", 3, 20, {kChips});
    frame();
    SceneObject* product = waiting(chipsHolder);
    ASSERT_NE(product, nullptr);
    tap(*product);
    frame(3);
    // GIVE is set while the product flies. The second tap has to fall in this time, or it would
    // test an ordinary press.
    ASSERT_TRUE(moverOf(product).GIVE);
    tap(*product);
    frame(25);
    EXPECT_EQ(a.SideFulfill, 1);
    EXPECT_EQ(b.SideFulfill, 0);
}

// The parameter is the number of seconds between the product's making and the press.
class SideEmptyRestaurantTest : public SideKitchen, public ::testing::WithParamInterface<double> {};

TEST_P(SideEmptyRestaurantTest, AReadyProductPressedWithNobodyThereIsReplacedWithinASecond) {
    kitchen();
    frame();
    seconds(GetParam());
    SceneObject* product = waiting(chipsHolder);
    ASSERT_NE(product, nullptr);
    ObjectRef ref = product->ref();
    tap(*product);
    EXPECT_FALSE(ref);
    // tap() has already run 3 frames, so this makes 50 since the touch went down.
    frame(47);  // one second after the press
    SceneObject* next = waiting(chipsHolder);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->name(), "Chips");
}

// Pressed soon after it was made (the holder still waits out its second) and long after.
INSTANTIATE_TEST_SUITE_P(SideEmptyRestaurant, SideEmptyRestaurantTest, ::testing::Values(0.2, 2.0));

// One reason why the only customer can't be served. The text becomes the test's name, so it must
// be a valid name part.
struct NobodyCase {
    const char* what;
    std::function<void(CustomerController&)> change;
};

class SideNobodyWantsTest : public SideKitchen, public ::testing::WithParamInterface<NobodyCase> {};

TEST_P(SideNobodyWantsTest, ProductsStayWhereTheyAreAndNothingNewIsMade) {
    kitchen({1});
    CustomerController& c = customer("A", 0, 20);
    // Applied before the drink fills, so the customer is already unservable when either product is
    // pressed.
    GetParam().change(c);
    fillFirstDrink(1);
    SceneObject* product = waiting(chipsHolder);
    SceneObject* drink = drinkIn(0);
    ASSERT_NE(product, nullptr);

    tap(*product);
    tap(*drink);
    seconds(2);
    // The same product, not a replacement: with a customer present but not served, chips stay in
    // the holder, while in an empty restaurant they would be removed.
    EXPECT_EQ(waiting(chipsHolder), product);
    EXPECT_EQ(product->tag(), "deliverySideRequest");
    EXPECT_EQ(drinkIn(0), drink);
    EXPECT_EQ(drink->tag(), "sideRequest");
    expectNear(drink->position(), machines[0]->position() + SideRequestMover::kMachineOffset);
    EXPECT_FALSE(maker(0).isEmpty);
    // The chips and the drink, with nothing made beside them.
    EXPECT_EQ(products(), 2);
    EXPECT_EQ(c.SideFulfill, 0);
    EXPECT_EQ(levelState(engine).totalMoneyMade, 0);
}

INSTANTIATE_TEST_SUITE_P(
    SideNobodyWants, SideNobodyWantsTest,
    ::testing::Values(NobodyCase{"otherKind",
                                 [](CustomerController& c) {
                                     // Neither 2 nor -1 matches a kind made here, which are stored
                                     // as 0 and 1. The list keeps two entries, one for each icon.
                                     c.customerSideReq = {2, -1};
                                 }},
                      NobodyCase{"leaving", [](CustomerController& c) { c.isLeaving = true; }},
                      NobodyCase{"walkingIn", [](CustomerController& c) { c.isOnSeat = false; }},
                      NobodyCase{"sidesServed",
                                 [](CustomerController& c) { c.sideRequestIsFulfilled = true; }}),
    [](const ::testing::TestParamInfo<NobodyCase>& info) { return std::string(info.param.what); });

// ---- a finished level ----

TEST_F(SideRequestsTest, AFinishedLevelMakesNothing) {
    // Set before the kitchen is built, so the stations never see a running level.
    levelState(engine).gameIsFinished = true;
    kitchen({1, 1});
    frame();
    seconds(3);
    EXPECT_EQ(products(), 0);
    EXPECT_EQ(chipsHolder->childCount(), 1);
    EXPECT_EQ(drinkHolders[0]->childCount(), 1);
    EXPECT_TRUE(maker(0).isEmpty);
    EXPECT_TRUE(maker(1).isEmpty);
}

TEST_F(SideRequestsTest, WhatWaitsWhenTheLevelEndsCanStillBeHandedOver) {
    kitchen({1});
    CustomerController& a = customer("A", 0, 20, {kChips, kCola});
    fillFirstDrink(1);
    // The level ends only after both products are ready, so the presses below come after the end.
    levelState(engine).gameIsFinished = true;
    tap(*waiting(chipsHolder));
    // Pressed while the chips may still be flying; both deliveries have to be counted.
    tap(*drinkIn(0));
    seconds(3);
    EXPECT_EQ(a.SideFulfill, 2);
    // Only the cola pays, so the total is 15 although two sides were served.
    EXPECT_EQ(levelState(engine).totalMoneyMade, kColaPrice);
    EXPECT_EQ(products(), 0);  // nothing replaces them
    EXPECT_TRUE(maker(0).isEmpty);
}

// ---- the machine and the fill picture on their own ----

class CoffeeMakerTest : public SideKitchen {};

TEST_F(CoffeeMakerTest, LightAndStreamFollowWhetherItFills) {
    {
        // The inner block ends the build scope before the first frame runs.
        Engine::BuildScope scope(engine);
        machines.push_back(&machine(0, 3));
    }
    frame();
    EXPECT_FALSE(maker(0).pourGO->activeSelf());
    EXPECT_EQ(maker(0).lightGO->get<Image>()->picture, "light_off.svg");
    // Set by hand, with no cup or station present: the light and the stream depend on this flag
    // alone.
    maker(0).isOn = true;
    frame();
    EXPECT_TRUE(maker(0).pourGO->activeSelf());
    EXPECT_EQ(maker(0).lightGO->get<Image>()->picture, "light_on.svg");
    maker(0).isOn = false;
    frame();
    EXPECT_FALSE(maker(0).pourGO->activeSelf());
    EXPECT_EQ(maker(0).lightGO->get<Image>()->picture, "light_off.svg");
}

TEST_F(CoffeeMakerTest, AMachineWithoutATimeTableLeavesTheSharedTimeAlone) {
    store.writeInt(keys::kIsCookBoost, 1);
    // Planted before the machine starts. With the boost on, a halving would leave 4, so 8 proves
    // that the value was not touched.
    levelState(engine).processTimer = 8;
    {
        Engine::BuildScope scope(engine);
        SceneObject& m = engine.create("Bare");
        m.setTag("coffeeMaker");
        m.add<CoffeeMakerController>();
    }
    frame();
    EXPECT_FLOAT_EQ(levelState(engine).processTimer, 8);
}

class GlassFillAnimTest : public EngineTest {};

TEST_F(GlassFillAnimTest, FillsOverItsTimeThenHidesTheEmptyGlass) {
    SceneObject& glass = engine.create("Glass");
    glass.add<Image>();
    SceneObject& fill = engine.create("Fill", glass.ref());
    Image& liquid = fill.add<Image>();
    liquid.fillAmount = 0;
    // One second of the two gives about half, with 0.02 allowed for the size of the frame steps.
    fill.add<GlassFillAnim>().waitTime = 2;
    seconds(1);
    EXPECT_NEAR(liquid.fillAmount, 0.5f, 0.02f);
    EXPECT_TRUE(glass.get<Image>()->enabled());
    seconds(1.1);
    EXPECT_FLOAT_EQ(liquid.fillAmount, 1);
    // The fill turns off the picture of its parent, the glass, and its own stays visible.
    EXPECT_FALSE(glass.get<Image>()->enabled());
    EXPECT_TRUE(liquid.enabled());
}

}  // namespace
}  // namespace gv

// Customers: their orders, walking in, patience and mood, being served, settling and leaving.
#include "customers/customer_controller.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "base/save_keys.h"
#include "customers/menu_product.h"
#include "kitchen/candy_controller.h"
#include "kitchen/side_request_mover.h"
#include "platform/log.h"
#include "play/main_game_controller.h"
#include "tests/engine_fixture.h"

namespace gv {
namespace {

using testing::EngineTest;

constexpr int kSeats = 3;
// The x where a customer in each seat stops. The root has no sideways offset, so local and world x
// agree.
const float kSeatX[kSeats] = {-4, 0, 4};
// A height local to the root. With the root at height 1 it is -0.5 in the world, so a mix-up of
// the two shows.
constexpr float kSeatHeight = -1.5f;
const std::vector<int> kBurgerRecipe{1, 1, 2};  // the template holds one id more than it uses
const std::vector<int> kHotDogRecipe{5, 6};

// A kitchen with the customer root, three seats, the level controller and one customer
// template whose products are a burger (1) and a hot dog (2) and whose sides are a cola (0) and
// a coffee (1).
class CustomerTest : public EngineTest {
protected:
    // The order of its children matters: 0 is the leaving place, 1 to 3 are the seats, 4 is the
    // height marker. Seat s is therefore child s + 1.
    SceneObject* root = nullptr;
    SceneObject* leavingPlace = nullptr;  // child 0: customers are created and leave here
    SceneObject* coinsParent = nullptr;
    MainGameController* level = nullptr;
    // The template and its controller. A test that needs other settings, such as a shorter
    // patience, changes them here before spawn, and the copies take them over.
    SceneObject* tpl = nullptr;
    CustomerController* tc = nullptr;

    // Builds the scene in a fixed order, because the children of the root are found by their
    // index. The store is then set so that an order is one burger unless a test asks for more.
    CustomerTest() {
        root = &engine.create("CustomerRoot");
        root->setPosition({0, 1, 0});  // so that local and world heights differ
        leavingPlace = &engine.create("Leaving", root->ref());
        for (int s = 0; s < kSeats; ++s)
            engine.create("Seat" + std::to_string(s), root->ref());
        engine.create("Height", root->ref()).setLocalPosition({0, kSeatHeight, 0});

        SceneObject& gc = engine.create("GameController");
        gc.setTag("GameController");
        // Switched off, so the level's own pacing and goals stay out of these tests; only its
        // seat flags are used, and the level state its onCreate set up (free play, as the store
        // holds no level).
        MainGameController off;
        off.setEnabled(false);
        level = &gc.add<MainGameController>(off);
        // No seat is taken at the start. With the level switched off, spawn marks a seat as taken
        // and the customer's own callback frees it.
        level->availableSeatForCustomers.assign(kSeats, true);

        coinsParent = &engine.create("CoinsLayer");
        coinsParent->setTag("CoinsPar");

        // At most one item, one product on offer, and that product is number 1, the burger. No
        // sides are on offer.
        store.writeInt(keys::kNumberOfOrders, 1);
        store.writeInt(keys::kAvailableProducts, 1);
        store.writeInt(keys::dynamicKey(keys::kCareerProductPrefix, 0), 1);
        store.writeInt(keys::kAvailableSideProducts, 0);
        buildTemplate();
    }

    // The list may be longer than the number of ids in use. The burger is made from 1, 1, 2, 9
    // with 3 in use, so a 9 turning up in an order would mean that the count was ignored.
    ObjectRef product(const std::string& name, std::vector<int> ids, int used) {
        SceneObject& p = engine.createTemplate(name);
        p.add<Image>();
        auto& recipe = p.add<MenuProduct>();
        recipe.ingredientsIDs = std::move(ids);
        recipe.totalIngredients = used;
        return p.ref();
    }

    // The id is the station's number, counted from one: cola 1, coffee 2. The store and the
    // customer's slots count the same sides from zero.
    ObjectRef side(const std::string& name, int id) {
        SceneObject& s = engine.createTemplate(name);
        s.add<Image>().picture = name + "_empty.svg";
        auto& mover = s.add<SideRequestMover>();
        mover.sideReqID = id;
        mover.beforeAfterMat = {name + "_empty.svg", name + "_full.svg"};
        // A part-filled child, so that a test can tell whether the order icon raised it to 1.
        engine.createTemplate(name + "Fill", s.ref()).add<Image>().fillAmount = 0.25f;
        return s.ref();
    }

    // Can be called again to replace the template: later spawns copy the new one, as the test
    // without an audio source does.
    void buildTemplate(bool withSound = true) {
        tpl = &engine.createTemplate("Customer1");
        tpl->setTag("customer");
        if (withSound) tpl->add<AudioSource>();
        tc = &tpl->add<CustomerController>();
        tc->customerId = 1;
        tc->Heart = engine.createTemplate("Heart", tpl->ref()).ref();
        SceneObject& bubble = engine.createTemplate("Bubble", tpl->ref());
        bubble.setLocalPosition({0, 2, 0});
        tc->requestBubble = bubble.ref();
        // Three places in the bubble, at x -0.5, 0 and 0.5, for orders of up to three items.
        for (int i = 0; i < 3; ++i) {
            SceneObject& d = engine.createTemplate("Slot" + std::to_string(i), bubble.ref());
            d.setLocalPosition({-0.5f + 0.5f * static_cast<float>(i), 0, 0});
            tc->positionDummy.push_back(d.ref());
        }
        tc->patienceBarBG = engine.createTemplate("BarBack", tpl->ref()).ref();
        SceneObject& fg = engine.createTemplate("BarFill", tpl->ref());
        fg.add<Image>().fillMethod = FillMethod::Horizontal;
        tc->patienceBarFG = fg.ref();
        // The tests know the faces by index: 0 walking in and leaving served, 1 sitting, 2 just
        // pleased, 3 past half the patience, 4 out of patience.
        for (int i = 0; i < 5; ++i)
            tc->CustomerExpressions.push_back(
                engine.createTemplate("Face" + std::to_string(i), tpl->ref()).ref());
        // The order of these lists gives the numbers used in the store: products from one, sides
        // from zero.
        tc->availableProducts = {product("Burger", {1, 1, 2, 9}, 3), product("HotDog", {5, 6}, 2)};
        tc->availableSideReqs = {side("Cola", 1), side("Coffee", 2)};
        // These templates are not part of the scene, so a search of the scene by name finds just
        // the copies a customer made.
        tc->tick = engine.createTemplate("Tick").ref();
        tc->money3dText = engine.createTemplate("MoneyPopUp").ref();
        tc->money3dText->add<Text>();
        tc->CoinsPar = engine.createTemplate("CoinsFx").ref();
        tc->orderIsOkSfx = {"ok1.wav", "ok2.wav"};
        tc->receivedSomethingGoodSfx = "yum.wav";
    }

    // Sides on offer: the cola and the coffee.
    void offerSides() {
        // The count has to be written along with the entries; entries without a count are not
        // read.
        store.writeInt(keys::kAvailableSideProducts, 2);
        store.writeInt(keys::dynamicKey(keys::kCareerSideProductPrefix, 0), 0);
        store.writeInt(keys::dynamicKey(keys::kCareerSideProductPrefix, 1), 1);
    }

    // A customer created as the level creates one: a copy at the spawn point under child 0,
    // then told its seat. The default spawn point is just short of the seat.
    CustomerController& spawn(int seat = 0, std::optional<float> fromX = {}) {
        // At 3 units a second a frame of 0.02 s covers 0.06, so the default gap of 0.05 is one
        // step and a test loses hardly any time on the walk.
        const float x = fromX.value_or(kSeatX[seat] - 0.05f);
        SceneObject& c =
            engine.instantiate(*tpl, leavingPlace->ref(), Vec3{x, 0, 0}, Quat::identity());
        auto* cc = c.get<CustomerController>();
        cc->mySeat = seat;
        cc->destination = {kSeatX[seat], 0, 0};
        cc->onSeatFreed = level->seatFreer();
        // The level controller would do this itself if it were running. It also lets a test see
        // the seat come free again.
        level->availableSeatForCustomers[static_cast<std::size_t>(seat)] = false;
        return *cc;
    }

    // The first seed whose customer has the wanted order; the others are removed again.
    CustomerController* spawnWhere(const std::function<bool(const CustomerController&)>& wanted,
                                   int seat = 0) {
        // The order is drawn at creation, so each try needs its own seed. The search is the same
        // on every run and gives null after 500 misses, which callers must check.
        for (std::uint64_t seed = 1; seed <= 500; ++seed) {
            engine.random().seed(seed);
            CustomerController& c = spawn(seat);
            if (wanted(c)) return &c;
            engine.destroy(c.objectRef());
        }
        return nullptr;
    }

    // Gives up after 500 frames, 10 seconds, so a customer that never arrives fails the test
    // instead of hanging it.
    bool seat(const CustomerController& c) {
        for (int i = 0; i < 500 && !c.isOnSeat; ++i)
            frame();
        return c.isOnSeat;
    }

    // Lists every face that is switched on, so comparing with one index also proves that the
    // others are off.
    static std::vector<int> faces(const CustomerController& c) {
        std::vector<int> on;
        for (std::size_t i = 0; i < c.CustomerExpressions.size(); ++i)
            if (c.CustomerExpressions[i]->activeSelf()) on.push_back(static_cast<int>(i));
        return on;
    }

    static float barFill(const CustomerController& c) {
        return c.patienceBarFG->get<Image>()->fillAmount;
    }

    // Runs frames until the customer is gone; returns the counters of its last frame alive.
    std::pair<int, int> untilGone(ObjectRef customer, float* lastX = nullptr) {
        // Stays at -1, -1 if the customer was already gone at the call, which no real count can
        // match.
        std::pair<int, int> before{-1, -1};
        // The reference turns false once the object is destroyed. It is the thing to test after
        // this, as a plain C++ reference to the controller would then dangle.
        for (int i = 0; i < 2000 && customer; ++i) {
            // Read before the frame runs, so what is left at the end is the state just before the
            // frame that removed the customer.
            before = {levelState(engine).HappyCustomer, levelState(engine).SadCustomer};
            if (lastX) *lastX = customer->position().x;
            frame();
        }
        return before;
    }

    std::vector<SceneObject*> copiesNamed(const std::string& name) const {
        std::vector<SceneObject*> out;
        for (const ObjectRef& r : engine.sceneOrder())
            if (r->name() == name) out.push_back(r.get());
        return out;
    }
};

// As sides lead an order, one side and one main in an order of two means that slot 0 is the side
// and slot 1 the main.
bool hasSideFirst(const CustomerController& c) {
    return c.totalProd == 2 && c.CurrSideReq == 1 && c.TotalMain == 1;
}

// ---- the order ----

TEST_F(CustomerTest, WithoutASavedLimitEveryOrderHasOneOrTwoItems) {
    // Drops the limit of one item from the constructor, and the product entries with it, so these
    // have to be written again.
    store = MemoryStore();  // nothing saved at all
    store.writeInt(keys::kAvailableProducts, 1);
    store.writeInt(keys::dynamicKey(keys::kCareerProductPrefix, 0), 1);
    std::set<int> sizes;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        engine.random().seed(seed);
        CustomerController& c = spawn();
        sizes.insert(c.totalProd);
        // Mains have a recipe in one list and sides an icon in the other; together they make up
        // the order. The slot list checked next is as long as the whole order, with -1 in place of
        // a main.
        EXPECT_EQ(c.IDList.size() + c.sideReq.size(), static_cast<std::size_t>(c.totalProd));
        EXPECT_EQ(c.customerSideReq.size(), static_cast<std::size_t>(c.totalProd));
        // The name is drawn too, and given to the object.
        ASSERT_EQ(c.customerName.rfind("Customer_", 0), 0u);
        // The digits start at position 9, after the nine characters of the prefix.
        const int number = std::stoi(c.customerName.substr(9));
        EXPECT_GE(number, 100);
        EXPECT_LT(number, 10000);
        EXPECT_EQ(c.object().name(), c.customerName);
        engine.destroy(c.objectRef());
    }
    // Comparing the whole set checks both that the two sizes occur and that no third one does.
    EXPECT_EQ(sizes, (std::set<int>{1, 2}));
}

TEST_F(CustomerTest, SideItemsOnlyEverLeadTheOrder) {
    store.writeInt(keys::kNumberOfOrders, 3);
    offerSides();
    int allSide = 0, mixed = 0, firstSlotSide = 0, customers = 0;
    // Fixed seeds make the counts repeat exactly. Over 400 customers a share of 0.3 strays by
    // about 0.023, so the margin of 0.07 at the end is about three times that.
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        engine.random().seed(seed);
        CustomerController& c = spawn();
        ++customers;
        const auto& slots = c.customerSideReq;
        // A slot holds a side's index or -1 for a main. Slots 0, 1, -1 pass; -1, 0, -1 would fail,
        // with a side after a main. With sides alone this is the end of the list, and the check on
        // the empty rest passes.
        const auto firstMain = std::find(slots.begin(), slots.end(), -1);
        EXPECT_TRUE(std::all_of(firstMain, slots.end(), [](int s) { return s == -1; }))
            << "seed " << seed;
        // The distance to the first main is the number of sides, here the yardstick for the
        // customer's own counters.
        const int sides = static_cast<int>(firstMain - slots.begin());
        EXPECT_EQ(c.CurrSideReq, sides);
        EXPECT_EQ(c.sideReq.size(), static_cast<std::size_t>(sides));
        EXPECT_EQ(c.TotalMain, c.totalProd - sides);
        EXPECT_EQ(c.isSideOrder, sides > 0);
        EXPECT_EQ(c.isMainOrder, c.TotalMain > 0);
        // Nothing of a kind ordered counts as that kind fulfilled.
        EXPECT_EQ(c.sideRequestIsFulfilled, sides == 0);
        EXPECT_EQ(c.mainOrderIsFulfilled, c.TotalMain == 0);
        if (sides == c.totalProd) ++allSide;
        if (sides > 0 && c.TotalMain > 0) ++mixed;
        if (sides > 0) ++firstSlotSide;
        engine.destroy(c.objectRef());
    }
    // Makes sure that the loop really met orders of sides alone and mixed ones; otherwise the
    // checks above would prove little.
    EXPECT_GT(allSide, 0);
    EXPECT_GT(mixed, 0);
    // Each slot asks for a side with a chance of 0.3, so about that share start with one.
    EXPECT_NEAR(static_cast<double>(firstSlotSide) / customers, 0.3, 0.07);
}

TEST_F(CustomerTest, ALevelWithoutSideProductsNeverGetsSideOrders) {
    // A previous level left its side entries behind; with none on offer they are not read.
    store.writeInt(keys::kNumberOfOrders, 3);
    store.writeInt(keys::dynamicKey(keys::kCareerSideProductPrefix, 0), 1);
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        engine.random().seed(seed);
        CustomerController& c = spawn();
        EXPECT_EQ(c.CurrSideReq, 0) << "seed " << seed;
        EXPECT_EQ(c.TotalMain, c.totalProd);
        engine.destroy(c.objectRef());
    }
}

TEST_F(CustomerTest, OrderIconsAreCopiesOfTheProductsPlacedAtTheirSlots) {
    store.writeInt(keys::kNumberOfOrders, 2);
    offerSides();
    // An order with both kinds shows in one customer how their icons differ.
    CustomerController* c = spawnWhere(hasSideFirst);
    ASSERT_NE(c, nullptr);
    SceneObject& bubble = *c->requestBubble;
    EXPECT_FALSE(bubble.activeSelf());  // until seated

    SceneObject& sideIcon = *c->sideReq[0];
    const int s = c->customerSideReq[0];
    const std::string name = s == 0 ? "Cola" : "Coffee";
    EXPECT_EQ(sideIcon.name(), name);
    EXPECT_EQ(sideIcon.parent(), bubble.ref());
    EXPECT_TRUE(
        approximately(sideIcon.position(), c->positionDummy[0]->position() + Vec3{0, -0.2f, 0}));
    const Vec3 turned = sideIcon.rotation() * Vec3{1, 0, 0};
    EXPECT_NEAR(turned.x, -1, 1e-5);  // half a turn about the vertical axis
    EXPECT_TRUE(approximately(sideIcon.localScale(), {0.8f, 0.8f, 1}));
    EXPECT_EQ(sideIcon.get<Image>()->picture, name + "_full.svg");
    // The icon is a copy of a station's side, script included; in the bubble that script is
    // switched off.
    EXPECT_FALSE(sideIcon.get<SideRequestMover>()->enabled());
    // The template has 0.25 here, so the 1 was set while the order was made.
    EXPECT_EQ(sideIcon.child(0)->get<Image>()->fillAmount, 1);

    SceneObject& mainIcon = *c->productImage[0];
    // A main's icon gets a new name, while a side's keeps the name of its product.
    EXPECT_EQ(mainIcon.name(), "customerNeeds");
    EXPECT_EQ(mainIcon.parent(), bubble.ref());
    // A main sits right on its slot; the side above is placed 0.2 lower.
    EXPECT_TRUE(approximately(mainIcon.position(), c->positionDummy[1]->position()));
    EXPECT_TRUE(approximately(mainIcon.localScale(), {0.6f, 0.6f, 0.7f}));
    EXPECT_TRUE(mainIcon.get<MenuProduct>() != nullptr);
    // Only the recipe's first totalIngredients ids make up the order.
    EXPECT_EQ(c->IDList, (std::vector<std::vector<int>>{kBurgerRecipe}));
}

TEST_F(CustomerTest, APlateMatchesWhateverTheStackingOrderButNotAnotherLength) {
    CustomerController& c = spawn();
    ASSERT_EQ(c.IDList, (std::vector<std::vector<int>>{kBurgerRecipe}));
    const struct {
        std::vector<int> plate;
        bool matches;
    } cases[] = {
        {{1, 2, 3}, true},  // every id of the order is on it; an id is not used up
        {{2, 1, 1}, true},     {{1, 1, 2}, true},  {{1, 2}, false},
        {{1, 1, 2, 2}, false}, {{1, 3, 4}, false}, {{}, false},
    };
    // The order is 1, 1, 2. A plate needs the same number of items and each id of the order
    // somewhere on it: 1, 3, 4 has the length but no 2, and 1, 1, 2, 2 has the ids but one item
    // too many.
    for (const auto& k : cases)
        EXPECT_EQ(c.isCorrectOrder(k.plate), k.matches) << ::testing::PrintToString(k.plate);
}

TEST_F(CustomerTest, SideProductsAreNumberedFromOneByTheStations) {
    offerSides();
    // A single coffee has side index 1 and station number 2, so mixing up the two ways of counting
    // would match the cola's number, 1.
    CustomerController* c = spawnWhere([](const CustomerController& cc) {
        return cc.totalProd == 1 && cc.CurrSideReq == 1 && cc.customerSideReq[0] == 1;
    });
    ASSERT_NE(c, nullptr);  // a coffee, side index 1
    ASSERT_TRUE(seat(*c));
    EXPECT_FALSE(c->isCorrectSideRequest(1));
    EXPECT_FALSE(c->isCorrectSideRequest(0));  // a main slot's -1 is never matched
    ASSERT_TRUE(c->isCorrectSideRequest(2));
    // A match also records which slot it was, and the position asked for next is that slot's icon.
    EXPECT_EQ(c->SideImageId, 0);
    EXPECT_TRUE(approximately(c->CurrSideProd(), c->sideReq[0]->position()));
    c->receiveSideRequest(2);
    EXPECT_EQ(c->customerSideReq[0], -1);
    // A served slot reads -1 like a main, so the same coffee cannot be handed over twice.
    EXPECT_FALSE(c->isCorrectSideRequest(2));
}

// ---- walking in and sitting down ----

TEST_F(CustomerTest, WalksInBobbingAndSitsUnderItsSeatAtTheRootsHeight) {
    // The second starts right of the origin: it must not sit down before it knows its seat.
    const struct {
        int seat;
        float fromX;
    } cases[] = {{1, -8}, {2, 1}};
    // The walks are 8 and 3 units long, so at 3 units a second they take about 2.67 s and 1 s.
    for (const auto& k : cases) {
        const double start = engine.time().time();
        CustomerController& c = spawn(k.seat, k.fromX);
        EXPECT_EQ(faces(c), std::vector<int>{0});
        EXPECT_FALSE(c.patienceBarFG->activeSelf());
        EXPECT_FALSE(c.patienceBarBG->activeSelf());
        // The extremes start outside any height the walk can reach, so the first frame replaces
        // both.
        float lowest = 10, highest = -10, lastX = k.fromX;
        for (int i = 0; i < 500 && !c.isOnSeat; ++i) {
            const Vec3 p = c.object().position();
            EXPECT_GT(p.x, lastX - 1e-4f);
            lastX = p.x;
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
            EXPECT_EQ(c.object().localPosition().z, 0);
            EXPECT_EQ(c.state(), CustomerController::State::WalkingIn);
            frame();
        }
        ASSERT_TRUE(c.isOnSeat);
        // At 3 units a second.
        EXPECT_NEAR(engine.time().time() - start, (kSeatX[k.seat] - k.fromX) / 3, 0.05);
        // The bobbing is a band of 0.125 to either side of -0.25. A spread above 0.2 out of the
        // possible 0.25 shows that the customer really moved up and down, and did not just stay
        // within the band.
        EXPECT_GE(lowest, -0.375f - 1e-4f);
        EXPECT_LE(highest, -0.125f + 1e-4f);
        EXPECT_GT(highest - lowest, 0.2f);

        // The customer now hangs under its seat, one place further on because child 0 is the
        // leaving place.
        EXPECT_EQ(c.object().parent(), root->child(k.seat + 1));
        EXPECT_GE(c.object().position().x, kSeatX[k.seat]);
        EXPECT_FLOAT_EQ(c.object().localPosition().y, kSeatHeight);
        EXPECT_EQ(c.object().localPosition().z, 0);
        EXPECT_EQ(faces(c), std::vector<int>{1});
        EXPECT_TRUE(c.requestBubble->activeSelf());
        EXPECT_TRUE(c.patienceBarFG->activeSelf());
        EXPECT_TRUE(c.patienceBarBG->activeSelf());
        EXPECT_EQ(c.state(), CustomerController::State::Seated);
    }
}

TEST_F(CustomerTest, TheHeartIconFollowsTheLevelsHeartsGoal) {
    for (int goal : {0, 1}) {
        // Written before the spawn, since the customer reads the goal when it is created.
        store.writeInt(keys::kIsHeart, goal);
        CustomerController& c = spawn();
        EXPECT_EQ(c.HeartActive, goal == 1);
        EXPECT_EQ(c.Heart->activeSelf(), goal == 1);
        engine.destroy(c.objectRef());
    }
}

// ---- patience and mood ----

TEST_F(CustomerTest, LeftAloneItFrownsAndLosesItsHeartAtHalfAndLeavesWhenPatienceIsOut) {
    store.writeInt(keys::kIsHeart, 1);
    CustomerController& c = spawn();
    ASSERT_TRUE(seat(c));
    // Kept for the end of the test, when the customer is destroyed and c may no longer be used.
    ObjectRef ref = c.objectRef();
    // Patience starts at 30, so 15.2 is left here, just above half.
    seconds(14.8);
    EXPECT_EQ(faces(c), std::vector<int>{1});
    EXPECT_TRUE(c.Heart->activeSelf());
    EXPECT_TRUE(c.isHeart);
    // Now 15.2 s have passed and 14.8 is left, just under half. The bar shows 14.8 / 30, about
    // 0.493.
    seconds(0.4);
    EXPECT_EQ(faces(c), std::vector<int>{3});
    EXPECT_FALSE(c.Heart->activeSelf());
    EXPECT_FALSE(c.isHeart);
    EXPECT_NEAR(c.currentCustomerPatience, 14.8f, 0.05f);
    EXPECT_NEAR(barFill(c), 0.493f, 0.01f);
    seconds(14.4);  // 29.6 s
    EXPECT_FALSE(c.isLeaving);
    EXPECT_EQ(faces(c), std::vector<int>{3});
    seconds(0.6);  // 30.2 s
    EXPECT_TRUE(c.isLeaving);
    EXPECT_EQ(faces(c), std::vector<int>{4});
    // The two parts of the bar go in different ways: the fill loses its picture, the back is
    // switched off as an object.
    EXPECT_FALSE(c.patienceBarFG->get<Image>()->enabled());
    EXPECT_FALSE(c.patienceBarBG->activeSelf());
    EXPECT_EQ(c.object().parent(), leavingPlace->ref());
    EXPECT_EQ(c.state(), CustomerController::State::Leaving);
    EXPECT_EQ(levelState(engine).HeartCount, 0);
    untilGone(ref);
    EXPECT_FALSE(ref);
    EXPECT_EQ(levelState(engine).HeartCount, 0);
}

TEST_F(CustomerTest, PatienceDrainsOneUnitASecondWhateverTheFrameLength) {
    for (std::int64_t micros : {10000, 20000, 40000}) {
        CustomerController& c = spawn();
        ASSERT_TRUE(seat(c));
        const float start = c.currentCustomerPatience;
        // 500, 250 and 125 frames, each adding up to 5 seconds. A drain counted by frames would
        // lose four times as much in the first run as in the last.
        const int n = static_cast<int>(5'000'000 / micros);
        for (int i = 0; i < n; ++i)
            engine.runFrame(events, micros);
        EXPECT_NEAR(start - c.currentCustomerPatience, 5.f, 0.05f) << micros << " us frames";
        engine.destroy(c.objectRef());
        frame();
    }
}

TEST_F(CustomerTest, ACandyRefillsAndCheersButTheHeartStaysLost) {
    store.writeInt(keys::kIsHeart, 1);
    CustomerController& c = spawn();
    ASSERT_TRUE(seat(c));
    // 10 of 30 is left, so the heart is already lost when the candy comes.
    seconds(20);
    ASSERT_FALSE(c.isHeart);
    log::Capture logged;
    c.receiveCandy();
    EXPECT_TRUE(logged.contains(c.customerName + " received a candy!"));
    EXPECT_EQ(c.currentCustomerPatience, c.customerPatience);
    EXPECT_EQ(barFill(c), 1);
    EXPECT_EQ(c.object().get<AudioSource>()->clip, "yum.wav");
    // The patience and the sound change within the call, the face on the next frame.
    frame();
    EXPECT_EQ(faces(c), std::vector<int>{2});
    EXPECT_FALSE(c.Heart->activeSelf());
    // Served now, with full patience: still no heart.
    ASSERT_TRUE(c.isCorrectOrder(kBurgerRecipe));
    c.receiveOrder(kBurgerRecipe);
    EXPECT_TRUE(c.isLeaving);
    EXPECT_EQ(levelState(engine).HeartCount, 0);
}

TEST_F(CustomerTest, OnlyACustomerServedBeforeHalfItsPatienceGivesAHeart) {
    // Half of 30 is 15. After 14.5 s there is 15.5 left and the heart counts; after 15.5 s there
    // is 14.5 left and it does not. The level's hearts goal is not set in this test, so the count
    // does not depend on it.
    const struct {
        double waited;
        int hearts;
    } cases[] = {{1, 1}, {14.5, 1}, {15.5, 0}, {25, 0}};
    for (const auto& k : cases) {
        // The level state is shared by all the cases, so the count has to start again at 0.
        levelState(engine).HeartCount = 0;
        CustomerController& c = spawn();
        ASSERT_TRUE(seat(c));
        seconds(k.waited);
        ASSERT_TRUE(c.isCorrectOrder(kBurgerRecipe));
        c.receiveOrder(kBurgerRecipe);
        EXPECT_TRUE(c.isSettle);
        EXPECT_EQ(levelState(engine).HeartCount, k.hearts) << "served after " << k.waited << " s";
        // Leaving twice counts nothing twice.
        c.startRoutine(c.leave());
        EXPECT_EQ(levelState(engine).HeartCount, k.hearts);
        engine.destroy(c.objectRef());
        frame();
    }
}

// ---- being served ----

TEST_F(CustomerTest, TwoEqualProductsAreServedInTurnEachWithItsCheckMark) {
    store.writeInt(keys::kNumberOfOrders, 2);
    CustomerController* c =
        spawnWhere([](const CustomerController& cc) { return cc.TotalMain == 2; });
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(seat(*c));
    // Uses up 5 of the patience, so that the refill below can be seen.
    seconds(5);
    ASSERT_TRUE(c->isCorrectOrder(kBurgerRecipe));
    // The check also notes the matching slot, so it comes before receiveOrder, as it does at a
    // station.
    EXPECT_EQ(c->ImageId, 0);
    EXPECT_TRUE(approximately(c->CurrProd(), c->productImage[0]->position()));
    c->receiveOrder(kBurgerRecipe);
    // A recipe ending in -5 has been served. It no longer matches a burger plate, which is how the
    // second plate finds the second slot.
    EXPECT_EQ(c->IDList[0].back(), -5);
    EXPECT_FALSE(c->isSettle);
    EXPECT_EQ(c->object().get<AudioSource>()->clip, "yum.wav");
    frame();
    EXPECT_EQ(faces(*c), std::vector<int>{2});
    // With the frame before it this makes 24 frames of 0.02 s, one short of the half second.
    frame(23);  // 0.48 s
    EXPECT_TRUE(copiesNamed("Tick").empty());
    frame();  // 0.5 s: the check mark replaces the icon and patience is full again
    auto ticks = copiesNamed("Tick");
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0]->parent(), c->requestBubble);
    EXPECT_TRUE(approximately(ticks[0]->position(), c->productImage[0]->position()));
    EXPECT_FALSE(c->productImage[0]->activeSelf());
    EXPECT_EQ(c->currentCustomerPatience, c->customerPatience);
    EXPECT_FALSE(c->mainOrderIsFulfilled);
    // The check mark and the pleased face are both passing; after this the customer waits as
    // before.
    seconds(2);
    EXPECT_TRUE(copiesNamed("Tick").empty());
    EXPECT_EQ(faces(*c), std::vector<int>{1});

    ASSERT_TRUE(c->isCorrectOrder(kBurgerRecipe));
    EXPECT_EQ(c->ImageId, 1);
    c->receiveOrder(kBurgerRecipe);
    // The last item of an order without open sides settles within the call, with no half second of
    // waiting.
    EXPECT_TRUE(c->isSettle);
    EXPECT_FALSE(c->isCorrectOrder(kBurgerRecipe));
}

TEST_F(CustomerTest, TheLastMainWhileASideIsPendingSettlesHalfASecondAfterTheSide) {
    store.writeInt(keys::kNumberOfOrders, 2);
    offerSides();
    CustomerController* c = spawnWhere(hasSideFirst);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(seat(*c));
    ASSERT_TRUE(c->isCorrectOrder(kBurgerRecipe));
    c->receiveOrder(kBurgerRecipe);
    seconds(0.5);
    EXPECT_TRUE(c->mainOrderIsFulfilled);
    EXPECT_FALSE(c->isSettle);
    EXPECT_EQ(copiesNamed("Tick").size(), 1u);
    // Short enough that the first check mark is still there at the end: it is then 1.5 s old.
    // After 2 s it would be gone and the count of two would fail.
    seconds(1);

    // The slot holds the side's index; the station's number is one higher.
    const int s = c->customerSideReq[0];
    ASSERT_TRUE(c->isCorrectSideRequest(s + 1));
    c->receiveSideRequest(s + 1);
    frame();
    EXPECT_EQ(faces(*c), std::vector<int>{2});
    frame(23);  // 0.48 s
    EXPECT_FALSE(c->isSettle);
    EXPECT_FALSE(c->sideRequestIsFulfilled);
    frame();  // 0.5 s
    EXPECT_TRUE(c->sideRequestIsFulfilled);
    EXPECT_TRUE(c->isSettle);
    EXPECT_TRUE(c->isLeaving);
    EXPECT_EQ(faces(*c), std::vector<int>{0});
    EXPECT_EQ(copiesNamed("Tick").size(), 2u);  // the main's and the side's
    SceneObject& icon = *c->sideReq[0];
    // The icon object stays, but its picture and the picture of its fill are both switched off, so
    // that the check mark stands alone.
    EXPECT_FALSE(icon.get<Image>()->enabled());
    EXPECT_FALSE(icon.child(0)->get<Image>()->enabled());
}

TEST_F(CustomerTest, TheLastMainWithTheSidesDoneSettlesAtOnceWithPopUpCoinsAndSound) {
    store.writeInt(keys::kNumberOfOrders, 2);
    offerSides();
    CustomerController* c = spawnWhere(hasSideFirst);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(seat(*c));
    const int s = c->customerSideReq[0];
    ASSERT_TRUE(c->isCorrectSideRequest(s + 1));
    c->receiveSideRequest(s + 1);
    seconds(0.5);
    ASSERT_TRUE(c->sideRequestIsFulfilled);
    EXPECT_FALSE(c->isSettle);
    // Lets the side's check mark disappear, so that one found later could come only from the main.
    seconds(2);

    // Taken before serving, because a second later the customer has begun to walk off while the
    // pop-up and the coins belong to where it was served.
    const Vec3 here = c->object().position();
    ASSERT_TRUE(c->isCorrectOrder(kBurgerRecipe));
    c->receiveOrder(kBurgerRecipe);
    EXPECT_TRUE(c->isSettle);
    EXPECT_TRUE(c->isLeaving);
    EXPECT_EQ(faces(*c), std::vector<int>{0});
    EXPECT_TRUE(c->productImage[0]->activeSelf());  // no check mark for it
    seconds(1);
    EXPECT_TRUE(copiesNamed("Tick").empty());

    auto popUps = copiesNamed("MoneyPopUp");
    ASSERT_EQ(popUps.size(), 1u);
    // Without a parent the pop-up does not move along with the customer.
    EXPECT_FALSE(popUps[0]->parent());
    EXPECT_TRUE(approximately(popUps[0]->position(), here + Vec3{0, 1, -80}));
    auto coins = copiesNamed("CoinsFx");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]->parent(), coinsParent->ref());
    EXPECT_TRUE(approximately(coins[0]->position(), here + Vec3{0, 0.2f, 0}));
    // Which of the two plays is drawn at random, so either is right here; the next test checks
    // that both occur.
    const std::string clip = c->object().get<AudioSource>()->clip;
    EXPECT_TRUE(clip == "ok1.wav" || clip == "ok2.wav") << clip;
}

TEST_F(CustomerTest, TheServedSoundIsChosenAmongAllOfThem) {
    std::set<std::string> heard;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        engine.random().seed(seed);
        CustomerController& c = spawn();
        ASSERT_TRUE(seat(c));
        c.isCorrectOrder(kBurgerRecipe);
        c.receiveOrder(kBurgerRecipe);
        heard.insert(c.object().get<AudioSource>()->clip);
        engine.destroy(c.objectRef());
        frame();
    }
    EXPECT_EQ(heard, (std::set<std::string>{"ok1.wav", "ok2.wav"}));
}

TEST_F(CustomerTest, ACustomerWithoutAnAudioSourceIsServedSilently) {
    // Replaces the template before the spawn. The candy and the served order would both play a
    // sound, so both are tried without a source.
    buildTemplate(false);
    CustomerController& c = spawn();
    ASSERT_EQ(c.object().get<AudioSource>(), nullptr);
    ObjectRef ref = c.objectRef();
    ASSERT_TRUE(seat(c));
    c.receiveCandy();
    ASSERT_TRUE(c.isCorrectOrder(kBurgerRecipe));
    c.receiveOrder(kBurgerRecipe);
    EXPECT_TRUE(c.isSettle);
    untilGone(ref);
    EXPECT_FALSE(ref);
    // This level is not timed, so the customer is counted only once it has walked off.
    EXPECT_EQ(levelState(engine).HappyCustomer, 1);
}

// ---- counting and leaving the screen ----

TEST_F(CustomerTest, ATimedLevelCountsAtSettlingAndAtPatienceOut) {
    levelState(engine).isTime = true;
    // Set on the template before both spawns, since a customer has its own copy afterwards.
    tc->customerPatience = 2;
    CustomerController& served = spawn(0);
    CustomerController& ignored = spawn(1);
    ObjectRef a = served.objectRef(), b = ignored.objectRef();
    ASSERT_TRUE(seat(served));
    ASSERT_TRUE(seat(ignored));
    ASSERT_TRUE(served.isCorrectOrder(kBurgerRecipe));
    served.receiveOrder(kBurgerRecipe);
    EXPECT_EQ(levelState(engine).HappyCustomer, 1);
    EXPECT_EQ(levelState(engine).SadCustomer, 0);
    // The ignored customer has about 0.1 s of its 2 left here; the 0.2 s that follow take it over
    // the edge.
    seconds(1.9);
    EXPECT_EQ(levelState(engine).SadCustomer, 0);
    seconds(0.2);
    EXPECT_TRUE(ignored.isLeaving);
    EXPECT_EQ(levelState(engine).SadCustomer, 1);
    untilGone(a);
    untilGone(b);
    ASSERT_FALSE(a || b);
    // Walking off the screen must not count either of them a second time.
    EXPECT_EQ(levelState(engine).HappyCustomer, 1);
    EXPECT_EQ(levelState(engine).SadCustomer, 1);
    EXPECT_EQ(level->availableSeatForCustomers, (std::vector<bool>{true, true, true}));
}

TEST_F(CustomerTest, APlateLandingOnACustomerOutOfPatienceMakesItNoHappyOne) {
    levelState(engine).isTime = true;
    tc->customerPatience = 1;
    CustomerController& c = spawn();
    ASSERT_TRUE(seat(c));
    seconds(1.1);
    ASSERT_TRUE(c.isLeaving);
    ASSERT_EQ(levelState(engine).SadCustomer, 1);
    // The station matched it while it still sat; the plate arrives now.
    ASSERT_TRUE(c.isCorrectOrder(kBurgerRecipe));
    // The plate is taken without effect on the outcome: the customer does not settle, pays
    // nothing, counts as sad and keeps its angry face.
    c.receiveOrder(kBurgerRecipe);
    EXPECT_FALSE(c.isSettle);
    EXPECT_EQ(levelState(engine).HappyCustomer, 0);
    EXPECT_TRUE(copiesNamed("MoneyPopUp").empty());
    frame();
    EXPECT_EQ(faces(c), std::vector<int>{4});
}

TEST_F(CustomerTest, OtherLevelsCountAndFreeTheSeatWhenTheCustomerWalksOff) {
    tc->customerPatience = 2;
    const struct {
        bool serve;
        int happy, sad;
    } cases[] = {{true, 1, 0}, {false, 0, 1}};
    for (const auto& k : cases) {
        // Each case starts from 0, so the result of the first does not add to the second.
        levelState(engine).HappyCustomer = levelState(engine).SadCustomer = 0;
        CustomerController& c = spawn(2);
        ObjectRef ref = c.objectRef();
        ASSERT_TRUE(seat(c));
        if (k.serve) {
            ASSERT_TRUE(c.isCorrectOrder(kBurgerRecipe));
            c.receiveOrder(kBurgerRecipe);
        }
        // Long enough for patience to run out at 2 s, yet the served customer is still on its way:
        // from x = 4 it stands for about 0.7 s, then walks about 5.4 units to near 9.4, short of
        // the 10 where it is counted.
        seconds(2.5);
        ASSERT_TRUE(c.isLeaving);
        EXPECT_EQ(levelState(engine).HappyCustomer + levelState(engine).SadCustomer, 0);
        EXPECT_FALSE(level->availableSeatForCustomers[2]);
        float lastX = 0;
        const auto before = untilGone(ref, &lastX);
        ASSERT_FALSE(ref);
        // Alive it was not counted yet; the frame that took it past x = 10 counted and removed it.
        EXPECT_EQ(before, (std::pair<int, int>{0, 0}));
        // The last position seen alive is still short of the edge, so no frame passes with the
        // customer beyond it.
        EXPECT_LT(lastX, 10);
        EXPECT_EQ(levelState(engine).HappyCustomer, k.happy);
        EXPECT_EQ(levelState(engine).SadCustomer, k.sad);
        EXPECT_TRUE(level->availableSeatForCustomers[2]);
    }
}

TEST_F(CustomerTest, LeavingHidesTheBarThenTheBubbleThenWalksRight) {
    CustomerController& c = spawn(0);
    ASSERT_TRUE(seat(c));
    ASSERT_TRUE(c.isCorrectOrder(kBurgerRecipe));
    c.receiveOrder(kBurgerRecipe);
    const float x = c.object().position().x;
    // The bar goes at once, while the bubble stays for another 0.3 s.
    EXPECT_FALSE(c.patienceBarBG->activeSelf());
    EXPECT_TRUE(c.requestBubble->activeSelf());
    frame(14);
    EXPECT_TRUE(c.requestBubble->activeSelf());
    frame();  // 0.3 s
    EXPECT_FALSE(c.requestBubble->activeSelf());
    // 15 and 19 frames make 34, or 0.68 s.
    frame(19);  // 0.68 s: still standing
    EXPECT_FLOAT_EQ(c.object().position().x, x);
    seconds(1);
    // A full second at 3 units a second, so the walk begins right after the pause.
    EXPECT_NEAR(c.object().position().x, x + 3, 0.01f);
}

// ---- candy ----

TEST_F(CustomerTest, CandyReachIsMeasuredOnlyWhileACandyIsDragged) {
    CustomerController& c = spawn(1);
    ASSERT_TRUE(seat(c));
    const Vec3 here = c.object().position();
    SceneObject* candy = &engine.create("Candy");
    candy->setTag("deliveryCandy");
    // Well within reach, so the false below comes from the level state and not from the distance.
    candy->setPosition(here + Vec3{1.5f, 0, 0});
    frame();
    EXPECT_FALSE(c.isCloseEnoughToCandy);  // nothing is dragged

    levelState(engine).canDeliverCandy = true;
    // The reach lies between 1.9 and 2.5 and is the same on either side.
    const struct {
        float dx;
        bool close;
    } cases[] = {{1.5f, true}, {2.5f, false}, {-1.9f, true}, {0, true}};
    for (const auto& k : cases) {
        candy->setPosition(here + Vec3{k.dx, 0, 0});
        frame();
        EXPECT_EQ(c.isCloseEnoughToCandy, k.close) << k.dx;
    }
    // A new candy replaces the one that was used up.
    candy->setPosition(here + Vec3{5, 0, 0});
    // The old candy is out of reach when it is destroyed, so a true at the end has to come from
    // the new one.
    frame();
    engine.destroy(candy->ref());
    SceneObject& next = engine.create("Candy");
    next.setTag("deliveryCandy");
    next.setPosition(here + Vec3{0.5f, 0, 0});
    frame();
    EXPECT_TRUE(c.isCloseEnoughToCandy);
    levelState(engine).canDeliverCandy = false;
}

}  // namespace
}  // namespace gv

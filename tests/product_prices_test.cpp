// Prices and pictures at the upgrade level, floating money texts and coin trails.
#include <set>

#include "base/level_state.h"
#include "customers/menu_product.h"
#include "effects/homing_flight.h"
#include "kitchen/coins_trail.h"
#include "kitchen/floating_text.h"
#include "kitchen/product_prices.h"
#include "tests/engine_fixture.h"

namespace gv {
namespace {

using testing::EngineTest;

// The fixture pictures are 10 x 10 pixels: a tenth of a unit at native size.
constexpr float kNative = 10 / Engine::kPixelsPerUnit;
// Both names are resolved against the assets folder that the ProductPricesTest constructor sets,
// so a test that uses them needs that fixture.
const char* const kGreen = "green_square.svg";
const char* const kWhite = "white_square.svg";

// Points the engine at the fixture pictures, because a native size can only be checked against an
// image file whose pixel size is known.
class ProductPricesTest : public EngineTest {
protected:
    ProductPricesTest() {
        engine.setAssetsDir(std::filesystem::path(GRILLVANE_SOURCE_DIR) / "tests" / "fixtures");
    }
};

using FloatingTextTest = EngineTest;

// The price is settled while instantiate runs, with no frame in between. The saved level is
// clamped to the table's indexes: with {5, 8, 12}, level 7 reads index 2 and gives 12, level -1
// reads index 0 and gives 5.
TEST_F(ProductPricesTest, PriceIsTheTablesEntryAtTheUpgradeLevel) {
    const struct {
        std::optional<int> level;  // nothing saved when empty
        std::vector<int> prices;
        int price;
    } cases[] = {
        {1, {5, 8, 12}, 8},  {std::nullopt, {5, 8, 12}, 5},
        {2, {5, 8, 12}, 12}, {7, {5, 8, 12}, 12},  // past the table: its last entry
        {-1, {5, 8, 12}, 5}, {3, {}, 42},          // no table: the scene's price stays
    };
    for (const auto& k : cases) {
        // Each case needs an empty store: the level 1 saved by the first case would otherwise
        // price the second, which saves nothing, at 8 instead of 5.
        store = MemoryStore();
        if (k.level) store.writeInt("ColaMachine", *k.level);
        SceneObject& tpl = engine.createTemplate("Cola");
        auto& p = tpl.add<ProductPrices>();
        // 42 stands in no table, so a copy that still costs 42 shows that no table entry was
        // applied.
        p.price = 42;
        p.prices = k.prices;
        p.PrefString = "ColaMachine";
        EXPECT_EQ(p.price, 42);  // templates are never priced
        SceneObject& copy = engine.instantiate(tpl);
        EXPECT_EQ(copy.get<ProductPrices>()->price, k.price)
            << "level " << k.level.value_or(-99) << ", " << k.prices.size() << " prices";
    }
}

// The two keys hold different levels on purpose: "Price" at 0 gives 3 from {3, 4}, while "Look" at
// 1 gives the green picture. A picture that followed the price's key would come out white.
TEST_F(ProductPricesTest, PictureFollowsItsOwnKeyAtNativeSize) {
    store.writeInt("Price", 0);
    store.writeInt("Look", 1);
    for (bool update : {true, false}) {
        SceneObject& tpl = engine.createTemplate("Patty");
        tpl.add<Image>().picture = "scene.svg";
        auto& p = tpl.add<ProductPrices>();
        p.prices = {3, 4};
        p.PrefString = "Price";
        p.UpdateString = "Look";
        p.isUpdateSprite = update;
        p.UpdateSprite = {kWhite, kGreen};
        SceneObject& copy = engine.instantiate(tpl);
        const Image& image = *copy.get<Image>();
        EXPECT_EQ(copy.get<ProductPrices>()->price, 3);
        if (update) {
            EXPECT_EQ(image.picture, kGreen);
            EXPECT_FLOAT_EQ(image.size.x, kNative);
            EXPECT_FLOAT_EQ(image.size.y, kNative);
        } else {
            EXPECT_EQ(image.picture, "scene.svg");
            // With isUpdateSprite off, neither the picture nor the size may change, even though
            // both a table and a saved level are there.
            EXPECT_EQ(image.size, (Vec2{1, 1}));
        }
    }
}

// The picture index is clamped like the price index: level 5 with two pictures shows index 1, the
// green one. An empty table keeps the scene's picture.
TEST_F(ProductPricesTest, ProductIconPictureFollowsTheUpgradeLevelClampedToItsTable) {
    const struct {
        int level;
        std::vector<std::string> pictures;
        std::string shown;
    } cases[] = {
        {0, {kWhite, kGreen}, kWhite},
        {1, {kWhite, kGreen}, kGreen},
        {5, {kWhite, kGreen}, kGreen},
        {1, {}, "scene.svg"},
    };
    for (const auto& k : cases) {
        store.writeInt("BurgerPlate", k.level);
        SceneObject& tpl = engine.createTemplate("BurgerIcon");
        tpl.add<Image>().picture = "scene.svg";
        auto& m = tpl.add<MenuProduct>();
        EXPECT_EQ(m.price, 100);
        m.isUpdateSprite = true;
        m.UpdateSprite = k.pictures;
        m.PrefString = "BurgerPlate";
        SceneObject& copy = engine.instantiate(tpl);
        EXPECT_EQ(copy.get<Image>()->picture, k.shown) << "level " << k.level;
        // Only a picture taken from the table brings its native size with it; without one the
        // image keeps its size of 1.
        const float size = k.pictures.empty() ? 1 : kNative;
        EXPECT_FLOAT_EQ(copy.get<Image>()->size.x, size);
    }
}

// ---- floating text ----

// It rises steadily by its short rise, so a thanks above a customer's head stays on the screen.
TEST_F(FloatingTextTest, FloatingTextRisesItsShortWayOverThreeSecondsThenGoes) {
    SceneObject& o = engine.create("MoneyPopUp");
    o.setPosition({1, 2, -80});
    o.add<Text>();
    o.add<FloatingText>().myText = {"+$25"};
    ObjectRef ref = o.ref();
    frame();
    EXPECT_EQ(o.get<Text>()->text, "+$25");
    seconds(1.5);
    // The tolerance is wide because one frame has already run before these 1.5 s, so the text need
    // not be exactly halfway.
    EXPECT_NEAR(o.position().y, 2 + FloatingText::kRise / 2, 0.05f);
    EXPECT_FLOAT_EQ(o.position().x, 1);
    EXPECT_FLOAT_EQ(o.position().z, -80);
    frame(74);  // 3 s after it started
    // `o` is a plain reference, so the handle must confirm that the object still lives before `o`
    // is read again.
    ASSERT_TRUE(ref);
    EXPECT_NEAR(o.position().y, 2 + FloatingText::kRise, 1e-4f);
    // The text starts at y = 2, so this holds only while kRise stays below 4.3 - 0.4 - 2 = 1.9.
    EXPECT_LT(o.position().y + 0.4f, 4.3f) << "under the goal bars at the top";
    frame();
    EXPECT_FALSE(ref);
}

TEST_F(FloatingTextTest, FloatingTextShowsOneOfItsTextsChosenAtRandom) {
    std::set<std::string> shown;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        // Seeding each round makes the picks repeatable, so the test gives the same result on
        // every run.
        engine.random().seed(seed);
        SceneObject& o = engine.create("CandyCost");
        o.add<Text>();
        auto& t = o.add<FloatingText>();
        t.myText = {"-$5", "-$10"};
        frame();
        // These two checks must stop the test on failure, because id is used as an index into
        // myText just below.
        ASSERT_GE(t.id, 0);
        ASSERT_LT(t.id, 2);
        EXPECT_EQ(o.get<Text>()->text, t.myText[static_cast<std::size_t>(t.id)]);
        shown.insert(o.get<Text>()->text);
        engine.destroy(o.ref());
        frame();
    }
    // Fails if thirty seeds yield only one of the two texts, as a fixed pick would.
    EXPECT_EQ(shown, (std::set<std::string>{"-$5", "-$10"}));
}

// ---- coin trails ----

class CoinsTrailTest : public EngineTest {
protected:
    // Raw pointers don't notice destruction: pile and trail must not be used once the trail has
    // been sent. Tests that go on past that point take an ObjectRef to the pile first.
    SceneObject* pileParent = nullptr;
    SceneObject* pile = nullptr;
    CoinsTrail* trail = nullptr;
    ObjectRef goalText;

    CoinsTrailTest() {
        // The level's money goal text, as the level controller shares it.
        goalText = engine.create("MissionText").ref();
        goalText->setPosition({6, 4, 0});
        levelState(engine).MissionText = goalText;
        // A start other than zero shows that the trail adds to the total rather than setting it:
        // one trail makes 10 + 3 = 13.
        levelState(engine).totalMoneyMade = 10;

        SceneObject& flying = engine.createTemplate("TrailCoins");
        flying.add<HomingFlight>();
        // The template is inactive, so a sent copy has to be switched on to be seen flying.
        flying.setActive(false);
        pileParent = &engine.create("CoinsLayer");
        pile = &engine.create("CoinsPile", pileParent->ref());
        pile->setPosition({-2, 1, 0});
        trail = &pile->add<CoinsTrail>();
        trail->TrailCoins = flying.ref();
    }

    // Copies keep their template's name, which is how they are found here; the template itself is
    // not counted.
    std::vector<SceneObject*> trails() const {
        std::vector<SceneObject*> out;
        for (const ObjectRef& r : engine.sceneOrder())
            if (r->name() == "TrailCoins") out.push_back(r.get());
        return out;
    }
};

// Presses the pile twice in one frame, as a tap landing with the delayed call would.
class DoublePress final : public Script<DoublePress> {
public:
    ComponentRef<CoinsTrail> pile;
    // The first call already gives up the pile, yet the second still reaches the same component
    // within this frame. Clearing the reference afterwards keeps later frames from pressing again.
    void onFrame() override {
        if (CoinsTrail* t = pile.get()) {
            t->MoveTrail();
            t->MoveTrail();
        }
        pile = {};
    }
};

// A second press that counted would make the total 16 and leave two trails.
TEST_F(CoinsTrailTest, MoveTrailTwiceSendsOneTrailAndAddsThreeOnce) {
    ObjectRef ref = pile->ref();
    engine.create("Finger").add<DoublePress>().pile = trail;
    frame();
    EXPECT_EQ(levelState(engine).totalMoneyMade, 13);
    auto sent = trails();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0]->activeSelf());
    EXPECT_EQ(sent[0]->parent(), pileParent->ref());
    // The copy starts at the pile's x and y, but at z = -25 instead of the pile's 0.
    EXPECT_TRUE(approximately(sent[0]->position(), {-2, 1, -25}));
    EXPECT_EQ(sent[0]->get<HomingFlight>()->target, goalText);
    EXPECT_FALSE(ref);
    seconds(5);  // its own delayed call died with it
    EXPECT_EQ(levelState(engine).totalMoneyMade, 13);
}

// The first frame starts the pile's clock; the checks at 2.9 s and 3.1 s then bracket the delay
// without depending on the exact frame.
TEST_F(CoinsTrailTest, ThePileSendsItsTrailThreeSecondsAfterItStarts) {
    ObjectRef ref = pile->ref();
    frame();
    seconds(2.9);
    EXPECT_EQ(levelState(engine).totalMoneyMade, 10);
    EXPECT_TRUE(trails().empty());
    seconds(0.2);
    EXPECT_EQ(levelState(engine).totalMoneyMade, 13);
    EXPECT_FALSE(ref);
    // The trail flies towards the goal text.
    auto sent = trails();
    ASSERT_EQ(sent.size(), 1u);
    const float before = distance(sent[0]->position(), goalText->position());
    frame(5);
    EXPECT_LT(distance(sent[0]->position(), goalText->position()), before);
}

// No frame runs here, so the message must reach MoveTrail and add the money inside the call, even
// before the pile has started.
TEST_F(CoinsTrailTest, ThePileCanBePressedByItsOperationName) {
    EXPECT_TRUE(pile->sendMessage("MoveTrail"));
    EXPECT_EQ(levelState(engine).totalMoneyMade, 13);
}

}  // namespace
}  // namespace gv

// Dispensers: one ingredient per press, the shared press rule, refusals.
#include "kitchen/ingredients_controller.h"

#include <algorithm>
#include <set>

#include "kitchen/product_mover.h"
#include "tests/kitchen_fixture.h"

namespace gv {
namespace {

using testing::KitchenTest;
using K = InputEvent::Kind;

class DispenserTest : public KitchenTest {
protected:
    void SetUp() override {
        start(level(1));
        frame();
    }
    Vec2 at(const char* dispenser) {
        return engine.camera().worldToScreen(engine.find(dispenser)->position());
    }
    // Every frame notes the ingredients alive at its end, so one that is made and later
    // placed or refused still counts as made.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            KitchenTest::frame();
            for (const ObjectRef& r : engine.sceneOrder())
                if (auto* m = r->get<ProductMover>(); m && seen.insert(r.id().packed()).second) {
                    madeKinds.push_back(m->factoryID);
                    madeObjects.push_back(r);
                }
        }
    }
    int made(int factoryID) const {
        return static_cast<int>(std::count(madeKinds.begin(), madeKinds.end(), factoryID));
    }
    std::set<std::uint64_t> seen;
    std::vector<int> madeKinds;
    std::vector<ObjectRef> madeObjects;
    // Down, up, and the frame after in which no touch is left.
    void tap(Vec2 p) {
        push(K::TouchDown, p.x, p.y);
        frame();
        push(K::TouchUp, p.x, p.y);
        frame(2);
    }
};

TEST_F(DispenserTest, ReadyAndRawIngredientsAreNamedAndTaggedForWhatTheyAre) {
    // Looked at in the frame it is made, before it moves off to a plate or a grill.
    Vec2 p = at("Bun");
    push(K::TouchDown, p.x, p.y);
    frame();
    ASSERT_EQ(made(1), 1);
    ObjectRef bun = madeObjects.back();
    EXPECT_EQ(bun->name(), "Bun");
    EXPECT_EQ(bun->tag(), "deliveryQueueItem");
    EXPECT_FALSE(bun->get<BoxCollider>()->enabled());
    EXPECT_EQ(bun->get<ProductMover>()->factoryID, 1);
    EXPECT_FALSE(bun->get<ProductMover>()->needsProcess);
    EXPECT_EQ(bun->parent(), engine.find("BunCan"));
    EXPECT_NEAR(bun->position().z, engine.find("Bun")->position().z - 1, 1e-5);
    push(K::TouchUp, p.x, p.y);
    frame(2);

    p = at("Patty");
    push(K::TouchDown, p.x, p.y);
    frame();
    ASSERT_EQ(made(2), 1);
    ObjectRef patty = madeObjects.back();
    EXPECT_EQ(patty->name(), "Patty-RAW");
    EXPECT_EQ(patty->tag(), "rawIngredient");
    EXPECT_TRUE(patty->get<BoxCollider>()->enabled());
    EXPECT_TRUE(patty->get<ProductMover>()->needsProcess);
}

TEST_F(DispenserTest, AFingerSlidingOnADispenserMakesOneThenATapMakesTheNextAtOnce) {
    Vec2 p = at("Bun");
    push(K::TouchDown, p.x, p.y);
    frame();
    for (int i = 1; i <= 5; ++i) {
        push(K::TouchMove, p.x + static_cast<float>(i), p.y);
        frame();
    }
    EXPECT_EQ(made(1), 1);
    push(K::TouchUp, p.x, p.y);
    frame();
    EXPECT_TRUE(levelState(engine).itemIsInHand);  // the ended touch still counts this frame
    frame();
    EXPECT_FALSE(levelState(engine).itemIsInHand);
    tap(p);
    EXPECT_EQ(made(1), 2);
}

TEST_F(DispenserTest, SlidingFromOneDispenserOntoAnotherMakesOnlyTheFirst) {
    Vec2 a = at("Bun"), b = at("Patty");
    push(K::TouchDown, a.x, a.y);
    frame();
    for (int i = 1; i <= 10; ++i) {
        push(K::TouchMove, a.x + (b.x - a.x) * static_cast<float>(i) / 10, a.y);
        frame();
    }
    push(K::TouchUp, b.x, b.y);
    frame();
    EXPECT_EQ(made(1), 1);
    EXPECT_EQ(made(2), 0);
}

TEST_F(DispenserTest, ALivePopUpInTheFirstSlotHoldsPressesBack) {
    auto* bun = engine.find("Bun")->get<IngredientsController>();
    SceneObject& popup = engine.create("GoalPopUp");
    bun->popUps = {popup.ref()};
    tap(at("Bun"));
    EXPECT_EQ(made(1), 0);
    engine.destroy(popup.ref());
    tap(at("Bun"));
    EXPECT_EQ(made(1), 1);
}

TEST_F(DispenserTest, PausedOrFinishedLevelsRefuse) {
    engine.time().timeScale = 0;
    tap(at("Bun"));
    EXPECT_EQ(made(1), 0);
    engine.time().timeScale = 1;

    levelState(engine).gameIsFinished = true;
    tap(at("Bun"));
    tap(at("Patty"));
    EXPECT_EQ(made(1), 0);
    EXPECT_EQ(made(2), 0);
    // The ready dispenser sounds its refusal; the raw one stays silent.
    EXPECT_TRUE(engine.find("BunCan")->get<AudioSource>()->isPlaying());
    EXPECT_FALSE(engine.find("PattyCan")->get<AudioSource>()->isPlaying());
    levelState(engine).gameIsFinished = false;
}

TEST_F(DispenserTest, APressBesideTheDispenserDoesNothing) {
    Vec2 p = at("Bun");
    tap({p.x, p.y - 200});
    EXPECT_EQ(made(1), 0);
}

}  // namespace
}  // namespace gv

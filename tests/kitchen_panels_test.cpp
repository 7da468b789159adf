// The kitchen's panels: the one on top takes every press, nothing behind it gets one.
#include "tests/kitchen_fixture.h"

namespace gv {
namespace {

using testing::KitchenTest;
using K = InputEvent::Kind;

class PanelTest : public KitchenTest {
protected:
    void SetUp() override {
        start(level(1));
        frame();
    }
    Vec2 onScreen(const char* name) {
        SceneObject& o = *engine.find(name);
        const Camera cam = o.inScreenSpace() ? engine.camera().screenSpace() : engine.camera();
        return cam.worldToScreen(o.position());
    }
    void tapAt(Vec2 p) {
        push(K::TouchDown, p.x, p.y);
        frame();
        push(K::TouchUp, p.x, p.y);
        frame(2);
    }
    // Raw patties in the kitchen.
    std::size_t patties() { return engine.findAllWithTag("rawIngredient").size(); }
    void show(ObjectRef panel) { panel->setActive(true); }
};

TEST_F(PanelTest, APanelKeepsPressesFromTheKitchenBehindIt) {
    const Vec2 dispenser = onScreen("Patty");  // outside the board, under the dim
    show(controller->Failed);
    tapAt(dispenser);
    EXPECT_EQ(patties(), 0u);
    controller->Failed->setActive(false);
    tapAt(dispenser);
    EXPECT_EQ(patties(), 1u);
}

TEST_F(PanelTest, OnlyTheTopPanelTakesPresses) {
    show(controller->Failed);
    const Vec2 gems = onScreen("GemContinue");
    show(controller->Purchases);
    // The store's board covers the gems button: pressing there reaches nothing under it.
    int clicks = 0;
    engine.find("GemContinue")->get<Button>()->onClick = [&] { ++clicks; };
    tapAt(gems);
    EXPECT_EQ(clicks, 0);
    tapAt(onScreen("ClosePurchases"));
    EXPECT_FALSE(controller->Purchases->activeSelf());
    tapAt(gems);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace gv

// The kitchen answers the pointer: a glow over what can be pressed, a swell on every press.
#include "tests/kitchen_fixture.h"

namespace gv {
namespace {

using testing::KitchenTest;
using K = InputEvent::Kind;

class PressFeedbackTest : public KitchenTest {
protected:
    void SetUp() override {
        start(level(1));
        frame();
    }
    Vec2 onScreen(const SceneObject& o) {
        const Camera cam = o.inScreenSpace() ? engine.camera().screenSpace() : engine.camera();
        return cam.worldToScreen(o.position());
    }
    bool glowing(const char* name) { return static_cast<bool>(engine.find(name)); }
};

TEST_F(PressFeedbackTest, AMouseOverADispenserLightsItAndAPressSwellsItBriefly) {
    SceneObject& bun = *engine.find("Bun");
    const Vec2 p = onScreen(bun);
    EXPECT_FALSE(glowing("HoverGlow"));
    push(K::PointerMove, p.x, p.y);
    frame();
    ASSERT_TRUE(glowing("HoverGlow"));
    const Vec3 glowAt = engine.find("HoverGlow")->position();
    EXPECT_NEAR(glowAt.x, bun.position().x, 1e-4);
    EXPECT_NEAR(glowAt.y, bun.position().y, 1e-4);
    // Off the dispenser, onto bare floor: no glow.
    push(K::PointerMove, p.x + 300, p.y + 60);
    frame();
    EXPECT_FALSE(glowing("HoverGlow"));

    const Vec3 rest = bun.localScale();
    push(K::PointerDown, p.x, p.y);
    frame();
    EXPECT_GT(bun.localScale().y, rest.y);  // swollen
    push(K::PointerUp, p.x, p.y);
    frame(10);
    EXPECT_EQ(bun.localScale().y, rest.y);  // and back
    // The press still did what it does.
    EXPECT_FALSE(engine.findAllWithTag("deliveryQueueItem").empty());
}

TEST_F(PressFeedbackTest, AFingerLeavesNoGlowAndAPanelButtonGlowsInScreenSpace) {
    SceneObject& bun = *engine.find("Bun");
    const Vec2 p = onScreen(bun);
    push(K::TouchDown, p.x, p.y);
    frame();
    push(K::TouchUp, p.x, p.y);
    frame();
    EXPECT_FALSE(glowing("HoverGlow"));
    controller->Failed->setActive(true);
    const Vec2 b = onScreen(*engine.find("DeclineContinue"));
    push(K::PointerMove, b.x, b.y);
    frame();
    EXPECT_TRUE(glowing("HoverGlowUI"));
    EXPECT_FALSE(glowing("HoverGlow"));
}

}  // namespace
}  // namespace gv

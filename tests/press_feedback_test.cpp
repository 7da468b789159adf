// The kitchen answers the pointer: a glow over what can be pressed, a swell on every press.
#include "career/level_choice.h"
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
    const Vec3 rest = bun.localScale();
    push(K::TouchDown, p.x, p.y);
    frame();
    // A finger's press answers as a mouse's does.
    EXPECT_GT(bun.localScale().y, rest.y);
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

// The menu, the map, the shops and the pause panel answer a press on a button the way the
// kitchen answers one on a station: the button swells for a moment, then rests again.
class EveryScreenPressTest : public KitchenTest {};

TEST_F(EveryScreenPressTest, AButtonOfEveryScreenSwellsWhilePressed) {
    store.writeInt(keys::kGdpr, 1);
    writeChosenLevel(store, level(1));
    struct Case {
        const char* scene;
        const char* button;
    };
    for (const Case& c :
         {Case{"MenuScene", "SettingsButton"}, Case{"LevelSelectionScene", "UpgradesButton"},
          Case{"CoinPackScene", "MorePacks"}, Case{"ShopScene", "BackButton"},
          Case{"GameScene", "PauseBtn"}}) {
        SCOPED_TRACE(c.scene);
        engine.loadScene(c.scene);
        // Past the scene's loading panel, as a player waits for it.
        for (int f = 0; f < 50 * 6 && !engine.find(c.button); ++f)
            frame();
        for (int f = 0; f < 50 * 6 && (engine.find("Loading") || engine.find("AdLoading") ||
                                       engine.find("GameLoading"));
             ++f)
            frame();
        ObjectRef b = engine.find(c.button);
        ASSERT_TRUE(b) << c.button;
        const Camera cam = b->inScreenSpace() ? engine.camera().screenSpace() : engine.camera();
        const Vec2 p = cam.worldToScreen(b->position());
        const Vec3 rest = b->localScale();
        push(K::PointerDown, p.x, p.y);
        frame();
        EXPECT_GT(b->localScale().x, rest.x);
        EXPECT_GT(b->localScale().y, rest.y);
        frame(10);
        EXPECT_EQ(b->localScale().x, rest.x);  // and back, still held
        push(K::PointerUp, p.x, p.y);
        frame();
    }
}

}  // namespace
}  // namespace gv

// Dragging the world with the mouse or a finger: the content follows within its bounds, and a
// drag never clicks the button it started on.
#include "platform/scroll_view.h"

#include "tests/engine_fixture.h"

namespace gv {
namespace {

using K = InputEvent::Kind;

class ScrollViewTest : public testing::EngineTest {
protected:
    ScrollViewTest() {
        SceneObject& holder = engine.create("Holder");
        SceneObject& map = engine.create("Map", holder.ref());
        content = map.ref();
        SceneObject& level = engine.create("Level", map.ref());
        level.setLocalPosition({2, 0, 0});
        level.add<BoxCollider>().size = {1.5f, 1.5f, 1};
        level.add<Button>().onClick = [this] { ++clicks; };
        scroll = &holder.add<ScrollView>();
        scroll->content = content;
        scroll->minX = -20;
        scroll->maxX = 0;
        frame();
    }
    // A press at `from`, moved in `steps` to `to`, then released there; kinds for mouse or touch.
    void drag(Vec2 from, Vec2 to, bool touch, int steps = 4) {
        push(touch ? K::TouchDown : K::PointerDown, from.x, from.y);
        frame();
        for (int i = 1; i <= steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            push(touch ? K::TouchMove : K::PointerMove, from.x + (to.x - from.x) * f,
                 from.y + (to.y - from.y) * f);
            frame();
        }
        push(touch ? K::TouchUp : K::PointerUp, to.x, to.y);
        frame();
    }
    Vec2 screenOf(Vec3 world) { return engine.camera().worldToScreen(world); }
    float mapX() { return content->localPosition().x; }

    ObjectRef content;
    ScrollView* scroll = nullptr;
    int clicks = 0;
};

TEST_F(ScrollViewTest, MouseAndTouchDragsMoveTheContentByTheDistanceAndStopAtTheBounds) {
    const float ppu = engine.camera().pixelsPerUnit();
    struct Case {
        bool touch;
        float pixels;  // to the right
        float expectedX;
    };
    // Starting at 0: left by 3 units, further left past -20 (held at -20), right past 0.
    const Case cases[] = {
        {false, -3 * ppu, -3}, {true, -30 * ppu, -20}, {true, 8 * ppu, -12}, {false, 40 * ppu, 0}};
    for (const Case& c : cases) {
        drag({600, 300}, {600 + c.pixels, 300}, c.touch);
        EXPECT_NEAR(mapX(), c.expectedX, 1e-3) << (c.touch ? "touch " : "mouse ") << c.pixels;
        EXPECT_FLOAT_EQ(content->localPosition().y, 0);  // only sideways
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, ATapClicksTheButtonAndADragFromItDoesNot) {
    const Vec2 onLevel = screenOf({2, 0, 0});
    drag(onLevel, {onLevel.x + 5, onLevel.y}, false, 1);  // within the threshold: a tap
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(mapX(), 0);
    // Out and back over the button: still a drag.
    push(K::PointerDown, onLevel.x, onLevel.y);
    frame();
    push(K::PointerMove, onLevel.x - 80, onLevel.y);
    frame();
    push(K::PointerMove, onLevel.x - 2, onLevel.y);
    frame();
    push(K::PointerUp, onLevel.x - 2, onLevel.y);
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(mapX(), -2 / engine.camera().pixelsPerUnit(), 1e-4);
}

TEST_F(ScrollViewTest, APressOnAScreenPanelDoesNotDragTheMapBehindIt) {
    SceneObject& canvas = engine.create("Canvas");
    canvas.add<Canvas>();
    SceneObject& panel = engine.create("Panel", canvas.ref());
    panel.add<Image>().size = {4, 4};  // centred on the screen
    frame();
    drag({640, 360}, {340, 360}, true);
    EXPECT_FLOAT_EQ(mapX(), 0);
    panel.setActive(false);
    drag({640, 360}, {340, 360}, true);
    EXPECT_LT(mapX(), -1);
}

TEST_F(ScrollViewTest, PlacingTheContentKeepsItInBounds) {
    scroll->moveContentTo({-50, 3, 1});
    EXPECT_EQ(content->localPosition(), (Vec3{-20, 3, 1}));
    scroll->moveContentTo({7, 0, 0});
    EXPECT_FLOAT_EQ(mapX(), 0);
    scroll->vertical = true;
    scroll->minY = -1;
    scroll->maxY = 1;
    scroll->moveContentTo({-5, 3, 0});
    EXPECT_EQ(content->localPosition(), (Vec3{-5, 1, 0}));
}

}  // namespace
}  // namespace gv

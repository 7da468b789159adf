// The world's draw order: farther first, equal depth in scene order, and drawing layers that
// move a whole subtree to one depth without moving it.
#include <vector>

#include "platform/draw_list.h"
#include "platform/widgets.h"
#include "tests/engine_fixture.h"

namespace gv {
namespace {

using testing::EngineTest;

class DrawOrderTest : public EngineTest {
protected:
    // Each object is told apart in the list by its own red value.
    SceneObject& square(const char* name, ObjectRef parent, Vec3 at, float red) {
        SceneObject& o = engine.create(name, parent);
        o.setLocalPosition(at);
        Image& img = o.add<Image>();
        img.size = {1, 1};
        img.color = {red, 0, 0, 1};
        return o;
    }
    // The objects' red values in the order they are drawn (the backdrop left out).
    std::vector<float> order() {
        DrawList list;
        engine.buildDrawList(list);
        std::vector<float> reds;
        for (const DrawItem& d : list.items)
            if (d.color.g == 0 && d.color.b == 0) reds.push_back(d.color.r);
        return reds;
    }
};

TEST_F(DrawOrderTest, ALayerDrawsItsSubtreeAtItsDepthInItsOwnOrderAndMovesNothing) {
    square("Far", {}, {0, 0, 5}, 0.1f);
    SceneObject& nearer = square("Near", {}, {0, 0, 2}, 0.2f);
    nearer.add<BoxCollider>().size = {1, 1, 0.2f};
    SceneObject& holder = square("Holder", {}, {0, 0, 0}, 0.3f);
    SceneObject& front = square("Front", holder.ref(), {0, 0, -1}, 0.4f);
    front.add<BoxCollider>().size = {1, 1, 0.2f};
    square("Middle", holder.ref(), {0, 0, -0.5f}, 0.5f);
    EXPECT_EQ(order(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.5f, 0.4f}));

    // Behind everything, the subtree keeps its own order: holder, middle, front.
    holder.setDrawLayer(6);
    EXPECT_EQ(order(), (std::vector<float>{0.3f, 0.5f, 0.4f, 0.1f, 0.2f}));
    // A new depth takes effect at once; a layer between the others sits between them.
    holder.setDrawLayer(3);
    EXPECT_EQ(order(), (std::vector<float>{0.1f, 0.3f, 0.5f, 0.4f, 0.2f}));
    // Only drawing changes: positions stay, and a press still finds the nearest collider.
    EXPECT_EQ(front.position().z, -1);
    const Vec2 middle = engine.camera().worldToScreen({0, 0, 0});
    ASSERT_TRUE(engine.picker().pickFirst(middle));
    EXPECT_EQ(engine.picker().pickFirst(middle)->object, front.ref());

    // A nearer layer inside a layer wins for its own subtree.
    front.setDrawLayer(-2);
    EXPECT_EQ(order(), (std::vector<float>{0.1f, 0.3f, 0.5f, 0.2f, 0.4f}));
    // An object moved out of the layer is drawn by its own depth again.
    front.setDrawLayer(std::nullopt);
    engine.find("Middle")->setParent({});
    EXPECT_EQ(order(), (std::vector<float>{0.1f, 0.3f, 0.4f, 0.2f, 0.5f}));
    // A copy keeps the layer.
    SceneObject& copy = engine.instantiate(holder, {}, Vec3{0, 0, 0}, Quat::identity());
    EXPECT_EQ(copy.drawLayer(), std::optional<float>(3));
    holder.setDrawLayer(std::nullopt);
    engine.destroy(copy.ref());
    frame();
    EXPECT_EQ(order(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.5f, 0.4f}));
}

TEST_F(DrawOrderTest, AScreenSpaceLayerIsDrawnAmongTheWorldAtItsDepth) {
    square("Far", {}, {0, 0, 5}, 0.1f);
    square("Front", {}, {0, 0, -5}, 0.2f);
    SceneObject& canvas = engine.create("Canvas");
    canvas.add<Canvas>();
    SceneObject& bars = square("Bars", canvas.ref(), {0, 0, 0}, 0.3f);
    square("Bar", bars.ref(), {0, 0, -0.1f}, 0.4f);
    square("Panel", canvas.ref(), {0, 0, 0}, 0.5f);
    // Screen space after the whole world, in scene order.
    EXPECT_EQ(order(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}));
    // In a layer, the bars go between the world's depths, in their own order; the rest of
    // screen space still comes last, and the bars stay where they are on the screen.
    bars.setDrawLayer(0);
    EXPECT_EQ(order(), (std::vector<float>{0.1f, 0.3f, 0.4f, 0.2f, 0.5f}));
    DrawList list;
    engine.buildDrawList(list);
    const Vec2 onScreen = engine.camera().screenSpace().worldToScreen({0, 0, 0});
    int drawn = 0;
    for (const DrawItem& d : list.items) {
        if (d.color.r != 0.3f) continue;
        ++drawn;
        EXPECT_FLOAT_EQ(d.center.x, onScreen.x);
        EXPECT_FLOAT_EQ(d.center.y, onScreen.y);
    }
    EXPECT_EQ(drawn, 1);
    bars.setDrawLayer(std::nullopt);
    EXPECT_EQ(order(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}));
}

}  // namespace
}  // namespace gv

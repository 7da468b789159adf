// Touch phases, the primary button mirroring the first touch, keys, picking and screen buttons.
#include "tests/engine_fixture.h"

namespace gv {
namespace {

using testing::EngineTest;
using K = InputEvent::Kind;

// Queues pointer, touch and key events, steps the engine frame by frame and checks what it reports
// afterwards. The first tests read the input state, the picking tests aim screen points at box
// colliders in the world, and the last ones press buttons on a canvas. World places become screen
// points through the engine's camera, or through its screen-space form for the canvas. Events take
// effect when a frame runs, so each push comes before the frame that is checked.
TEST_F(EngineTest, TouchPhasesAndTheMirroredPrimaryButton) {
    struct Step {
        std::vector<std::pair<K, Vec2>> events;
        int touches;
        TouchPhase phase;
        bool down, held, up;
    };
    // One touch through its life, a row per frame, so the order matters. The second move goes
    // where the finger already is and counts as Stationary. The last row has no touch left, so its
    // phase is a filler the loop skips.
    const Step steps[] = {
        {{{K::TouchDown, {100, 100}}}, 1, TouchPhase::Began, true, true, false},
        {{}, 1, TouchPhase::Stationary, false, true, false},
        {{{K::TouchMove, {120, 100}}}, 1, TouchPhase::Moved, false, true, false},
        {{{K::TouchMove, {120, 100}}}, 1, TouchPhase::Stationary, false, true, false},
        {{{K::TouchUp, {120, 100}}}, 1, TouchPhase::Ended, false, false, true},
        {{}, 0, TouchPhase::Began, false, false, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        for (auto& [kind, p] : s.events)
            push(kind, p.x, p.y);
        frame();
        const Input& in = engine.input();
        ASSERT_EQ(in.touchCount(), s.touches) << "step " << n;
        if (s.touches) {
            EXPECT_EQ(in.touch(0).phase, s.phase) << "step " << n;
        }
        EXPECT_EQ(in.buttonDown(), s.down) << "step " << n;
        EXPECT_EQ(in.button(), s.held) << "step " << n;
        EXPECT_EQ(in.buttonUp(), s.up) << "step " << n;
        ++n;
    }
    EXPECT_EQ(engine.input().pointerPosition(), (Vec2{120, 100}));
}

TEST_F(EngineTest, APressAndItsReleaseNeverShareAFrame) {
    // All three events are queued at once: the first frame stops after the press, the second takes
    // the release and then the touch.
    push(K::PointerDown, 5, 5);
    push(K::PointerUp, 5, 5);
    push(K::TouchDown, 7, 7);
    frame();
    EXPECT_TRUE(engine.input().buttonDown());
    EXPECT_FALSE(engine.input().buttonUp());
    frame();
    EXPECT_TRUE(engine.input().buttonUp());
    EXPECT_EQ(engine.input().touchCount(), 1);  // the touch waited behind the release
    EXPECT_EQ(engine.input().touch(0).phase, TouchPhase::Began);
}

TEST_F(EngineTest, KeysGoDownHeldAndUp) {
    InputEvent e;
    e.kind = K::KeyDown;
    e.key = Key::Back;
    events.push_back(e);
    frame();
    // backPressed holds only in the frame of the press, key until the release.
    EXPECT_TRUE(engine.input().backPressed());
    frame();
    EXPECT_FALSE(engine.input().backPressed());
    EXPECT_TRUE(engine.input().key(Key::Back));
    e.kind = K::KeyUp;
    events.push_back(e);
    frame();
    EXPECT_TRUE(engine.input().keyUp(Key::Back));
    EXPECT_FALSE(engine.input().key(Key::Back));
}

class PickingTest : public EngineTest {
protected:
    SceneObject& box(const char* name, Vec3 at, Vec3 size) {
        SceneObject& o = engine.create(name);
        o.setTag("ingredient");
        o.setPosition(at);
        o.add<BoxCollider>().size = size;
        return o;
    }
    Vec2 screen(Vec3 world) { return engine.camera().worldToScreen(world); }
};

TEST_F(PickingTest, OwnColliderFormSeesOnlyItsObjectWithinReach) {
    SceneObject& near = box("Bun", {0, 0, 0}, {2, 2, 1});
    SceneObject& far = box("Far", {4, 0, 95}, {2, 2, 1});
    SceneObject& other = box("Patty", {0, 0, -1}, {2, 2, 1});  // in front of the bun
    // The point lies inside both boxes, and Patty's face (z -1.5) is nearer than Bun's (z -0.5).
    // pickOwn tests just the object it is given, so Patty doesn't block it.
    auto hit = engine.picker().pickOwn(near, screen({0.5f, 0.5f, 0}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, near.ref());
    EXPECT_FALSE(engine.picker().pickOwn(near, screen({1.5f, 0, 0})));  // beside it
    // 10 units from the camera to z = 0; the far box's face is 104.5 units away.
    EXPECT_FALSE(engine.picker().pickOwn(far, screen({4, 0, 0})));
    // The face is now at 80 - 0.5 + 10 = 89.5 units from the camera, so the reach lies between
    // 89.5 and 104.5.
    far.setPosition({4, 0, 80});
    EXPECT_TRUE(engine.picker().pickOwn(far, screen({4, 0, 0})));
    near.get<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(engine.picker().pickOwn(near, screen({0, 0, 0})));
    other.setActive(false);
    EXPECT_FALSE(engine.picker().pickOwn(other, screen({0, 0, 0})));
}

TEST_F(PickingTest, SceneFormReturnsTheNearestHitAndItsTag) {
    box("Customer", {0, 0, 2}, {2, 2, 1}).setTag("customer");
    box("Counter", {0, 0, 5}, {6, 6, 1}).setTag("Untagged");
    auto hit = engine.picker().pickFirst(screen({0, 0, 0}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->tag(), "customer");
    // Customer ends at x = 1 and Counter at x = 3, so 2.5 passes the nearer box and hits the one
    // behind.
    hit = engine.picker().pickFirst(screen({2.5f, 0, 0}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Counter");
    EXPECT_FALSE(engine.picker().pickFirst(screen({5, 4, 0})));
}

TEST_F(EngineTest, ScreenButtonClicksOnReleaseOverItAndTheTopMostWins) {
    SceneObject& canvas = engine.create("Canvas");
    canvas.add<Canvas>();
    int a = 0, b = 0;
    SceneObject& lower = engine.create("Lower", canvas.ref());
    lower.add<Image>().size = {4, 2};
    lower.add<Button>().onClick = [&] { ++a; };
    SceneObject& upper = engine.create("Upper", canvas.ref());
    upper.setPosition({1.5f, 0, 0});
    upper.add<Image>().size = {1, 1};
    upper.add<Button>().onClick = [&] { ++b; };
    Camera ui = engine.camera().screenSpace();
    // Lower spans x from -2 to 2 and Upper from 1 to 2, so onUpper is over both pictures. Upper
    // was created later and is on top, so it alone must get that click.
    Vec2 onLower = ui.worldToScreen({-1, 0, 0}), onUpper = ui.worldToScreen({1.5f, 0, 0});

    push(K::PointerDown, onLower.x, onLower.y);
    frame();
    push(K::PointerUp, onLower.x, onLower.y);
    frame();
    push(K::PointerDown, onUpper.x, onUpper.y);
    frame();
    push(K::PointerUp, onUpper.x, onUpper.y);
    frame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Pressed on one, released elsewhere: nothing.
    push(K::PointerDown, onLower.x, onLower.y);
    frame();
    push(K::PointerUp, 1, 1);
    frame();
    EXPECT_EQ(a, 1);
}

// A screen button drawn smaller than a fingertip takes presses on a fingertip around it, where
// nothing else was hit first: another button's picture and what is drawn over it keep theirs.
TEST_F(EngineTest, ASmallScreenButtonTakesPressesAFingertipAroundIt) {
    SceneObject& canvas = engine.create("Canvas");
    canvas.add<Canvas>();
    int clicks = 0;
    // Later objects are drawn over earlier ones, so the order of the calls below matters: Panel
    // lies under everything and blocks nothing, Cover lies on top.
    auto make = [&](const char* name, Vec3 at, Vec2 size, bool button) -> SceneObject& {
        SceneObject& o = engine.create(name, canvas.ref());
        o.setPosition(at);
        o.add<Image>().size = size;
        if (button) o.add<Button>().onClick = [&] { ++clicks; };
        return o;
    };
    make("Panel", {0, 0, 0}, {8, 5}, false);
    make("Small", {0, 0, 0}, {0.4f, 0.4f}, true);
    make("Neighbour", {0.75f, 0, 0}, {0.4f, 0.4f}, true);
    make("Wide", {0, 1.5f, 0}, {3, 0.4f}, true);
    // The press at (-2, 0.4) is within 0.61 of its centre, and still finds nothing because the
    // button is switched off.
    make("Off", {-2, 0, 0}, {0.4f, 0.4f}, true).get<Button>()->interactable = false;
    make("Cover", {0, -0.5f, 0}, {0.3f, 0.3f}, false);  // drawn over Small's surroundings
    // Half a fingertip is 0.61 units here (1280x720, 72 pixels a unit).
    ASSERT_NEAR(Engine::kFingertipUnits * engine.camera().pixelsPerUnit() / 2, 44, 0.01);
    // Small's picture ends at 0.2 but its area reaches 0.61, so 0.55 hits and 0.65 misses. At x =
    // 0.3 and 0.45 the areas of Small and Neighbour overlap and the closer button wins; 0.58 is on
    // Neighbour's own picture. Wide grows only in height, being wider than a fingertip already, so
    // 1.65 misses its edge at 1.5.
    const struct {
        Vec3 at;
        const char* button;  // what a press there clicks, "" for none
    } cases[] = {
        {{0, 0, 0}, "Small"},   {{0, 0.55f, 0}, "Small"},     {{0.3f, 0, 0}, "Small"},
        {{0, 0.65f, 0}, ""},    {{0.45f, 0, 0}, "Neighbour"}, {{0.58f, 0, 0}, "Neighbour"},
        {{0, -0.5f, 0}, ""},    {{1.4f, 1.5f, 0}, "Wide"},    {{0, 2.05f, 0}, "Wide"},
        {{1.65f, 1.5f, 0}, ""}, {{-2, 0.4f, 0}, ""},          {{-0.3f, -0.3f, 0}, "Small"},
    };
    const Camera ui = engine.camera().screenSpace();
    for (const auto& c : cases) {
        const Vec2 p = ui.worldToScreen(c.at);
        // Asking which button is at a point clicks nothing, so clicks is still 0 before the real
        // press below.
        const ObjectRef hit = engine.screenButtonAt(p);
        EXPECT_EQ(hit ? hit->name() : "", c.button) << "at " << c.at.x << ", " << c.at.y;
    }
    // A press in the fingertip's area is a click.
    const Vec2 p = ui.worldToScreen({0, 0.55f, 0});
    push(K::PointerDown, p.x, p.y);
    frame();
    push(K::PointerUp, p.x, p.y);
    frame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace gv

// The order the engine calls scripts in, objects made and destroyed during a frame, handles.
#include <algorithm>

#include "tests/engine_fixture.h"

namespace gv {
namespace {

using testing::EngineTest;

// Checks when the engine calls script hooks, how objects and handles behave as the scene changes,
// and how transforms compose. Recorder scripts append "label:hook" to the vector this pointer
// names, and the tests compare that log after each frame or change. LifecycleTest points it at its
// own vector and clears it again, so a recorder in another fixture logs nothing. Several tests
// rely on one rule: outside a BuildScope an active object gets its create and enable hooks inside
// add, inside one they wait for the scope to close.
std::vector<std::string>* gCalls = nullptr;

class Recorder final : public Script<Recorder> {
public:
    explicit Recorder(std::string l = "") : label(std::move(l)) {}
    std::string label;
    void note(const char* hook) const {
        if (gCalls) gCalls->push_back(label + ":" + hook);
    }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onFixedStep() override { note("fixed"); }
    void onFrame() override { note("frame"); }
    void onLateFrame() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

// Makes a new object with a recorder in its first onFrame.
class Spawner final : public Script<Spawner> {
public:
    bool done = false;
    void onFrame() override {
        // onFrame runs each frame; without this guard every frame would add another child.
        if (done) return;
        done = true;
        SceneObject& o = engine().create("child");
        o.add<Recorder>("child");
    }
};

class LifecycleTest : public EngineTest {
protected:
    std::vector<std::string> calls;
    LifecycleTest() { gCalls = &calls; }
    // The derived part goes first: this body, then calls, and only then the base with its engine.
    // Clearing the pointer keeps a hook run during engine teardown from writing to a dead vector.
    ~LifecycleTest() override { gCalls = nullptr; }
    // Hands over the log and leaves it empty, so each check sees only the hooks since the last
    // take.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

TEST_F(LifecycleTest, HooksRunInTheOrderOfTheFrame) {
    SceneObject& o = engine.create("a");
    o.add<Recorder>("a");
    EXPECT_EQ(take(), (std::vector<std::string>{"a:create", "a:enable"}));

    frame();  // 20 ms: exactly one fixed step
    EXPECT_EQ(take(), (std::vector<std::string>{"a:start", "a:fixed", "a:frame", "a:late"}));

    engine.destroy(o.ref());  // outside a frame: at once
    EXPECT_EQ(take(), (std::vector<std::string>{"a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    engine.create("a").add<Recorder>("a");
    frame();
    take();
    engine.time().timeScale = 0;
    frame(3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:fixed"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:frame"), 3);
    take();
    // A 20 ms frame at double speed is 40 ms of game time, which makes two fixed steps of 20 ms.
    // At scale 0 above there were none, yet onFrame kept running.
    engine.time().timeScale = 2;
    frame();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:fixed"), 2);
}

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsOnTheNext) {
    {
        // The spawner logs nothing itself, so every entry below comes from the child.
        Engine::BuildScope scope(engine);
        SceneObject& s = engine.create("spawner");
        s.add<Spawner>();
    }
    frame();
    // Created in onFrame: onCreate and onEnable at once, no frame hooks yet.
    EXPECT_EQ(take(), (std::vector<std::string>{"child:create", "child:enable"}));
    frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"child:start", "child:fixed", "child:frame",
                                                "child:late"}));
}

TEST_F(LifecycleTest, BuildScopeDefersHooksUntilEveryFieldIsSet) {
    {
        Engine::BuildScope scope(engine);
        SceneObject& o = engine.create("a");
        auto& r = o.add<Recorder>();
        EXPECT_TRUE(calls.empty());
        // Set after add but before the scope closes. Had the hooks run inside add, they would have
        // logged an empty label.
        r.label = "late-label";
    }
    EXPECT_EQ(take(), (std::vector<std::string>{"late-label:create", "late-label:enable"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivation) {
    SceneObject* o;
    {
        Engine::BuildScope scope(engine);
        o = &engine.create("panel");
        o->setActive(false);
        o->add<Recorder>("panel");
    }
    frame();
    EXPECT_TRUE(take().empty());
    o->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"panel:create", "panel:enable"}));
    // Create belongs to the first activation only; switching off and on again gives just disable
    // and enable.
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"panel:disable", "panel:enable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtree) {
    SceneObject& parent = engine.create("p");
    SceneObject& kid = engine.create("k", parent.ref());
    kid.add<Recorder>("k");
    take();
    parent.setActive(false);
    EXPECT_FALSE(kid.activeInHierarchy());
    // The kid's own flag is untouched; only its state in the hierarchy follows the parent, so
    // reactivating the parent can bring it back.
    EXPECT_TRUE(kid.activeSelf());
    EXPECT_EQ(take(), (std::vector<std::string>{"k:disable"}));
    frame();
    EXPECT_TRUE(take().empty());
}

TEST_F(LifecycleTest, DestroyDuringAFrameWaitsForTheEndOfIt) {
    SceneObject& a = engine.create("a");
    a.add<Recorder>("a");
    SceneObject& b = engine.create("b");
    b.add<Recorder>("b");
    frame();
    take();
    // The handle is taken now because the reference a must not be used once the object is
    // destroyed.
    ObjectRef ra = a.ref();

    class Killer final : public Script<Killer> {
    public:
        ObjectRef victim;
        void onFrame() override { engine().destroy(victim); }
    };
    // The killer comes after a and b, so both have had onFrame when it strikes. Each hook runs
    // over all scripts before the next hook begins, which is why a still gets its late call.
    engine.create("killer").add<Killer>().victim = ra;
    frame();
    // The victim finishes this frame's hooks and goes at its end.
    EXPECT_EQ(take(), (std::vector<std::string>{"a:fixed", "b:fixed", "a:frame", "b:frame",
                                                "a:late", "b:late", "a:disable", "a:destroy"}));
    EXPECT_FALSE(ra);
    EXPECT_EQ(engine.find("a"), ObjectRef());
}

TEST_F(EngineTest, HandleToADestroyedObjectReadsAsNullEvenWhenTheSlotIsReused) {
    SceneObject& a = engine.create("a");
    ObjectRef ra = a.ref();
    SceneObject& kid = engine.create("kid", ra);
    ObjectRef rk = kid.ref();
    engine.destroy(ra);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rk);  // the subtree goes with it
    SceneObject& b = engine.create("b");
    // One of the two freed slots must be reused, or the null checks below would prove nothing. A
    // handle therefore has to tell objects apart by more than the slot index.
    EXPECT_EQ(b.id().index == ra.id().index || b.id().index == rk.id().index, true);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rk);
    EXPECT_TRUE(ObjectRef(&b));
}

TEST_F(EngineTest, FindByNameAndTagReturnsActiveObjectsInSceneOrder) {
    SceneObject& root1 = engine.create("r1");
    SceneObject& c1 = engine.create("c", root1.ref());
    c1.setTag("customer");
    SceneObject& root2 = engine.create("r2");
    root2.setTag("customer");
    SceneObject& c0 = engine.create("c", root1.ref());
    c0.setTag("customer");
    c0.setSiblingIndex(0);  // now before c1
    SceneObject& hidden = engine.create("h");
    hidden.setTag("customer");
    hidden.setActive(false);

    std::vector<ObjectRef> all = engine.findAllWithTag("customer");
    // Scene order is depth first: the children of r1 by sibling index, then r2. Creation order
    // does not count, as c0 was made after r2, and the inactive object is left out.
    EXPECT_EQ(all, (std::vector<ObjectRef>{c0.ref(), c1.ref(), root2.ref()}));
    EXPECT_EQ(engine.find("c"), c0.ref());
    EXPECT_EQ(engine.findWithTag("customer"), c0.ref());
    EXPECT_EQ(engine.find("h"), ObjectRef());
}

TEST_F(EngineTest, WorldAndLocalTransformsCompose) {
    SceneObject& parent = engine.create("p");
    parent.setPosition({2, 1, 0});
    parent.setLocalScale({2, 2, 1});
    parent.setLocalEulerAngles({0, 0, 90});
    SceneObject& kid = engine.create("k", parent.ref());
    // Scale, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), a quarter turn makes
    // it (0, 2, 0), and the parent's (2, 1, 0) brings it to (2, 3, 0).
    kid.setLocalPosition({1, 0, 0});
    Vec3 w = kid.position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 3, 1e-5);
    kid.setPosition({0, 0, 5});
    Vec3 back = kid.position();
    EXPECT_NEAR(back.x, 0, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    EXPECT_NEAR(back.z, 5, 1e-5);
    // Reparenting keeps the world position by default.
    kid.setParent({});
    // A root object's local position equals its world position, so the kept world point shows up
    // here.
    EXPECT_NEAR(kid.localPosition().x, 0, 1e-5);
    EXPECT_NEAR(kid.localPosition().z, 5, 1e-5);
    EXPECT_EQ(parent.childCount(), 0);
}

TEST_F(EngineTest, HalfTurnAboutTheVerticalReadsAsExactlyOne) {
    Quat q = Quat::fromEuler({0, 180, 0});
    // An exact comparison on purpose: half of 180 degrees is 90, and its sine must come out as 1
    // with no rounding error.
    EXPECT_EQ(q.y, 1.f);
    EXPECT_EQ(Quat::fromEuler({0, 0, 0}).y, 0.f);
    // Angles read back between 0 and 360, so -16 returns as 344.
    EXPECT_NEAR(Quat::fromEuler({0, 0, -16}).toEuler().z, 344, 1e-3);
}

}  // namespace
}  // namespace gv

namespace gv {
namespace {

TEST_F(LifecycleTest, ObjectActivatedInsideABuildGetsItsHooksWhenTheBuildEnds) {
    SceneObject& o = engine.create("late");
    o.setActive(false);
    o.add<Recorder>("late");
    EXPECT_TRUE(take().empty());
    {
        Engine::BuildScope scope(engine);
        // The activation counts at once, but its hooks wait for the scope to close, as they do for
        // an object created in it.
        o.setActive(true);
        EXPECT_TRUE(take().empty());
    }
    EXPECT_EQ(take(), (std::vector<std::string>{"late:create", "late:enable"}));
    frame();
    EXPECT_EQ(take(),
              (std::vector<std::string>{"late:start", "late:fixed", "late:frame", "late:late"}));
}

// A level ends with the game stopped; the scene loaded next runs its game-time waits anyway.
class WaitsHalfASecond final : public Script<WaitsHalfASecond> {
public:
    bool done = false;
    void onStart() override { startRoutine(wait()); }
    TimedRoutine wait() {
        co_await waitSeconds(0.5);
        done = true;
    }
};

TEST_F(EngineTest, ASceneLoadedFromAStoppedGameRunsAtFullSpeed) {
    engine.registerScene("Stopped", [](Engine& e) { e.create("Level"); });
    engine.registerScene("Next", [](Engine& e) { e.create("Waiter").add<WaitsHalfASecond>(); });
    engine.loadScene("Stopped");
    frame();
    engine.time().timeScale = 0;  // the level was won
    frame();
    engine.loadScene("Next");
    EXPECT_EQ(engine.time().timeScale, 1);
    // 30 frames, while the wait needs 25. Had the scale stayed at 0, the wait would never end.
    seconds(0.6);
    EXPECT_TRUE(engine.find("Waiter")->get<WaitsHalfASecond>()->done);
}

}  // namespace
}  // namespace gv

// Copies of templates, and scenes with objects that survive their loads.
#include "tests/engine_fixture.h"

namespace gv {
namespace {

using testing::EngineTest;

class Customer final : public Script<Customer> {
public:
    ObjectRef requestBubble;  // inside the customer
    ObjectRef controller;     // outside it
    std::vector<ObjectRef> icons;
    int created = 0;
    void onCreate() override { ++created; }
};

TEST_F(EngineTest, CopiedTemplateReferencesPointIntoTheCopy) {
    SceneObject& controller = engine.create("GameController");
    SceneObject& tpl = engine.createTemplate("Customer1");
    tpl.setTag("customer");
    SceneObject& bubble = engine.createTemplate("Bubble", tpl.ref());
    SceneObject& icon = engine.createTemplate("Icon", bubble.ref());
    auto& script = tpl.add<Customer>();
    script.requestBubble = bubble.ref();
    script.controller = controller.ref();
    script.icons = {icon.ref(), icon.ref()};
    EXPECT_EQ(script.created, 0);  // templates never run hooks
    EXPECT_EQ(engine.findWithTag("customer"), ObjectRef());

    SceneObject& copy = engine.instantiate(tpl, {}, Vec3{-8, 0, 0});
    auto* c = copy.get<Customer>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->created, 1);
    EXPECT_EQ(copy.name(), "Customer1");
    EXPECT_EQ(copy.tag(), "customer");
    EXPECT_NE(c->requestBubble, bubble.ref());
    EXPECT_EQ(c->requestBubble, copy.child(0));
    EXPECT_EQ(c->icons[0], copy.child(0)->child(0));
    EXPECT_EQ(c->icons[1], c->icons[0]);
    EXPECT_EQ(c->controller, controller.ref());  // outside the copy: unchanged
    EXPECT_EQ(copy.position().x, -8);
    EXPECT_EQ(engine.findWithTag("customer"), copy.ref());
    // The template itself is untouched.
    EXPECT_EQ(script.requestBubble, bubble.ref());
}

TEST_F(EngineTest, CopyingALiveObjectGivesAFreshScriptUnderTheGivenParent) {
    SceneObject& parent = engine.create("CustPar");
    SceneObject& live = engine.create("Thing");
    live.add<Customer>();
    frame();
    ASSERT_TRUE(live.get<Customer>()->started());
    SceneObject& copy = engine.instantiate(live, parent.ref());
    EXPECT_FALSE(copy.get<Customer>()->started());
    EXPECT_EQ(copy.parent(), parent.ref());
    EXPECT_EQ(parent.child(0), copy.ref());
}

class Counter final : public Script<Counter> {
public:
    static int made, destroyed;
    void onCreate() override { ++made; }
    void onDestroy() override { ++destroyed; }
};
int Counter::made = 0, Counter::destroyed = 0;

TEST_F(EngineTest, SceneLoadsClearTheSceneButNotTheKeptObjects) {
    Counter::made = Counter::destroyed = 0;
    int builds = 0;
    engine.registerScene("A", [&](Engine& e) {
        ++builds;
        e.create("inA").add<Counter>();
    });
    engine.registerScene("B", [](Engine& e) { e.create("inB"); });
    engine.loadScene("A");
    EXPECT_EQ(engine.sceneName(), "A");
    SceneObject& keeper = engine.create("Keeper");
    engine.keepAcrossScenes(keeper);
    ObjectRef kept = keeper.ref();

    frame();
    engine.loadScene(1);  // by position in the list
    EXPECT_EQ(engine.sceneName(), "B");
    EXPECT_EQ(Counter::destroyed, 1);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(engine.find("inB"));
    EXPECT_FALSE(engine.find("inA"));

    // A load asked for during a frame happens at its end.
    class Loader final : public Script<Loader> {
    public:
        void onFrame() override { engine().loadScene("A"); }
    };
    engine.create("loader").add<Loader>();
    frame();
    EXPECT_EQ(engine.sceneName(), "A");
    EXPECT_EQ(builds, 2);
    engine.reloadScene();
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(Counter::made, 3);
    EXPECT_TRUE(kept);
    EXPECT_NEAR(engine.time().timeSinceLevelLoad(), 0, 1e-9);
}

// Scene state: one per scene, seen by the old scene's teardown, fresh for the new one's build.
struct Tally {
    int value = 0;
};
class TallyOnDestroy final : public Script<TallyOnDestroy> {
public:
    static int seen;  // outlives the test body: the engine's own teardown destroys one too
    void onDestroy() override { seen = engine().sceneState<Tally>().value; }
};
int TallyOnDestroy::seen = -1;

TEST_F(EngineTest, SceneStateLastsOneSceneAndIsFreshForTheNext) {
    int& seenAtDestroy = TallyOnDestroy::seen;
    int seenAtBuild = -1;
    engine.registerScene("A", [&](Engine& e) {
        seenAtBuild = e.sceneState<Tally>().value;
        e.create("inA").add<TallyOnDestroy>();
    });
    engine.loadScene("A");
    Tally& first = engine.sceneState<Tally>();
    first.value = 7;
    EXPECT_EQ(&engine.sceneState<Tally>(), &first);  // the same one all through the scene
    frame();
    EXPECT_EQ(engine.sceneState<Tally>().value, 7);

    engine.reloadScene();
    EXPECT_EQ(seenAtDestroy, 7);  // the old scene is torn down with its own state
    EXPECT_EQ(seenAtBuild, 0);    // the new one is built with a fresh one
    EXPECT_EQ(engine.sceneState<Tally>().value, 0);
}

}  // namespace
}  // namespace gv

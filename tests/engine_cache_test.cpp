// What the engine keeps between calls so a frame stays cheap (world transforms, the lists the
// frame walks, the index of tags, the flags that skip empty passes) must follow every change to
// the scene at once.
#include <functional>

#include "tests/engine_fixture.h"

namespace gv {
namespace {

using testing::EngineTest;

void expectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.z, want.z, 1e-4);
}

struct TransformCase {
    const char* change;
    std::function<void(SceneObject& grand, SceneObject& parent, SceneObject& kid)> apply;
    Vec3 kidWorld;  // after the change; the kid sits at local (1, 0, 0)
};

TEST_F(EngineTest, CachedWorldTransformsFollowEveryChangeAboveThem) {
    const TransformCase cases[] = {
        {"nothing", [](auto&, auto&, auto&) {}, {3, 0, 0}},
        {"grandparent moved",
         [](auto& g, auto&, auto&) {
             g.setLocalPosition({0, 5, 0});
         },
         {2, 5, 0}},
        {"parent moved in the world",
         [](auto&, auto& p, auto&) {
             p.setPosition({-1, 0, 0});
         },
         {0, 0, 0}},
        {"parent turned a quarter",
         [](auto&, auto& p, auto&) {
             p.setLocalEulerAngles({0, 0, 90});
         },
         {2, 1, 0}},
        {"grandparent scaled",
         [](auto& g, auto&, auto&) {
             g.setLocalScale({2, 2, 2});
         },
         {5, 0, 0}},
        {"kid moved",
         [](auto&, auto&, auto& k) {
             k.setLocalPosition({0, 1, 0});
         },
         {2, 1, 0}},
        {"kid taken out of the tree",
         [](auto&, auto&, auto& k) { k.setParent({}, /*worldPositionStays=*/false); },
         {1, 0, 0}},
        {"kid moved under the grandparent",
         [](auto& g, auto&, auto& k) { k.setParent(g.ref(), /*worldPositionStays=*/false); },
         {2, 0, 0}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.change);
        SceneObject& grand = engine.create("grand");
        grand.setLocalPosition({1, 0, 0});
        SceneObject& parent = engine.create("parent", grand.ref());
        parent.setLocalPosition({1, 0, 0});
        SceneObject& kid = engine.create("kid", parent.ref());
        kid.setLocalPosition({1, 0, 0});
        expectNear(kid.position(), {3, 0, 0});  // read once, so the change has a cache to spoil
        c.apply(grand, parent, kid);
        expectNear(kid.position(), c.kidWorld);
        expectNear(kid.transformPoint({0, 0, 0}), c.kidWorld);
        const ObjectRef kidRef = kid.ref();  // the kid may have left the grandparent's tree
        engine.destroy(grand.ref());
        engine.destroy(kidRef);
    }
}

TEST_F(EngineTest, FindsByTagFollowTagsActivityAndDestructionWithoutAFrame) {
    SceneObject& a = engine.create("a");
    SceneObject& b = engine.create("b");
    a.setTag("plate");
    EXPECT_EQ(engine.findAllWithTag("plate"), std::vector<ObjectRef>{a.ref()});
    b.setTag("plate");
    a.setTag("burger");
    EXPECT_EQ(engine.findAllWithTag("plate"), std::vector<ObjectRef>{b.ref()});
    EXPECT_EQ(engine.findWithTag("burger"), a.ref());
    b.setActive(false);
    EXPECT_TRUE(engine.findAllWithTag("plate").empty());
    b.setActive(true);
    SceneObject& c = engine.create("c");
    c.setTag("plate");
    EXPECT_EQ(engine.findAllWithTag("plate"), (std::vector<ObjectRef>{b.ref(), c.ref()}));
    engine.destroy(b.ref());  // outside a frame: at once
    EXPECT_EQ(engine.findAllWithTag("plate"), std::vector<ObjectRef>{c.ref()});
    EXPECT_EQ(engine.findWithTag("nobody has this"), ObjectRef());
}

// Counts the hooks a frame calls on it.
class Counter : public Script<Counter> {
public:
    int frames = 0, lates = 0, starts = 0, pings = 0;
    void onStart() override { ++starts; }
    void onFrame() override { ++frames; }
    bool repeat = false;
    bool invokeOperation(std::string_view name) override {
        if (name != "Ping") return false;
        ++pings;
        if (repeat) invoke("Ping", 0.1);  // asked while the engine runs the due calls
        return true;
    }
};

// Declares no onFrame of its own: the one it inherits must still be called.
class QuietCounter final : public Cloneable<QuietCounter, Counter> {
public:
    void onLateFrame() override { ++lates; }
};

// A script that keeps what it found looks again when the finds' version moves: it must move
// with every change a find can see, and stay put over frames that change none.
TEST_F(EngineTest, TheFindsVersionMovesWithEveryChangeAFindCanSeeAndOnlyThen) {
    SceneObject& a = engine.create("a");
    a.setTag("plate");
    SceneObject& parent = engine.create("parent");
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"an object made", [&] { engine.create("b"); }},
        {"a tag changed", [&] { a.setTag("burger"); }},
        {"an object switched off", [&] { a.setActive(false); }},
        {"an object switched on", [&] { a.setActive(true); }},
        {"a parent switched off", [&] { parent.setActive(false); }},
        {"an object moved under another", [&] { a.setParent(parent.ref(), false); }},
        {"a script added", [&] { a.add<Counter>(); }},
        {"an object destroyed", [&] { engine.destroy(parent.ref()); }},
    };
    for (const auto& c : changes) {
        frame(3);
        const std::uint64_t before = engine.findsVersion();
        frame(3);
        EXPECT_EQ(engine.findsVersion(), before) << "frames with no change, before: " << c.change;
        c.apply();
        EXPECT_NE(engine.findsVersion(), before) << c.change;
    }
}

TEST_F(EngineTest, AScriptGetsTheFrameHooksItsClassOrABaseClassHas) {
    SceneObject& o = engine.create("o");
    auto& own = o.add<Counter>();
    auto& inherited = engine.create("p").add<QuietCounter>();
    frame(3);
    EXPECT_EQ(own.frames, 3);
    EXPECT_EQ(inherited.frames, 3);
    EXPECT_EQ(inherited.lates, 3);
    // Found by its exact class and by its base class, on the object and on a copy.
    EXPECT_EQ(inherited.object().get<QuietCounter>(), &inherited);
    EXPECT_EQ(inherited.object().get<Counter>(), &inherited);
    SceneObject& copy = engine.instantiate(inherited.object());
    ASSERT_NE(copy.get<QuietCounter>(), nullptr);
    frame();
    EXPECT_EQ(copy.get<QuietCounter>()->lates, 4);  // the copy took the original's 3
}

TEST_F(EngineTest, AScriptAddedToALiveObjectJoinsTheNextFrame) {
    SceneObject& o = engine.create("o");
    frame();
    auto& late = o.add<Counter>();
    frame();
    EXPECT_EQ(late.starts, 1);
    EXPECT_EQ(late.frames, 1);
}

TEST_F(EngineTest, AScriptEnabledLongAfterItWasAddedStillStarts) {
    auto& c = engine.create("o").add<Counter>();
    c.setEnabled(false);
    frame(3);  // nothing to start: the engine stops looking
    EXPECT_EQ(c.starts, 0);
    c.setEnabled(true);
    frame();
    EXPECT_EQ(c.starts, 1);
    EXPECT_EQ(c.frames, 1);
}

TEST_F(EngineTest, ACallAskedOfAnInactiveScriptRunsOnceItIsActive) {
    SceneObject& o = engine.create("o");
    auto& c = o.add<Counter>();
    o.setActive(false);
    frame(3);  // no call is pending anywhere
    c.invoke("Ping", 0);
    frame(2);
    EXPECT_EQ(c.pings, 0);
    o.setActive(true);
    frame();
    EXPECT_EQ(c.pings, 1);
}

TEST_F(EngineTest, DelayedCallsAskedFromADelayedCallAndEarlierOnesAreAllKept) {
    auto& c = engine.create("o").add<Counter>();
    c.repeat = true;
    c.invoke("Ping", 1.0);
    seconds(1);
    EXPECT_EQ(c.pings, 1);
    auto& other = engine.create("p").add<Counter>();
    other.invoke("Ping", 0.05);  // due before the repeating one's next
    frame(3);
    EXPECT_EQ(other.pings, 1);
    seconds(0.5);
    EXPECT_EQ(c.pings, 6);  // every 0.1 s after the first
}

}  // namespace
}  // namespace gv

// Tweens: easing, delay, loops and completion calls.
#include "tests/engine_fixture.h"

namespace gv {
namespace {

using testing::EngineTest;

// Runs tweens over counted frames and checks the values they set, their completion calls and how
// they end. A completion can be a callback or an operation name, which reaches a script on the
// target through invokeOperation; this script counts those calls. Tweens follow game time, so a
// time scale of 0 holds them, and stopping them or destroying the target ends them.
class Done final : public Script<Done> {
public:
    int calls = 0;
    bool invokeOperation(std::string_view name) override {
        if (name != "originalScale") return false;
        ++calls;
        return true;
    }
};

TEST_F(EngineTest, ScaleTweenReachesItsEndAndCallsTheNamedOperationOnce) {
    SceneObject& o = engine.create("popup");
    auto& done = o.add<Done>();
    o.setLocalScale({0.3f, 0.3f, 0.3f});
    engine.tweens().scaleTo(o.ref(), {1.2f, 1.2f, 0.3f},
                            {.duration = 0.3f, .completeOperation = "originalScale"});
    frame(7);  // 0.14 s: about half way, linear
    // Seven of the 15 frames give 0.3 + 0.9 * 0.14 / 0.3 = 0.72.
    EXPECT_NEAR(o.localScale().x, 0.3f + 0.9f * 0.14f / 0.3f, 1e-4);
    frame(10);
    // 17 frames have passed, two more than the tween lasts, so the scale must hold at its end and
    // the operation must not be called again.
    EXPECT_NEAR(o.localScale().x, 1.2f, 1e-6);
    EXPECT_EQ(o.localScale().z, 0.3f);
    EXPECT_EQ(done.calls, 1);
    EXPECT_FALSE(engine.tweens().isTweening(o.ref()));
}

TEST_F(EngineTest, PingPongGoesThereAndBackForeverCallingAtEachLeg) {
    SceneObject& arm = engine.create("arm");
    int legs = 0;
    engine.tweens().rotateTo(
        arm.ref(), {0, 0, -16},
        {.duration = 0.4f, .loop = Loop::PingPong, .onComplete = [&] { ++legs; }}, Space::Local);
    struct Case {
        int atFrame;  // 20 frames a leg
        float z;      // the local angle, as -16..0
    };
    const Case cases[] = {{10, -8}, {20, -16}, {30, -8}, {40, 0}, {50, -8}};
    int t = 0;
    for (const Case& c : cases) {
        // The table counts frames from the start, so only the difference from the previous row is
        // stepped.
        frame(c.atFrame - t);
        t = c.atFrame;
        float z = arm.localEulerAngles().z;
        // Angles read as 0 to 360: 352 becomes -8, which the table can compare.
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, c.z, 1e-2) << "at frame " << c.atFrame;
    }
    EXPECT_EQ(legs, 2);
    EXPECT_TRUE(engine.tweens().isTweening(arm.ref()));
}

TEST_F(EngineTest, DelayedValueTweenStopsWithItsTargetAndFollowsTimeScale) {
    SceneObject& o = engine.create("fader");
    std::vector<float> seen;
    engine.tweens().value(o.ref(), 1, 0, [&](float v) { seen.push_back(v); },
                          {.duration = 1, .delay = 0.5f});
    seconds(0.5);
    // The delay has just run out, so either no value has been sent yet or only the starting one.
    EXPECT_TRUE(seen.empty() || seen.back() > 0.999f);
    engine.time().timeScale = 0;
    frame(50);
    std::size_t frozen = seen.size();
    float last = seen.empty() ? 1.f : seen.back();
    engine.time().timeScale = 1;
    seconds(0.5);
    // Half of the one-second fade from 1 to 0; the frozen second added nothing.
    EXPECT_NEAR(seen.back(), 0.5f, 1e-4);
    EXPECT_GE(seen.size(), frozen);
    EXPECT_GE(last, 0.99f);
    engine.tweens().stop(o.ref());
    std::size_t n = seen.size();
    seconds(1);
    EXPECT_EQ(seen.size(), n);
}

TEST_F(EngineTest, DestroyingTheTargetEndsItsTweensWithoutCompletion) {
    SceneObject& o = engine.create("coin");
    bool completed = false;
    engine.tweens().moveTo(o.ref(), {5, 0, 0},
                           {.duration = 1, .onComplete = [&] { completed = true; }});
    frame(10);
    engine.destroy(o.ref());
    seconds(2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine.tweens().count(), 0);
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Ease values must run from 0 without gaps and Spring must stay last, or a curve is skipped
    // here.
    for (int e = 0; e <= static_cast<int>(Ease::Spring); ++e) {
        EXPECT_NEAR(applyEase(static_cast<Ease>(e), 0), 0, 1e-5) << e;
        EXPECT_NEAR(applyEase(static_cast<Ease>(e), 1), 1, 1e-2) << e;
    }
}

}  // namespace
}  // namespace gv

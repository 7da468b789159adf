// The pulse of level buttons and reward boxes: grow, shrink, pause, again.
#include <algorithm>

#include "effects/heart_beat_animation_effect.h"
#include "tests/engine_fixture.h"

namespace gv {
namespace {

class HeartBeatTest : public testing::EngineTest {
protected:
    SceneObject* box = nullptr;
    HeartBeatAnimationEffect* pulse = nullptr;

    void make(float intensity, Vec3 scale = {1, 1, 1}) {
        Engine::BuildScope scope(engine);
        box = &engine.create("RewardBox");
        box->setLocalScale(scale);
        pulse = &box->add<HeartBeatAnimationEffect>();
        pulse->intensity = intensity;
    }
    // Frames run and beats started in them.
    int beatsIn(int frames) {
        int beats = 0;
        bool was = pulse->beating();
        for (int i = 0; i < frames; ++i) {
            frame();
            if (pulse->beating() && !was) ++beats;
            was = pulse->beating();
        }
        return beats;
    }
};

TEST_F(HeartBeatTest, GrowsToIntensityAndBackThenPausesInRealTimeWhileTheGameIsStopped) {
    make(1.1f, {2, 2, 3});
    engine.time().timeScale = 0;
    float largest = 0;
    // One beat: 0.1 s pause, growth in 10 frames (5.5 per second of fixed steps), shrinking in
    // 25 frames, 0.1 s pause; 45 frames at 50 fps.
    for (int i = 0; i < 44; ++i) {
        frame();
        largest = std::max(largest, box->localScale().x);
        EXPECT_EQ(box->localScale().z, 3.f);
        EXPECT_EQ(box->localScale().x, box->localScale().y);
    }
    EXPECT_FLOAT_EQ(largest, 2.2f);
    EXPECT_FLOAT_EQ(box->localScale().x, 2.f);
    EXPECT_TRUE(pulse->beating());  // in the pause after the shrink
    EXPECT_EQ(beatsIn(450), 10);
}

TEST_F(HeartBeatTest, KeepsBeatingWhateverTheIntensity) {
    // A beat ends by its own clock: one that waited for the scale to pass its target would hang
    // at an intensity of 1 or less.
    for (float intensity : {1.1f, 1.f, 0.9f, 0.5f}) {
        make(intensity);
        EXPECT_EQ(beatsIn(450), 10) << "intensity " << intensity;
        EXPECT_FLOAT_EQ(box->localScale().x, 1.f) << "intensity " << intensity;
        engine.destroy(box->ref());
        frame();
    }
}

TEST_F(HeartBeatTest, DisablingLetsTheBeatFinishAndStartsNoOther) {
    make(1.2f);
    frame(10);  // growing
    EXPECT_GT(box->localScale().x, 1.f);
    pulse->setEnabled(false);
    frame(40);
    EXPECT_FLOAT_EQ(box->localScale().x, 1.f);
    EXPECT_EQ(beatsIn(200), 0);
    EXPECT_FLOAT_EQ(box->localScale().x, 1.f);
    pulse->setEnabled(true);
    EXPECT_EQ(beatsIn(90), 2);
}

TEST_F(HeartBeatTest, AnObjectHiddenMidBeatBeatsAgainWhenShown) {
    make(1.2f);
    frame(12);
    box->setActive(false);
    EXPECT_FALSE(pulse->beating());
    frame(100);
    box->setActive(true);
    EXPECT_EQ(beatsIn(90), 2);
    EXPECT_FLOAT_EQ(box->localScale().x, 1.f);
}

}  // namespace
}  // namespace gv

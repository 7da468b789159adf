// Presentation effects: fades, pop-ups, spins, the grill's cooking dial, coin flights, the car,
// the waving arm, tags, tap-outside panels and conditional hiding.
#include <cmath>
#include <functional>

#include "base/save_keys.h"
#include "effects/cooking_dial.h"
#include "effects/fade_in_out.h"
#include "effects/hide_on_tap_outside.h"
#include "effects/homing_flight.h"
#include "effects/pop_up_scale.h"
#include "effects/rotate360.h"
#include "effects/show_only_with.h"
#include "effects/street_car.h"
#include "effects/waving_arm.h"
#include "kitchen/alternate_tag.h"
#include "tests/engine_fixture.h"

namespace gv {
namespace {

using testing::EngineTest;
using K = InputEvent::Kind;

class PresentationEffectTest : public EngineTest {};

// The signed change from angle a to angle b, the short way round.
float turned(float a, float b) {
    // fmod keeps the sign of b - a and leaves it between -360 and 360; the two corrections bring
    // it into (-180, 180]. From 2 to 354.8 the difference is 352.8, which becomes -7.2. A step of
    // more than half a turn would be read as a turn the other way, so callers measure frame by
    // frame.
    float d = std::fmod(b - a, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

float zOf(const SceneObject& o) {
    return o.localEulerAngles().z;
}

// ---- FadeInOut ----

class FadeEffectTest : public EngineTest {
protected:
    FadeInOut* fader = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;

    void make(bool fadeIn, bool fadeOut, bool isText = false, float speed = 0.5f) {
        // The fader's fields are set after it is added, so it must not start before they are in.
        // The scope holds the start back until make returns, and the tests can then check the
        // first colour without running a frame.
        Engine::BuildScope scope(engine);
        SceneObject& o = engine.create("hint");
        image = &o.add<Image>();
        // Both colours start away from white and from full opacity, so a test can tell a component
        // that was reset from one that was never touched.
        image->color = {1, 0, 0, 0.3f};
        text = &o.add<Text>();
        text->color = {0.2f, 0.4f, 0.6f, 0.1f};
        fader = &o.add<FadeInOut>();
        fader->Speed = speed;
        fader->isFadeIn = fadeIn;
        fader->isFadeOut = fadeOut;
        fader->isText = isText;
    }
};

TEST_F(FadeEffectTest, BlinkGoesDownOverSpeedAndBackUpForever) {
    make(false, false);
    // The image's red and its alpha of 0.3 are replaced at once: an image fade works on plain
    // white.
    EXPECT_EQ(image->color, Color::white());
    struct Case {
        double at;    // seconds since enabled
        float alpha;  // about; a new fade takes its first step in the frame it starts
    };
    // A leg lasts 0.5 s, so a full blink takes 1 s: whole seconds are opaque and half seconds
    // clear. At 0.24 s the alpha is about 1 - 0.24 / 0.5 = 0.52. The late rows, 5.5 to 6.24, catch
    // a rhythm that drifts over many legs.
    const Case cases[] = {{0.24, 0.5f}, {0.5, 0.f}, {0.74, 0.5f}, {1.0, 1.f}, {1.24, 0.5f},
                          {1.5, 0.f},   {2.0, 1.f}, {5.5, 0.f},   {6.0, 1.f}, {6.24, 0.5f}};
    double t = 0;
    for (const Case& c : cases) {
        // The cases give absolute times, so only the difference from the last one is run, such as
        // 0.26 s between the first two.
        seconds(c.at - t);
        t = c.at;
        EXPECT_NEAR(image->color.a, c.alpha, 0.05f) << "at " << c.at << " s";
        EXPECT_EQ(image->color.r, 1.f);
        EXPECT_EQ(image->color.g, 1.f);
    }
    // After a dozen legs there is still one routine, so the legs do not pile up.
    EXPECT_EQ(engine.routineCount(), 1);
}

TEST_F(FadeEffectTest, BothFlagsBlinkToo) {
    make(true, true);
    seconds(0.5);
    EXPECT_NEAR(image->color.a, 0, 0.05f);
    seconds(0.5);
    EXPECT_NEAR(image->color.a, 1, 0.05f);
    seconds(0.5);
    EXPECT_NEAR(image->color.a, 0, 0.05f);
}

TEST_F(FadeEffectTest, ReEnablingRestartsFromFullOpacity) {
    make(false, false);
    // The alpha is near 0.4 here and rising, so a fade that merely carried on would not pass for
    // one that starts at 1.
    seconds(0.7);  // on the way back up
    fader->object().setActive(false);
    frame(10);
    fader->object().setActive(true);
    EXPECT_EQ(image->color.a, 1.f);
    seconds(0.24);
    EXPECT_NEAR(image->color.a, 0.52f, 0.05f);  // fading out again, from the top
    seconds(0.26);
    EXPECT_NEAR(image->color.a, 0, 0.05f);
    // A second routine here would mean that the one from before the hiding had survived.
    EXPECT_EQ(engine.routineCount(), 1);
}

TEST_F(FadeEffectTest, OneWayFadesEndAndStayPut) {
    struct Case {
        bool fadeIn, fadeOut;
        float half, end;
    };
    // A fade in starts clear and a fade out starts opaque, so both are at one half after 0.25 s of
    // their 0.5 s.
    const Case cases[] = {{true, false, 0.5f, 1.f}, {false, true, 0.5f, 0.f}};
    for (const Case& c : cases) {
        make(c.fadeIn, c.fadeOut);
        seconds(0.25);
        EXPECT_NEAR(image->color.a, c.half, 0.05f) << c.fadeIn;
        seconds(0.25);
        // The tolerance is much tighter than at half way: the last step has to land on the end
        // value, not near it.
        EXPECT_NEAR(image->color.a, c.end, 1e-5f) << c.fadeIn;
        seconds(3);
        EXPECT_NEAR(image->color.a, c.end, 1e-5f) << c.fadeIn;
        // A finished one-way fade leaves neither a routine nor a tween behind, unlike the blink,
        // which keeps its routine.
        EXPECT_EQ(engine.routineCount(), 0);
        EXPECT_EQ(engine.tweens().count(), 0);
        engine.destroy(fader->objectRef());
        frame();
    }
}

TEST_F(FadeEffectTest, AFadeCutShortByHidingDoesNotCarryOnIntoTheNextShowing) {
    make(false, true, false, 2);
    seconds(0.2);
    fader->object().setActive(false);
    // The first fade was to last 2 s and the second lasts 0.25 s. If the first were still running
    // 0.5 s into the new showing, it would be 0.7 s along and write an alpha near 0.65 instead of
    // 0. The further 2 s outlast what was left of it.
    fader->Speed = 0.25f;
    fader->object().setActive(true);
    seconds(0.5);
    EXPECT_EQ(image->color.a, 0.f);
    seconds(2);
    EXPECT_EQ(image->color.a, 0.f);
}

TEST_F(FadeEffectTest, TextKeepsItsColourAndTheImageIsLeftAlone) {
    make(false, true, true);
    // A text is only made opaque, from 0.1 to 1, and keeps its own red, green and blue, where an
    // image would turn white.
    EXPECT_EQ(text->color, (Color{0.2f, 0.4f, 0.6f, 1}));
    seconds(0.25);
    EXPECT_NEAR(text->color.a, 0.5f, 0.05f);
    EXPECT_EQ(text->color.r, 0.2f);
    EXPECT_EQ(text->color.g, 0.4f);
    EXPECT_EQ(text->color.b, 0.6f);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 0.3f}));
}

// ---- PopUpScale ----

TEST_F(PresentationEffectTest, PopUpScaleOvershootsThenSettlesWithDepthKept) {
    struct Case {
        bool isReset;
        float peak, rest;
    };
    // A plain pop-up grows from 0.3 to 1.2 and settles at 1.0; with isReset it grows to 1.0 and
    // settles at 0.85.
    for (const Case c : {Case{false, 1.2f, 1.0f}, Case{true, 1.0f, 0.85f}}) {
        PopUpScale* pop;
        {
            Engine::BuildScope scope(engine);
            pop = &engine.create("panel").add<PopUpScale>();
            pop->isReset = c.isReset;
        }
        SceneObject& o = pop->object();
        EXPECT_EQ(o.localScale(), (Vec3{0.3f, 0.3f, 0.3f}));
        frame(7);
        // Seven frames are 0.14 s of a linear growth that takes 0.3 s. Without isReset that gives
        // 0.3 + 0.9 * 0.14 / 0.3 = 0.72.
        EXPECT_NEAR(o.localScale().x, 0.3f + (c.peak - 0.3f) * 0.14f / 0.3f, 1e-4) << c.isReset;
        frame(8);  // 0.3 s
        EXPECT_NEAR(o.localScale().x, c.peak, 1e-5) << c.isReset;
        EXPECT_NEAR(o.localScale().y, c.peak, 1e-5) << c.isReset;
        frame(5);  // half way through settling
        // Five frames are 0.1 s, half of the 0.2 s of settling, so the scale is midway between
        // peak and rest: 1.1, or 0.925 with isReset.
        EXPECT_NEAR(o.localScale().x, (c.peak + c.rest) / 2, 0.02f) << c.isReset;
        seconds(1);
        EXPECT_NEAR(o.localScale().x, c.rest, 1e-5) << c.isReset;
        EXPECT_NEAR(o.localScale().y, c.rest, 1e-5) << c.isReset;
        // Only x and y grow; the depth stays at the starting 0.3.
        EXPECT_EQ(o.localScale().z, 0.3f) << c.isReset;
        EXPECT_EQ(engine.tweens().count(), 0);
        engine.destroy(o.ref());
        frame();
    }
}

TEST_F(PresentationEffectTest, PopUpScaleShownAgainMidPopStartsOverCleanly) {
    auto& pop = engine.create("panel").add<PopUpScale>();
    SceneObject& o = pop.object();
    frame(10);
    o.setActive(false);
    frame(3);
    o.setActive(true);
    EXPECT_EQ(o.localScale(), (Vec3{0.3f, 0.3f, 0.3f}));
    // An old growth finishing early would have started settling towards 1.0 by now.
    frame(10);
    // Ten frames into the second growth the scale is 0.3 + 0.9 * 0.2 / 0.3 = 0.9, the value of a
    // pop that began at the second showing.
    EXPECT_NEAR(o.localScale().x, 0.3f + 0.9f * 0.2f / 0.3f, 1e-4);
    seconds(1);
    EXPECT_NEAR(o.localScale().x, 1.0f, 1e-5);
}

// ---- Rotate360 ----

TEST_F(PresentationEffectTest, Rotate360TurnsBackwardsByTheFixedStepNotTheClock) {
    struct Case {
        float fixedStep, duration, timeScale;
        float perFrame;  // degrees
    };
    // The step is -360 * fixedStep / duration: 0.02 over 1 s gives -7.2 degrees, and half the
    // fixed step or twice the duration gives -3.6. The last row halves the time scale and expects
    // no change.
    const Case cases[] = {
        {0.02f, 1, 1, -7.2f}, {0.01f, 1, 1, -3.6f}, {0.02f, 2, 1, -3.6f}, {0.02f, 1, 0.5f, -7.2f}};
    for (const Case& c : cases) {
        engine.time().fixedDeltaTime = c.fixedStep;
        engine.time().timeScale = c.timeScale;
        Rotate360* spin;
        {
            Engine::BuildScope scope(engine);
            SceneObject& o = engine.create("wheel");
            o.setLocalEulerAngles({0, 0, 30});
            spin = &o.add<Rotate360>();
            spin->duration = c.duration;
        }
        SceneObject& o = spin->object();
        EXPECT_NEAR(zOf(o), 30 + c.perFrame, 1e-3) << c.duration;  // the first step is at once
        // Several whole turns, crossing every restart.
        const int frames = static_cast<int>(4 * 360 / -c.perFrame);
        // The step taken while building is counted in, so the sum ends one step past four turns:
        // -1440 - 7.2 = -1447.2 in the first case.
        float total = c.perFrame;
        for (int i = 0; i < frames; ++i) {
            float before = zOf(o);
            frame();
            // The stored angle wraps within a turn, so the steps are measured through turned and
            // added up; comparing the angles directly would jump at the wrap.
            float d = turned(before, zOf(o));
            ASSERT_NEAR(d, c.perFrame, 0.01f) << "frame " << i << " of case " << c.duration;
            total += d;
        }
        EXPECT_NEAR(total, 4 * -360.f + c.perFrame, 0.1f);
        EXPECT_EQ(o.localEulerAngles().x, 0.f);
        EXPECT_EQ(o.localEulerAngles().y, 0.f);
        engine.destroy(o.ref());
        frame();
    }
}

// ---- CookingDial ----

class CookingDialTest : public EngineTest {
protected:
    CookingDial* dial = nullptr;
    SceneObject* cooked = nullptr;
    SceneObject* burnt = nullptr;

    Image& cookFill() { return *cooked->get<Image>(); }
    Image& burnFill() { return *burnt->get<Image>(); }

    // Builds two hidden rings and a dial tilted by 40 degrees, with a dial time of 12 s. `setup`
    // runs last but still inside the scope, so what it changes is in place before the dial starts.
    // The rings begin switched off because being switched on is how the dial reports cooked and
    // burnt.
    void make(const std::function<void(CookingDial&)>& setup) {
        Engine::BuildScope scope(engine);
        cooked = &engine.create("cooked");
        cooked->add<Image>().fillMethod = FillMethod::Radial360;
        cooked->setActive(false);
        burnt = &engine.create("burnt");
        burnt->add<Image>().fillMethod = FillMethod::Radial360;
        burnt->setActive(false);
        SceneObject& o = engine.create("dial");
        o.setLocalEulerAngles({0, 0, 40});
        dial = &o.add<CookingDial>();
        dial->duration = 12;
        dial->cookImage = cooked->ref();
        dial->BurnImage = burnt->ref();
        setup(*dial);
    }
};

TEST_F(CookingDialTest, CookedAtHalfTheDialThenBurntTenDialSecondsLater) {
    struct Case {
        int cookBoost;
        double cookedAt, burntAt;  // seconds since switched on
    };
    for (const Case c : {Case{1, 3, 13}, Case{0, 6, 16}}) {
        // Stored before make, because the dial works out newDuration as it starts.
        store.writeInt(keys::kIsCookBoost, c.cookBoost);
        make([](CookingDial&) {});
        // The boost halves the dial time, 12 to 6. Cooking takes half of newDuration, so it ends
        // at 3 s with the boost and 6 s without; the burn phase takes 10 s either way.
        EXPECT_FLOAT_EQ(dial->newDuration, c.cookBoost ? 6.f : 12.f);
        // Both rings start empty; the dial's first step is taken at once.
        EXPECT_FLOAT_EQ(cookFill().fillAmount, 0.02f / (dial->newDuration / 2));
        EXPECT_EQ(burnFill().fillAmount, 0.f);
        // Stops one frame short of the cooked time, so the next frame pins the switch to the exact
        // frame.
        seconds(c.cookedAt - 0.02);
        EXPECT_FALSE(cooked->activeSelf()) << c.cookBoost;
        frame();
        EXPECT_TRUE(cooked->activeSelf()) << c.cookBoost;
        EXPECT_NEAR(cookFill().fillAmount, 1, 0.01f);
        EXPECT_TRUE(dial->Change);
        seconds(5);
        EXPECT_NEAR(burnFill().fillAmount, 0.5f, 0.01f);
        // Five of the ten burning seconds have gone. This stops 0.1 s before the burnt time, and
        // the 0.2 s below crosses it.
        seconds(c.burntAt - c.cookedAt - 5 - 0.1);
        EXPECT_FALSE(burnt->activeSelf()) << c.cookBoost;
        seconds(0.2);
        EXPECT_TRUE(burnt->activeSelf()) << c.cookBoost;
        EXPECT_NEAR(burnFill().fillAmount, 1, 1e-5f);
        EXPECT_EQ(engine.routineCount(), 0);
        engine.destroy(dial->objectRef());
        engine.destroy(cooked->ref());
        engine.destroy(burnt->ref());
        frame();
    }
}

TEST_F(CookingDialTest, DialTurnsTwiceRoundWithNoJumpAtTheBurnPhase) {
    store.writeInt(keys::kIsCookBoost, 1);
    make([](CookingDial&) {});
    SceneObject& o = dial->object();
    // The dial has already turned once while being built, so the sum starts from the 40 degrees
    // set in make.
    float total = turned(40, zOf(o));
    float largest = std::fabs(total);
    // The frame limit keeps a dial that never burns from hanging the test; the ASSERT after the
    // loop then reports it.
    while (!burnt->activeSelf() && engine.time().frameCount < 2000) {
        float before = zOf(o);
        frame();
        float d = turned(before, zOf(o));
        largest = std::max(largest, std::fabs(d));
        total += d;
    }
    ASSERT_TRUE(burnt->activeSelf());
    // 2.4 degrees a frame while cooking (360 over 3 s), 0.72 while burning (360 over 10 s).
    EXPECT_LE(largest, 2.41f);
    // One turn for cooking and one for burning, all backwards. The tolerance is about one cooking
    // step, 2.4 degrees.
    EXPECT_NEAR(total, -720, 2.5f);
}

TEST_F(CookingDialTest, HoldsStillWhilePausedOrSlowedOnlyWithDeltaTime) {
    struct Case {
        bool isDeltaTime;
        float timeScale;
        bool moves;
    };
    // With isDeltaTime a time scale of 0.5 stops the dial altogether instead of slowing it;
    // without it the dial turns even at scale 0.
    const Case cases[] = {{true, 0, false}, {true, 0.5f, false}, {false, 0, true}};
    for (const Case& c : cases) {
        make([&](CookingDial& r) { r.isDeltaTime = c.isDeltaTime; });
        seconds(1);
        const float angle = zOf(dial->object()), fill = cookFill().fillAmount;
        // Makes sure that the dial was running before the scale changes: after 1 s the fill is
        // about 0.17.
        EXPECT_GT(fill, 0.1f);
        engine.time().timeScale = c.timeScale;
        frame(100);
        if (c.moves) {
            EXPECT_NE(zOf(dial->object()), angle);
            // Progress ignores the time scale: 100 frames add 100 * 0.02 / 6, about 0.33 of the
            // ring.
            EXPECT_NEAR(cookFill().fillAmount, fill + 100 * 0.02f / 6, 1e-3f);
        } else {
            EXPECT_EQ(zOf(dial->object()), angle) << c.timeScale;
            EXPECT_EQ(cookFill().fillAmount, fill) << c.timeScale;
        }
        // Back at normal speed the same dial goes on from where it stood. The reset also keeps the
        // changed scale from reaching the next case.
        engine.time().timeScale = 1;
        frame();
        EXPECT_NE(zOf(dial->object()), angle);
        engine.destroy(dial->objectRef());
        frame();
    }
}

TEST_F(CookingDialTest, SwitchingOffResetsRingsAndRotationAndOnStartsAfresh) {
    store.writeInt(keys::kIsCookBoost, 1);
    make([](CookingDial&) {});
    SceneObject& o = dial->object();
    // With the boost, cooking ends at 3 s, so the dial is 2 s into burning and both rings have
    // something to reset.
    seconds(5);  // into the burn phase
    ASSERT_TRUE(dial->Change);
    ASSERT_GT(burnFill().fillAmount, 0.f);
    o.setActive(false);
    EXPECT_FALSE(dial->Change);
    EXPECT_EQ(cookFill().fillAmount, 0.f);
    EXPECT_EQ(burnFill().fillAmount, 0.f);
    // The dial goes back to the tilt it was built with, not to 0.
    EXPECT_NEAR(zOf(o), 40, 1e-3);
    EXPECT_EQ(engine.routineCount(), 0);

    // Switched off by hand, so that the checks at the end see the new run switch it on rather than
    // a leftover of the first.
    cooked->setActive(false);
    o.setActive(true);
    seconds(1);
    // 51 steps are the one taken on switching on and 50 frames, a fill of 0.34. An old routine
    // still running would add its own steps.
    EXPECT_NEAR(cookFill().fillAmount, 51 * 0.02f / 3, 1e-3f);  // one dial, not two
    EXPECT_EQ(burnFill().fillAmount, 0.f);
    seconds(1.9);
    EXPECT_FALSE(cooked->activeSelf());
    seconds(0.1);
    EXPECT_TRUE(cooked->activeSelf());
}

TEST_F(CookingDialTest, PlainSpinLeavesTheRingsAloneAndGoesBackUpright) {
    make([](CookingDial& r) {
        r.isOnlyRotat = true;
        r.duration = 2;
        r.Times = {5, 6};  // not read for a plain spin
    });
    // The table of 5 and 6 was left aside: the dial keeps the 2 s set by hand.
    EXPECT_EQ(dial->duration, 2.f);
    SceneObject& o = dial->object();
    float total = turned(40, zOf(o));
    for (int i = 0; i < 400; ++i) {  // four dial times: two full restarts and more
        float before = zOf(o);
        frame();
        float d = turned(before, zOf(o));
        // A turn takes half the dial time, 1 s here, so each frame turns 360 * 0.02 = 7.2 degrees.
        // ASSERT stops at the first frame where a restart skips or doubles a step.
        ASSERT_NEAR(d, -7.2f, 0.01f) << "frame " << i;
        total += d;
    }
    EXPECT_NEAR(total, -7.2f * 401, 0.5f);
    EXPECT_EQ(cookFill().fillAmount, 1.f);
    EXPECT_EQ(burnFill().fillAmount, 1.f);
    EXPECT_FALSE(cooked->activeSelf());
    EXPECT_FALSE(burnt->activeSelf());
    o.setActive(false);
    // A plain spin ends upright at 0, unlike a cooking dial, which returns to its starting 40.
    EXPECT_NEAR(zOf(o), 0, 1e-3);
}

TEST_F(CookingDialTest, DialTimeComesFromTheUpgradeLevelInTheTable) {
    struct Case {
        std::vector<float> times;
        bool stored;
        int level;
        float duration;
    };
    // The level is an index into Times, held within its ends: level 1 gives 6, 7 gives the last
    // entry, 4, and -3 the first, 8. With an empty table the 12 s from make stay.
    const Case cases[] = {
        {{8, 6, 4}, true, 1, 6},  {{8, 6, 4}, true, 0, 8},
        {{8, 6, 4}, false, 0, 8},                     // never upgraded
        {{8, 6, 4}, true, 7, 4},                      // beyond the table: its last entry
        {{8, 6, 4}, true, -3, 8}, {{}, true, 2, 12},  // no table: the scene's own time
    };
    store.writeInt(keys::kIsCookBoost, 0);
    for (const Case& c : cases) {
        if (c.stored) store.writeInt("StoveLevel", c.level);
        make([&](CookingDial& r) {
            r.Times = c.times;
            // The store keeps StoveLevel from the earlier cases, so the case without a stored
            // level has to name another key.
            r.PrefString = c.stored ? "StoveLevel" : "NeverWritten";
        });
        EXPECT_EQ(dial->duration, c.duration) << c.level;
        EXPECT_EQ(dial->newDuration, c.duration) << c.level;
        engine.destroy(dial->objectRef());
        frame();
    }
}

// ---- HomingFlight ----

class HomingFlightTest : public EngineTest {
protected:
    HomingFlight* coin = nullptr;
    SceneObject* trail = nullptr;
    SceneObject* wallet = nullptr;

    // The coin flies from the origin to the wallet at (10, 5) as a child of the trail, so a test
    // can tell whether the coin or its parent is switched off at the end.
    void make(bool isDisable) {
        Engine::BuildScope scope(engine);
        wallet = &engine.create("wallet");
        wallet->setPosition({10, 5, 0});
        trail = &engine.create("trail");
        SceneObject& o = engine.create("coin", trail->ref());
        coin = &o.add<HomingFlight>();
        coin->target = wallet->ref();
        coin->isDisable = isDisable;
    }
};

TEST_F(HomingFlightTest, EachFrameCoversThreeFrameTimesOfTheWayLeft) {
    make(false);
    engine.time().timeScale = 0.5f;  // 10 ms of game time a frame
    SceneObject& o = coin->object();
    Vec3 expected{0, 0, 0};
    for (int i = 0; i < 20; ++i) {
        frame();
        // At half speed a frame is 0.01 s of game time and covers 3 * 0.01 = 0.03 of the way left.
        // The first frame reaches x = 0.3, the second 0.3 + 9.7 * 0.03 = 0.591, so the steps
        // shrink as the coin gets closer.
        expected = expected + (Vec3{10, 5, 0} - expected) * 0.03f;
        ASSERT_NEAR(o.position().x, expected.x, 1e-4) << i;
        ASSERT_NEAR(o.position().y, expected.y, 1e-4) << i;
    }
    // A target that moves is chased where it is now.
    wallet->setPosition({0, 0, 0});
    const float x = o.position().x;
    frame();
    // The wallet is now at 0, so the way left is x itself, and 0.97 of it remains after a frame.
    EXPECT_NEAR(o.position().x, x * 0.97f, 1e-4);
}

TEST_F(HomingFlightTest, DestroysItselfAfterOneSecond) {
    make(false);
    // The reference turns false once the object is gone, so it can still be asked then; the `coin`
    // pointer must not be used after that.
    ObjectRef self = coin->objectRef();
    frame(49);
    EXPECT_TRUE(self);
    frame();
    EXPECT_FALSE(self);
    EXPECT_TRUE(trail->activeSelf());
}

TEST_F(HomingFlightTest, WithIsDisableItHidesItsParentEachTimeItIsShown) {
    make(true);
    ObjectRef self = coin->objectRef();
    // The second showing has to last its full 50 frames again: the second is counted from each
    // showing, and the 20 hidden frames do not shorten it.
    for (int showing = 0; showing < 2; ++showing) {
        frame(49);
        EXPECT_TRUE(trail->activeSelf()) << showing;
        frame();
        EXPECT_FALSE(trail->activeSelf()) << showing;
        EXPECT_TRUE(self);
        frame(20);
        self->setPosition({0, 0, 0});
        trail->setActive(true);
    }
}

// ---- StreetCar ----

TEST_F(PresentationEffectTest, CarDrivesToTheTurnPointTurnsRoundAndStartsOverFromTheStart) {
    StreetCar* car;
    {
        Engine::BuildScope scope(engine);
        SceneObject& start = engine.create("start");
        SceneObject& turn = engine.create("turn");
        turn.setPosition({2, 0, 0});
        SceneObject& end = engine.create("end");
        end.setPosition({-2, 0, 0});
        car = &engine.create("car").add<StreetCar>();
        car->Points = {start.ref(), turn.ref(), end.ref()};
        car->speed = 5;  // 0.1 a frame
    }
    SceneObject& o = car->object();
    struct Case {
        int atFrame;
        float x, heading;
    };
    // At 0.1 a frame the car needs 20 frames to the turn point and 40 from there to the end at -2.
    // In the frame it arrives, 60, it is already back at the start facing 0, so x = -2 is not
    // seen. A lap is 60 frames, and frames 80 and 120 repeat 20 and 60.
    const Case cases[] = {{10, 1, 0}, {20, 2, 180},  {21, 1.9f, 180}, {40, 0, 180},
                          {60, 0, 0}, {61, 0.1f, 0}, {80, 2, 180},    {120, 0, 0}};
    int t = 0;
    for (const Case& c : cases) {
        frame(c.atFrame - t);
        t = c.atFrame;
        EXPECT_NEAR(o.position().x, c.x, 1e-4) << "at frame " << c.atFrame;
        EXPECT_NEAR(o.eulerAngles().y, c.heading, 1e-3) << "at frame " << c.atFrame;
    }
}

// ---- WavingArm ----

TEST_F(PresentationEffectTest, MovingArmSwingsItsFirstChildBetweenItsStartAndMinusSixteen) {
    SceneObject& body = engine.create("waiter");
    SceneObject& arm = engine.create("arm", body.ref());
    // A second child, there to show that the swing moves the first child alone.
    engine.create("hand", body.ref()).setLocalEulerAngles({0, 0, 5});
    arm.setLocalEulerAngles({0, 30, 10});
    body.add<WavingArm>();
    struct Case {
        int atFrame;  // 25 frames a leg, the first one moving in frame 1
        float z;
    };
    // A leg covers 26 degrees, from 10 to -16, in 25 frames, or 1.04 a frame. Frame 60 is ten
    // frames into the third leg: 10 - 10.4 = -0.4.
    const Case cases[] = {
        {1, 10 - 26 / 25.f}, {25, -16}, {50, 10}, {60, 10 - 26 * 10 / 25.f}, {75, -16}};
    int t = 0;
    for (const Case& c : cases) {
        frame(c.atFrame - t);
        t = c.atFrame;
        // Measured from 0 through turned, so that an angle stored as 344 reads as -16.
        EXPECT_NEAR(turned(0, zOf(arm)), c.z, 1e-2) << "at frame " << c.atFrame;
        EXPECT_NEAR(arm.localEulerAngles().y, 30, 1e-2);
    }
    EXPECT_NEAR(zOf(*body.child(1)), 5, 1e-3);
    EXPECT_NEAR(zOf(body), 0, 1e-3);
}

// ---- AlternateTag ----

TEST_F(PresentationEffectTest, AlternateTagRemembersTheTagTheObjectStartedWith) {
    SceneObject& plate = engine.create("plate");
    auto& tags = plate.add<AlternateTag>();
    tags.Tag = "fullPlate";
    plate.setTag("plate");  // set by the builder after the script: start is what counts
    frame();
    EXPECT_EQ(tags.Original, "plate");
    plate.setTag(tags.Tag);
    frame();
    // The original tag is taken once, at start. Were it read again, the switch to "fullPlate"
    // would overwrite the tag to go back to.
    EXPECT_EQ(tags.Original, "plate");
    EXPECT_EQ(plate.tag(), "fullPlate");
}

// ---- HideOnTapOutside ----

TEST_F(PresentationEffectTest, HideOnTapOutsideClosesOnThePressOutsideOnly) {
    SceneObject& canvas = engine.create("Canvas");
    canvas.add<Canvas>();
    SceneObject& panel = engine.create("panel", canvas.ref());
    panel.add<Image>().size = {4, 2};
    auto& hide = panel.add<HideOnTapOutside>();
    SceneObject& icon = engine.create("icon", panel.ref());
    icon.setPosition({1.5f, 0, 0});
    icon.add<Image>().size = {0.5f, 0.5f};
    Camera ui = engine.camera().screenSpace();
    // Events carry screen positions, so the points are projected through the interface camera. The
    // panel is 4 by 2 around the origin, so (3, 2) lies outside it, past the half width of 2 and
    // the half height of 1.
    const Vec2 inside = ui.worldToScreen({-1, 0, 0});
    const Vec2 onIcon = ui.worldToScreen({1.5f, 0, 0});
    const Vec2 outside = ui.worldToScreen({3, 2, 0});

    struct Step {
        K kind;
        Vec2 at;
        bool open;
    };
    // The steps share one panel and run in order. Only the last may close it, because no later
    // step would show it again.
    const Step steps[] = {
        {K::PointerMove, outside, true},  // moving about outside is no press
        {K::PointerDown, inside, true},   {K::PointerUp, inside, true},
        {K::PointerDown, onIcon, true},  // a child of the panel is still the panel
        {K::PointerUp, onIcon, true},     {K::PointerMove, outside, true},
        {K::PointerDown, outside, false},
    };
    for (const Step& s : steps) {
        push(s.kind, s.at.x, s.at.y);
        frame();
        EXPECT_EQ(panel.activeSelf(), s.open) << "after event at " << s.at.x << "," << s.at.y;
    }
    EXPECT_FALSE(hide.MouseOnObject);
    // Ends the press that closed the panel, so that the next one inside counts as a new press.
    push(K::PointerUp, outside.x, outside.y);
    frame();

    // Shown again: the first press inside keeps it; a finger outside closes it.
    panel.setActive(true);
    push(K::PointerDown, inside.x, inside.y);
    frame();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(hide.MouseOnObject);
    push(K::PointerUp, inside.x, inside.y);
    frame();
    push(K::TouchDown, outside.x, outside.y);
    frame();
    EXPECT_FALSE(panel.activeSelf());
}

// ---- ShowOnlyWith ----

TEST_F(PresentationEffectTest, ShowOnlyWithHidesItselfWhenItsObjectIsSwitchedOff) {
    struct Case {
        bool parentOn, holderOn;  // the followed object's own flag, and its parent's
        bool shown;
    };
    // Only the item's own flag counts. In the last row the item is on but its parent is off, so it
    // is not visible, and the badge still stays.
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, true}};
    for (const Case& c : cases) {
        SceneObject& holder = engine.create("holder");
        SceneObject& item = engine.create("item", holder.ref());
        item.setActive(c.parentOn);
        holder.setActive(c.holderOn);
        SceneObject& badge = engine.create("badge");
        // Added once the item and its parent have their flags, since the badge looks at them only
        // when it starts.
        badge.add<ShowOnlyWith>().ParObj = item.ref();
        frame();
        EXPECT_EQ(badge.activeSelf(), c.shown) << c.parentOn << c.holderOn;
        // Only at start: switching the item back on later does not bring the badge back.
        item.setActive(true);
        holder.setActive(true);
        frame();
        EXPECT_EQ(badge.activeSelf(), c.shown);
        engine.destroy(holder.ref());
        engine.destroy(badge.ref());
        frame();
    }
}

}  // namespace
}  // namespace gv

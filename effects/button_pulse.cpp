/*
 * Scales a button up and back down as a routine that advances one step per frame and stops early
 * if the button goes away.
 */
#include "effects/button_pulse.h"

#include <algorithm>

namespace gv {

namespace {

constexpr float kGrowth = 1.1f;

float smoothstep(float from, float to, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return from + (to - from) * (t * t * (3 - 2 * t));
}

}  // namespace

TimedRoutine animateButton(ObjectRef button, const Time& time, float speed) {
    SceneObject* b = button.get();
    if (!b) co_return;
    const Vec3 s0 = b->localScale();
    const Vec3 s1{s0.x * kGrowth, s0.y * kGrowth, s0.z};
    const auto scaleTo = [&](Vec3 from, Vec3 to, float t) {
        // Looked up again at each step, because the button may be destroyed between frames.
        if (SceneObject* o = button.get())
            o->setLocalScale({smoothstep(from.x, to.x, t), smoothstep(from.y, to.y, t), from.z});
    };
    // The last step may overshoot: increments of 0.4 give 0.4, 0.8, 1.2, and smoothstep clamps 1.2
    // to 1, ending exactly on s1.
    for (float t = 0; t <= 1;) {
        t += time.deltaTime * speed;
        scaleTo(s0, s1, t);
        co_await nextFrame();
    }
    // Skips the shrink if something else has made the button smaller meanwhile.
    if (!button.get() || button->localScale().x < s1.x) co_return;
    for (float r = 0; r <= 1;) {
        r += time.deltaTime * speed;
        scaleTo(s1, s0, r);
        co_await nextFrame();
    }
}

}  // namespace gv

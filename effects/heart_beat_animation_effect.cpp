#include "effects/heart_beat_animation_effect.h"

#include <algorithm>

namespace gv {

namespace {
constexpr double kPause = 0.1;  // real seconds before and after each beat
constexpr float kGrowRate = 5.5f, kShrinkRate = 2;

float smoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.f, 1.f);
    t = t * t * (3 - 2 * t);
    return from + (to - from) * t;
}
}  // namespace

void HeartBeatAnimationEffect::onCreate() {
    const Vec3 s = object().localScale();
    startScaleX = s.x;
    startScaleY = s.y;
    endScaleX = s.x * intensity;
    endScaleY = s.y * intensity;
}

void HeartBeatAnimationEffect::onEnable() {
    animationFlag = true;
}

void HeartBeatAnimationEffect::onFrame() {
    // A beat still running (the script was disabled and enabled again within it) answers the
    // request: two beats at once would fight over the scale.
    if (!animationFlag || beating_) return;
    animationFlag = false;
    startRoutine(beat());
}

void HeartBeatAnimationEffect::setScale(float fromX, float fromY, float toX, float toY, float t) {
    const Vec3 s = object().localScale();
    object().setLocalScale({smoothStep(fromX, toX, t), smoothStep(fromY, toY, t), s.z});
}

TimedRoutine HeartBeatAnimationEffect::beat() {
    // Cleared however the beat ends: a deactivated object ends its routines mid-beat.
    struct Beating {
        bool& flag;
        explicit Beating(bool& f) : flag(f) { flag = true; }
        ~Beating() { flag = false; }
    } beating(beating_);
    co_await waitRealtime(kPause);
    // Each half ends by its own clock, clamped to its end, never by comparing the scale with its
    // target: with an intensity of 1 or less the scale would not pass the target and the beat
    // would never end.
    for (float t = 0; t < 1;) {
        t = std::min(1.f, t + time().fixedDeltaTime * kGrowRate * animSpeed);
        setScale(startScaleX, startScaleY, endScaleX, endScaleY, t);
        if (t >= 1) break;
        co_await nextFrame();
    }
    for (float r = 0; r < 1;) {
        co_await nextFrame();
        r = std::min(1.f, r + time().fixedDeltaTime * kShrinkRate * animSpeed);
        setScale(endScaleX, endScaleY, startScaleX, startScaleY, r);
    }
    co_await waitRealtime(kPause);
    animationFlag = true;
}

}  // namespace gv

/*
 * Keeps a table of tweens and moves each one along once per frame. The starting calls only append
 * an entry; advance() adds the frame's time, reads the start value once the delay has passed, has
 * apply() write the eased value to the target, and lets complete() announce the end of a leg.
 * stop() and a vanished target mark an entry dead, and while advance() runs the entry stays in
 * place until the closing sweep, so the loop's indexes keep their meaning.
 */
#include "platform/tweener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene_object.h"

namespace gv {

// Expects t from 0 to 1, which advance() ensures by clamping. The result may leave that range: at
// t = 0.5 OutBack gives about 1.088 and InBack about -0.088.
float applyEase(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 + 4 * (t - 1) * (t - 1) * (t - 1);
        case Ease::InSine:
            return 1 - std::cos(t * pi / 2);
        case Ease::OutSine:
            return std::sin(t * pi / 2);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1) / 2;
        case Ease::OutBack: {
            constexpr float c = 1.70158f;
            float u = t - 1;
            return 1 + (c + 1) * u * u * u + c * u * u;
        }
        case Ease::InBack: {
            constexpr float c = 1.70158f;
            return (c + 1) * t * t * t - c * t * t;
        }
        case Ease::OutBounce: {
            // Four parabolas joined end to end. Each `t -=` moves the origin to that parabola's
            // lowest point, so the value first reaches 1 at t = 1 / 2.75, falls to 0.75 at 1.5 /
            // 2.75, then bounces twice more with shallower dips.
            constexpr float n = 7.5625f, d = 2.75f;
            if (t < 1 / d) return n * t * t;
            if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
            if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
            return t -= 2.625f / d, n * t * t + 0.984375f;
        }
        case Ease::Spring:
            // The cosine is zero at t = 1 (2.5 half turns), so the curve ends at 1 although the
            // decay factor has not reached zero there.
            return 1 - std::cos(t * pi * 2.5f) * std::exp(-5 * t);
    }
    return t;
}

namespace {
// The shorter way from one angle to another, as an end angle near `from`.
float shortestEnd(float from, float to) {
    // From 350 to 10 the difference is -340, which becomes +20, so the end is 370 rather than 10.
    // Whole turns drop out: from 0 to 360 gives no movement. A difference of exactly 180 keeps its
    // sign.
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d;
}
}  // namespace

TweenId Tweener::add(Tween t) {
    // Ids start at 1, which leaves 0 to mean "no tween" in TweenId.
    t.id = nextId_++;
    tweens_.push_back(std::move(t));
    return TweenId{tweens_.back().id};
}

TweenId Tweener::transform(Kind kind, ObjectRef target, Vec3 to, TweenOptions options,
                           Space space) {
    Tween t;
    t.kind = kind;
    t.space = space;
    t.target = target;
    t.to = to;
    t.options = std::move(options);
    // `from` is left unset with fromTaken false; advance() fills it in from the object.
    return add(std::move(t));
}

TweenId Tweener::scaleTo(ObjectRef target, Vec3 to, TweenOptions options) {
    return transform(Kind::Scale, target, to, std::move(options), Space::Local);
}

TweenId Tweener::moveTo(ObjectRef target, Vec3 to, TweenOptions options, Space space) {
    return transform(Kind::Position, target, to, std::move(options), space);
}

TweenId Tweener::rotateTo(ObjectRef target, Vec3 to, TweenOptions options, Space space) {
    return transform(Kind::Rotation, target, to, std::move(options), space);
}

TweenId Tweener::value(ObjectRef owner, float from, float to, std::function<void(float)> onUpdate,
                       TweenOptions options) {
    Tween t;
    t.kind = Kind::Value;
    t.target = owner;
    t.from = {from, 0, 0};
    t.to = {to, 0, 0};
    // The start is given by the caller, so advance() must not look for one on the object. The
    // owner only decides how long the tween lives.
    t.fromTaken = true;
    t.options = std::move(options);
    t.onUpdate = std::move(onUpdate);
    return add(std::move(t));
}

void Tweener::stop(ObjectRef target) {
    for (Tween& t : tweens_)
        if (t.target == target) t.dead = true;
    // Erasing in the middle of advance() would shift the entries it is indexing, so there the dead
    // mark has to do until its final sweep.
    if (!advancing_) std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
}

void Tweener::stop(TweenId id) {
    for (Tween& t : tweens_)
        if (t.id == id.value) t.dead = true;
    if (!advancing_) std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
}

bool Tweener::isTweening(ObjectRef target) const {
    // Dead entries can still be in the table during advance(), so they are skipped. A tween still
    // waiting out its delay counts as tweening.
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return !t.dead && t.target == target; });
}

void Tweener::apply(Tween& t, float progress) {
    SceneObject* o = t.target.get();
    if (!o) {
        t.dead = true;
        return;
    }
    float e = applyEase(t.options.ease, progress);
    Vec3 v = lerp(t.from, t.to, e);
    switch (t.kind) {
        case Kind::Scale:
            o->setLocalScale(v);
            break;
        case Kind::Position:
            t.space == Space::World ? o->setPosition(v) : o->setLocalPosition(v);
            break;
        case Kind::Rotation:
            t.space == Space::World ? o->setEulerAngles(v) : o->setLocalEulerAngles(v);
            break;
        case Kind::Value:
            if (t.onUpdate) t.onUpdate(v.x);
            break;
    }
}

void Tweener::complete(Tween& t) {
    if (t.options.onComplete) t.options.onComplete();
    if (!t.options.completeOperation.empty()) {
        // The receiver is looked up after onComplete has run, so a target that the callback
        // destroyed gets no message.
        ObjectRef to = t.options.completeTarget ? t.options.completeTarget : t.target;
        if (SceneObject* o = to.get()) o->sendMessage(t.options.completeOperation);
    }
}

void Tweener::advance(float scaledDelta, float realDelta) {
    advancing_ = true;
    // Tweens added by completion calls start next frame.
    const std::size_t n = tweens_.size();
    // Indexes are used because a tween added by a callback can reallocate the vector, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < n; ++i) {
        if (tweens_[i].dead) continue;
        if (!tweens_[i].target.get()) {
            tweens_[i].dead = true;
            continue;
        }
        Tween& t = tweens_[i];
        t.elapsed += t.options.realtime ? realDelta : scaledDelta;
        float active = t.elapsed - t.options.delay;
        if (active < 0) continue;
        if (!t.fromTaken) {
            // The start is read when the delay ends, so a delayed tween starts from where the
            // object is by then.
            SceneObject* o = t.target.get();
            switch (t.kind) {
                case Kind::Scale:
                    t.from = o->localScale();
                    break;
                case Kind::Position:
                    t.from = t.space == Space::World ? o->position() : o->localPosition();
                    break;
                case Kind::Rotation: {
                    t.from = t.space == Space::World ? o->eulerAngles() : o->localEulerAngles();
                    // The end angle is rewritten only now, since the shorter way depends on the
                    // start angle just read.
                    t.to = {shortestEnd(t.from.x, t.to.x), shortestEnd(t.from.y, t.to.y),
                            shortestEnd(t.from.z, t.to.z)};
                    break;
                }
                case Kind::Value:
                    break;
            }
            t.fromTaken = true;
        }
        float d = t.options.duration;
        float progress = d <= 0 ? 1 : std::min(1.f, active / d);
        // A returning leg feeds mirrored progress into the same curve, so it retraces the outward
        // motion backwards: InQuad a quarter of the way back is at 0.75 squared, 0.5625.
        apply(t, t.forward ? progress : 1 - progress);
        // Checked again because apply() can find the object gone, or its callback can stop this
        // tween; neither case may reach the completion call.
        if (progress < 1 || tweens_[i].dead) continue;
        // A leg ended.
        Loop loop = t.options.loop;
        if (loop == Loop::None) {
            // Marked before completing, so a callback that asks isTweening() no longer sees this
            // tween.
            t.dead = true;
            Tween done = t;  // the completion may add tweens and move the table
            complete(done);
            continue;
        }
        // Carries the overshoot into the next leg without waiting out the delay again: with delay
        // 0.5, duration 2 and elapsed 2.6, active is 2.1 and elapsed becomes 0.6. With no
        // duration, a leg ends every frame.
        t.elapsed = t.options.delay + (d > 0 ? std::fmod(active, d) : 0);
        if (loop == Loop::PingPong) t.forward = !t.forward;
        Tween leg = t;
        complete(leg);
    }
    advancing_ = false;
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
}

}  // namespace gv

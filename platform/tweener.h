#pragma once
// Animates an object's scale, position, rotation or a plain value over a duration, with an
// easing curve, a delay and a loop type. A tween belongs to its target object: destroying the
// object, or stop(target), ends it without its completion call.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object_ref.h"

namespace gv {

enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
    InBack,
    OutBounce,
    Spring
};
float applyEase(Ease ease, float t);

enum class Loop : std::uint8_t {
    None,      // once
    Restart,   // from the start again, forever
    PingPong,  // to the end and back, forever
};

enum class Space : std::uint8_t { World, Local };

struct TweenOptions {
    float duration = 1;
    Ease ease = Ease::Linear;
    float delay = 0;
    Loop loop = Loop::None;
    bool realtime = false;  // ignores the time scale (panels shown while the game is stopped)
    // Called when the tween ends; with a loop, at the end of every leg.
    std::function<void()> onComplete;
    // Or a public operation sent to `completeTarget` (the tween's target when empty).
    std::string completeOperation;
    ObjectRef completeTarget;
};

struct TweenId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

class Tweener {
public:
    TweenId scaleTo(ObjectRef target, Vec3 to, TweenOptions options);
    TweenId moveTo(ObjectRef target, Vec3 to, TweenOptions options, Space space = Space::World);
    // Euler angles in degrees; each angle takes the shorter way round.
    TweenId rotateTo(ObjectRef target, Vec3 to, TweenOptions options, Space space = Space::World);
    TweenId value(ObjectRef owner, float from, float to, std::function<void(float)> onUpdate,
                  TweenOptions options);

    void stop(ObjectRef target);
    void stop(TweenId id);
    bool isTweening(ObjectRef target) const;
    int count() const { return static_cast<int>(tweens_.size()); }

    // Advances every tween; called by the engine once per frame.
    void advance(float scaledDelta, float realDelta);

private:
    enum class Kind : std::uint8_t { Scale, Position, Rotation, Value };
    struct Tween {
        std::uint64_t id = 0;
        Kind kind = Kind::Value;
        Space space = Space::World;
        ObjectRef target;
        Vec3 from, to;
        bool fromTaken = false;
        float elapsed = 0;  // includes the delay
        bool forward = true;
        bool dead = false;
        TweenOptions options;
        std::function<void(float)> onUpdate;
    };
    TweenId add(Tween t);
    TweenId transform(Kind kind, ObjectRef target, Vec3 to, TweenOptions options, Space space);
    void apply(Tween& t, float progress);
    void complete(Tween& t);

    std::vector<Tween> tweens_;
    std::uint64_t nextId_ = 1;
    bool advancing_ = false;
};

}  // namespace gv

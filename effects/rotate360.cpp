#include "effects/rotate360.h"

#include <cmath>

namespace gv {

void Rotate360::onEnable() {
    // A turn of no time would restart itself forever within one frame; bad scene data.
    if (duration > 0) startRoutine(spin(duration));
}

TimedRoutine Rotate360::spin(float d) {
    const float start = object().localEulerAngles().z;
    const float end = start - 360;
    float t = 0;
    for (;;) {
        if (t >= d) {
            // The next turn starts from wherever this one stopped, so no drift builds up in t.
            startRoutine(spin(d));
            co_return;
        }
        // One fixed step per rendered frame: the spin follows the frame rate, not the clock.
        t += time().fixedDeltaTime;
        Vec3 e = object().localEulerAngles();
        e.z = std::fmod(lerp(start, end, t / d), 360.f);
        object().setLocalEulerAngles(e);
        co_await nextFrame();
    }
}

}  // namespace gv

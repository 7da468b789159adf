/*
 * Starts one looping tween on the first child, keeping its x and y angles; without children
 * nothing happens.
 */
#include "effects/waving_arm.h"

namespace gv {

void WavingArm::onStart() {
    if (object().childCount() == 0) return;
    ObjectRef arm = object().child(0);
    const Vec3 e = arm->localEulerAngles();
    engine().tweens().rotateTo(arm, {e.x, e.y, -16}, {.duration = 0.5f, .loop = Loop::PingPong},
                               Space::Local);
}

}  // namespace gv

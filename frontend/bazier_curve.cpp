/*
 * Moves its object towards the target each frame, while a one-second timer set on enabling calls
 * DestGame by name to end the flight, arrived or not.
 */
#include "frontend/bazier_curve.h"

namespace gv {

namespace {
constexpr double kFlightSeconds = 1;
constexpr float kSharePerSecond = 3;  // of the remaining distance, times the frame time
}  // namespace

void BazierCurve::onEnable() {
    invoke("DestGame", kFlightSeconds);
}

void BazierCurve::onFrame() {
    SceneObject* to = target.get();
    if (!to) return;
    object().setPosition(
        lerp(object().position(), to->position(), kSharePerSecond * time().deltaTime));
}

void BazierCurve::DestGame() {
    if (isDisable) {
        if (SceneObject* p = object().parent().get()) p->setActive(false);
    } else {
        engine().destroy(objectRef());
    }
}

bool BazierCurve::invokeOperation(std::string_view name) {
    // Must match the name given to invoke in onEnable, or the timed call finds nothing to run.
    if (name != "DestGame") return false;
    DestGame();
    return true;
}

}  // namespace gv

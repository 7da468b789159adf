/*
 * Enabling schedules DestGame by name through invokeOperation, while onFrame moves the object
 * towards its target until that call hides the parent or destroys the object.
 */
#include "effects/homing_flight.h"

#include "base/operations.h"
#include "platform/operation_table.h"

namespace gv {

namespace {
constexpr double kFlightSeconds = 1;
constexpr float kSharePerSecond = 3;  // of the remaining distance, times the frame time
}  // namespace

void HomingFlight::onEnable() {
    invoke(std::string(ops::kDestGame), kFlightSeconds);
}

void HomingFlight::onFrame() {
    SceneObject* to = target.get();
    if (!to) return;
    // At 0.02 s a frame this covers 0.06 of the remaining way, so the timer, not arrival, ends the
    // flight.
    object().setPosition(
        lerp(object().position(), to->position(), kSharePerSecond * time().deltaTime));
}

void HomingFlight::DestGame() {
    if (isDisable) {
        if (SceneObject* p = object().parent().get()) p->setActive(false);
    } else {
        engine().destroy(objectRef());
    }
}

bool HomingFlight::invokeOperation(std::string_view name) {
    static constexpr Operation<HomingFlight> kOperations[] = {
        {ops::kDestGame, &HomingFlight::DestGame}};
    return callOperation(kOperations, *this, name);
}

}  // namespace gv

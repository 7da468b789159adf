/*
 * Turns a rig's pose flags into an arm pose and moves its parts, while a separate endless routine
 * sways the head. Derived rigs read pose() and drive their parts through turn(), snap() and
 * show(). Turns and snaps share the engine's tween list, so starting either on a part ends the
 * turn it was making. writeRig() reads the resulting angles back for the trace.
 */
#include "customers/customer_rig.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "customers/builder_rig.h"
#include "customers/grandma_rig.h"
#include "customers/office_worker_rig.h"
#include "customers/student_rig.h"
#include "customers/trucker_rig.h"

namespace gv {

CustomerRig::Pose CustomerRig::pose() const {
    // The first set flag wins: with both isHappy and isAngry set the pose is Happy. Leave is not
    // produced here; StudentRig's override adds it.
    if (isNormal) return Pose::Normal;
    if (isHappy) return Pose::Happy;
    if (isGet) return Pose::Get;
    if (isAngry) return Pose::Angry;
    return Pose::None;
}

std::string_view CustomerRig::poseName(Pose pose) {
    switch (pose) {
        case Pose::Normal:
            return "normal";
        case Pose::Happy:
            return "happy";
        case Pose::Get:
            return "get";
        case Pose::Angry:
            return "angry";
        case Pose::Leave:
            return "leave";
        case Pose::None:
            break;
    }
    return "none";
}

void CustomerRig::onStart() {
    startRoutine(head());
}

// Each wait is 0.01 s longer than the turn before it, so a turn has ended before the next one
// replaces it. One round lasts 3 + 0.51 + 3 × 1.01 + 0.51 = 7.05 s.
TimedRoutine CustomerRig::head() {
    // A nod from side to side, then a rest; it ends with the expression's object.
    for (;;) {
        co_await waitSeconds(3);
        turn(objectRef(), -5);
        co_await waitSeconds(0.51);
        turn(objectRef(), 5, Space::World, 1);
        co_await waitSeconds(1.01);
        turn(objectRef(), -5, Space::World, 1);
        co_await waitSeconds(1.01);
        turn(objectRef(), 5, Space::World, 1);
        co_await waitSeconds(1.01);
        turn(objectRef(), 0);
        co_await waitSeconds(0.51);
    }
}

void CustomerRig::turn(ObjectRef part, float z, Space space, float duration, Loop loop,
                       std::string completeOperation) {
    SceneObject* o = part.get();
    if (!o) return;
    engine().tweens().stop(part);
    // Starting from the current angles keeps x and y: a part at (10, 20, 30) turned to -5 heads
    // for (10, 20, -5).
    Vec3 to = space == Space::World ? o->eulerAngles() : o->localEulerAngles();
    to.z = z;
    TweenOptions options{.duration = duration, .loop = loop};
    // The operation is invoked on the rig's own object, not on the part that turned.
    if (!completeOperation.empty()) {
        options.completeOperation = std::move(completeOperation);
        options.completeTarget = objectRef();
    }
    engine().tweens().rotateTo(part, to, options, space);
}

void CustomerRig::snap(ObjectRef part, float z) {
    if (SceneObject* o = part.get()) {
        engine().tweens().stop(part);
        // Unlike turn(), this also zeroes the local x and y angles.
        o->setLocalEulerAngles({0, 0, z});
    }
}

void CustomerRig::show(ObjectRef part, bool on) {
    if (SceneObject* o = part.get()) o->setActive(on);
}

bool CustomerRig::shown(ObjectRef part) {
    const SceneObject* o = part.get();
    return o && o->activeSelf();
}

void CustomerRig::stopTurning(ObjectRef part) {
    engine().tweens().stop(part);
}

void CustomerRig::copyRotation(ObjectRef from, ObjectRef to) {
    const SceneObject* f = from.get();
    if (SceneObject* t = to.get(); f && t) t->setLocalRotation(f->localRotation());
}

namespace {
// The z angle from -180 to 180, as a person reads it.
float readable(float z) {
    // fmod keeps the sign, so both corrections are needed: 350 becomes -10, -350 becomes 10, and
    // -180 becomes 180.
    z = std::fmod(z, 360.f);
    if (z > 180) z -= 360;
    if (z <= -180) z += 360;
    return std::round(z * 100) / 100;
}
}  // namespace

void CustomerRig::writeRig(nlohmann::json& out) const {
    nlohmann::json parts = nlohmann::json::object();
    forEachPart([&](std::string_view name, ObjectRef part) {
        // A part the scene left unset is skipped, so it has no entry in the trace.
        if (const SceneObject* o = part.get())
            parts[std::string(name)] = {{"z", readable(o->localEulerAngles().z)},
                                        {"shown", o->activeInHierarchy()}};
    });
    out = {{"look", look()},
           {"pose", poseName(pose())},
           {"head", readable(object().localEulerAngles().z)},
           {"parts", std::move(parts)}};
}

CustomerRig* rigOf(const SceneObject& e) {
    // The concrete types are tried one by one, so a new rig class needs its own line here to be
    // found.
    if (auto* r = e.get<TruckerRig>()) return r;
    if (auto* r = e.get<StudentRig>()) return r;
    if (auto* r = e.get<GrandmaRig>()) return r;
    if (auto* r = e.get<BuilderRig>()) return r;
    if (auto* r = e.get<OfficeWorkerRig>()) return r;
    return nullptr;
}

}  // namespace gv

#pragma once
// What the five customer rigs share. A rig sits on one expression object of a customer (one of
// its faces, each drawn with its head) and poses the customer's arms when that expression is
// shown: the scene sets one pose flag per expression object. Independently of the pose, the rig
// sways its own object like a nodding head, from the neck.
//
// Every movement turns one part about the screen's depth axis to an angle in degrees, keeping
// its other angles: by default in 0.5 s, linear, once, on the part's world rotation.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "platform/engine.h"

namespace gv {

class CustomerRig : public SceneScript {
public:
    enum class Pose { None, Normal, Happy, Get, Angry, Leave };

    bool isNormal = false, isHappy = false, isGet = false, isAngry = false;

    // The pose of the flags; None when none is set.
    virtual Pose pose() const;
    static std::string_view poseName(Pose pose);
    // The look this rig animates (1 to 5).
    virtual int look() const = 0;

    void onStart() override;
    void onEnable() override { applyPose(); }

    // The rig's pose, its head's angle and each part's angle (local, -180 to 180), for the trace.
    void writeRig(nlohmann::json& out) const;

protected:
    CustomerRig() = default;
    CustomerRig(const CustomerRig&) = default;

    virtual void applyPose() = 0;
    // Each named part the rig turns, for the trace.
    virtual void forEachPart(const std::function<void(std::string_view, ObjectRef)>& fn) const = 0;

    // Turns `part` to `z`. A part turns by one tween at a time: the new turn replaces one still
    // running from an earlier pose, which would otherwise pull the part back once this one ends.
    void turn(ObjectRef part, float z, Space space = Space::World, float duration = 0.5f,
              Loop loop = Loop::None, std::string completeOperation = {});
    // Sets the part's local rotation to (0, 0, z) at once; like a turn, it ends one running.
    void snap(ObjectRef part, float z);
    static void show(ObjectRef part, bool shown);
    static bool shown(ObjectRef part);
    void stopTurning(ObjectRef part);
    // Copies one part's local rotation onto another.
    static void copyRotation(ObjectRef from, ObjectRef to);

private:
    TimedRoutine head();
};

// The rig on a customer's expression object, whichever look it is; null when it has none.
CustomerRig* rigOf(const SceneObject& expression);

// Base for the rig classes: `class GrandmaRig final : public Rig<GrandmaRig>`.
template <class Derived>
using Rig = Cloneable<Derived, CustomerRig>;

}  // namespace gv

/*
 * Moves the arms in two stages. applyPose starts a half-second turn to the pose's opening angle
 * and gives it an operation name; invokeOperation maps that name to Arm1Anim or Arm3Anim, which
 * start the slow back-and-forth swing. Arm1Anim reads the pose again, since the same name serves
 * the normal and the happy pose.
 */
#include "customers/trucker_rig.h"

namespace gv {

void TruckerRig::applyPose() {
    switch (pose()) {
        case Pose::Normal:
            turn(Arm1, 216, Space::World, 0.5f, Loop::None, "Arm1Anim");
            turn(Arm3, 142, Space::World, 0.5f, Loop::None, "Arm3Anim");
            turn(Arm2, 227);
            break;
        case Pose::Happy:
            show(Arm3, true);
            if (isFirst) {
                show(Arm1, true);
                show(Arm2, false);
                copyRotation(Arm2, Arm1);
                turn(Arm1, 41.12f, Space::World, 0.5f, Loop::None, "Arm1Anim");
            } else {
                show(Arm1, false);
                show(Arm2, true);
                turn(Arm2, 227, Space::World, 0.5f, Loop::None, "Arm1Anim");
            }
            turn(Arm3, 142, Space::World, 0.5f, Loop::None, "Arm3Anim");
            break;
        case Pose::Get:
            show(Arm1, false);
            show(Arm2, true);
            show(Arm3, true);
            turn(Arm3, 0);
            turn(Arm2, 0);
            break;
        default:
            break;
    }
}

void TruckerRig::Arm1Anim() {
    if (pose() == Pose::Normal) {
        show(Arm1, false);
        show(Arm2, true);
        // The copy goes from the arm just hidden to the one just shown, so the swing starts at the
        // angle the eye last saw.
        copyRotation(Arm1, Arm2);
        turn(Arm2, 200, Space::World, 2, Loop::PingPong);
    } else if (pose() == Pose::Happy) {
        // Read before it is set below: the first happy pass swings Arm2 towards 200, later ones
        // swing Arm1 towards 57.2.
        if (isFirst)
            turn(Arm1, 57.2f, Space::World, 2, Loop::PingPong);
        else
            turn(Arm2, 200, Space::World, 2, Loop::PingPong);
        isFirst = true;
    }
}

void TruckerRig::Arm3Anim() {
    turn(Arm3, 130, Space::World, 2, Loop::PingPong);
}

bool TruckerRig::invokeOperation(std::string_view name) {
    if (name == "Arm1Anim")
        Arm1Anim();
    else if (name == "Arm3Anim")
        Arm3Anim();
    else
        return false;
    return true;
}

void TruckerRig::forEachPart(const std::function<void(std::string_view, ObjectRef)>& fn) const {
    fn("Arm1", Arm1);
    fn("Arm2", Arm2);
    fn("Arm3", Arm3);
}

}  // namespace gv

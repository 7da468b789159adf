/*
 * Poses the student by swapping between several pairs of arms, one pair per gesture, instead of
 * changing hands on one pair. applyPose() shows the pair for the pose, turns it into place and
 * snaps hidden ones to their waiting angles. The angry and leaving poses continue in routines,
 * because their steps are spread over time.
 */
#include "customers/student_rig.h"

namespace gv {

namespace {
constexpr float kLeftUp = 111, kRightUp = -125;  // the arms raised in front
}

CustomerRig::Pose StudentRig::pose() const {
    const Pose p = CustomerRig::pose();
    // The isLeave flag counts only when none of the four shared flags is set.
    return p == Pose::None && isLeave ? Pose::Leave : p;
}

void StudentRig::defaultSet(bool defaultArms, bool getArms) {
    show(Glasses, true);
    show(wglasses, false);
    for (ObjectRef arm : {DoneLeft, DoneRight, FailLeft, FailRight})
        show(arm, false);
    show(ArmLeft, defaultArms);
    show(ArmRight, defaultArms);
    show(GetLeft, getArms);
    show(GetRight, getArms);
}

// The hidden arms wait at the angles they are shown at.
void StudentRig::snapRest(bool getArmsToo) {
    snap(wglasses, kRightUp);
    // snap() ends a running turn, so the Get pose passes false to keep the turns it has just
    // started on these two arms.
    if (getArmsToo) {
        snap(GetRight, kRightUp);
        snap(GetLeft, kLeftUp);
    }
    snap(ArmLeft, kLeftUp);
    snap(ArmRight, kRightUp);
    snap(FailLeft, kLeftUp);
    snap(FailRight, kRightUp);
}

void StudentRig::applyPose() {
    const Pose p = pose();
    // The first Happy looks like Normal and clears isFirst; from the second on, the Done arms are
    // raised.
    if (p == Pose::Normal || (p == Pose::Happy && isFirst)) {
        defaultSet(true, false);
        for (ObjectRef part : {ShoulderLeft, ShoulderRight, ArmRight, ArmLeft})
            turn(part, 0);
        // Arms put back to 0 here have a way to travel later: DoneRight then turns from 0 to -125
        // in the Happy pose.
        for (ObjectRef part :
             {wglasses, GetRight, GetLeft, DoneLeft, DoneRight, FailLeft, FailRight})
            snap(part, 0);
        if (p == Pose::Happy) isFirst = false;
    } else if (p == Pose::Happy) {
        for (ObjectRef part :
             {ArmLeft, ArmRight, wglasses, EmptyArm, GetLeft, GetRight, FailLeft, FailRight})
            show(part, false);
        show(Glasses, true);
        show(DoneLeft, true);
        show(DoneRight, true);
        snap(ShoulderLeft, 0);
        snap(ShoulderRight, 0);
        turn(ShoulderLeft, 0);
        turn(ShoulderRight, 0);
        turn(DoneRight, kRightUp);
        turn(DoneLeft, kLeftUp);
        snapRest(true);
    } else if (p == Pose::Get) {
        // EmptyArm still shown means the glasses have not been swapped yet, so normalRoutine()
        // puts the arms and glasses back first.
        if (shown(EmptyArm)) {
            startRoutine(normalRoutine());
            return;
        }
        defaultSet(false, true);
        turn(ShoulderLeft, 0);
        turn(ShoulderRight, 0);
        turn(GetRight, kRightUp);
        turn(GetLeft, kLeftUp);
        snap(DoneRight, kRightUp);
        snap(DoneLeft, kLeftUp);
        snapRest(false);
    } else if (p == Pose::Angry) {
        defaultSet(false, false);
        show(EmptyArm, true);
        startRoutine(angry());
    } else if (p == Pose::Leave) {
        startRoutine(normalRoutine());
    }
}

TimedRoutine StudentRig::angry() {
    // These turns take the default 0.5 s, the same as the wait below, so the swap comes as the arm
    // arrives.
    turn(ShoulderLeft, 0);
    turn(ShoulderRight, 138.63f);
    turn(HiddenShowlder, 138.63f);
    turn(EmptyArm, -178.4f, Space::Local);
    co_await waitSeconds(0.5);
    // The hand has reached the face: it takes the glasses off.
    show(Glasses, false);
    // The arm holding the glasses takes over EmptyArm's angle before it is shown, so the swap
    // makes no visible jump.
    copyRotation(EmptyArm, wglasses);
    show(wglasses, true);
    show(EmptyArm, false);
    turn(wglasses, -200, Space::Local);
    co_await waitSeconds(0.5);
    // This swing has no end of its own; it runs between about -200 and -190.4 until another turn
    // or snap takes the part.
    turn(wglasses, -190.4f, Space::Local, 1, Loop::PingPong);
}

TimedRoutine StudentRig::normalRoutine() {
    co_await nextFrame();
    show(Glasses, true);
    show(GetLeft, true);
    show(GetRight, true);
    for (ObjectRef part :
         {ArmLeft, ArmRight, wglasses, DoneLeft, DoneRight, FailLeft, FailRight, EmptyArm})
        show(part, false);
    // Serves two poses: leaving turns the Get arms to 0, while getting raises them to 111 and
    // -125.
    if (isLeave) {
        snap(ShoulderLeft, 0);
        snap(ShoulderRight, 0);
        turn(GetRight, 0);
        turn(GetLeft, 0);
    } else {
        turn(GetRight, kRightUp);
        turn(GetLeft, kLeftUp);
    }
    snap(DoneRight, kRightUp);
    snap(DoneLeft, kLeftUp);
    snap(ArmLeft, kLeftUp);
    snap(ArmRight, kRightUp);
    snap(FailLeft, kLeftUp);
    snap(FailRight, kRightUp);
    // Snapping also ends turns that angry() may have left running on these parts.
    for (ObjectRef part : {ShoulderLeft, ShoulderRight, EmptyArm, wglasses, HiddenShowlder})
        snap(part, 0);
}

void StudentRig::forEachPart(const std::function<void(std::string_view, ObjectRef)>& fn) const {
    fn("ArmLeft", ArmLeft);
    fn("ArmRight", ArmRight);
    fn("GetLeft", GetLeft);
    fn("GetRight", GetRight);
    fn("DoneLeft", DoneLeft);
    fn("DoneRight", DoneRight);
    fn("ShoulderRight", ShoulderRight);
    fn("HiddenShowlder", HiddenShowlder);
    fn("EmptyArm", EmptyArm);
    fn("wglasses", wglasses);
    fn("Glasses", Glasses);
}

}  // namespace gv

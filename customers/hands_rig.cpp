/*
 * Poses a customer's arms by turning them to angles from the look's table and showing the matching
 * pair of hands. applyPose() starts a pose; Normal and Angry may add a second step, queued by name
 * with invoke() and routed back through invokeOperation(). The rig has either jointed arms, with
 * the limb under an Hshoulder part, or single Arm parts.
 */
#include "customers/hands_rig.h"

namespace gv {

namespace {
ObjectRef childZero(ObjectRef part) {
    const SceneObject* o = part.get();
    return o && o->childCount() > 0 ? o->children()[0] : ObjectRef();
}
}  // namespace

ObjectRef HandsRig::limbLeft() const {
    // With an Hshoulder the limb is its first child, so the child order in the scene matters.
    return HshoulderLeft ? childZero(HshoulderLeft) : ArmLeft;
}

ObjectRef HandsRig::limbRight() const {
    return HshoulderRight ? childZero(HshoulderRight) : ArmRight;
}

void HandsRig::hands(Hands pair) {
    show(NHandLeft, pair == Hands::N);
    show(NHandRight, pair == Hands::N);
    show(AHandLeft, pair == Hands::A);
    show(AHandRight, pair == Hands::A);
    show(GHandLeft, pair == Hands::G);
    show(GHandRight, pair == Hands::G);
}

void HandsRig::apply(const Angles& a, Loop loop) {
    auto turnIf = [&](ObjectRef part, float z, Space space) {
        // NaN in a table means the pose leaves that part alone, including a turn still running on
        // it.
        if (!std::isnan(z)) turn(part, z, space, 0.5f, loop);
    };
    // Limbs turn relative to their parent, so they keep their bend while the shoulder above them
    // moves.
    turnIf(limbLeft(), a.limbLeft, Space::Local);
    turnIf(limbRight(), a.limbRight, Space::Local);
    turnIf(HshoulderLeft, a.hshoulderLeft, Space::World);
    turnIf(HshoulderRight, a.hshoulderRight, Space::World);
    turnIf(ShoulderLeft, a.shoulderLeft, Space::World);
    turnIf(ShoulderRight, a.shoulderRight, Space::World);
}

void HandsRig::applyPose() {
    switch (pose()) {
        case Pose::Normal:
            // The greeting plays once per rig; after 2 s ArmReset() brings the arms to rest, and
            // later Normal poses go straight there.
            if (isFirst) {
                hands(Hands::N);
                apply(table().greeting);
                invoke("ArmReset", 2);
                isFirst = false;
            } else {
                ArmReset();
            }
            break;
        case Pose::Happy:
            // Drops a queued ArmReset() or AngryRepeat(), which would otherwise override this pose
            // later.
            cancelInvoke();
            hands(Hands::N);
            apply(table().rest);
            break;
        case Pose::Get:
            cancelInvoke();
            // Stopped explicitly because apply() does not touch a limb whose angle is NaN.
            stopTurning(limbLeft());
            stopTurning(limbRight());
            hands(Hands::G);
            apply(table().get);
            break;
        case Pose::Angry:
            cancelInvoke();
            hands(Hands::A);
            apply(table().angry);
            // Starts just after the 0.5 s turn has ended, so the swing begins from the angry
            // angles.
            invoke("AngryRepeat", 0.51);
            break;
        case Pose::Leave:
        case Pose::None:
            break;
    }
}

void HandsRig::ArmReset() {
    hands(Hands::N);
    apply(table().rest);
}

void HandsRig::AngryRepeat() {
    apply(table().swing, Loop::PingPong);
}

bool HandsRig::invokeOperation(std::string_view name) {
    // These names must match the strings given to invoke().
    if (name == "ArmReset")
        ArmReset();
    else if (name == "AngryRepeat")
        AngryRepeat();
    else
        return false;
    return true;
}

void HandsRig::forEachPart(const std::function<void(std::string_view, ObjectRef)>& fn) const {
    if (HshoulderLeft) {
        fn("ForearmLeft", limbLeft());
        fn("ForearmRight", limbRight());
        fn("HshoulderLeft", HshoulderLeft);
        fn("HshoulderRight", HshoulderRight);
        fn("ShoulderLeft", ShoulderLeft);
        fn("ShoulderRight", ShoulderRight);
    } else {
        fn("ArmLeft", ArmLeft);
        fn("ArmRight", ArmRight);
    }
    // hands() switches left and right together, so the left hand stands for its pair.
    fn("NHandLeft", NHandLeft);
    fn("AHandLeft", AHandLeft);
    fn("GHandLeft", GHandLeft);
}

}  // namespace gv

#pragma once
// The second look's rig (the student, customerId 2 in data/customers.json): arms drawn four ways on
// each side (at rest, reaching for an item, served, failed), a hidden twin of the right shoulder
// that carries the empty forearm and the forearm holding the glasses, and the glasses on the face.
// Angry, it takes its glasses off and shakes them; served, it gives a thumbs up; leaving, it lets
// its arms down.
#include <string_view>

#include "customers/customer_rig.h"

namespace gv {

class StudentRig final : public Rig<StudentRig> {
public:
    bool isLeave = false;  // a fifth pose: leaving
    ObjectRef ArmLeft, ArmRight, GetLeft, GetRight, DoneLeft, DoneRight, FailLeft, FailRight;
    ObjectRef EmptyArm, HiddenShowlder, Glasses, wglasses, ShoulderLeft, ShoulderRight;

    int look() const override { return 2; }
    Pose pose() const override;

protected:
    void applyPose() override;
    void forEachPart(const std::function<void(std::string_view, ObjectRef)>& fn) const override;

private:
    // Glasses on, the glasses in hand, the done and fail arms hidden; the default and get arms
    // as the pose says.
    void defaultSet(bool defaultArms, bool getArms);
    void snapRest(bool getArmsToo);
    TimedRoutine angry();
    TimedRoutine normalRoutine();
    bool isFirst = true;
};

}  // namespace gv

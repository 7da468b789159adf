#pragma once
// The first look's rig (the trucker, customerId 1 in data/customers.json): one arm drawn twice
// (Arm1 waving, Arm2 at rest; one shown at a time) and the other arm (Arm3). Seated it swings its
// arms slowly, walking in it swings them, served it waves, and it raises both arms for what it
// gets. It has no angry pose.
#include <string_view>

#include "customers/customer_rig.h"

namespace gv {

class TruckerRig final : public Rig<TruckerRig> {
public:
    ObjectRef Arm1, Arm2, Arm3;

    int look() const override { return 1; }
    void Arm1Anim();
    void Arm3Anim();
    bool invokeOperation(std::string_view name) override;

protected:
    void applyPose() override;
    void forEachPart(const std::function<void(std::string_view, ObjectRef)>& fn) const override;

private:
    bool isFirst = false;  // set after the first happy wave began
};

}  // namespace gv

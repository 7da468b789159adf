#pragma once
// The fourth look's rig (the builder, customerId 4 in data/customers.json): the third look's parts
// and flow with its own angles; its angry arms stay still after the pose (the swing moves nothing).
#include "customers/hands_rig.h"

namespace gv {

class BuilderRig final : public Cloneable<BuilderRig, HandsRig> {
public:
    int look() const override { return 4; }

protected:
    const Table& table() const override;
};

}  // namespace gv

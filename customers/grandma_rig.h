#pragma once
// The third look's rig (the grandma, customerId 3 in data/customers.json): forearms on upper arms,
// shoulders, and a swing of both fists when angry.
#include "customers/hands_rig.h"

namespace gv {

class GrandmaRig final : public Cloneable<GrandmaRig, HandsRig> {
public:
    int look() const override { return 3; }

protected:
    const Table& table() const override;
};

}  // namespace gv

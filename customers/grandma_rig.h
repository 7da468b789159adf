#pragma once
// The third look's rig: forearms on upper arms, shoulders, and a swing of both fists when angry.
#include "customers/hands_rig.h"

namespace gv {

class Customer3anims final : public Cloneable<Customer3anims, HandsRig> {
public:
    int look() const override { return 3; }

protected:
    const Table& table() const override;
};

}  // namespace gv

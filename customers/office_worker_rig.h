#pragma once
// The fifth look's rig: two whole arms turned locally, and the right fist swinging when angry.
#include "customers/hands_rig.h"

namespace gv {

class Customer5anims final : public Cloneable<Customer5anims, HandsRig> {
public:
    int look() const override { return 5; }

protected:
    const Table& table() const override;
};

}  // namespace gv

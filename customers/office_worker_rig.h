#pragma once
// The fifth look's rig (the office worker, customerId 5 in data/customers.json): two whole arms
// turned locally, and the right fist swinging when angry.
#include "customers/hands_rig.h"

namespace gv {

class OfficeWorkerRig final : public Cloneable<OfficeWorkerRig, HandsRig> {
public:
    int look() const override { return 5; }

protected:
    const Table& table() const override;
};

}  // namespace gv

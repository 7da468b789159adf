#pragma once
// The decorative car on the street: drives from its start to a turn point, turns round, drives
// to the end, jumps back to the start and goes again.
#include <vector>

#include "platform/engine.h"

namespace gv {

class StreetCar final : public Script<StreetCar> {
public:
    std::vector<ObjectRef> Points;  // start, turn point, end
    float speed = 2;                // units per second
    Vec3 target;                    // the point now driven to

    void onStart() override;
    void onFrame() override;
};

}  // namespace gv

#pragma once
// The candy in hand: follows the pointer while it is held and, once let go, goes to the customer
// it was dropped on or disappears unused.
#include "platform/engine.h"

namespace gv {

class CandyMover final : public Script<CandyMover> {
public:
    static constexpr float kHeldZ = -0.5f;  // in front of the kitchen while dragged

    bool canGetDragged = true;  // false once released
    Vec3 currentPosition;       // where it was last moved to

    void onCreate() override;
    void onFrame() override;
    // Hands the candy to the last customer in scene order that is close enough, or drops it.
    void checkCorrectPlacement();
};

}  // namespace gv

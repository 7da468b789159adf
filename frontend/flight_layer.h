#pragma once
// A plate or a side product on its way to a customer passes under everyone else's order bubble:
// while it crosses the bubble of a customer it is not going to, it is drawn just behind that
// bubble, so no other order is hidden. Over its own customer's bubble, and everywhere else, it is
// drawn by its own depth as before. A side product, which lands on its order's icon inside the
// bubble, shrinks on the way to that icon's size, so it lands as the icon and covers no more of
// the bubble. Drawing only: the flight's path is untouched.
#include <vector>

#include "platform/engine.h"

namespace gv {

class FlightLayer final : public Script<FlightLayer> {
public:
    // How far behind a bubble a product crossing it is drawn: behind the bubble and its icons,
    // in front of the customer who sits under it.
    static constexpr float kBehindBubble = 0.001f;

    void onLateFrame() override;

private:
    void shrinkTowardsIcon(Vec3 end);
    bool shrinking_ = false;
    std::vector<ObjectRef> customers_;  // refilled while in flight; its room is kept
    Vec3 startScale_, iconScale_;       // local scales at the flight's start and at its end
};

}  // namespace gv

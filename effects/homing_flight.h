#pragma once
// A homing flight (coins to the wallet, rewards to their counter): each frame covers a fixed
// share of the way left, so it slows as it arrives; a second later it is removed.
#include <string_view>

#include "platform/engine.h"

namespace gv {

class HomingFlight final : public Script<HomingFlight> {
public:
    ObjectRef target;        // flown to; the flight waits while it is empty
    bool isDisable = false;  // at the end hide the parent (a reused trail) instead of destroying

    void onEnable() override;
    void onFrame() override;

    // The end of the flight.
    void DestGame();
    bool invokeOperation(std::string_view name) override;
};

}  // namespace gv

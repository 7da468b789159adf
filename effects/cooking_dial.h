#pragma once
// The cooking dial over a grill slot. The dial turns 720 degrees over a full cook and burn: the
// first turn fills the cooked ring over the cooking half of the dial time, then a fixed
// 10-second burn phase makes the second turn while the burnt ring fills, and the burnt picture
// shows at the end. With `isOnlyRotat` it is a plain endless spin with no rings.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace gv {

class CookingDial final : public Script<CookingDial> {
public:
    float duration = 10;       // dial seconds before boosts (replaced from Times on create)
    std::vector<float> Times;  // dial seconds per grill upgrade level
    std::string PrefString;    // saved key of that upgrade level
    bool isOnlyRotat = false;
    bool isDeltaTime = false;        // hold still while the game is paused or slowed
    ObjectRef cookImage, BurnImage;  // each carries the Image whose fill is the ring

    Vec3 initialRotation;   // the dial's rotation when it was switched on
    float newDuration = 0;  // dial seconds after the cook boost
    bool Change = false;    // the dial is in its burn phase

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Shows the cooked picture; scheduled for half the dial time.
    void SetCookedImageTrue();
    bool invokeOperation(std::string_view name) override;

private:
    TimedRoutine dial(float d);
};

}  // namespace gv

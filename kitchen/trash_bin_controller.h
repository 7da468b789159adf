#pragma once
// The bin: animates when something goes in and shows its lid open while the first burger plate
// is near it.
#include <array>
#include <string>
#include <string_view>

#include "platform/engine.h"

namespace gv {

class TrashBinController final : public Script<TrashBinController> {
public:
    // The animator state played when something goes in.
    static constexpr std::string_view kOpenAnimation = "TrashBinAnim";

    std::string deleteSfx;
    std::array<std::string, 2> state;  // pictures: lid closed, lid open
    bool isCloseEnoughToTrashbin = false;
    float myDistance = 0;

    void onCreate() override;
    void onFrame() override;
    void checkDistanceToDelivery();
    void updateDoorState(int open);
    void playSfx(const std::string& clip);

private:
    ObjectRef deliveryPlate;
};

}  // namespace gv

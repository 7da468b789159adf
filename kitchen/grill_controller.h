#pragma once
// A grill (burger, hot dog, or the chips fryer): whether it is free, cooking, holding a warm
// ingredient or a burnt one. The cooking timeline itself runs on the ingredient.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace gv {

class GrillController final : public Script<GrillController> {
public:
    float grillTimer = 6;          // cooking time, seconds
    float grillKeepWarmTimer = 5;  // kept from the station's table; no timing reads it
    bool isOn = false, isEmpty = true, isWarm = false, isOverburned = false;
    std::string frySfx, readySfx, overburnSfx;
    ObjectRef lightGO;
    std::vector<std::string> statusMat;

    void onStart() override;
    void onFrame() override;
    // Frying loops; a ready or burnt sound replaces whatever the grill was playing.
    void playSfx(const std::string& clip);
    void writeTrace(nlohmann::json& state) const override;
};

}  // namespace gv

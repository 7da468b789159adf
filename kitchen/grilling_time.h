#pragma once
// A station's working time per upgrade level: cooking on grills, filling on drinks machines.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace gv {

class GrillingTime final : public Script<GrillingTime> {
public:
    float Time = 0;                         // seconds at the current upgrade level
    std::vector<float> Times;               // seconds per upgrade level
    std::string PrefString;                 // saved key of that upgrade level
    bool isSpriteChange = false;            // the station's picture follows the level
    std::vector<std::string> UpdateSprite;  // station pictures per level

    void onCreate() override;
};

}  // namespace gv

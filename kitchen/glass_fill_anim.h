#pragma once
// The liquid picture of a drink: it fills over `waitTime` seconds of game time and, once full,
// hides the empty glass it sits in (its parent's picture).
#include "platform/engine.h"

namespace gv {

class GlassFillAnim final : public Script<GlassFillAnim> {
public:
    float waitTime = 5;  // set to the machine's filling time when filling starts

    void onFrame() override;
};

}  // namespace gv

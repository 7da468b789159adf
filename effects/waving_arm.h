#pragma once
// A waving arm: its first child swings between its starting angle and -16 degrees about z.
#include "platform/engine.h"

namespace gv {

class WavingArm final : public Script<WavingArm> {
public:
    void onStart() override;
};

}  // namespace gv

#pragma once
// An endless clockwise spin about z (loading wheels, sparkles).
#include "platform/engine.h"

namespace gv {

class Rotate360 final : public Script<Rotate360> {
public:
    float duration = 1;  // seconds of one full turn

    void onEnable() override;

private:
    TimedRoutine spin(float d);
};

}  // namespace gv

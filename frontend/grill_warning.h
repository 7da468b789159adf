#pragma once
// What a grill tells the player at a glance beyond its dial: while a cooked item waits on it (the
// dial's burn phase) the dial throbs, faster as burning nears, and its burn ring flashes; once
// the item has burnt, smoke rises from it. Presentation only: it reads the grill and its dial
// and changes neither.
#include "platform/engine.h"

namespace gv {

class GrillWarning final : public Script<GrillWarning> {
public:
    ObjectRef dial;   // carries the CookingDial
    ObjectRef smoke;  // its children are the puffs

    void onFrame() override;

private:
    float warmSeconds_ = 0;  // game seconds of the current burn phase
};

}  // namespace gv

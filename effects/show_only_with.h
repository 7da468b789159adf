#pragma once
// Hides this object at start when another one is switched off (a badge that only shows with
// the item it belongs to).
#include "platform/engine.h"

namespace gv {

class ShowOnlyWith final : public Script<ShowOnlyWith> {
public:
    ObjectRef ParObj;  // whose own active flag this object follows

    void onStart() override;
};

}  // namespace gv

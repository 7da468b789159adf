#pragma once
// A screen panel that closes when the player presses anywhere outside it.
#include "platform/engine.h"

namespace gv {

class HideOnTapOutside final : public Script<HideOnTapOutside> {
public:
    bool MouseOnObject = false;  // the pointer is over the panel (or one of its children)

    void onPointerEnter() override;
    void onPointerExit() override;
    void onFrame() override;
    void onDisable() override;
};

}  // namespace gv

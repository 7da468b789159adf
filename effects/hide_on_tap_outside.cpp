#include "effects/hide_on_tap_outside.h"

#include "platform/input.h"

namespace gv {

void HideOnTapOutside::onPointerEnter() {
    MouseOnObject = true;
}

void HideOnTapOutside::onPointerExit() {
    MouseOnObject = false;
}

void HideOnTapOutside::onFrame() {
    // Hover is settled before the frame's scripts run, so a press lands with it up to date.
    if (input().buttonDown() && !MouseOnObject) object().setActive(false);
}

void HideOnTapOutside::onDisable() {
    // A hidden panel is under no pointer; the next showing learns afresh.
    MouseOnObject = false;
}

}  // namespace gv

/*
 * Compares the button's state with the last one shown each late frame and changes the picture and
 * sign only when it differs.
 */
#include "effects/closed_look.h"

namespace gv {

void ClosedLook::onLateFrame() {
    const Button* button = object().get<Button>();
    const bool closed = button && (!button->enabled() || !button->interactable);
    if (closed == shownClosed_) return;
    shownClosed_ = closed;
    if (Image* img = object().get<Image>()) {
        // Saved before greying, so reopening restores the colour the picture had.
        if (closed) openTint_ = img->color;
        img->color = closed ? closedTint : openTint_;
    }
    setActive(sign, closed);
}

}  // namespace gv

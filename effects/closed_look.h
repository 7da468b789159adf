#pragma once
// A pressable picture that looks closed while its button cannot be pressed: greyed, with its
// sign (what opens it) shown, as the kitchen's closed stations look. It follows the button, so a
// store that opens while the map is up looks open at once.
#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class ClosedLook final : public Script<ClosedLook> {
public:
    ObjectRef sign;                            // shown while closed
    Color closedTint{0.55f, 0.55f, 0.55f, 1};  // the picture's colour while closed

    void onLateFrame() override;

private:
    bool shownClosed_ = false;
    Color openTint_ = Color::white();
};

}  // namespace gv

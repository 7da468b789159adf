#pragma once
// What every screen does under the pointer and the finger, beyond the game's rules: a soft glow on
// what can be pressed while the pointer rests on it (a mouse in a window; a finger has no
// hover), and on every press a tap sound and a quick swell of what was pressed, even a press
// that does nothing else. Presentation only: it changes no rule and takes no press away.
#include <string>

#include "platform/engine.h"

namespace gv {

class PressFeedback final : public Script<PressFeedback> {
public:
    ObjectRef glow;    // a world image laid over a pressable object
    ObjectRef uiGlow;  // the same for screen-space buttons
    std::string tapSfx;

    void onFrame() override;

private:
    // The pressable world object or screen button under a screen point; `screen` tells which.
    ObjectRef pressableAt(Vec2 p, bool& screen) const;
    // Lays the glow over a world rectangle, just in front of depth `z`.
    void place(SceneObject& highlight, Vec2 center, float z, Vec2 size) const;

    ObjectRef swollen_;
    Vec3 swollenScale_, restScale_;
    float swellLeft_ = 0;
};

}  // namespace gv

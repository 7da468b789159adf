#pragma once
// Drags a piece of the world (a map, a long list) with the pointer: the mouse or the first
// touch. The content's local position follows the pointer and stays within its bounds. A press
// that travels farther than `dragThreshold` pixels is a drag, and the button it started on is
// not clicked when it ends; a press on a screen-space panel does not drag what lies behind it.
#include "platform/engine.h"

namespace gv {

class ScrollView final : public Script<ScrollView> {
public:
    ObjectRef content;  // the object that moves
    bool horizontal = true, vertical = false;
    // Bounds of the content's local position, per axis (min <= max).
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    float dragThreshold = 12;  // pixels

    // The position `p` takes within the bounds (axes that do not scroll keep their value).
    Vec3 clamped(Vec3 p) const;
    // Puts the content at `p`, within the bounds.
    void moveContentTo(Vec3 p);
    bool dragging() const { return dragging_; }

    void onFrame() override;
    void onDisable() override;

private:
    bool tracking_ = false, dragging_ = false;
    Vec2 pressedAt_;
    Vec3 contentAtPress_;
};

}  // namespace gv

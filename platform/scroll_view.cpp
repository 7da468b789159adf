#include "platform/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace gv {

Vec3 ScrollView::clamped(Vec3 p) const {
    if (horizontal) p.x = std::clamp(p.x, std::min(minX, maxX), std::max(minX, maxX));
    if (vertical) p.y = std::clamp(p.y, std::min(minY, maxY), std::max(minY, maxY));
    return p;
}

void ScrollView::moveContentTo(Vec3 p) {
    if (SceneObject* c = content.get()) c->setLocalPosition(clamped(p));
}

void ScrollView::onFrame() {
    SceneObject* c = content.get();
    const Input& in = input();
    if (!c) return;
    const Vec2 pointer = in.pointerPosition();
    if (in.buttonDown()) {
        // Panels drawn over the content take their own presses.
        tracking_ = !engine().screenSpaceAt(pointer);
        dragging_ = false;
        pressedAt_ = pointer;
        contentAtPress_ = c->localPosition();
    }
    if (!tracking_) return;
    if (!in.button()) {
        tracking_ = dragging_ = false;
        return;
    }
    const Vec2 moved{pointer.x - pressedAt_.x, pointer.y - pressedAt_.y};
    if (!dragging_) {
        const float along =
            (horizontal ? moved.x * moved.x : 0) + (vertical ? moved.y * moved.y : 0);
        if (along <= dragThreshold * dragThreshold) return;
        dragging_ = true;
        engine().cancelPress();  // the button under the press is not clicked at its release
    }
    // Pixels to the content's local units: world units through the parent's scale.
    const float ppu = engine().camera().pixelsPerUnit();
    Vec3 scale{1, 1, 1};
    if (SceneObject* parent = c->parent().get()) scale = parent->lossyScale();
    Vec3 p = contentAtPress_;
    if (horizontal && scale.x != 0) p.x += moved.x / ppu / scale.x;
    if (vertical && scale.y != 0) p.y -= moved.y / ppu / scale.y;  // screen y grows downwards
    c->setLocalPosition(clamped(p));
}

void ScrollView::onDisable() {
    tracking_ = dragging_ = false;
}

}  // namespace gv

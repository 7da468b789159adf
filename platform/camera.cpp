/*
 * Centres the largest design-aspect rectangle that fits the screen and converts points between
 * pixels and world units; both directions use the same scale and centre, so they undo each other
 * in x and y.
 */
#include "platform/camera.h"

#include <algorithm>

namespace gv {

float Camera::viewportWidth() const {
    return std::min(static_cast<float>(screenW_), screenH_ * designAspect);
}
float Camera::viewportHeight() const {
    // At 16:9, a 1280x960 screen gives min(960, 720) = 720, leaving a 120 pixel margin above and
    // below.
    return std::min(static_cast<float>(screenH_), screenW_ / designAspect);
}
float Camera::viewportX() const {
    return (screenW_ - viewportWidth()) / 2;
}
float Camera::viewportY() const {
    return (screenH_ - viewportHeight()) / 2;
}

Vec2 Camera::worldToScreen(Vec3 w) const {
    float ppu = pixelsPerUnit();
    // World y grows upwards, screen y downwards.
    return {viewportX() + viewportWidth() / 2 + (w.x - position.x) * ppu,
            viewportY() + viewportHeight() / 2 - (w.y - position.y) * ppu};
}

Vec3 Camera::screenToWorld(Vec2 s) const {
    float ppu = pixelsPerUnit();
    return {position.x + (s.x - viewportX() - viewportWidth() / 2) / ppu,
            position.y - (s.y - viewportY() - viewportHeight() / 2) / ppu, position.z};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    return {screenToWorld(screen), {0, 0, 1}};
}

}  // namespace gv

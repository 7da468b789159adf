#pragma once
// The orthographic main camera: world units to screen pixels, letterboxed to the scene's
// landscape design aspect. Larger z is farther from the camera, which looks along +z.
#include "platform/math.h"

namespace gv {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
};

class Camera {
public:
    Vec3 position{0, 0, -10};
    float orthographicSize = 5;  // half the view's height in world units
    float designAspect = 16.f / 9.f;
    // A screen of another shape shows more of the world around the design rectangle (the scene
    // draws its background that far); off, the margins stay black bars. Either way the design
    // rectangle is the viewport and everything pressable lies inside it.
    bool fillScreen = true;

    void setScreen(int width, int height) {
        screenW_ = width;
        screenH_ = height;
    }
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }

    // The letterboxed viewport inside the screen, in pixels.
    float viewportX() const;
    float viewportY() const;
    float viewportWidth() const;
    float viewportHeight() const;
    float pixelsPerUnit() const { return viewportHeight() / (2 * orthographicSize); }

    Vec2 worldToScreen(Vec3 world) const;
    // z of the result is the camera's own z.
    Vec3 screenToWorld(Vec2 screen) const;
    Ray screenPointToRay(Vec2 screen) const;

    // The same camera placed at the origin, for screen-space panels.
    Camera screenSpace() const {
        Camera c = *this;
        c.position = {0, 0, -10};
        return c;
    }

private:
    int screenW_ = 1280, screenH_ = 720;
};

}  // namespace gv

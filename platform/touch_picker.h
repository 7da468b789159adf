#pragma once
// Casts a ray from the main camera through a screen point against box colliders.
#include <optional>
#include <string>

#include "platform/math.h"
#include "platform/object_ref.h"

namespace gv {

class Engine;
class SceneObject;

// Where a collider takes presses, as a world rectangle (x, y) around `center`.
struct PressArea {
    Vec2 center, size;
};
// The box of `object`'s collider, or for one that fits its picture the bounds of what it draws;
// none when it has no enabled collider or draws nothing.
std::optional<PressArea> pressArea(const SceneObject& object);

struct RayHit {
    ObjectRef object;
    float distance = 0;  // from the camera along the ray
    Vec3 point;
};

class TouchPicker {
public:
    explicit TouchPicker(Engine& engine) : engine_(engine) {}
    // Neither form hits anything under a screen-space panel (Engine::overScreenPanel).
    // Tests only `object`'s own enabled box collider, up to `maxDistance` units.
    std::optional<RayHit> pickOwn(const SceneObject& object, Vec2 screen,
                                  float maxDistance = 100) const;
    // The nearest active collider in the world (screen-space panels excluded).
    std::optional<RayHit> pickFirst(Vec2 screen, float maxDistance = 1000) const;

private:
    Engine& engine_;
};

}  // namespace gv

#include "platform/touch_picker.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

namespace {
// The ray runs along +z from the camera; a box is hit when the ray's x, y lie inside it and its
// near face is in front of the camera within reach.
std::optional<RayHit> hitBox(const SceneObject& o, const Ray& ray, float maxDistance) {
    const BoxCollider* box = o.get<BoxCollider>();
    if (!box || !box->enabled() || !o.activeInHierarchy()) return std::nullopt;
    Vec3 s = o.lossyScale();
    Vec3 c = o.transformPoint(box->center);
    Vec3 half{std::fabs(box->size.x * s.x) / 2, std::fabs(box->size.y * s.y) / 2,
              std::fabs(box->size.z * s.z) / 2};
    if (std::fabs(ray.origin.x - c.x) > half.x || std::fabs(ray.origin.y - c.y) > half.y)
        return std::nullopt;
    float nearZ = c.z - half.z, farZ = c.z + half.z;
    if (farZ < ray.origin.z) return std::nullopt;  // behind the camera
    float distance = std::max(0.f, nearZ - ray.origin.z);
    if (distance > maxDistance) return std::nullopt;
    return RayHit{o.ref(), distance, {ray.origin.x, ray.origin.y, ray.origin.z + distance}};
}
}  // namespace

std::optional<RayHit> TouchPicker::pickOwn(const SceneObject& object, Vec2 screen,
                                           float maxDistance) const {
    if (engine_.overScreenPanel(screen)) return std::nullopt;
    return hitBox(object, engine_.camera().screenPointToRay(screen), maxDistance);
}

std::optional<RayHit> TouchPicker::pickFirst(Vec2 screen, float maxDistance) const {
    if (engine_.overScreenPanel(screen)) return std::nullopt;
    Ray ray = engine_.camera().screenPointToRay(screen);
    std::optional<RayHit> best;
    for (const SceneObject* o : engine_.colliderObjects()) {
        if (o->pendingDestroy()) continue;
        if (auto hit = hitBox(*o, ray, maxDistance))
            if (!best || hit->distance < best->distance) best = hit;  // ties: scene order
    }
    return best;
}

}  // namespace gv

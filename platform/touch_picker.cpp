#include "platform/touch_picker.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

namespace {

bool drawn(const Image* img) {
    return img && img->enabled() && img->color.a > 0;
}

// The corners of an image as drawn: its size at the object's world scale, turned with it.
struct DrawnRect {
    Vec3 at;
    Quat rotation;
    Vec2 half;
};
DrawnRect drawnRect(const SceneObject& o, const Image& img) {
    const Vec3 s = o.lossyScale();
    return {o.position(),
            o.rotation(),
            {std::fabs(img.size.x * s.x) / 2, std::fabs(img.size.y * s.y) / 2}};
}

bool holds(const DrawnRect& r, Vec2 p) {
    const Vec3 local = r.rotation.inverse() * Vec3{p.x - r.at.x, p.y - r.at.y, 0};
    return std::fabs(local.x) <= r.half.x && std::fabs(local.y) <= r.half.y;
}

// Every image drawn as part of `o`'s picture: its own and its children's, down the tree, except
// children that take presses of their own.
template <class Fn>
void forEachDrawnRect(const SceneObject& o, bool root, Fn&& fn) {
    if (!o.activeInHierarchy() || (!root && o.pendingDestroy())) return;
    if (!root)
        if (const BoxCollider* b = o.get<BoxCollider>(); b && b->enabled()) return;
    if (const Image* img = o.get<Image>(); drawn(img)) fn(drawnRect(o, *img));
    for (const ObjectRef& c : o.children())
        if (const SceneObject* child = c.get()) forEachDrawnRect(*child, false, fn);
}

bool pictureHolds(const SceneObject& o, Vec2 p) {
    bool hit = false;
    forEachDrawnRect(o, true, [&](const DrawnRect& r) { hit = hit || holds(r, p); });
    return hit;
}

// The ray runs along +z from the camera; a box is hit when the ray's x, y lie inside it (or, for
// a collider that fits its picture, on that picture) and its near face is in front of the
// camera within reach.
std::optional<RayHit> hitBox(const SceneObject& o, const Ray& ray, float maxDistance) {
    const BoxCollider* box = o.get<BoxCollider>();
    if (!box || !box->enabled() || !o.activeInHierarchy()) return std::nullopt;
    Vec3 s = o.lossyScale();
    Vec3 c = o.transformPoint(box->center);
    Vec3 half{std::fabs(box->size.x * s.x) / 2, std::fabs(box->size.y * s.y) / 2,
              std::fabs(box->size.z * s.z) / 2};
    if (box->fitsPicture) {
        if (!pictureHolds(o, {ray.origin.x, ray.origin.y})) return std::nullopt;
    } else if (std::fabs(ray.origin.x - c.x) > half.x || std::fabs(ray.origin.y - c.y) > half.y) {
        return std::nullopt;
    }
    float nearZ = c.z - half.z, farZ = c.z + half.z;
    if (farZ < ray.origin.z) return std::nullopt;  // behind the camera
    float distance = std::max(0.f, nearZ - ray.origin.z);
    if (distance > maxDistance) return std::nullopt;
    return RayHit{o.ref(), distance, {ray.origin.x, ray.origin.y, ray.origin.z + distance}};
}

}  // namespace

std::optional<PressArea> pressArea(const SceneObject& o) {
    const BoxCollider* box = o.get<BoxCollider>();
    if (!box || !box->enabled()) return std::nullopt;
    if (!box->fitsPicture) {
        const Vec3 s = o.lossyScale();
        const Vec3 c = o.transformPoint(box->center);
        return PressArea{{c.x, c.y}, {std::fabs(box->size.x * s.x), std::fabs(box->size.y * s.y)}};
    }
    bool any = false;
    Vec2 lo, hi;
    forEachDrawnRect(o, true, [&](const DrawnRect& r) {
        for (float sx : {-1.f, 1.f})
            for (float sy : {-1.f, 1.f}) {
                const Vec3 corner = r.at + r.rotation * Vec3{sx * r.half.x, sy * r.half.y, 0};
                if (!any) lo = hi = {corner.x, corner.y};
                lo = {std::min(lo.x, corner.x), std::min(lo.y, corner.y)};
                hi = {std::max(hi.x, corner.x), std::max(hi.y, corner.y)};
                any = true;
            }
    });
    if (!any) return std::nullopt;
    return PressArea{(lo + hi) * 0.5f, hi - lo};
}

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

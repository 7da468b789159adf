/*
 * Each late frame this picks the draw layer of a plate or side product in flight and, for a side
 * product, its size. The rectangle the object covers is tested against the bubbles of customers it
 * is not flying to; the first one it crosses sets the layer, and with none the layer is cleared.
 * Both searches refill the same customer list, one after the other, never nested.
 */
#include "frontend/flight_layer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/tags.h"
#include "customers/customer_controller.h"
#include "kitchen/plate_controller.h"
#include "kitchen/side_request_mover.h"
#include "platform/widgets.h"

namespace gv {

namespace {

// A rectangle in the screen plane (world x and y; the camera looks along z).
struct Area {
    float left = 0, right = 0, bottom = 0, top = 0;
    bool empty = true;

    // An empty area is skipped because its zero edges would pull the union to the world origin:
    // joined with 2..3 it must stay 2..3, not become 0..3.
    void add(const Area& a) {
        if (a.empty) return;
        if (empty) {
            *this = a;
            return;
        }
        left = std::min(left, a.left);
        right = std::max(right, a.right);
        bottom = std::min(bottom, a.bottom);
        top = std::max(top, a.top);
    }
    // Strict comparisons: rectangles that only share an edge, such as 0..1 and 1..2, do not
    // overlap.
    bool overlaps(const Area& a) const {
        return !empty && !a.empty && left < a.right && a.left < right && bottom < a.top &&
               a.bottom < top;
    }
};

// The position is taken as the image's centre and rotation is ignored. fabs keeps left below right
// under a mirrored scale: size 2, scale -0.5 at x = 3 gives 2.5..3.5.
Area imageArea(const SceneObject& o) {
    const Image* img = o.get<Image>();
    if (!img || !img->enabled() || img->color.a <= 0) return {};
    const Vec3 s = o.lossyScale(), at = o.position();
    const float w = std::fabs(img->size.x * s.x) / 2, h = std::fabs(img->size.y * s.y) / 2;
    return {at.x - w, at.x + w, at.y - h, at.y + h, false};
}

// What a player sees of the object: every image shown in its subtree.
Area shownArea(const SceneObject& o) {
    Area a;
    if (!o.activeInHierarchy()) return a;
    a.add(imageArea(o));
    for (const ObjectRef& c : o.children())
        if (const SceneObject* child = c.get()) a.add(shownArea(*child));
    return a;
}

// Whether the object is in flight to a customer, and where the flight ends.
bool inFlight(const SceneObject& o, Vec3& end) {
    if (const auto* plate = o.get<PlateController>(); plate && plate->flying()) {
        end = plate->flightEnd();
        return true;
    }
    if (const auto* side = o.get<SideRequestMover>(); side && side->enabled() && side->GIVE) {
        end = side->p2;
        return true;
    }
    return false;
}

}  // namespace

void FlightLayer::onLateFrame() {
    std::optional<float> layer;
    Vec3 end;
    if (inFlight(object(), end)) {
        const Area self = shownArea(object());
        engine().findAllWithTag(tags::kCustomer, customers_);
        for (const ObjectRef& r : customers_) {
            const auto* customer = r->get<CustomerController>();
            const SceneObject* bubble = customer ? customer->requestBubble.get() : nullptr;
            if (!bubble || !bubble->activeInHierarchy()) continue;
            // The end point is compared by x alone, so for a bubble spanning 1..3 a flight ending
            // at x = 2 is skipped at any height.
            const Area area = imageArea(*bubble);
            // The bubble the flight ends in (or under) is its own customer's.
            if (area.empty || (end.x >= area.left && end.x <= area.right)) continue;
            if (self.overlaps(area)) {
                layer = bubble->position().z + kBehindBubble;
                break;
            }
        }
    }
    if (object().drawLayer() != layer) object().setDrawLayer(layer);
    if (const auto* side = object().get<SideRequestMover>(); side && inFlight(object(), end))
        shrinkTowardsIcon(end);
}

void FlightLayer::shrinkTowardsIcon(Vec3 end) {
    const auto* side = object().get<SideRequestMover>();
    // Both scales are taken on the first call only; measuring again after the size has changed
    // would compound the shrinking. They start equal, so without a matching icon the size stays as
    // it was.
    if (!shrinking_) {
        shrinking_ = true;
        startScale_ = iconScale_ = object().localScale();
        // The icon the flight ends on: a side icon of some customer's bubble at the end point.
        const Image* own = object().get<Image>();
        const Vec3 ownScale = object().lossyScale();
        engine().findAllWithTag(tags::kCustomer, customers_);
        for (const ObjectRef& r : customers_) {
            const auto* customer = r->get<CustomerController>();
            if (!customer || !own) continue;
            for (const ObjectRef& icon : customer->sideReq) {
                const SceneObject* i = icon.get();
                const Image* img = i ? i->get<Image>() : nullptr;
                if (!img || distance(i->position(), end) > 1e-3f) continue;
                const Vec3 s = i->lossyScale();
                const auto ratio = [](float want, float have) {
                    return have != 0 ? std::fabs(want / have) : 1.f;
                };
                // The ratio of world sizes is applied to the local scale: an icon 0.5 wide and a
                // product 2 wide turn a start scale of 1.2 into 0.3.
                iconScale_ = {startScale_.x * ratio(img->size.x * s.x, own->size.x * ownScale.x),
                              startScale_.y * ratio(img->size.y * s.y, own->size.y * ownScale.y),
                              startScale_.z};
            }
        }
    }
    // Clamped so the scale never passes either end; halfway from 1.2 to 0.3 it is 0.75.
    const float t = std::clamp(side->count, 0.f, 1.f);
    object().setLocalScale(startScale_ + (iconScale_ - startScale_) * t);
}

}  // namespace gv

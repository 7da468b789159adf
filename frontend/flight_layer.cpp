#include "frontend/flight_layer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/tags.h"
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
    bool overlaps(const Area& a) const {
        return !empty && !a.empty && left < a.right && a.left < right && bottom < a.top &&
               a.bottom < top;
    }
};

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
        for (const ObjectRef& r : engine().findAllWithTag(tags::kCustomer)) {
            const auto* customer = r->get<CustomerController>();
            const SceneObject* bubble = customer ? customer->requestBubble.get() : nullptr;
            if (!bubble || !bubble->activeInHierarchy()) continue;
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
}

}  // namespace gv

#include "effects/street_car.h"

namespace gv {

namespace {
// The route needs all three points alive; anything less is bad scene data and the car parks.
bool routeReady(const std::vector<ObjectRef>& points) {
    return points.size() >= 3 && points[0] && points[1] && points[2];
}
}  // namespace

void StreetCar::onStart() {
    if (routeReady(Points)) target = Points[1]->position();
}

void StreetCar::onFrame() {
    if (!routeReady(Points)) return;
    SceneObject& car = object();
    car.setPosition(moveTowards(car.position(), target, speed * time().deltaTime));
    const Vec3 here = car.position();
    if (approximately(here, Points[1]->position())) {
        car.setEulerAngles({0, 180, 0});
        target = Points[2]->position();
    } else if (approximately(here, Points[2]->position())) {
        car.setEulerAngles({0, 0, 0});
        car.setPosition(Points[0]->position());
        target = Points[1]->position();
    }
}

}  // namespace gv

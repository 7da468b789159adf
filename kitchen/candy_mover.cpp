#include "kitchen/candy_mover.h"

#include "base/level_state.h"
#include "base/tags.h"
#include "customers/customer_controller.h"

namespace gv {

void CandyMover::onCreate() {
    canGetDragged = true;
}

void CandyMover::onFrame() {
    const Input& in = input();
    if (in.button() && canGetDragged) {
        Vec3 p = engine().camera().screenToWorld(in.pointerPosition());
        p.z = kHeldZ;
        object().setPosition(p);
        currentPosition = p;
    } else if (canGetDragged && !in.button() && in.touchCount() == 0) {
        // Waits for the frame with no touch at all: an ending touch still counts in its frame.
        canGetDragged = false;
        levelState(engine()).canDeliverCandy = false;
        checkCorrectPlacement();
    }
}

void CandyMover::checkCorrectPlacement() {
    // Customers measured their reach in the previous frame's late step, where the candy was last.
    CustomerController* receiver = nullptr;
    for (const ObjectRef& r : engine().findAllWithTag(tags::kCustomer))
        if (SceneObject* o = r.get())
            if (auto* c = o->get<CustomerController>(); c && c->isCloseEnoughToCandy) receiver = c;
    if (receiver) {
        receiver->receiveCandy();
        --levelState(engine()).availableCandy;
    }
    engine().destroy(objectRef());
}

}  // namespace gv

/*
 * Watches the first server plate found at creation and, while an order can be delivered, swaps the
 * bin's picture by the plate's distance.
 */
#include "kitchen/trash_bin_controller.h"

#include "base/level_state.h"
#include "base/tags.h"
#include "kitchen/plate_controller.h"
#include "platform/widgets.h"
#include "sound/sfx_player.h"

namespace gv {

void TrashBinController::onCreate() {
    deliveryPlate = engine().findWithTag(tags::kServerPlate);
    isCloseEnoughToTrashbin = false;
    updateDoorState(0);
}

void TrashBinController::onFrame() {
    // With nothing to deliver the check is skipped, so the flag, distance and picture keep their
    // last values.
    if (levelState(engine()).canDeliverOrder) checkDistanceToDelivery();
}

void TrashBinController::checkDistanceToDelivery() {
    SceneObject* plate = deliveryPlate.get();
    if (!plate) return;
    myDistance = distance(object().position(), plate->position());
    // Exactly 2 units away still counts as far.
    isCloseEnoughToTrashbin = myDistance < 2;
    updateDoorState(isCloseEnoughToTrashbin ? 1 : 0);
}

void TrashBinController::updateDoorState(int open) {
    Image* img = object().get<Image>();
    const std::string& picture = state[open == 1 ? 1 : 0];
    // An empty picture name leaves the current picture showing.
    if (img && !picture.empty()) img->picture = picture;
}

void TrashBinController::playSfx(const std::string& clip) {
    playOnSource(object(), clip);
}

}  // namespace gv

/*
 * Sets the shared filling time at start, then makes the light and the pouring stream follow isOn
 * in each late frame, so code that changes isOn need not touch either.
 */
#include "kitchen/coffee_maker_controller.h"

#include "base/level_state.h"
#include "base/save_keys.h"
#include "kitchen/grilling_time.h"
#include "platform/widgets.h"
#include "sound/sfx_player.h"

namespace gv {

void CoffeeMakerController::onStart() {
    // A machine without a time table leaves the shared time alone rather than halving it again.
    if (const auto* times = object().get<GrillingTime>()) {
        float& processTimer = levelState(engine()).processTimer;
        processTimer = times->Time;
        // With the boost saved as 1, a table time of 5 becomes 2.5.
        if (store().readInt(keys::kIsCookBoost) == 1) processTimer /= 2;
    }
    showLight(0);
    setActive(pourGO, false);
}

void CoffeeMakerController::onLateFrame() {
    showLight(isOn ? 1 : 0);
    setActive(pourGO, isOn);
}

void CoffeeMakerController::showLight(std::size_t entry) {
    // Without a picture for this entry the light stays as it is.
    if (entry >= statusMat.size()) return;
    if (SceneObject* light = lightGO.get())
        if (Image* img = light->get<Image>()) img->picture = statusMat[entry];
}

void CoffeeMakerController::playSfx() {
    playOnSource(object(), processSfx);
}

}  // namespace gv

/*
 * Takes its times from the station's table at start, then shows the object's first child whenever
 * isEmpty is false. The state flags are read here, not set.
 */
#include "kitchen/grill_controller.h"

#include <nlohmann/json.hpp>

#include "base/save_keys.h"
#include "kitchen/grilling_time.h"
#include "platform/widgets.h"
#include "sound/sfx_player.h"

namespace gv {

void GrillController::onStart() {
    if (const GrillingTime* t = object().get<GrillingTime>()) {
        if (!t->Times.empty()) grillKeepWarmTimer = t->Times.front();
        grillTimer = t->Time;
    }
    // Halves whichever time was kept, the table's or the field's own: 6 becomes 3.
    if (store().readInt(keys::kIsCookBoost) == 1) grillTimer *= 0.5f;
}

void GrillController::onFrame() {
    if (SceneObject* inUse = object().child(0).get()) inUse->setActive(!isEmpty);
}

void GrillController::playSfx(const std::string& clip) {
    AudioSource* source = object().get<AudioSource>();
    if (!source || clip.empty()) return;
    // Only the frying sound loops; the ready and burnt sounds cut it (the shared rule).
    source->setLoop(clip == frySfx);
    playOnSource(object(), clip);
}

void GrillController::writeTrace(nlohmann::json& state) const {
    // Grills share this object, one entry per name; the first to write creates it.
    nlohmann::json& grills = state["grills"];
    if (grills.is_null()) grills = nlohmann::json::object();
    // With several flags set, burnt wins over warm and warm over cooking.
    const char* s = isOverburned ? "burnt" : isWarm ? "warm" : isOn ? "cooking" : "free";
    grills[object().name()] = s;
}

}  // namespace gv

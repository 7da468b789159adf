#include "sound/music_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/operations.h"
#include "base/save_keys.h"
#include "platform/widgets.h"
#include "services/ads_manager.h"
#include "services/analytics.h"

namespace gv {

MusicController* MusicController::_instance = nullptr;

MusicController* MusicController::Instance() {
    if (!_instance && Engine::hasCurrent()) {
        Engine& e = Engine::current();
        if (auto* found = e.findScript<MusicController>()) {
            _instance = found;
            e.keepAcrossScenes(found->object());
        }
    }
    return _instance;
}

double MusicController::offerWaitSeconds() {
    // The first remote float ("offer_wait_seconds"); it reads 0 until the remote configuration
    // has fetched one, and in a run without the advertising layer. A remote value is whatever
    // the service sends: no wait is below 0 or beyond a day.
    const double wait = AdsManager::Instance ? AdsManager::Instance->offerWaitSeconds() : 0;
    return std::clamp(wait, 0.0, kLongestOfferWait);
}

void MusicController::onCreate() {
    if (!_instance) {
        _instance = this;
        engine().keepAcrossScenes(object());
        // The music starts as the player left it: switched off stays silent from the start.
        applyMusicSwitch();
    } else if (_instance != this) {
        engine().destroy(objectRef());
    }
    if (applySwitchOnCreate && _instance) _instance->applyMusicSwitch();
}

void MusicController::applyMusicSwitch() {
    if (auto* source = object().get<AudioSource>())
        source->setMute(store().readInt(keys::kMusic) != 0);
}

void MusicController::onStart() {
    if (_instance != this) return;  // a duplicate on its way out times nothing
    lead_ = startRoutine(startLead());
}

TimedRoutine MusicController::startLead() {
    co_await waitRealtime(kStartLead);
    lead_ = {};
    startWait();
}

void MusicController::startWait() {
    wait_ = startRoutine(specialOfferWait());
}

TimedRoutine MusicController::specialOfferWait() {
    co_await waitRealtime(offerWaitSeconds());
    wait_ = {};
    CanShowOffer = true;
}

void MusicController::ResetAgain() {
    // The start-up lead is a wait too: a reset while it runs replaces it, so that only one
    // wait is ever running.
    if (lead_) stopRoutine(lead_);
    if (wait_) stopRoutine(wait_);
    lead_ = wait_ = {};
    startWait();
}

void MusicController::onDestroy() {
    // A duplicate removing itself leaves the run's player in place.
    if (_instance == this) _instance = nullptr;
}

void MusicController::onQuit() {
    if (_instance != this) return;
    store().writeInt(keys::kFromGamePlay, 0);
    analytics().release();
}

bool MusicController::invokeOperation(std::string_view name) {
    if (name != ops::kResetAgain) return false;
    ResetAgain();
    return true;
}

void MusicController::writeTrace(nlohmann::json& state) const {
    if (_instance != this) return;
    state["MusicController"] = {{"CanShowOffer", CanShowOffer},
                                {"offerWaitRunning", offerWaitRunning()}};
}

}  // namespace gv

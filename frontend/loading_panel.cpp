/*
 * Carries a loading panel from its start to its hand-over. A derived class calls startClosing,
 * closeLater waits and deactivates the object, and onDisable cleans up and then calls the derived
 * handOver.
 */
#include "frontend/loading_panel.h"

#include <nlohmann/json.hpp>

#include "frontend/loading_bar.h"
#include "services/ads_manager.h"

namespace gv {

void LoadingPanel::startClosing(bool realTime) {
    coolingDown = true;
    startRoutine(closeLater(realTime));
}

TimedRoutine LoadingPanel::closeLater(bool realTime) {
    if (realTime)
        co_await waitRealtime(kCloseAfter);
    else
        co_await waitSeconds(kCloseAfter);
    // Must be set before the deactivation, because onDisable reads it to tell a timed close from
    // any other.
    closingItself_ = true;
    object().setActive(false);  // onDisable hands over; the routine ends with the panel
}

void LoadingPanel::onFrame() {
    // With the default waitTime of 30, the 4 s before closing fill about 4 / 30 = 0.13 of the bar.
    if (coolingDown) fillLoadingBar(cooldown.get(), waitTime, time().deltaTime);
}

void LoadingPanel::onDisable() {
    if (AdsManager* a = AdsManager::Instance) a->HideRectBannerAd();
    if (Image* bar = cooldown.get()) bar->fillAmount = 0;
    if (!closingItself_) return;
    // Cleared so that a later hide by something else does not hand over again.
    closingItself_ = false;
    handedOver_ = true;
    handOver();
}

void LoadingPanel::writeTrace(nlohmann::json& state) const {
    state["loading"][object().name()] = {{"fill", loadingBarFill(cooldown)},
                                         {"coolingDown", coolingDown}};
}

}  // namespace gv

#include "frontend/loading.h"

#include <nlohmann/json.hpp>

#include "core/save_keys.h"
#include "economy/inapp_buttons.h"
#include "frontend/loading_bar.h"
#include "services/ads_manager.h"

namespace gv {

void Loading::onCreate() {
    // The ads manager's own remove-ads test applies.
    if (AdsManager* a = AdsManager::Instance) a->ShowRectBannerAd();
}

void Loading::onStart() {
    coolingDown = true;
    startRoutine(closeLater());
}

TimedRoutine Loading::closeLater() {
    co_await waitRealtime(kCloseAfter);
    closingItself_ = true;
    object().setActive(false);
}

void Loading::onFrame() {
    if (coolingDown) fillLoadingBar(cooldown.get(), waitTime, time().deltaTime);
}

void Loading::onDisable() {
    if (AdsManager* a = AdsManager::Instance) a->HideRectBannerAd();
    if (Image* bar = cooldown.get()) bar->fillAmount = 0;
    if (!closingItself_) return;
    closingItself_ = false;
    handedOver_ = true;
    KeyValueStore& s = store();
    SceneObject* panel = Store.get();
    const bool backFromLevel = s.readInt(keys::kFromGamePlay) == 1;
    const bool storeOpen = s.readInt(keys::kUserLevelAdvance) > kStoreFromLevel ||
                           s.readInt(keys::kStoreUnlocked) == 1;
    if (backFromLevel && storeOpen) {
        if (panel) panel->setActive(true);
        s.writeInt(keys::kFromGamePlay, 0);
    } else if (panel) {
        panel->setActive(panel->name() == "TargetPanel");
    }
    // An offer shows only when the offer timer allows; a scene without a store has none.
    if (InappButtons* offers = InappButtons::instance) offers->ShowSpecialOffer();
}

void Loading::writeTrace(nlohmann::json& state) const {
    state["loading"][object().name()] = {{"fill", loadingBarFill(cooldown)},
                                         {"coolingDown", coolingDown}};
}

}  // namespace gv

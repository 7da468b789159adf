#include "frontend/game_play_loading.h"

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "core/save_keys.h"
#include "frontend/loading_bar.h"
#include "platform/log.h"
#include "services/ads_manager.h"
#include "services/ads_service.h"

namespace gv {

void GamePlayLoading::onStart() {
    if (store().readInt(keys::kRemoveAds) != 1)
        if (AdsManager* a = AdsManager::Instance) a->ShowRectBannerAd();
    coolingDown = true;
    startRoutine(closeLater());
}

TimedRoutine GamePlayLoading::closeLater() {
    co_await waitSeconds(kCloseAfter);
    closingItself_ = true;
    object().setActive(false);  // onDisable hands over, then the routine ends with the panel
}

void GamePlayLoading::onFrame() {
    if (coolingDown) fillLoadingBar(cooldown.get(), waitTime, time().deltaTime);
}

void GamePlayLoading::onDisable() {
    if (AdsManager* a = AdsManager::Instance) a->HideRectBannerAd();
    if (Image* bar = cooldown.get()) bar->fillAmount = 0;
    if (!closingItself_) return;
    closingItself_ = false;
    handedOver_ = true;
    if (store().readInt(keys::kRemoveAds) != 1) {
        GameManager& gm = GameManager::Instance();
        if (gm.isFirstLoading) {
            ads().ShowInterstitialMediation();
        } else {
            log::write("ShowInterstitialLoading firstTime");
            gm.isFirstLoading = true;
            ads().ShowInterstitialLoading();
        }
    }
    if (SceneObject* next = TargetPanel.get()) next->setActive(true);
}

void GamePlayLoading::writeTrace(nlohmann::json& state) const {
    state["loading"][object().name()] = {{"fill", loadingBarFill(cooldown)},
                                         {"coolingDown", coolingDown},
                                         {"handedOver", handedOver_}};
}

}  // namespace gv

/*
 * Asks for the banner and starts the close routine on game time; when the panel has closed itself,
 * handOver requests an interstitial and then switches on the next panel.
 */
#include "frontend/game_play_loading.h"

#include "base/game_manager.h"
#include "base/save_keys.h"
#include "platform/log.h"
#include "services/ads_manager.h"
#include "services/ads_service.h"

namespace gv {

void GamePlayLoading::onStart() {
    if (store().readInt(keys::kRemoveAds) != 1)
        if (AdsManager* a = AdsManager::Instance) a->ShowRectBannerAd();
    startClosing(false);
}

void GamePlayLoading::handOver() {
    if (store().readInt(keys::kRemoveAds) != 1) {
        GameManager& gm = GameManager::Instance();
        if (gm.isFirstLoading) {
            ads().ShowInterstitialMediation();
        } else {
            log::write("ShowInterstitialLoading firstTime");
            // Set on the first hand-over that requests an ad, so later ones take the other branch.
            gm.isFirstLoading = true;
            ads().ShowInterstitialLoading();
        }
    }
    if (SceneObject* next = TargetPanel.get()) next->setActive(true);
}

}  // namespace gv

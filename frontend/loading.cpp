#include "frontend/loading.h"

#include "core/save_keys.h"
#include "economy/inapp_buttons.h"
#include "services/ads_manager.h"

namespace gv {

void Loading::onCreate() {
    // The ads manager's own remove-ads test applies.
    if (AdsManager* a = AdsManager::Instance) a->ShowRectBannerAd();
}

void Loading::onStart() {
    startClosing(true);
}

void Loading::handOver() {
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

}  // namespace gv

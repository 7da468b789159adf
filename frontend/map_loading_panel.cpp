#include "frontend/map_loading_panel.h"

#include "base/career_progress.h"
#include "base/offer_panel.h"
#include "base/save_keys.h"
#include "career/career_map_manager.h"
#include "services/ads_manager.h"

namespace gv {

void MapLoadingPanel::onCreate() {
    // The ads manager's own remove-ads test applies.
    if (AdsManager* a = AdsManager::Instance) a->ShowRectBannerAd();
}

void MapLoadingPanel::onStart() {
    startClosing(true);
}

void MapLoadingPanel::handOver() {
    KeyValueStore& s = store();
    SceneObject* panel = Store.get();
    // A player who pressed the win panel's Next comes for the next level, not the store.
    const CareerMapManager* map = engine().findScript<CareerMapManager>();
    const bool backFromLevel =
        s.readInt(keys::kFromGamePlay) == 1 && !(map && map->choosingLevel());
    const bool storeOpen =
        levelsCleared(s) > kStoreFromLevel || s.readInt(keys::kStoreUnlocked) == 1;
    if (backFromLevel && storeOpen) {
        if (panel) panel->setActive(true);
        s.writeInt(keys::kFromGamePlay, 0);
    } else if (panel) {
        panel->setActive(panel->name() == "TargetPanel");
    }
    // An offer shows only when the offer timer allows; a scene without a store has none.
    if (SpecialOfferPanel* offers = specialOfferPanel()) offers->ShowSpecialOffer();
}

}  // namespace gv

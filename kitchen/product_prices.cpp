#include "kitchen/product_prices.h"

#include "platform/widgets.h"

namespace gv {

void ProductPrices::onCreate() {
    // An empty price table leaves the price as the scene set it.
    if (!prices.empty())
        price = prices[levelEntry(upgradeLevel(store(), PrefString), prices.size())];
    if (isUpdateSprite && !UpdateSprite.empty()) {
        if (auto* image = object().get<Image>()) {
            image->picture =
                UpdateSprite[levelEntry(upgradeLevel(store(), UpdateString), UpdateSprite.size())];
            image->setNativeSize();
        }
    }
}

}  // namespace gv

#include "kitchen/product_prices.h"

#include "base/saved_values.h"
#include "platform/widgets.h"

namespace gv {

int upgradeLevel(const KeyValueStore& store, std::string_view key) {
    return readSavedInt(store, key);
}

std::size_t levelEntry(int level, std::size_t size) {
    if (level <= 0) return 0;
    const auto index = static_cast<std::size_t>(level);
    return index < size ? index : size - 1;
}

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

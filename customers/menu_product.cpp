#include "customers/menu_product.h"

#include "base/saved_values.h"
#include "platform/widgets.h"

namespace gv {

void MenuProduct::onCreate() {
    // An empty picture table keeps the scene's picture.
    if (!isUpdateSprite || UpdateSprite.empty()) return;
    if (auto* image = object().get<Image>()) {
        image->picture =
            UpdateSprite[levelEntry(upgradeLevel(store(), PrefString), UpdateSprite.size())];
        image->setNativeSize();
    }
}

}  // namespace gv

/*
 * Looks up the station's working time, and its picture if asked, by saved upgrade level; empty
 * tables leave the scene's values, and GrillController::onStart reads the result.
 */
#include "kitchen/grilling_time.h"

#include "kitchen/product_prices.h"
#include "platform/widgets.h"

namespace gv {

void GrillingTime::onCreate() {
    const int level = upgradeLevel(store(), PrefString);
    if (!Times.empty()) Time = Times[levelEntry(level, Times.size())];
    if (isSpriteChange && !UpdateSprite.empty())
        if (Image* img = object().get<Image>()) {
            img->picture = UpdateSprite[levelEntry(level, UpdateSprite.size())];
            img->setNativeSize();
        }
}

}  // namespace gv

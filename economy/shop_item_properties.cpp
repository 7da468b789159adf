#include "economy/shop_item_properties.h"

#include "platform/widgets.h"

namespace gv {

void ShopItemProperties::onCreate() {
    if (SceneObject* t = priceTag.get())
        // A price in coins: the scene puts the coin beside it (the currency sign is for money).
        if (auto* text = t->get<Text>()) text->text = std::to_string(itemPrice);
}

}  // namespace gv

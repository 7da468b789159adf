/*
 * Writes the item's price, prefixed with a dollar sign, into its tag on creation.
 */
#include "economy/shop_item_properties.h"

#include "platform/widgets.h"

namespace gv {

void ShopItemProperties::onCreate() {
    if (SceneObject* t = priceTag.get())
        if (auto* text = t->get<Text>()) text->text = "$" + std::to_string(itemPrice);
}

}  // namespace gv

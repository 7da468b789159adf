#include "economy/coin_pack_labels.h"

#include <sstream>

#include "platform/widgets.h"

namespace gv {

void CoinPackLabels::onStart() {
    auto set = [](ObjectRef o, const std::string& s) {
        if (SceneObject* obj = o.get())
            if (auto* t = obj->get<Text>()) t->text = s;
    };
    set(nameGo, std::to_string(itemValue) + " Coins");
    std::ostringstream price;  // the shortest form of the number, as the platform prints it
    price << itemPrice;
    set(priceGo, "Buy for $" + price.str());
}

}  // namespace gv

#pragma once
// One item of the shop screen: its number (as in its object name "shopItem-N"), its price in
// coins and the tag that shows the price's number beside a coin.
#include "platform/engine.h"

namespace gv {

class ShopItemProperties final : public Script<ShopItemProperties> {
public:
    int itemIndex = 0;
    int itemPrice = 0;
    ObjectRef priceTag;

    void onCreate() override;
};

}  // namespace gv

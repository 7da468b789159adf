#pragma once
// The price of an ingredient or a side product, and optionally its picture, at the player's
// kitchen-upgrade level. Both are read once, when the object is created.
#include <string>
#include <vector>

#include "base/saved_values.h"
#include "platform/engine.h"

namespace gv {

class ProductPrices final : public Script<ProductPrices> {
public:
    int price = 0;                          // current price
    std::vector<int> prices;                // price per upgrade level
    std::string PrefString;                 // key of the level that sets the price
    std::string UpdateString;               // key of the level that sets the picture
    bool isUpdateSprite = false;            // set the picture on creation
    std::vector<std::string> UpdateSprite;  // pictures per upgrade level

    void onCreate() override;
};

}  // namespace gv

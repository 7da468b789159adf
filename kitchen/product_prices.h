#pragma once
// The price of an ingredient or a side product, and optionally its picture, at the player's
// kitchen-upgrade level. Both are read once, when the object is created.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace gv {

// The upgrade level saved under `key` (0 when missing).
int upgradeLevel(const KeyValueStore& store, std::string_view key);

// The entry of a per-level table of `size` entries for `level`: levels past the table's end use
// its last entry and negative levels its first, so a table shorter than the upgrade range still
// gives a value. Only call it for a non-empty table.
std::size_t levelEntry(int level, std::size_t size);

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

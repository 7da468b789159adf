#pragma once
// A product customers order (a burger, a hot dog): its recipe, and the order icon's picture at
// the player's upgrade level. The order icon in a customer's bubble is a copy of this object.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace gv {

class MenuProduct final : public Script<MenuProduct> {
public:
    int price = 100;              // nothing reads it: earnings come from the ingredients' prices
    bool isUpdateSprite = false;  // the icon's picture follows an upgrade level
    std::vector<std::string> UpdateSprite;  // icon pictures per upgrade level
    std::string PrefString;                 // key of that upgrade level
    int totalIngredients = 0;               // how many entries of the recipe count
    std::vector<int> ingredientsIDs;        // the factoryID of each required ingredient

    void onCreate() override;
};

}  // namespace gv

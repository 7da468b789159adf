#pragma once
// The shop screen for the kitchen's permanent items: a tap on an item the player can afford
// buys it for coins ("shopItem-" and its number = 1) and reloads the screen after a moment, where
// owned items show green and take no more taps; the back button returns to the menu. Taps are
// read in the screen's frame, as on the coin pack screen.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace gv {

class KitchenShopScreen final : public Script<KitchenShopScreen> {
public:
    float buttonAnimationSpeed = 9;
    bool canTap = true;
    std::string coinsCheckout, tapSfx;
    ObjectRef playerMoney;
    int availableMoney = 0;
    std::vector<ObjectRef> totalItemsForSale;  // each with a ShopItemProperties
    std::string saveName;                      // the last key saved
    static constexpr double kNoticeSeconds = 2.5;

    void onCreate() override;
    void onFrame() override;

private:
    void handleTap();
    void buy(ObjectRef item);
};

}  // namespace gv

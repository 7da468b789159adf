#pragma once
// The coin pack screen: a tap on one of three packs asks the billing for it, like every priced
// item of the store; once approved it adds 250, 600 or 1500 coins and reloads the screen after a
// moment. The back button returns to the menu. Taps are read in the screen's frame where a touch
// or the mouse button is released, on the screen's 3D objects, by their names.
#include <string>

#include "platform/engine.h"

namespace gv {

class CoinPackScreen final : public Script<CoinPackScreen> {
public:
    float buttonAnimationSpeed = 9;
    bool canTap = true;
    std::string coinsCheckout, tapSfx;
    ObjectRef playerMoney;  // the 3D text showing "Coins: " and the balance
    int availableMoney = 0;

    void onCreate() override;
    void onFrame() override;

private:
    void handleTap();
    void buy(const std::string& product, int coins);

    bool pressOnPanel_ = false;
    bool buying_ = false;  // a pack was asked for: no other until a refusal or the reload
};

}  // namespace gv

#pragma once
// The kitchen's reward pop-up, shown while the level is paused when a free-reward video pays:
// coins (50 to 150) or, less often, gems (2 or 3), drawn and credited each showing, so once per
// video; it closes itself after 3 s of real time.
#include "platform/engine.h"

namespace gv {

class BalanceCount;

class PauseRewardPopUp final : public Script<PauseRewardPopUp> {
public:
    ObjectRef Coin, Gem;  // each with its amount text as child 0
    // The player's balance of what was drawn, counting the reward in while the pop-up shows.
    ObjectRef Balance;

    void onEnable() override;

    bool gemsDrawn() const { return isGem; }
    int amount() const { return isGem ? gems : coins; }

private:
    TimedRoutine closeLater();
    BalanceCount* balanceCount() const;
    bool isGem = false;
    int coins = 0, gems = 0;
};

}  // namespace gv

#pragma once
// The pop-up that pays a free-reward video: coins (50 to 150) or, less often, gems (2 or 3),
// drawn and credited each time it is shown (the video has paid out), grown into view, then sent
// flying towards the balance. It animates in real time and leaves the game's time scale alone (it
// may show over a paused kitchen).
#include "platform/engine.h"

namespace gv {

class FreeRewardPopUp final : public Script<FreeRewardPopUp> {
public:
    ObjectRef Coin, Gem;  // each: a text as child 0 and a HomingFlight flight

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void ActiveTrail();

    bool gemsDrawn() const { return isGem; }
    int coinsDrawn() const { return coins; }
    int gemsAmount() const { return gems; }

private:
    TimedRoutine show();
    TimedRoutine scaleBoth(float to, double seconds);
    bool isGem = false;
    int coins = 0, gems = 0;
    Vec3 Coins_Start, Gems_Start;
};

}  // namespace gv

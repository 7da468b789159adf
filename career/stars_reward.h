#pragma once
// The gift box of a first 3-star win: a press opens it into coins (a share of the level's
// earnings) or 2 to 3 gems, and the claim button credits the reward and takes the box away.
#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class StarsReward final : public Script<StarsReward> {
public:
    ComponentRef<Text> CoinText, GemsText;
    ObjectRef CoinReward, GemReward;  // the two reward displays
    ObjectRef Box;                    // the closed box
    ObjectRef ClaimButton;
    ObjectRef Buttons;  // its audio source plays the claim sound

    void onBoxClick();
    void Claim(ObjectRef button);

    int Reward = 0;  // coins drawn
    int GemRew = 0;  // gems drawn
    bool coinsDrawn() const { return isCoin; }
    bool opened() const { return opened_; }
    bool claimed() const { return claimed_; }

private:
    TimedRoutine pulseShownReward();
    TimedRoutine removeBox();
    bool isCoin = false;
    bool opened_ = false, claimed_ = false;
};

}  // namespace gv

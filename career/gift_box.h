#pragma once
// The gift box of a first 3-star win: a press opens it into the reward the win drew and credited
// (coins, a share of the level's earnings, or 2 to 3 gems), and the claim button sounds and takes
// the box away. Nothing is paid here, so a quit before the claim loses nothing.
#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class GiftBox final : public Script<GiftBox> {
public:
    ComponentRef<Text> CoinText, GemsText;
    ObjectRef CoinReward, GemReward;  // the two reward displays
    ObjectRef Box;                    // the closed box
    ObjectRef ClaimButton;
    ObjectRef Buttons;  // its audio source plays the claim sound

    void onBoxClick();
    void Claim(ObjectRef button);

    int Reward = 0;  // coins shown
    int GemRew = 0;  // gems shown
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

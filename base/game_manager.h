#pragma once
// In-memory flags carried between the menu, the career map and the kitchen: mainly what a
// pending rewarded video is for, so that its grant gives the right reward. Nothing is saved.
#include "platform/engine.h"

namespace gv {

class GameManager final : public Script<GameManager> {
public:
    // The single instance, found or created on first use; never null.
    static GameManager& Instance();
    static GameManager* instance;

    bool isGamePlay = false;     // the video is for a level continue
    bool isLevelUnlock = false;  // ... for unlocking career level LevelId
    int LevelId = 0;
    bool isBoostUnlock = false;  // ... for a boost, the one whose flag below is set
    bool isBurnBoost = false, isCookBoost = false, isProfitBoost = false;
    bool isNot = false;           // the level-unlocked notice is on the career map
    bool isFirstLoading = false;  // the first level-loading interstitial was shown
    int SpecialOfferCount = 0;    // wins modulo 3, for the special offer
    int LevelToChoose = 0;        // the win panel's Next: the level the map is to choose; 0 none

    // What the next rewarded video is for. Asking for one purpose forgets the others, so a
    // video skipped for one purpose leaves nothing behind that a later video would also grant.
    void videoForContinue();
    void videoForLevelUnlock(int levelId);
    enum class Boost { Burn, Cook, Profit };
    void videoForBoost(Boost boost);
    void videoForFreeReward();

    void onCreate() override;
    void onDestroy() override;
    void writeTrace(nlohmann::json& state) const override;
};

}  // namespace gv

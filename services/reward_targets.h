#pragma once
// What a finished rewarded video grants to, besides the kitchen's continue and the reward
// animation: a career level button and the boost panel. Their scripts implement these, so the
// grant needs no knowledge of the career map's classes.
namespace gv {

// On objects tagged "levelSelectionItem".
class LevelUnlockTarget {
public:
    virtual ~LevelUnlockTarget() = default;
    virtual int unlockLevelID() const = 0;
    virtual void LevelUlocked() = 0;
};

// On the career map's target pop-up.
class BoostUnlockTarget {
public:
    virtual ~BoostUnlockTarget() = default;
    virtual void unlockBurnBoosts() = 0;
    virtual void UnlockCookBoost() = 0;
    virtual void UnlockProfitBoost() = 0;
};

}  // namespace gv

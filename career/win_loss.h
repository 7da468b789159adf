#pragma once
// The result panel, one for a win and one for a loss. When shown it banks the level's earnings
// (once per level, win or loss), counts the earnings and the balance up one step a frame, awards
// the stars of a win and keeps the best, offers the level's gift box once for a first 3-star win,
// shows an interstitial unless ads were removed, and then reveals its buttons. The level play
// controller has stopped the game, so every wait here is in real time.
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class WinLoss final : public Script<WinLoss> {
public:
    ComponentRef<Text> HappyCustomer, SadCustomer, Earned, Total;
    std::vector<ObjectRef> Stars;  // three, in order
    ObjectRef Buttons;             // the panel's buttons, revealed after the count
    ObjectRef Gift;                // the gift box (win panel only)
    bool IsWin = false;

    void onEnable() override;
    void onDisable() override;
    void writeTrace(nlohmann::json& state) const override;

    int starCount() const { return starCount_; }
    bool counting() const { return counting_; }

private:
    TimedRoutine earnedCount();
    TimedRoutine totalCount();
    TimedRoutine starAward();
    int levelNumber() const;

    int starCount_ = 0;
    int earned_ = 0;                       // the level's earnings, as banked
    int oldBalance_ = 0, newBalance_ = 0;  // "PlayerMoney" before and after banking
    int earnedShown_ = 0, totalShown_ = 0;
    bool counting_ = false;
};

}  // namespace gv

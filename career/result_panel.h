#pragma once
// The result panel, one for a win and one for a loss. It shows the level's result, which was saved
// whole when the level was decided (base/level_result.h): it counts the banked earnings and the
// balance up one step a frame, lights a win's stars, brings out the gift box of a first 3-star win,
// shows an interstitial unless ads were removed, and then reveals its buttons. The level play
// controller has stopped the game, so every wait here is in real time.
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "base/level_result.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class ResultPanel final : public Script<ResultPanel> {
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

    int starCount_ = 0;
    LevelResult result_;  // as saved when the level was decided
    int earnedShown_ = 0, totalShown_ = 0;
    bool counting_ = false;
};

}  // namespace gv

#pragma once
// The goal panel shown as a career level begins: the level's number and each goal it has (money,
// hearts, plates, customers, time left), gone after 5 s of game time.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class GoalPanel final : public Script<GoalPanel> {
public:
    ComponentRef<Text> LevelTxt;
    std::vector<ObjectRef> MainTask;    // money, hearts, plates; child 0 of each is its text
    std::vector<ObjectRef> Objectives;  // customers, time

    void onStart() override;

    const std::string& shownTime() const { return remainingTime; }

private:
    TimedRoutine closeLater();
    bool isCustomer = false, isCoin = false, isTime = false, isHeart = false, isPlate = false;
    float seconds = 0, minutes = 0;
    std::string remainingTime;
};

}  // namespace gv

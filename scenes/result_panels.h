#pragma once
// The kitchen's end screens: the level-complete banner that opens the win panel, the win panel
// (stars, earnings, gift box) and the loss panel.
#include <vector>

#include "base/game_data.h"
#include "platform/engine.h"

namespace gv {

struct ResultPanels {
    ObjectRef win;   // shown by a win: the banner first, then the result panel inside it
    ObjectRef lost;  // shown by a loss
};

// The goal panel a career level starts with, a sign across the kitchen clear of its stations and
// orders.
void targetPanel(Engine& e, const GameData& d);

// "RewardAnim", the holder of the pop-up a free-reward video pays with: a finished video shows
// its first child.
SceneObject& rewardHolder(Engine& e, ObjectRef canvas);

// The reward pop-up a free-reward video pays with in the kitchen: the first child of
// "RewardAnim".
void kitchenRewardPopUp(Engine& e, ObjectRef canvas);

ResultPanels resultPanels(Engine& e, const GameData& d, ObjectRef canvas, ObjectRef dialogs,
                          const std::vector<ObjectRef>& bgsounds);

}  // namespace gv

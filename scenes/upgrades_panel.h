#pragma once
// The career map's kitchen upgrades screen: the fifteen items of data/upgrades.json as cards,
// each with its picture (pressed to buy), buy button, lock and price tags, and the confirm
// pop-up in its two layouts.
#include "base/game_data.h"
#include "platform/engine.h"

namespace gv {

// The screen, hidden, under `canvas`; `purchases` opens when coins or gems are short.
SceneObject& buildUpgradesPanel(Engine& e, const GameData& d, ObjectRef canvas,
                                ObjectRef purchases);

}  // namespace gv

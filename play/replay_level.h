#pragma once
// Plays the running level again from its start, the way the restart key, the pause panel's
// restart and the result panels' "Play again" do: the kitchen is loaded afresh from the saved level
// record, and the boosts picked for the level are paid for again (one of each, a pick with none
// left dropped), as the map's Play pays for them.
#include "platform/engine.h"

namespace gv {

void replayLevel(Engine& engine);

}  // namespace gv

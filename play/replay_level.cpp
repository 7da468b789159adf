/*
 * Settles the picked boosts in the store before reloading the scene.
 */
#include "play/replay_level.h"

#include "base/boost_spending.h"

namespace gv {

void replayLevel(Engine& engine) {
    spendPickedBoosts(engine.store());
    engine.reloadScene();
}

}  // namespace gv

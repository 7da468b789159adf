/*
 * Spends the picked boosts in the store, then reloads the scene.
 */
#include "core/replay_level.h"

#include "economy/boost_spending.h"

namespace gv {

void replayLevel(Engine& engine) {
    spendPickedBoosts(engine.store());
    engine.reloadScene();
}

}  // namespace gv

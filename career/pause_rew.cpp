/*
 * Draws and pays a free reward whenever the object is enabled, keeps what was paid, and hides
 * itself three real seconds later.
 */
#include "career/pause_rew.h"

#include <string>

#include "career/free_reward.h"
#include "platform/widgets.h"

namespace gv {

void PauseRew::onEnable() {
    const FreeReward r = payFreeReward(engine().random(), store(), Coin, Gem);
    isGem = r.gem;
    (isGem ? gems : coins) = r.amount;
    startRoutine(closeLater());
}

TimedRoutine PauseRew::closeLater() {
    co_await waitRealtime(3);
    object().setActive(false);
}

}  // namespace gv

/*
 * Draws a reward when shown, hides itself after a wait, and pays in onDisable, so an early close
 * still pays.
 */
#include "career/pause_rew.h"

#include <string>

#include "career/free_reward.h"
#include "economy/wallet.h"
#include "platform/widgets.h"

namespace gv {

void PauseRew::onEnable() {
    const FreeReward r = drawFreeReward(engine().random(), Coin, Gem);
    isGem = r.gem;
    isCoin = !r.gem;
    (isGem ? gems : coins) = r.amount;
    startRoutine(closeLater());
}

TimedRoutine PauseRew::closeLater() {
    co_await waitRealtime(3);
    object().setActive(false);
}

void PauseRew::onDisable() {
    if (isCoin) wallet::credit(store(), {coins, 0});
    if (isGem) wallet::credit(store(), {0, gems});
    // Clearing both flags keeps a later hide without a new draw from paying again.
    isCoin = isGem = false;
}

}  // namespace gv

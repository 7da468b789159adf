#include "career/pause_reward_pop_up.h"

#include <string>

#include "base/wallet.h"
#include "career/free_reward.h"
#include "effects/balance_count.h"
#include "platform/widgets.h"

namespace gv {

void PauseRewardPopUp::onEnable() {
    const FreeReward r = payFreeReward(engine().random(), store(), Coin, Gem);
    isGem = r.gem;
    (isGem ? gems : coins) = r.amount;
    // Paid already: the balance is seen to count up from what it was to what it is now.
    if (BalanceCount* count = balanceCount()) {
        count->of = isGem ? BalanceCount::Of::Gems : BalanceCount::Of::Coins;
        count->prefix = isGem ? "Your gems: " : "Your coins: ";
        const std::int32_t now = isGem ? wallet::gems(store()) : wallet::coins(store());
        count->countFrom(now - r.amount);
    }
    startRoutine(closeLater());
}

BalanceCount* PauseRewardPopUp::balanceCount() const {
    SceneObject* o = Balance.get();
    return o ? o->get<BalanceCount>() : nullptr;
}

TimedRoutine PauseRewardPopUp::closeLater() {
    co_await waitRealtime(3);
    object().setActive(false);
}

}  // namespace gv

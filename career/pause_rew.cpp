#include "career/pause_rew.h"

#include <string>

#include "economy/wallet.h"
#include "platform/widgets.h"

namespace gv {

void PauseRew::onEnable() {
    Random& random = engine().random();
    isGem = random.range(0, 11) > 7;
    isCoin = !isGem;
    if (isGem)
        gems = random.range(2, 4);
    else
        coins = random.range(50, 151);
    if (SceneObject* c = Coin.get()) c->setActive(isCoin);
    if (SceneObject* g = Gem.get()) g->setActive(isGem);
    if (SceneObject* shown = (isGem ? Gem : Coin).get())
        if (SceneObject* label = shown->child(0).get())
            if (auto* t = label->get<Text>()) t->text = "X " + std::to_string(amount());
    startRoutine(closeLater());
}

TimedRoutine PauseRew::closeLater() {
    co_await waitRealtime(3);
    object().setActive(false);
}

void PauseRew::onDisable() {
    if (isCoin) wallet::credit(store(), {coins, 0});
    if (isGem) wallet::credit(store(), {0, gems});
    isCoin = isGem = false;
}

}  // namespace gv

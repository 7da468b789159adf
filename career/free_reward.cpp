/*
 * Draws one reward, shows its display while hiding the other, and credits the amount.
 */
#include "career/free_reward.h"

#include <string>

#include "base/wallet.h"
#include "platform/widgets.h"

namespace gv {

FreeReward payFreeReward(Random& random, KeyValueStore& store, ObjectRef coin, ObjectRef gem) {
    FreeReward r;
    // The upper bound is excluded: 0 to 10 can come up, and 8, 9 or 10 means gems.
    r.gem = random.range(0, 11) > 7;
    r.amount = r.gem ? random.range(2, 4) : random.range(50, 151);
    setActive(coin, !r.gem);
    setActive(gem, r.gem);
    if (SceneObject* shown = (r.gem ? gem : coin).get())
        setText(shown->child(0).get(), "X " + std::to_string(r.amount));
    wallet::credit(store, r.gem ? Purse{0, r.amount} : Purse{r.amount, 0});
    return r;
}

}  // namespace gv

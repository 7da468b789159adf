/*
 * Runs the reward box from press to removal. The press draws coins or gems and leaves the amount
 * in Reward or GemRew, with isCoin telling which; Claim later pays from those same fields. A claim
 * therefore needs a box that was opened first, and opened_ and claimed_ let each stage happen
 * once.
 */
#include "career/stars_reward.h"

#include "core/level_state.h"
#include "customers/heart_beat_animation_effect.h"
#include "economy/wallet.h"

namespace gv {

void StarsReward::onBoxClick() {
    if (opened_) return;  // one box, one draw
    opened_ = true;
    Random& random = engine().random();
    // The upper bound is excluded: of the draws 0 to 10, 6 to 10 give coins, 5 chances in 11.
    if (random.range(0, 11) > 5) {
        // A share of the level's earnings: from a fifth up to three quarters (exclusive).
        const int m = std::max(levelState(engine()).totalMoneyMade, 0);
        // With m = 100 the draw runs from 20 to 74. With m = 0 or 1 both ends are 0, so the empty
        // range is skipped and low is taken.
        const int low = m / 5, high = m / 4 + m / 2;
        Reward = high > low ? random.range(low, high) : low;
        if (Text* t = CoinText.get()) t->text = "X " + std::to_string(Reward);
        if (SceneObject* c = CoinReward.get()) c->setActive(true);
        isCoin = true;
    } else {
        GemRew = random.range(2, 4);
        if (Text* t = GemsText.get()) t->text = "X " + std::to_string(GemRew);
        if (SceneObject* g = GemReward.get()) g->setActive(true);
        isCoin = false;
    }
    if (SceneObject* c = ClaimButton.get()) c->setActive(true);
    if (SceneObject* b = Box.get()) b->setActive(false);
    startRoutine(pulseShownReward());
}

TimedRoutine StarsReward::pulseShownReward() {
    co_await waitRealtime(2.1);
    SceneObject* shown = (isCoin ? CoinReward : GemReward).get();
    SceneObject* glow = shown ? shown->child(2).get() : nullptr;
    if (!glow) co_return;
    if (auto* anim = glow->get<Animator>()) anim->setEnabled(false);
    if (auto* pulse = glow->get<HeartBeatAnimationEffect>()) pulse->setEnabled(true);
}

void StarsReward::Claim(ObjectRef button) {
    if (!opened_ || claimed_) return;  // credited once, and only what was drawn
    claimed_ = true;
    if (SceneObject* b = button.get())
        if (auto* widget = b->get<Button>()) widget->interactable = false;
    for (ObjectRef display : {CoinReward, GemReward})
        if (SceneObject* d = display.get())
            if (auto* anim = d->get<Animator>()) anim->setEnabled(true);
    if (SceneObject* b = Buttons.get())
        if (auto* a = b->get<AudioSource>()) {
            a->setEnabled(true);
            a->play();
        }
    // Paid before the half-second wait, so leaving during it cannot lose the reward.
    wallet::credit(store(), isCoin ? Purse{Reward, 0} : Purse{0, GemRew});
    startRoutine(removeBox());
}

TimedRoutine StarsReward::removeBox() {
    co_await waitRealtime(0.5);
    engine().destroy(objectRef());
}

}  // namespace gv

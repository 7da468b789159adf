/*
 * Opens the win's gift box and lets it be claimed. onBoxClick copies the reward already held in
 * the level's result to the matching display, pulseShownReward later sets its glow beating, and
 * Claim plays the closing effects before removeBox destroys the object. No balance is changed
 * here.
 */
#include "career/gift_box.h"

#include "base/level_state.h"
#include "effects/heart_beat_animation_effect.h"

namespace gv {

void GiftBox::onBoxClick() {
    const LevelState& level = levelState(engine());
    // One box, one reward: the one the win drew and credited.
    if (opened_ || !level.result || !level.result->gift) return;
    opened_ = true;
    const GiftReward& gift = *level.result->gift;
    isCoin = gift.coins;
    if (isCoin) {
        Reward = gift.amount;
        if (Text* t = CoinText.get()) t->text = "X " + std::to_string(Reward);
        if (SceneObject* c = CoinReward.get()) c->setActive(true);
    } else {
        GemRew = gift.amount;
        if (Text* t = GemsText.get()) t->text = "X " + std::to_string(GemRew);
        if (SceneObject* g = GemReward.get()) g->setActive(true);
    }
    if (SceneObject* c = ClaimButton.get()) c->setActive(true);
    if (SceneObject* b = Box.get()) b->setActive(false);
    startRoutine(pulseShownReward());
}

// Child 2 of the shown display is its glow. Its Animator is switched off first so that it and the
// heartbeat do not both drive the object.
TimedRoutine GiftBox::pulseShownReward() {
    co_await waitRealtime(2.1);
    SceneObject* shown = (isCoin ? CoinReward : GemReward).get();
    SceneObject* glow = shown ? shown->child(2).get() : nullptr;
    if (!glow) co_return;
    if (auto* anim = glow->get<Animator>()) anim->setEnabled(false);
    if (auto* pulse = glow->get<HeartBeatAnimationEffect>()) pulse->setEnabled(true);
}

void GiftBox::Claim(ObjectRef button) {
    if (!opened_ || claimed_) return;  // credited once, and only what was drawn
    claimed_ = true;
    if (SceneObject* b = button.get())
        if (auto* widget = b->get<Button>()) widget->interactable = false;
    // Both displays are handled alike, so Claim need not check which one was drawn.
    for (ObjectRef display : {CoinReward, GemReward})
        if (SceneObject* d = display.get())
            if (auto* anim = d->get<Animator>()) anim->setEnabled(true);
    if (SceneObject* b = Buttons.get())
        if (auto* a = b->get<AudioSource>()) {
            a->setEnabled(true);
            a->play();
        }
    startRoutine(removeBox());
}

TimedRoutine GiftBox::removeBox() {
    // Half a second of real time lets the claim animation be seen before the box is destroyed.
    co_await waitRealtime(0.5);
    engine().destroy(objectRef());
}

}  // namespace gv

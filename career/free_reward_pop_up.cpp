/*
 * Each time the pop-up is enabled it resets both displays, has the reward drawn and credited, then
 * plays a timed show: grow, fly while shrinking, hide. Disabling it restores the small size and
 * stops the flights, ready for the next time.
 */
#include "career/free_reward_pop_up.h"

#include <string>

#include "career/free_reward.h"
#include "effects/homing_flight.h"
#include "platform/widgets.h"

namespace gv {

namespace {

constexpr float kSmall = 0.3f;

void setFlight(ObjectRef o, bool on) {
    if (SceneObject* obj = o.get())
        if (auto* flight = obj->get<HomingFlight>()) flight->setEnabled(on);
}

}  // namespace

void FreeRewardPopUp::onCreate() {
    if (SceneObject* c = Coin.get()) Coins_Start = c->localPosition();
    if (SceneObject* g = Gem.get()) Gems_Start = g->localPosition();
}

// The flights move the displays, so each show starts by putting them back where onCreate found
// them.
void FreeRewardPopUp::onEnable() {
    if (SceneObject* c = Coin.get()) c->setLocalPosition(Coins_Start);
    if (SceneObject* g = Gem.get()) g->setLocalPosition(Gems_Start);
    const FreeReward r = payFreeReward(engine().random(), store(), Coin, Gem);
    isGem = r.gem;
    (isGem ? gems : coins) = r.amount;
    startRoutine(show());
}

TimedRoutine FreeRewardPopUp::show() {
    startRoutine(scaleBoth(1, 0.5));
    // The wait is slightly longer than the growth (0.51 against 0.5 s), so two scaleBoth routines
    // do not set the scale at once.
    co_await waitRealtime(0.51);
    ActiveTrail();
    co_await waitRealtime(1.0);
    // The flight hides the pop-up when it lands; a flight that cannot (no target) still ends.
    object().setActive(false);
}

void FreeRewardPopUp::ActiveTrail() {
    setFlight(Coin, true);
    setFlight(Gem, true);
    startRoutine(scaleBoth(kSmall, 0.99));
}

// Both displays follow the coin's starting scale. From 0.3 to 1 in 0.5 s, the scale after 0.25 s
// is 0.65; t is capped at 1, so the last step lands on the target.
TimedRoutine FreeRewardPopUp::scaleBoth(float to, double seconds) {
    const double start = time().realtimeSinceStartup();
    const float from = Coin ? Coin->localScale().x : 1;
    for (;;) {
        const double t = std::min(1.0, (time().realtimeSinceStartup() - start) / seconds);
        const float s = from + (to - from) * static_cast<float>(t);
        for (ObjectRef o : {Coin, Gem})
            if (SceneObject* obj = o.get()) obj->setLocalScale({s, s, obj->localScale().z});
        if (t >= 1) co_return;
        co_await nextFrame();
    }
}

void FreeRewardPopUp::onDisable() {
    setFlight(Coin, false);
    setFlight(Gem, false);
    for (ObjectRef o : {Coin, Gem})
        if (SceneObject* obj = o.get()) obj->setLocalScale({kSmall, kSmall, kSmall});
}

}  // namespace gv

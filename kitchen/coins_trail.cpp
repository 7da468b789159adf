/*
 * Waits kDelay seconds after start, then sends a trail, pays the reward and destroys the pile. The
 * timer reaches MoveTrail by name through invokeOperation; an earlier call ends the pile sooner.
 */
#include "kitchen/coins_trail.h"

#include "base/level_state.h"
#include "base/operations.h"
#include "base/wallet.h"
#include "effects/homing_flight.h"
#include "platform/operation_table.h"

namespace gv {

void CoinsTrail::onStart() {
    invoke(std::string(ops::kMoveTrail), kDelay);
}

void CoinsTrail::MoveTrail() {
    // The flag keeps a second call from paying the reward twice.
    if (isTrailOn) return;
    isTrailOn = true;
    SceneObject* coins = TrailCoins.get();
    if (coins) {
        // The trail flies to the money goal text of the level.
        if (auto* flight = coins->get<HomingFlight>())
            if (ObjectRef goal = levelState(engine()).MissionText) flight->target = goal;
        SceneObject& trail = engine().instantiate(
            *coins, object().parent(), object().position() + Vec3{0, 0, -25}, Quat::identity());
        trail.setActive(true);
    }
    // Outside the check above, so a pile without TrailCoins still pays: 40 becomes 43.
    levelState(engine()).totalMoneyMade =
        wallet::saturatingAdd(levelState(engine()).totalMoneyMade, kReward);
    engine().destroy(objectRef());
}

bool CoinsTrail::invokeOperation(std::string_view name) {
    static constexpr Operation<CoinsTrail> kOperations[] = {
        {ops::kMoveTrail, &CoinsTrail::MoveTrail}};
    return callOperation(kOperations, *this, name);
}

}  // namespace gv

#include "kitchen/coins_trail.h"

#include "base/operations.h"
#include "base/tags.h"
#include "base/wallet.h"
#include "effects/bazier_curve.h"
#include "platform/operation_table.h"
#include "play/main_game_controller.h"

namespace gv {

void CoinsTrail::onStart() {
    invoke(std::string(ops::kMoveTrail), kDelay);
}

void CoinsTrail::MoveTrail() {
    if (isTrailOn) return;
    isTrailOn = true;
    SceneObject* coins = TrailCoins.get();
    if (coins) {
        // The trail flies to the money goal text of the level.
        if (auto* flight = coins->get<BazierCurve>()) {
            SceneObject* gc = engine().findWithTag(tags::kGameController).get();
            auto* level = gc ? gc->get<MainGameController>() : nullptr;
            if (level) flight->target = level->missionText;
        }
        SceneObject& trail = engine().instantiate(
            *coins, object().parent(), object().position() + Vec3{0, 0, -25}, Quat::identity());
        trail.setActive(true);
    }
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

#include "kitchen/coins_trail.h"

#include "core/main_game_controller.h"
#include "economy/wallet.h"
#include "frontend/bazier_curve.h"

namespace gv {

void CoinsTrail::onStart() {
    invoke("MoveTrail", kDelay);
}

void CoinsTrail::MoveTrail() {
    if (isTrailOn) return;
    isTrailOn = true;
    SceneObject* coins = TrailCoins.get();
    if (coins) {
        // The trail flies to the money goal text of the level.
        if (auto* flight = coins->get<BazierCurve>()) {
            SceneObject* gc = engine().findWithTag("GameController").get();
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
    if (name != "MoveTrail") return false;
    MoveTrail();
    return true;
}

}  // namespace gv

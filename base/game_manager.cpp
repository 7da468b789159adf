/*
 * Keeps one script alive across scenes and holds on it the purpose of the next rewarded video.
 * Instance() finds or makes that script, while the create and destroy hooks keep the static
 * pointer in step with it. The videoFor calls share one reset, then set their own flags.
 */
#include "base/game_manager.h"

#include "base/wallet.h"

#include <nlohmann/json.hpp>

namespace gv {

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
    if (instance) return *instance;
    Engine& engine = Engine::current();
    if (auto* found = engine.findScript<GameManager>()) {
        instance = found;
        return *found;
    }
    SceneObject& object = engine.create("GameManager");
    GameManager& created = object.add<GameManager>();
    // Inside a scene build onCreate waits; register now so the getter still never fails.
    if (!instance) instance = &created;
    engine.keepAcrossScenes(object);
    return *instance;
}

namespace {
// LevelId is left as it was, so it has meaning only while isLevelUnlock is set.
void forget(GameManager& gm) {
    gm.isGamePlay = gm.isLevelUnlock = gm.isBoostUnlock = false;
    gm.isBurnBoost = gm.isCookBoost = gm.isProfitBoost = false;
}
}  // namespace

void GameManager::videoForContinue() {
    forget(*this);
    isGamePlay = true;
}

void GameManager::videoForLevelUnlock(int levelId) {
    forget(*this);
    isLevelUnlock = true;
    LevelId = levelId;
}

void GameManager::videoForBoost(Boost boost) {
    forget(*this);
    isBoostUnlock = true;
    // Boost::Cook, for one, leaves isCookBoost true and the other two false.
    isBurnBoost = boost == Boost::Burn;
    isCookBoost = boost == Boost::Cook;
    isProfitBoost = boost == Boost::Profit;
}

// A free reward has no flag of its own: it is the state with all six cleared.
void GameManager::videoForFreeReward() {
    forget(*this);
}

void GameManager::onCreate() {
    // When Instance() has already registered this object, neither branch runs.
    if (!instance)
        instance = this;
    else if (instance != this)
        engine().destroy(objectRef());
    engine().keepAcrossScenes(object());
}

void GameManager::onDestroy() {
    // A duplicate being destroyed must not clear the pointer to the registered manager.
    if (instance == this) instance = nullptr;
}

void GameManager::writeTrace(nlohmann::json& state) const {
    if (instance != this) return;
    state["GameManager"] = {{"isGamePlay", isGamePlay},
                            {"isLevelUnlock", isLevelUnlock},
                            {"LevelId", LevelId},
                            {"isBoostUnlock", isBoostUnlock},
                            {"SpecialOfferCount", SpecialOfferCount}};
    // The balances as saved, in every scene: the manager outlives them all.
    state["wallet"] = {{"coins", wallet::coins(store())}, {"gems", wallet::gems(store())}};
}

}  // namespace gv

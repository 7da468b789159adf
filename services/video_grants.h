#pragma once
// Who pays a finished rewarded video in the running scene. The advertising layer knows what the
// video was for (GameManager's flags), not the game's screens: each screen that can pay
// registers its handler here for its scene, and a new scene starts with none. A handler answers
// false when there was nothing on screen to pay; the advertising layer then saves what it can
// (a level or boost unlock) or drops the grant, with its log line.
#include <functional>

#include "base/game_manager.h"
#include "platform/engine.h"

namespace gv {

struct VideoGrants {
    std::function<bool()> continueLevel;                  // the level play controller
    std::function<bool()> freeReward;                     // the pop-up under "RewardAnim"
    std::function<bool(int levelId)> unlockLevel;         // the career map's level buttons
    std::function<bool(GameManager::Boost)> unlockBoost;  // the target pop-up's boost panel
};

inline VideoGrants& videoGrants(Engine& engine) {
    return engine.sceneState<VideoGrants>();
}

}  // namespace gv

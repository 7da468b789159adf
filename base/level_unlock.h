#pragma once
// What a rewarded video's unlocks save. A level's, in one batch: the level is playable from now
// on, the highest level ever unlocked so, and from level 5 up the map's store opens. A boost's:
// it stays open from now on, whatever the career level. The keys are written whether or not the
// level's button or the boost panel is on screen when the reward arrives.
#include "base/game_manager.h"
#include "platform/key_value_store.h"

namespace gv {

inline constexpr int kStoreOpensFromLevel = 5;

void saveLevelUnlock(KeyValueStore& store, int levelID);
void saveBoostUnlock(KeyValueStore& store, GameManager::Boost boost);

}  // namespace gv

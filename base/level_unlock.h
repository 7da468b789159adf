#pragma once
// What a rewarded video's level unlock saves, in one batch: the level is playable from now on,
// the highest level ever unlocked so, and from level 5 up the map's store opens. The keys are
// written whether or not the level's button is on screen when the reward arrives.
#include "platform/key_value_store.h"

namespace gv {

inline constexpr int kStoreOpensFromLevel = 5;

void saveLevelUnlock(KeyValueStore& store, int levelID);

}  // namespace gv

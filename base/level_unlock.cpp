/*
 * Saves what a rewarded unlock grants, gathering a level's keys into one batch so they are written
 * together.
 */
#include "base/level_unlock.h"

#include "base/save_keys.h"

namespace gv {

void saveLevelUnlock(KeyValueStore& store, int levelID) {
    using namespace keys;
    KeyValueStore::Batch grant;
    grant.writeInt(dynamicKey(kLevelUnlockedPrefix, levelID), 1);
    // The highest level only rises: with 7 stored, unlocking 4 writes just that level's own key.
    if (store.readInt(kUnlockedLevel) < levelID) grant.writeInt(kUnlockedLevel, levelID);
    if (levelID >= kStoreOpensFromLevel) grant.writeInt(kStoreUnlocked, 1);
    store.write(grant);
}

void saveBoostUnlock(KeyValueStore& store, GameManager::Boost boost) {
    using enum GameManager::Boost;
    store.writeInt(boost == Burn   ? keys::kBurnUnlocked
                   : boost == Cook ? keys::kCookUnlocked
                                   : keys::kProfitUnlocked,
                   1);
}

}  // namespace gv

/*
 * Works out the career position from one saved count, read again on each call.
 */
#include "base/career_progress.h"

#include <algorithm>

#include "base/game_data_checks.h"
#include "base/save_keys.h"
#include "base/saved_values.h"

namespace gv {

int levelsCleared(const KeyValueStore& store) {
    return readSavedInt(store, keys::kUserLevelAdvance);
}

int nextLevelToPlay(const KeyValueStore& store) {
    // With every level cleared, the last one comes up again.
    return std::min(levelsCleared(store) + 1, data::kLevelCount);
}

}  // namespace gv

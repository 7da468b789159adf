#pragma once
// Writes a chosen level's record into the saved state, the way the career map hands a level to
// the kitchen: "gameMode" = "CAREER", then every field under its key, the two lists as a count
// plus one key per element.
#include "base/game_data.h"
#include "platform/key_value_store.h"

namespace gv {

void writeChosenLevel(KeyValueStore& store, const LevelRecord& level);

}  // namespace gv

#pragma once
// The career as saved: how far the player has come, read from the store wherever it is needed,
// so every screen follows the saved game and none keeps a copy that could fall behind it.
#include "platform/key_value_store.h"

namespace gv {

// The levels won one after another ("userLevelAdvance"), inside 0 to 30 whatever the saved game
// says, as every saved career value is read.
int levelsCleared(const KeyValueStore& store);

// The level to play next: the one after the last level cleared, at most the career's last.
int nextLevelToPlay(const KeyValueStore& store);

}  // namespace gv

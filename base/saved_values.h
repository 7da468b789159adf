#pragma once
// Saved values come from a file a player can edit. Every key of the chosen level's record, every
// upgrade level, the career progress, the two balances and the boost counts are read through
// here and come back inside the range the game can use: a value outside it is taken as the
// nearest value inside, and said once in the log. So no arithmetic on a saved value (an open
// count of "BurgerStove" + 1, the next level, a balance less a price) can overflow or go below 0,
// and no clock or count can run away.
#include <cstddef>
#include <string_view>

#include "platform/key_value_store.h"

namespace gv {

struct SavedRange {
    int fallback;  // read when the key is missing
    int least, most;
};

// The range of `key`; keys the game never does arithmetic on get the whole int range.
SavedRange savedRange(std::string_view key);

// The stored int, or the key's fallback when missing, clamped into savedRange(key).
int readSavedInt(const KeyValueStore& store, std::string_view key);

// Writes "saved game: <what>" to the log the first time this `what` comes up in the run.
void logSavedOnce(const std::string& what);

// The upgrade level saved under `key` (0 when missing).
int upgradeLevel(const KeyValueStore& store, std::string_view key);

// The entry of a per-level table of `size` entries for `level`: levels past the table's end use
// its last entry and negative levels its first, so a table shorter than the upgrade range still
// gives a value. Only call it for a non-empty table.
std::size_t levelEntry(int level, std::size_t size);

}  // namespace gv

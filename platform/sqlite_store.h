#pragma once
// The saved game on disk: a small SQLite file that every write reaches before it returns.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/key_value_store.h"

namespace gv {

struct StoreOpenResult {
    std::unique_ptr<KeyValueStore> store;  // always set unless `error` is non-empty
    // One sentence for the player, set when an unreadable file was moved aside and a new one
    // started.
    std::string notice;
    // Set when no store could be opened at all (unwritable folder, file in use, ...); names the
    // path and the reason.
    std::string error;
};

// Opens the store file, creating its folders and the file as needed. A file that is not a
// readable store is renamed to "<name>.damaged-YYYYMMDD-HHMMSS" (its bytes untouched) and a new
// store takes its place. Only one process may hold the store open at a time; a second one gets
// `error`. A `pageLimit` above 0 caps the file at that many pages (4 KB each for a new file), so
// a full disk can be played without filling one.
StoreOpenResult openSqliteStore(const std::filesystem::path& file, int pageLimit = 0);

// GRILLVANE_SAVE_DIR if set, else $XDG_DATA_HOME/grillvane, else $HOME/.local/share/grillvane.
// Empty variables count as unset, and a relative XDG_DATA_HOME is ignored as XDG asks.
std::filesystem::path defaultSaveDir();

inline constexpr const char* kStoreFileName = "store.sqlite3";

// Writes every key and value as one JSON object ({"key": 12, "name": "text"}) sorted by key;
// false with `error` filled on failure. Bytes that are not UTF-8 are written as U+FFFD.
bool writeStoreDump(const KeyValueStore& store, const std::filesystem::path& file,
                    std::string& error);

}  // namespace gv

#pragma once
// A saved-game file with 512-byte pages, the smallest SQLite allows: a few dozen values fill a
// page, so a page limit of one or two above its 3 pages is a disk that fills after a few writes.
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace gv::testing {

inline constexpr int kSmallPageStorePages = 3;

inline void makeSmallPageStore(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("sqlite3_open");
    char* message = nullptr;
    const int rc = sqlite3_exec(db,
                                "PRAGMA page_size=512; CREATE TABLE kv(key TEXT PRIMARY KEY NOT "
                                "NULL, ival INTEGER, sval TEXT, CHECK ((ival IS NULL) <> (sval IS "
                                "NULL)))",
                                nullptr, nullptr, &message);
    const std::string why = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("cannot make a small store: " + why);
}

}  // namespace gv::testing

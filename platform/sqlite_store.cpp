#include "platform/sqlite_store.h"

#include <sqlite3.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/durable_store.h"
#include "platform/log.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
using Cache = std::map<std::string, KeyValueStore::Value, std::less<>>;

// Long enough to ride out another copy that is just closing, short enough not to hang startup.
constexpr int kBusyTimeoutMs = 2000;

// Exactly one of ival and sval is set, so a key always has one type.
constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, ival INTEGER, sval TEXT, "
    "CHECK ((ival IS NULL) <> (sval IS NULL)))";
constexpr const char* kPutInt =
    "INSERT INTO kv(key, ival, sval) VALUES(?1, ?2, NULL) "
    "ON CONFLICT(key) DO UPDATE SET ival = excluded.ival, sval = NULL";
constexpr const char* kPutString =
    "INSERT INTO kv(key, ival, sval) VALUES(?1, NULL, ?2) "
    "ON CONFLICT(key) DO UPDATE SET ival = NULL, sval = excluded.sval";

// The files SQLite may keep next to the database; they belong with it when it is moved.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

std::string describe(sqlite3* db, int rc) {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int systemError = db ? sqlite3_system_errno(db) : 0;
    if (systemError != 0) message += std::string(" (") + std::strerror(systemError) + ")";
    return message;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

struct Status {
    int rc = SQLITE_OK;
    std::string message;
    bool ok() const { return rc == SQLITE_OK; }
};

// Runs `sql` to completion, handing each row to `onRow`.
template <typename OnRow>
Status query(sqlite3* db, const char* sql, OnRow&& onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StatementPtr statement(raw);
    if (rc != SQLITE_OK) return {rc, describe(db, rc)};
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        onRow(raw);
    if (rc != SQLITE_DONE) return {rc, describe(db, rc)};
    return {};
}

Status run(sqlite3* db, const char* sql) {
    return query(db, sql, [](sqlite3_stmt*) {});
}

class SqliteStore final : public DurableStore {
public:
    SqliteStore(DbPtr db, StatementPtr putInt, StatementPtr putString, const Cache& loaded,
                const std::string& path)
        : DurableStore(loaded, "to " + path),
          db_(std::move(db)),
          putInt_(std::move(putInt)),
          putString_(std::move(putString)) {}

private:
    static int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
        if (text.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
        // A null pointer would bind SQL NULL rather than an empty string.
        const char* data = text.data() ? text.data() : "";
        return sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()),
                                 SQLITE_STATIC);
    }

    // Runs one bound upsert; "" or SQLite's reason.
    std::string put(const std::string& key, const Value& value) {
        const auto* number = std::get_if<std::int32_t>(&value);
        sqlite3_stmt* statement = number ? putInt_.get() : putString_.get();
        int rc = bindText(statement, 1, key);
        if (rc == SQLITE_OK) {
            rc = number ? sqlite3_bind_int(statement, 2, *number)
                        : bindText(statement, 2, std::get<std::string>(value));
        }
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        std::string failure;
        if (rc != SQLITE_DONE) failure = describe(db_.get(), rc);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return failure;
    }

    // Writes every value or none; "" or why none.
    std::string commit(const Writes& writes) override {
        // A single upsert is a transaction of its own.
        if (writes.size() == 1) return put(writes.begin()->first, writes.begin()->second);
        Status status = run(db_.get(), "BEGIN IMMEDIATE");
        if (!status.ok()) return status.message;
        std::string failure;
        for (const auto& [key, value] : writes) {
            failure = put(key, value);
            if (!failure.empty()) break;
        }
        if (failure.empty()) {
            status = run(db_.get(), "COMMIT");
            if (status.ok()) return {};
            failure = status.message;
        }
        // SQLite may already have rolled back by itself (a full disk can do that).
        if (!sqlite3_get_autocommit(db_.get())) run(db_.get(), "ROLLBACK");
        return failure;
    }

    // Declared first so the statements are finalized before the connection closes.
    DbPtr db_;
    StatementPtr putInt_;
    StatementPtr putString_;
};

enum class Outcome { kOpened, kDamaged, kFailed };

struct Attempt {
    Outcome outcome = Outcome::kFailed;
    std::unique_ptr<SqliteStore> store;
    std::string reason;
};

Attempt failed(std::string reason) {
    return {Outcome::kFailed, nullptr, std::move(reason)};
}
Attempt damaged(std::string reason) {
    return {Outcome::kDamaged, nullptr, std::move(reason)};
}

// Only a file whose content SQLite rejects counts as damaged; locks, permissions and I/O errors
// are about the surroundings, and moving the file aside would not fix them.
Attempt fromStatus(const Status& status) {
    switch (status.rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return damaged(status.message);
        case SQLITE_ERROR:
            // A header naming a schema format SQLite does not know comes back as a plain error,
            // yet it is the file's content that is wrong.
            if (status.message.find("unsupported file format") != std::string::npos)
                return damaged(status.message);
            return failed(status.message);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return failed("it is in use by another running copy of Grillvane");
        default:
            return failed(status.message);
    }
}

// A key as the log shows it: quoted, on one line, cut short when long.
std::string shown(const std::string& key) {
    constexpr std::size_t kLongest = 60;
    if (key.size() <= kLongest) return "\"" + log::oneLine(key) + "\"";
    return "\"" + log::oneLine(std::string_view(key).substr(0, kLongest)) + "...\"";
}

// One row into the cache. The file is the player's to edit: a row the game cannot use as it is
// costs that row alone, never the whole save. A number outside 32 bits, or with a fraction, is
// taken as the nearest whole 32-bit number; a row of any other shape is left out. Both are
// logged.
void loadRow(sqlite3_stmt* row, Cache& cache) {
    const int keyType = sqlite3_column_type(row, 0);
    const int intType = sqlite3_column_type(row, 1);
    const int stringType = sqlite3_column_type(row, 2);
    if (keyType != SQLITE_TEXT) {
        log::write("store: a row whose key is not text is left out");
        return;
    }
    const std::string key = columnText(row, 0);
    if (stringType == SQLITE_NULL && (intType == SQLITE_INTEGER || intType == SQLITE_FLOAT)) {
        std::int32_t value = 0;
        if (intType == SQLITE_INTEGER) {
            const sqlite3_int64 n = sqlite3_column_int64(row, 1);
            value = static_cast<std::int32_t>(std::clamp<sqlite3_int64>(n, INT32_MIN, INT32_MAX));
            if (value != n)
                log::write("store: " + shown(key) + " holds " + std::to_string(n) +
                           ", outside 32 bits; " + std::to_string(value) + " is used");
        } else {
            // SQLite keeps no NaN: a REAL here is a finite number or an infinity.
            const double d = sqlite3_column_double(row, 1);
            value =
                static_cast<std::int32_t>(std::clamp<double>(std::trunc(d), INT32_MIN, INT32_MAX));
            log::write("store: " + shown(key) + " holds the number " + columnText(row, 1) +
                       ", not a whole 32-bit one; " + std::to_string(value) + " is used");
        }
        cache.insert_or_assign(key, KeyValueStore::Value(value));
        return;
    }
    if (intType == SQLITE_NULL && stringType == SQLITE_TEXT) {
        cache.insert_or_assign(key, KeyValueStore::Value(columnText(row, 2)));
        return;
    }
    log::write("store: " + shown(key) +
               " holds neither one whole number nor one text; it is left out");
}

// Checks that kv is our table and loads it; an empty `reason` means it is fine, and a row the
// game cannot use does not make it damaged.
Status loadTable(sqlite3* db, Cache& cache, std::string& reason) {
    std::string type;
    Status status = query(db, "SELECT type FROM sqlite_master WHERE name = 'kv'",
                          [&](sqlite3_stmt* row) { type = columnText(row, 0); });
    if (!status.ok()) return status;
    if (type != "table") {
        reason = "it has no kv table";
        return {};
    }

    struct Column {
        std::string name, type;
        bool primaryKey;
    };
    std::vector<Column> columns;
    status = query(db, "PRAGMA table_info(kv)", [&](sqlite3_stmt* row) {
        columns.push_back(
            {columnText(row, 1), columnText(row, 2), sqlite3_column_int(row, 5) != 0});
    });
    if (!status.ok()) return status;
    const Column expected[] = {
        {"key", "TEXT", true}, {"ival", "INTEGER", false}, {"sval", "TEXT", false}};
    bool shapeOk = columns.size() == std::size(expected);
    for (std::size_t i = 0; shapeOk && i < columns.size(); ++i) {
        shapeOk = columns[i].name == expected[i].name &&
                  strcasecmp(columns[i].type.c_str(), expected[i].type.c_str()) == 0 &&
                  columns[i].primaryKey == expected[i].primaryKey;
    }
    if (!shapeOk) {
        reason = "its kv table has the wrong columns";
        return {};
    }

    status = query(db, "SELECT key, ival, sval FROM kv",
                   [&](sqlite3_stmt* row) { loadRow(row, cache); });
    return status;
}

// Byte `at` of the file's header, or -1 when the file is shorter.
int headerByte(const fs::path& file, std::size_t at) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(at));
    const int byte = in.get();
    return in ? byte : -1;
}

Attempt tryOpen(const fs::path& file, int pageLimit) {
    // A write version SQLite does not know (header byte 18 above 2) lets the file be read but
    // refuses every write, which no statement shows until the first save fails. Read before
    // SQLite opens the file: closing another descriptor of it later would drop SQLite's locks.
    const int writeVersion = headerByte(file, 18);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                             nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) return failed(describe(db.get(), rc));
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    if (sqlite3_db_readonly(db.get(), "main") == 1) return failed("the file is read-only");

    // Until the file is known to be good, closing must not fold a leftover WAL into it: a damaged
    // file is kept exactly as it was found.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Held for as long as the store is open, so a second running copy is refused instead of
    // writing behind this one's cache.
    Status status = run(db.get(), "PRAGMA locking_mode=EXCLUSIVE");
    if (!status.ok()) return fromStatus(status);

    std::vector<std::string> problems;
    status = query(db.get(), "PRAGMA integrity_check",
                   [&](sqlite3_stmt* row) { problems.push_back(columnText(row, 0)); });
    if (!status.ok()) return fromStatus(status);
    if (problems.size() != 1 || problems.front() != "ok") {
        return damaged(problems.empty() ? "the integrity check gave no answer" : problems.front());
    }

    // A file with no schema at all is one that was created but never written: just set it up.
    int objects = 0;
    status = query(db.get(), "SELECT count(*) FROM sqlite_master",
                   [&](sqlite3_stmt* row) { objects = sqlite3_column_int(row, 0); });
    if (!status.ok()) return fromStatus(status);
    Cache cache;
    if (objects > 0) {
        std::string reason;
        status = loadTable(db.get(), cache, reason);
        if (!status.ok()) return fromStatus(status);
        if (!reason.empty()) return damaged(reason);
    }

    if (writeVersion > 2)
        return damaged("its header's write version " + std::to_string(writeVersion) +
                       " allows reading it but not writing");

    std::string mode;
    status = query(db.get(), "PRAGMA journal_mode=WAL",
                   [&](sqlite3_stmt* row) { mode = columnText(row, 0); });
    if (!status.ok()) return fromStatus(status);
    if (mode != "wal") return failed("the file could not be switched to WAL mode");
    // FULL syncs the WAL on every commit, so a returned write survives power loss too.
    status = run(db.get(), "PRAGMA synchronous=FULL");
    if (!status.ok()) return fromStatus(status);
    if (objects == 0) {
        status = run(db.get(), kCreateTable);
        if (!status.ok()) return fromStatus(status);
    }
    if (pageLimit > 0) {
        const std::string limit = "PRAGMA max_page_count=" + std::to_string(pageLimit);
        status = query(db.get(), limit.c_str(), [](sqlite3_stmt*) {});
        if (!status.ok()) return fromStatus(status);
    }
    // From here on a normal close folds the WAL back so the file stands on its own.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    StatementPtr statements[2];
    const char* sql[2] = {kPutInt, kPutString};
    for (int i = 0; i < 2; ++i) {
        sqlite3_stmt* prepared = nullptr;
        rc =
            sqlite3_prepare_v3(db.get(), sql[i], -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
        statements[i].reset(prepared);
        if (rc != SQLITE_OK) return fromStatus({rc, describe(db.get(), rc)});
    }
    Attempt opened;
    opened.outcome = Outcome::kOpened;
    opened.store =
        std::make_unique<SqliteStore>(std::move(db), std::move(statements[0]),
                                      std::move(statements[1]), std::move(cache), file.string());
    return opened;
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool occupied(const std::string& path) {
    std::error_code ec;
    if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) return true;
    for (const char* suffix : kSideSuffixes) {
        if (fs::symlink_status(path + suffix, ec).type() != fs::file_type::not_found) return true;
    }
    return false;
}

std::vector<std::string> existingSideFiles(const fs::path& file) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const char* suffix : kSideSuffixes) {
        const std::string side = file.string() + suffix;
        if (fs::symlink_status(side, ec).type() != fs::file_type::not_found) found.push_back(side);
    }
    return found;
}

// Renames the file and its side files to "<name>.damaged-<time>[-n]", leaving their bytes alone.
// `hadBefore` lists the side files that existed before SQLite looked at the file; an empty one
// that SQLite created while checking is just removed.
bool moveAside(const fs::path& file, const std::vector<std::string>& hadBefore, fs::path& movedTo,
               std::string& reason) {
    const std::string base = file.string() + ".damaged-" + timestamp();
    std::string target = base;
    for (int n = 2; occupied(target); ++n)
        target = base + "-" + std::to_string(n);
    movedTo = target;

    std::error_code ec;
    fs::rename(file, movedTo, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // A side file left behind would be read as part of the new store.
    for (const char* suffix : kSideSuffixes) {
        const fs::path side = file.string() + suffix;
        if (fs::symlink_status(side, ec).type() == fs::file_type::not_found) continue;
        const bool ours =
            std::find(hadBefore.begin(), hadBefore.end(), side.string()) == hadBefore.end();
        if (ours && fs::is_regular_file(side, ec) && fs::file_size(side, ec) == 0 && !ec) {
            fs::remove(side, ec);
            continue;
        }
        fs::rename(side, target + suffix, ec);
        if (ec) {
            reason = side.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace

StoreOpenResult openSqliteStore(const fs::path& file, int pageLimit) {
    StoreOpenResult result;
    std::error_code ec;
    const fs::path folder = file.parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) {
            result.error =
                "Could not create the save folder " + folder.string() + ": " + ec.message() + ".";
            return result;
        }
    }
    if (fs::is_directory(file, ec)) {
        result.error = "Could not open the saved game " + file.string() + ": it is a folder.";
        return result;
    }

    // SQLite's own message for this case names whatever its last fallback tripped on.
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    if (!fs::exists(file, ec) && access(where.c_str(), W_OK | X_OK) != 0) {
        result.error =
            "Could not create the saved game " + file.string() + ": " + std::strerror(errno) + ".";
        return result;
    }

    const std::vector<std::string> sideFiles = existingSideFiles(file);
    Attempt first = tryOpen(file, pageLimit);
    if (first.outcome == Outcome::kOpened) {
        result.store = std::move(first.store);
        return result;
    }
    if (first.outcome == Outcome::kFailed) {
        result.error = "Could not open the saved game " + file.string() + ": " + first.reason + ".";
        return result;
    }

    log::write("store: " + file.string() + " cannot be used (" + first.reason +
               "); moving it aside");
    fs::path movedTo;
    std::string why;
    if (!moveAside(file, sideFiles, movedTo, why)) {
        result.error = "The saved game " + file.string() +
                       " could not be read and could not be moved aside: " + why + ".";
        return result;
    }
    Attempt fresh = tryOpen(file, pageLimit);
    if (fresh.outcome != Outcome::kOpened) {
        result.error = "The saved game could not be read and was kept as " + movedTo.string() +
                       ", but a new one could not be started at " + file.string() + ": " +
                       fresh.reason + ".";
        return result;
    }
    result.store = std::move(fresh.store);
    result.notice = "Your saved game could not be read; it was kept as " + movedTo.string() +
                    " and a new one was started.";
    return result;
}

}  // namespace gv

/*
 * Exercises the SQLite save store from outside, through real files in a fresh temporary folder per
 * test or per case. Some tests fork a second process that dies, is killed or keeps the store open,
 * and then reopen the file in the parent to see what survived. Others place damaged, foreign or
 * unreachable files at the store's path and compare the folder before and after opening. Every
 * such check reads the three results of an open together: the store, an error, and a notice that
 * names a file set aside. The last tests cover the JSON dump and the choice of the save folder.
 * Pipes order the steps between processes, so the closing of their ends is part of each test's
 * logic.
 */
#include "platform/sqlite_store.h"
#include "tests/temp_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "base/save_keys.h"
#include "platform/log.h"

namespace gv {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

namespace fs = std::filesystem;

// Names directly in `dir`, without their path. Directory iteration has no defined order, so they
// are sorted to let two listings be compared with ==.
std::vector<std::string> listNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Every path under `dir`, relative to it.
std::vector<std::string> listTree(const fs::path& dir) {
    // Folders are listed as entries of their own too, so a folder created by a failed open shows
    // up in a comparison.
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        names.push_back(fs::relative(entry.path(), dir).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Names the store renamed damaged files to, oldest first; side files are left out.
std::vector<std::string> damagedNames(const fs::path& dir) {
    // regex_match must cover the whole name, which is why a trailing "-wal" drops out while a
    // numeric counter such as "-2" is accepted. The result keeps the sorted order of listNames.
    static const std::regex kPattern(R"(store\.sqlite3\.damaged-\d{8}-\d{6}(-\d+)?)");
    std::vector<std::string> found;
    for (const std::string& name : listNames(dir)) {
        if (std::regex_match(name, kPattern)) found.push_back(name);
    }
    return found;
}

// Repeatable junk: byte i is (i * 37 + seed) mod 256, so seed 11 gives 11, 48, 85 and so on.
// Different small seeds differ at every position, which lets a test tell two damaged files apart.
std::string pattern(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 37 + seed) & 0xff);
    return bytes;
}

// Opens a store that must need no repair: a notice fails the test even though a store came back.
// It throws when there is no store because ASSERT_ macros cannot be used in a function that
// returns a value.
std::unique_ptr<KeyValueStore> openClean(const fs::path& file) {
    StoreOpenResult opened = openSqliteStore(file);
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(opened.notice, "");
    if (!opened.store) throw std::runtime_error("could not open " + file.string());
    return std::move(opened.store);
}

// Collects one whole number from a pipe, where a read may deliver fewer bytes than asked, say 3
// and then 1. Returns false at end of file or on an error; `value` may then be partly overwritten
// and must not be used.
bool readFull(int fd, std::int32_t& value) {
    char* at = reinterpret_cast<char*>(&value);
    std::size_t left = sizeof value;
    while (left > 0) {
        // A signal that interrupts the read is no end of data, so only that error is retried.
        const ssize_t got = read(fd, at, left);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        at += got;
        left -= static_cast<std::size_t>(got);
    }
    return true;
}

TEST(SqliteStoreTest, ValuesSurviveClosingAndReopening) {
    TempDir dir;
    const fs::path file = dir.path() / kStoreFileName;
    {
        // The inner scope destroys the store, which closes it before the file is looked at and
        // opened again.
        auto store = openClean(file);
        store->writeInt(keys::kPlayerMoney, 1250);
        store->writeInt(keys::kGems, 3);
        store->writeInt(keys::kGems, 4);
        store->writeString(keys::kGameMode, keys::kModeFreeplay);
        // The same key changes from text to number. The old text must go, or the row would hold
        // two values after reopening.
        store->writeString(keys::kModeCareer, "was text");
        store->writeInt(keys::kModeCareer, 9);
    }
    // A normal close folds the WAL back, so the file alone holds everything.
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    auto store = openClean(file);
    // Comparing the whole map also catches a leftover or extra key, which reading single keys
    // would miss.
    const std::map<std::string, KeyValueStore::Value> expected = {
        {"CAREER", 9}, {"Gems", 4}, {"PlayerMoney", 1250}, {"gameMode", std::string("FREEPLAY")}};
    EXPECT_EQ(store->entries(), expected);
}

TEST(SqliteStoreTest, WritesOfAnotherProcessAreThereAfterItExits) {
    TempDir dir;
    const fs::path file = dir.path() / kStoreFileName;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit skips every destructor: the store is never closed, as when the game dies.
        StoreOpenResult opened = openSqliteStore(file);
        // A failed expectation in the child would stay in the child's own memory, so it reports
        // through its exit status, which the parent prints.
        if (!opened.store || !opened.notice.empty()) _exit(3);
        opened.store->writeInt(keys::kPlayerMoney, 41);
        opened.store->writeString("name", "child");
        opened.store->writeInt(keys::dynamicKey(keys::kStarsForLevelPrefix, 3), 2);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    // Opening must recover the writes of a store that was never closed, and openClean makes sure
    // that this is not taken for damage.
    auto store = openClean(file);
    EXPECT_EQ(store->readInt(keys::kPlayerMoney), 41);
    EXPECT_EQ(store->readString("name"), "child");
    EXPECT_EQ(store->readInt("StarsForLevel3"), 2);
}

// Forks a writer that opens the store at `file` and calls `round(store, i)` for i = 1, 2, ...,
// acknowledging each round on the returned pipe once it has returned; it is never closed, as
// when the game dies.
pid_t startWriter(const fs::path& file, int& acks,
                  const std::function<void(KeyValueStore&, std::int32_t)>& round) {
    int fds[2];
    // Failure of either pipe or fork comes back as a negative pid, which callers assert on before
    // they read or kill anything. With a negative pid, kill would address more than one process.
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        alarm(120);  // never outlive a parent that failed before killing us
        StoreOpenResult opened = openSqliteStore(file);
        if (!opened.store) _exit(3);
        // The bound is far beyond what the callers wait for, so the writer is still busy when it
        // is killed.
        for (std::int32_t i = 1; i < 100000000; ++i) {
            round(*opened.store, i);
            // POSIX writes this few bytes to a pipe in one piece, so a kill cannot leave half a
            // number for readFull.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
        }
        _exit(0);
    }
    // The parent's copy of the write end has to go. While it is open the pipe never reports end of
    // file, and the draining loops after the kill would wait forever.
    close(fds[1]);
    acks = fds[0];
    return child;
}

TEST(SqliteStoreTest, KillingTheWriterLosesNoAcknowledgedWrite) {
    TempDir dir;
    const fs::path file = dir.path() / kStoreFileName;
    int acks = -1;
    // Only acknowledged once both writes have returned.
    const pid_t child = startWriter(file, acks, [](KeyValueStore& store, std::int32_t i) {
        store.writeInt("k" + std::to_string(i), i);
        store.writeInt("n", i);
    });
    ASSERT_GE(child, 0);
    // Waiting for 200 rounds makes sure that the kill hits a writer in full swing, not one still
    // opening its store.
    std::vector<std::int32_t> acknowledged;
    std::int32_t i = 0;
    while (acknowledged.size() < 200 && readFull(acks, i))
        acknowledged.push_back(i);
    kill(child, SIGKILL);
    // Acknowledgements still in the pipe were sent before the kill landed, so they count too.
    while (readFull(acks, i))
        acknowledged.push_back(i);
    close(acks);
    int status = 0;
    // Reaping the child before the store is opened means the dead process no longer holds any lock
    // on the file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_GE(acknowledged.size(), 200u) << "child status " << status;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    auto store = openClean(file);
    for (std::size_t at = 0; at < acknowledged.size(); ++at) {
        // Rounds start at 1 and are acknowledged in order, so position 0 holds 1 and position 199
        // holds 200. A gap here would be a fault of the pipe, not of the store.
        ASSERT_EQ(acknowledged[at], static_cast<std::int32_t>(at + 1));
        EXPECT_EQ(store->readInt("k" + std::to_string(acknowledged[at]), -1), acknowledged[at]);
    }
    // "n" may be ahead of the last acknowledgement: killed after writing 251 but before
    // acknowledging it, the writer leaves 251 in the file while the parent saw 250.
    EXPECT_GE(store->readInt("n", -1), acknowledged.back());
}

TEST(SqliteStoreTest, KillingTheWriterMidBatchLeavesAllOfItOrNone) {
    constexpr int kKeys = 30;
    // The kill lands at a different moment of a batch each round.
    for (const int delayMicros : {150, 700, 1300, 2900}) {
        SCOPED_TRACE(delayMicros);
        TempDir dir;
        const fs::path file = dir.path() / kStoreFileName;
        int acks = -1;
        const pid_t child = startWriter(file, acks, [](KeyValueStore& store, std::int32_t i) {
            // One batch puts the same round number under all 30 keys, so a batch applied in part
            // shows up as keys that disagree.
            KeyValueStore::Batch batch;
            for (int k = 0; k < kKeys; ++k)
                batch.writeInt("b" + std::to_string(k), i);
            store.write(batch);
        });
        ASSERT_GE(child, 0);
        std::int32_t i = 0, last = 0;
        // Twenty acknowledged batches get the writer past setting up the store; the delay then
        // moves the kill to some point in a later batch.
        for (int got = 0; got < 20 && readFull(acks, i); ++got)
            last = i;
        usleep(delayMicros);
        kill(child, SIGKILL);
        while (readFull(acks, i))
            last = i;
        close(acks);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        auto store = openClean(file);
        const std::int32_t saved = store->readInt("b0", -1);
        // With 25 as the last acknowledged batch, 25 or 26 may be saved: batch 26 can be complete
        // in the file without its acknowledgement having been sent. Anything lower would be a lost
        // write.
        EXPECT_GE(saved, last);
        for (int k = 1; k < kKeys; ++k)
            EXPECT_EQ(store->readInt("b" + std::to_string(k), -1), saved) << "key b" << k;
    }
}

TEST(SqliteStoreTest, StoreHeldByAnotherProcessIsAnErrorAndLeftAlone) {
    TempDir dir;
    const fs::path file = dir.path() / kStoreFileName;
    // The temporary store closes at the end of this statement, before the fork. SQLite connections
    // must not be carried into a child process.
    openClean(file)->writeInt("owner", 1);
    // Two pipes set the order: a byte on `ready` says that the child has the store open, and
    // closing `release` tells it to finish.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child drops the ends it does not use. With its own copy of release[1] still open,
        // its read below would never see end of file.
        close(ready[0]);
        close(release[1]);
        alarm(120);
        StoreOpenResult opened = openSqliteStore(file);
        if (!opened.store) _exit(3);
        // Holding the store open is enough to keep others out; no write is needed for that.
        const char byte = 'r';
        if (write(ready[1], &byte, 1) != 1) _exit(4);
        char ignored;
        // Nothing is ever sent on `release`, so the read blocks until the parent closes its end
        // and then returns 0.
        while (read(release[0], &ignored, 1) > 0) {
        }
        // The refused attempt must not have disturbed the holder.
        opened.store->writeInt("child", 2);
        _exit(opened.store->readInt("owner") == 1 ? 0 : 5);
    }
    // With this copy closed, a child that exits early makes the read below return 0 instead of
    // blocking the test.
    close(ready[1]);
    close(release[0]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child could not open the store";
    close(ready[0]);

    // Taken while the child holds the store, so the comparison covers the side files of an open
    // store as well.
    const std::vector<std::string> namesBefore = listNames(dir.path());
    const std::string bytesBefore = readBytes(file);
    StoreOpenResult second = openSqliteStore(file);
    // A busy store has to be an error and not damage: setting the file aside would take the save
    // away from the process that is using it.
    EXPECT_EQ(second.store, nullptr);
    EXPECT_NE(second.error.find(file.string()), std::string::npos) << second.error;
    EXPECT_EQ(second.notice, "");
    EXPECT_EQ(listNames(dir.path()), namesBefore);
    EXPECT_EQ(readBytes(file), bytesBefore);

    // Lets the child go on: it writes once more and checks the owner's value, which shows that its
    // store still works after the refused attempt.
    close(release[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    auto store = openClean(file);
    EXPECT_EQ(store->readInt("owner"), 1);
    EXPECT_EQ(store->readInt("child"), 2);
}

// Builds a database straight through SQLite, for files the store itself would never write.
std::string foreignDatabase(const fs::path& scratch, const char* sql) {
    // The file name is fixed, so each call needs a scratch folder of its own; a second CREATE
    // TABLE in the same file would fail.
    const fs::path file = scratch / "foreign.sqlite3";
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("sqlite3_open");
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    // The message belongs to SQLite and is copied before it is freed. It is null when the SQL
    // succeeded, which a std::string must not be built from.
    const std::string why = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("fixture SQL failed: " + why);
    return readBytes(file);
}

// A real store with a few pages of content, closed so the main file holds all of it.
std::string validStore(const fs::path& scratch) {
    const fs::path file = scratch / kStoreFileName;
    {
        auto store = openClean(file);
        // 300 values of 200 characters are 60,000 bytes, enough to spread over many pages, so that
        // there is a middle page to overwrite and a tail to cut off.
        for (int i = 0; i < 300; ++i) {
            store->writeString(keys::dynamicKey("entry", i), std::string(200, 'a' + i % 26));
        }
    }
    // Callers take only the main file's bytes. With a WAL left behind those bytes would not be the
    // complete store.
    if (fs::exists(file.string() + "-wal")) throw std::runtime_error("WAL left after close");
    return readBytes(file);
}

// SQLite keeps the page size big-endian in bytes 16 and 17 of its header: 0x10 0x00 gives 4096.
// The casts stop a byte above 0x7f from being sign-extended. `database` must hold at least 18
// bytes.
std::size_t pageSize(const std::string& database) {
    return (static_cast<unsigned char>(database[16]) << 8) |
           static_cast<unsigned char>(database[17]);
}

// One kind of unusable file. `mainFile` returns the bytes to put at the store's path and may build
// them in `scratch`, which keeps its working files out of the folder under test.
struct DamageCase {
    const char* name;
    std::function<std::string(const fs::path& scratch)> mainFile;
    // Bytes for the "-wal" file next to it; nullopt means that none is written.
    std::optional<std::string> walFile;
};

const std::vector<DamageCase>& damageCases() {
    // Only the list is built once. The file contents are made anew whenever a test calls
    // `mainFile`.
    static const std::vector<DamageCase> cases = {
        {"garbage", [](const fs::path&) { return pattern(4096, 11); }, std::nullopt},
        {"text file", [](const fs::path&) { return std::string("not a database\n"); },
         std::nullopt},
        {"garbage with side files", [](const fs::path&) { return pattern(8192, 5); },
         pattern(3000, 99)},
        {"page in the middle overwritten",
         [](const fs::path& scratch) {
             std::string bytes = validStore(scratch);
             const std::size_t page = pageSize(bytes);
             // With 20 pages this picks index 10. Index 0 is refused because it holds the header;
             // the case is about damage that an intact header does not reveal.
             const std::size_t middle = bytes.size() / page / 2;
             if (middle < 1) throw std::runtime_error("store too small for this case");
             bytes.replace(middle * page, page, pattern(page, 3));
             return bytes;
         },
         std::nullopt},
        {"truncated",
         [](const fs::path& scratch) {
             std::string bytes = validStore(scratch);
             // Half the size is a multiple of half a page, at least 256 bytes, so 123 more always
             // cuts inside a page and never at its end.
             bytes.resize(bytes.size() / 2 + 123);
             return bytes;
         },
         std::nullopt},
        {"header only", [](const fs::path& scratch) { return validStore(scratch).substr(0, 100); },
         std::nullopt},
        {"another program's database",
         [](const fs::path& scratch) {
             // A sound SQLite file without the kv table. It has to be kept aside like garbage, not
             // filled with the game's own table.
             return foreignDatabase(scratch,
                                    "CREATE TABLE scores(id INTEGER PRIMARY KEY, points INTEGER);"
                                    "INSERT INTO scores VALUES(1, 500);");
         },
         std::nullopt},
        {"kv with other columns",
         [](const fs::path& scratch) {
             return foreignDatabase(scratch, "CREATE TABLE kv(a TEXT, b BLOB);");
         },
         std::nullopt},
        {"kv is a view",
         [](const fs::path& scratch) {
             // The view offers the column names of a real store, but SQLite does not let rows be
             // inserted into a plain view.
             return foreignDatabase(
                 scratch, "CREATE VIEW kv AS SELECT 'k' AS key, 1 AS ival, NULL AS sval;");
         },
         std::nullopt},
    };
    return cases;
}

TEST(SqliteStoreTest, DamagedStoreIsKeptAsideByteForByte) {
    for (const DamageCase& c : damageCases()) {
        SCOPED_TRACE(c.name);
        // Separate folders: the full listing of `dir` below must not contain what building the
        // case left behind.
        TempDir scratch, dir;
        const fs::path file = dir.path() / kStoreFileName;
        const std::string original = c.mainFile(scratch.path());
        writeBytes(file, original);
        if (c.walFile) writeBytes(file.string() + "-wal", *c.walFile);
        writeBytes(dir.path() / "keep.txt", "unrelated");

        StoreOpenResult opened = openSqliteStore(file);
        ASSERT_NE(opened.store, nullptr) << opened.error;
        EXPECT_EQ(opened.error, "");
        EXPECT_TRUE(opened.store->entries().empty());

        const std::vector<std::string> damaged = damagedNames(dir.path());
        ASSERT_EQ(damaged.size(), 1u);
        const fs::path kept = dir.path() / damaged[0];
        EXPECT_NE(opened.notice.find(kept.string()), std::string::npos) << opened.notice;
        EXPECT_EQ(readBytes(kept), original);
        if (c.walFile) {
            // The WAL has to move under the matching name, since SQLite finds it by adding "-wal"
            // to the main file's name. Left in place, it would also sit beside the new store.
            EXPECT_EQ(readBytes(kept.string() + "-wal"), *c.walFile);
        }
        EXPECT_EQ(readBytes(dir.path() / "keep.txt"), "unrelated");
        // Besides the new store and its WAL there is nothing but what was there before.
        std::vector<std::string> expectedNames = {"keep.txt", kStoreFileName, damaged[0]};
        if (c.walFile) expectedNames.push_back(damaged[0] + "-wal");
        std::vector<std::string> names = listNames(dir.path());
        // The new store is still open, so its own WAL may be there or not; it is dropped from the
        // listing before the comparison.
        std::erase(names, std::string(kStoreFileName) + "-wal");
        std::sort(expectedNames.begin(), expectedNames.end());
        EXPECT_EQ(names, expectedNames);

        // The replacement must be a lasting store: after closing, it opens without a notice and no
        // second file is set aside.
        opened.store->writeInt(keys::kPlayerMoney, 10);
        opened.store.reset();
        auto again = openClean(file);
        EXPECT_EQ(again->readInt(keys::kPlayerMoney), 10);
        EXPECT_EQ(damagedNames(dir.path()), damaged);
    }
}

// A player's edit of one row costs that row alone: the file stays where it is and the rest of
// the save loads. What the game cannot use is taken as the nearest whole 32-bit number, or left
// out, and each is said in the log.
TEST(SqliteStoreTest, ARowTheGameCannotUseCostsThatRowAloneAndIsLogged) {
    using Entries = std::map<std::string, KeyValueStore::Value>;
    TempDir scratch, dir;
    const fs::path file = dir.path() / kStoreFileName;
    // This table has no CHECK, so it accepts rows with both values or neither. SQLite column types
    // only suggest a conversion: 2.75, 1e30 and 'lots' stay as they are in an INTEGER column, and
    // the blobs stay blobs in TEXT ones.
    writeBytes(file,
               foreignDatabase(scratch.path(),
                               "CREATE TABLE kv(key TEXT PRIMARY KEY, ival INTEGER, sval TEXT);"
                               "INSERT INTO kv VALUES('userLevelAdvance', 12, NULL),"
                               "('gameMode', NULL, 'CAREER'),"
                               "('PlayerMoney', 5000000000, NULL),"
                               "('Gems', -5000000000, NULL),"
                               "('BurnBoost', 2.75, NULL),"
                               "('CookBoost', 1e30, NULL),"
                               "('ProfitBoost', 'lots', NULL),"
                               "('Removeads', NULL, NULL),"
                               "('Hints', 1, 'on'),"
                               "('Music', NULL, x'01'),"
                               "(x'07', 1, NULL);"));
    // Has to exist before the store is opened, because the rows are judged and logged during that
    // call.
    log::Capture log;
    StoreOpenResult opened = openSqliteStore(file);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    EXPECT_EQ(opened.notice, "");
    EXPECT_TRUE(damagedNames(dir.path()).empty());
    // Both out-of-range integers and 1e30 end at the nearest 32-bit limit, and 2.75 loses its
    // fraction. The log lines below cover these rows except CookBoost, which is checked by value
    // alone.
    const Entries kept = {{"userLevelAdvance", 12},   {"gameMode", std::string("CAREER")},
                          {"PlayerMoney", INT32_MAX}, {"Gems", INT32_MIN},
                          {"BurnBoost", 2},           {"CookBoost", INT32_MAX}};
    EXPECT_EQ(opened.store->entries(), kept);
    EXPECT_FALSE(opened.store->hasKey("ProfitBoost"));
    for (const char* line :
         {"store: \"PlayerMoney\" holds 5000000000, outside 32 bits; 2147483647 is used",
          "store: \"Gems\" holds -5000000000, outside 32 bits; -2147483648 is used",
          "store: \"BurnBoost\" holds the number 2.75, not a whole 32-bit one; 2 is used",
          "store: \"ProfitBoost\" holds neither one whole number nor one text; it is left out",
          "store: \"Removeads\" holds neither one whole number nor one text; it is left out",
          "store: \"Hints\" holds neither one whole number nor one text; it is left out",
          "store: \"Music\" holds neither one whole number nor one text; it is left out",
          "store: a row whose key is not text is left out"})
        EXPECT_TRUE(log.contains(line)) << line;
    // The next write of a key left out replaces its row.
    opened.store->writeInt("ProfitBoost", 3);
    // Reopening shows that the replaced row is now valid on disk, and that the rows around it were
    // not touched.
    opened.store.reset();
    auto again = openClean(file);
    EXPECT_EQ(again->readInt("ProfitBoost"), 3);
    EXPECT_EQ(again->readInt("userLevelAdvance"), 12);
}

TEST(SqliteStoreTest, TakenDamagedNameGetsACounter) {
    TempDir dir;
    const fs::path file = dir.path() / kStoreFileName;
    // Occupy the plain name for every second this test could plausibly run in.
    const std::time_t now = std::time(nullptr);
    // The decoys use local time in the store's own name format, so whichever of the next 30
    // seconds the store stamps, that name is already taken.
    std::vector<std::string> decoys;
    for (std::time_t t = now; t < now + 30; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        decoys.push_back(std::string(kStoreFileName) + ".damaged-" + stamp);
        writeBytes(dir.path() / decoys.back(), "decoy " + decoys.back());
    }
    const std::string first = pattern(4096, 1);
    const std::string second = pattern(4096, 2);

    writeBytes(file, first);
    StoreOpenResult opened = openSqliteStore(file);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    // Closed first, so that the second damaged file is not written underneath an open connection.
    opened.store.reset();
    writeBytes(file, second);
    opened = openSqliteStore(file);
    ASSERT_NE(opened.store, nullptr) << opened.error;

    std::vector<std::string> added;
    for (const std::string& name : damagedNames(dir.path())) {
        if (std::find(decoys.begin(), decoys.end(), name) == decoys.end()) added.push_back(name);
    }
    ASSERT_EQ(added.size(), 2u);
    // Which content got which counter depends on whether both opens fell into the same second, so
    // the contents are compared as a sorted pair.
    std::vector<std::string> contents = {readBytes(dir.path() / added[0]),
                                         readBytes(dir.path() / added[1])};
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {first, second};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
    for (const std::string& name : added) {
        // Asks for digits after the six-digit time. A plain stamped name ends with the time itself
        // and does not match.
        EXPECT_TRUE(std::regex_match(name, std::regex(R"(.*-\d{6}-\d+)"))) << name;
    }
    for (const std::string& decoy : decoys) {
        // Each decoy contains its own name, so a rename over any of them would show.
        EXPECT_EQ(readBytes(dir.path() / decoy), "decoy " + decoy);
    }
}

TEST(SqliteStoreTest, EmptyFileIsSetUpWithoutNotice) {
    TempDir dir;
    const fs::path file = dir.path() / kStoreFileName;
    // SQLite takes a file of zero bytes for a new, empty database, so nothing is worth keeping
    // aside here.
    writeBytes(file, "");
    {
        auto store = openClean(file);
        store->writeInt(keys::kGems, 2);
    }
    EXPECT_TRUE(damagedNames(dir.path()).empty());
    EXPECT_EQ(openClean(file)->readInt(keys::kGems), 2);
}

TEST(SqliteStoreTest, UnusableLocationsGiveAnErrorNamingThePath) {
    struct Case {
        const char* name;
        // Prepares the place and returns the store path to open.
        std::function<fs::path(const fs::path& dir)> prepare;
        bool permissionBased;  // root ignores permissions, so these cannot be checked as root
    };
    // The first two cases fail by the kind of file in the way, the other two by permissions.
    const Case cases[] = {
        {"folder is a regular file",
         [](const fs::path& dir) {
             writeBytes(dir / "blocker", "a file, not a folder");
             return dir / "blocker" / "saves" / kStoreFileName;
         },
         false},
        {"store path is a folder",
         [](const fs::path& dir) {
             fs::create_directory(dir / kStoreFileName);
             return dir / kStoreFileName;
         },
         false},
        {"read-only folder",
         [](const fs::path& dir) {
             fs::create_directory(dir / "locked");
             // Read and execute still allow the folder to be listed for the comparison, but
             // nothing can be created or renamed in it.
             fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
             return dir / "locked" / kStoreFileName;
         },
         true},
        {"damaged file in a read-only folder",
         [](const fs::path& dir) {
             fs::create_directory(dir / "locked");
             // Written before the folder is locked. The damaged file cannot be renamed there, so
             // the open has to give up and leave it where it is.
             writeBytes(dir / "locked" / kStoreFileName, pattern(4096, 7));
             fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
             return dir / "locked" / kStoreFileName;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.permissionBased && geteuid() == 0) continue;
        TempDir dir;
        const fs::path file = c.prepare(dir.path());
        // Taken after `prepare`, so any difference later comes from the attempt to open. It
        // compares names, not contents.
        const std::vector<std::string> namesBefore = listTree(dir.path());
        StoreOpenResult opened = openSqliteStore(file);
        EXPECT_EQ(opened.store, nullptr);
        EXPECT_EQ(opened.notice, "");
        EXPECT_FALSE(opened.error.empty());
        // Either path will do, since the obstacle may be the folder rather than the file.
        EXPECT_TRUE(opened.error.find(file.string()) != std::string::npos ||
                    opened.error.find(file.parent_path().string()) != std::string::npos)
            << opened.error;
        EXPECT_EQ(listTree(dir.path()), namesBefore);
    }
}

TEST(SqliteStoreTest, DumpParsesBackToTheSameEntries) {
    TempDir dir;
    const fs::path file = dir.path() / kStoreFileName;
    {
        auto store = openClean(file);
        store->writeInt(keys::kPlayerMoney, 1250);
        // The values are edge cases: the lowest 32-bit number, characters that JSON must escape,
        // text outside ASCII, and an empty text, which is not the same as a missing key.
        store->writeInt("negative", INT32_MIN);
        store->writeString(keys::kGameMode, keys::kModeCareer);
        store->writeString("quote \"and\" \\slash", "line\nbreak — 🍔");
        store->writeString("empty", "");
        store->writeInt(keys::dynamicKey(keys::kShopItemPrefix, 2), 1);
    }
    auto store = openClean(file);
    const fs::path dump = dir.path() / "dump.json";
    std::string error;
    ASSERT_TRUE(writeStoreDump(*store, dump, error)) << error;
    EXPECT_EQ(error, "");

    // ordered_json keeps the members in the order of the file. The plain json type sorts its keys
    // and would hide a dump written out of order.
    const auto parsed = nlohmann::ordered_json::parse(readBytes(dump));
    ASSERT_TRUE(parsed.is_object());
    const auto entries = store->entries();
    // Fatal on purpose: the loop moves `it` once per entry and would run past the end of a shorter
    // dump.
    ASSERT_EQ(parsed.size(), entries.size());
    auto it = parsed.begin();
    for (const auto& [key, value] : entries) {
        SCOPED_TRACE(key);
        // Same order as the sorted entries, so the file itself is sorted by key.
        EXPECT_EQ(it.key(), key);
        if (const auto* n = std::get_if<std::int32_t>(&value)) {
            ASSERT_TRUE(it.value().is_number_integer());
            // Read as 64 bits, so a number outside the 32-bit range is not cut down to one that
            // happens to match.
            EXPECT_EQ(it.value().get<std::int64_t>(), *n);
        } else {
            ASSERT_TRUE(it.value().is_string());
            EXPECT_EQ(it.value().get<std::string>(), std::get<std::string>(value));
        }
        ++it;
    }
}

TEST(SqliteStoreTest, DumpToAMissingFolderFails) {
    // The dump works on any KeyValueStore, so a store in memory is enough for the failure path.
    MemoryStore store;
    store.writeInt("a", 1);
    const TempDir dir;
    const fs::path dump = dir.path() / "missing" / "dump.json";
    std::string error;
    EXPECT_FALSE(writeStoreDump(store, dump, error));
    EXPECT_NE(error.find((dir.path() / "missing").string()), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dump));
}

// Sets or removes one environment variable for a scope and puts the earlier state back, including
// having been unset. nullopt removes the variable, while an empty string sets it to empty; the
// cases below rely on that difference.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied at once, because the pointer from getenv may no longer be valid after setenv or
        // unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly after someone else had set it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Borrowed, not copied: the name must outlive the object, as the string literals used here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SqliteStoreTest, DefaultSaveDirFollowsTheEnvironment) {
    struct Case {
        std::optional<std::string> saveDir, dataHome, home;
        const char* expected;
    };
    const std::optional<std::string> unset;
    // GRILLVANE_SAVE_DIR wins and is used as it stands, then XDG_DATA_HOME, then HOME, the latter
    // two with the game's folder added. The last two rows show that an empty value counts as unset
    // and that a relative XDG_DATA_HOME is passed over.
    const Case cases[] = {
        {"/saves/here", "/xdg", "/home/ada", "/saves/here"},
        {unset, "/xdg", "/home/ada", "/xdg/grillvane"},
        {unset, unset, "/home/ada", "/home/ada/.local/share/grillvane"},
        {"", "", "/home/ada", "/home/ada/.local/share/grillvane"},
        {unset, "relative/xdg", "/home/ada", "/home/ada/.local/share/grillvane"},
    };
    for (const Case& c : cases) {
        // All three are set in every round, so the variables of the machine running the test
        // cannot leak into a case.
        ScopedEnv saveDir("GRILLVANE_SAVE_DIR", c.saveDir);
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(defaultSaveDir(), fs::path(c.expected)) << c.expected;
    }
}

}  // namespace
}  // namespace gv

// What the desktop and the browser stores share, run over both: a batch the storage cannot hold
// saves none of its values and waits whole, play goes on from what was written, and a later
// write of other keys is saved on its own while one that shares a key goes with the refused
// batch.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "base/save_keys.h"
#include "platform/log.h"
#include "platform/sqlite_store.h"
#include "platform/web/web_store.h"
#include "tests/fake_storage_area.h"
#include "tests/small_page_store.h"
#include "tests/temp_files.h"

namespace gv {
namespace {

using Entries = std::map<std::string, KeyValueStore::Value>;

// Each storage with room for a few small values more, not for a batch of dozens.
struct SqliteStorage {
    static constexpr const char* kFull = "database or disk is full";
    SqliteStorage() { testing::makeSmallPageStore(file); }
    StoreOpenResult open() { return openSqliteStore(file, testing::kSmallPageStorePages + 1); }
    testing::TempDir dir;
    std::filesystem::path file = dir.path() / kStoreFileName;
};

struct BrowserStorage {
    static constexpr const char* kFull = "QuotaExceededError";
    BrowserStorage() { area.quota = 400; }  // bytes of names and values
    StoreOpenResult open() { return openAreaStore(area, "grillvane"); }
    testing::FakeArea area;
};

// The store on its storage; reopened() is what the next start finds.
template <class Storage>
class Room {
public:
    static constexpr const char* kFull = Storage::kFull;
    Room() { start(); }
    KeyValueStore& store() { return *store_; }
    Entries reopened() {
        store_.reset();
        start();
        return store_->entries();
    }

private:
    void start() {
        StoreOpenResult opened = storage_.open();
        if (!opened.store) throw std::runtime_error("cannot open the store: " + opened.error);
        store_ = std::move(opened.store);
    }
    Storage storage_;  // outlives the store
    std::unique_ptr<KeyValueStore> store_;
};

struct RoomNames {
    template <typename R>
    static std::string GetName(int) {
        return std::is_same_v<R, Room<SqliteStorage>> ? "Sqlite" : "Browser";
    }
};

template <typename R>
class StoreBatchesTest : public ::testing::Test {
protected:
    R room;
};

using Rooms = ::testing::Types<Room<SqliteStorage>, Room<BrowserStorage>>;
TYPED_TEST_SUITE(StoreBatchesTest, Rooms, RoomNames);

TYPED_TEST(StoreBatchesTest, ABatchTheStorageCannotHoldSavesNoneOfItsValues) {
    KeyValueStore& store = this->room.store();
    store.writeInt("before", 1);
    EXPECT_EQ(store.saveFailure(), "");

    log::Capture log;
    KeyValueStore::Batch batch;
    for (int k = 0; k < 60; ++k)
        batch.writeInt("key" + std::to_string(k), k);
    batch.writeString(keys::kGameMode, keys::kModeCareer);
    store.write(batch);
    EXPECT_NE(store.saveFailure().find(TypeParam::kFull), std::string::npos) << store.saveFailure();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("\"key0\""), std::string::npos) << log.lines()[0];
    // The game goes on with what it wrote; the dump says what the storage holds.
    EXPECT_EQ(store.readInt("key7"), 7);
    EXPECT_EQ(store.readString(keys::kGameMode), keys::kModeCareer);
    EXPECT_EQ(store.entries(), (Entries{{"before", 1}}));
    // A later write of one of its keys goes with it, so it cannot save a part of them.
    store.writeInt("key3", 33);
    EXPECT_EQ(store.entries(), (Entries{{"before", 1}}));
    EXPECT_EQ(store.readInt("key3"), 33);
    EXPECT_EQ(this->room.reopened(), (Entries{{"before", 1}}));
}

// A storage that refused a large batch may still hold a small one: a later write of other keys
// is saved on its own, and the refused batch waits, whole, for the room it needs.
TYPED_TEST(StoreBatchesTest, AWriteOfOtherKeysIsSavedWhileARefusedBatchWaitsWhole) {
    KeyValueStore& store = this->room.store();
    KeyValueStore::Batch record;
    for (int k = 0; k < 30; ++k)
        record.writeInt("chosenLevelRecordEntry" + std::to_string(k), k);
    KeyValueStore::Batch banking;
    banking.writeInt(keys::kPlayerMoney, 156).writeInt(keys::kUserLevelAdvance, 1);

    log::Capture log;
    store.write(record);
    EXPECT_NE(store.saveFailure().find(TypeParam::kFull), std::string::npos) << store.saveFailure();
    store.write(banking);
    EXPECT_EQ(store.entries(), (Entries{{"PlayerMoney", 156}, {"userLevelAdvance", 1}}));
    EXPECT_EQ(log.lines().size(), 1u);  // only the record's failure
    EXPECT_EQ(store.readInt("chosenLevelRecordEntry29"), 29);
    // A write that shares a key with the refused batch goes with it, all or none.
    store.writeInt("chosenLevelRecordEntry0", 100);
    EXPECT_FALSE(store.entries().contains("chosenLevelRecordEntry0"));
    EXPECT_EQ(store.readInt("chosenLevelRecordEntry0"), 100);
    EXPECT_EQ(this->room.reopened(), (Entries{{"PlayerMoney", 156}, {"userLevelAdvance", 1}}));
}

}  // namespace
}  // namespace gv

// The saved game as the browser keeps it: one storage entry per key, read back after a reload,
// an unreadable entry kept aside while play goes on.
#include "platform/web/web_store.h"

#include <gtest/gtest.h>


#include "platform/log.h"
#include "tests/fake_storage_area.h"

namespace gv {
namespace {

using testing::FakeArea;

TEST(WebStoreTest, AWriteThatReturnedIsThereAfterAReload) {
    FakeArea area;
    {
        StoreOpenResult opened = openAreaStore(area, "grillvane");
        ASSERT_TRUE(opened.store);
        EXPECT_TRUE(opened.notice.empty());
        opened.store->writeInt("PlayerMoney", 150);
        opened.store->writeString("gameMode", "CAREER");
        opened.store->writeInt("careerLevelID", -3);
        opened.store->writeString("empty", "");
        opened.store->writeInt("PlayerMoney", 175);  // the last write wins
    }
    EXPECT_EQ(area.entries.at("grillvane/PlayerMoney"), "i:175");
    StoreOpenResult reloaded = openAreaStore(area, "grillvane");
    KeyValueStore& store = *reloaded.store;
    EXPECT_EQ(store.readInt("PlayerMoney"), 175);
    EXPECT_EQ(store.readString("gameMode"), "CAREER");
    EXPECT_EQ(store.readInt("careerLevelID"), -3);
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.readString("empty"), "");
    EXPECT_EQ(store.readInt("gameMode", 9), 9);  // a text read as a number gives the fallback
    EXPECT_EQ(store.entries().size(), 4u);
    // Another space on the same page is another store.
    EXPECT_TRUE(openAreaStore(area, "other").store->entries().empty());
}

TEST(WebStoreTest, UnreadableEntriesAreKeptAsideAndTheRestLoads) {
    const char* const damaged[] = {"i:", "i:12x", "i:99999999999", "12", "", "x:1"};
    FakeArea area;
    area.entries["grillvane/Gems"] = "i:40";
    for (std::size_t i = 0; i < std::size(damaged); ++i)
        area.entries["grillvane/bad" + std::to_string(i)] = damaged[i];
    std::vector<std::string> logged;
    log::setSink([&](std::string_view line) { logged.emplace_back(line); });
    StoreOpenResult opened = openAreaStore(area, "grillvane");
    log::resetSink();

    ASSERT_TRUE(opened.store);
    EXPECT_EQ(opened.store->readInt("Gems"), 40);
    EXPECT_EQ(opened.store->entries().size(), 1u);
    EXPECT_NE(opened.notice.find("bad0"), std::string::npos) << opened.notice;
    ASSERT_FALSE(logged.empty());
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        const std::string key = "bad" + std::to_string(i);
        EXPECT_FALSE(area.entries.contains("grillvane/" + key)) << key;
        ASSERT_TRUE(area.entries.contains("grillvane.damaged/" + key)) << key;
        EXPECT_EQ(area.entries.at("grillvane.damaged/" + key), damaged[i]) << key;
    }
    // Opened again, nothing is damaged any more and the entries kept aside stay as they were.
    StoreOpenResult again = openAreaStore(area, "grillvane");
    EXPECT_TRUE(again.notice.empty());
    EXPECT_EQ(area.entries.at("grillvane.damaged/bad1"), "i:12x");
}

TEST(WebStoreTest, AFullStorageIsReportedAndPlayGoesOnFromMemory) {
    FakeArea area;
    StoreOpenResult opened = openAreaStore(area, "grillvane");
    area.full = true;
    std::vector<std::string> logged;
    log::setSink([&](std::string_view line) { logged.emplace_back(line); });
    opened.store->writeInt("PlayerMoney", 20);
    log::resetSink();
    EXPECT_EQ(opened.store->readInt("PlayerMoney"), 20);
    EXPECT_FALSE(area.entries.contains("grillvane/PlayerMoney"));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("could not save \"PlayerMoney\""), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("QuotaExceededError"), std::string::npos) << logged[0];
    EXPECT_NE(opened.store->saveFailure().find("QuotaExceededError"), std::string::npos);
    // The dump shows what the storage holds, not what the game has seen.
    EXPECT_FALSE(opened.store->entries().contains("PlayerMoney"));

    // Once there is room again, the next write takes the unsaved value along.
    area.full = false;
    opened.store->writeInt("Gems", 3);
    EXPECT_EQ(area.entries.at("grillvane/PlayerMoney"), "i:20");
    EXPECT_EQ(area.entries.at("grillvane/Gems"), "i:3");
    EXPECT_EQ(opened.store->entries().size(), 2u);
}

KeyValueStore::Batch levelRecord(int level) {
    KeyValueStore::Batch batch;
    batch.writeInt("careerLevelID", level)
        .writeInt("careerGoalBallance", level * 100)
        .writeString("gameMode", "CAREER");
    return batch;
}

TEST(WebStoreTest, ABatchThatCannotBeWrittenWholeLeavesNoneOfItsKeys) {
    FakeArea area;
    StoreOpenResult opened = openAreaStore(area, "grillvane");
    opened.store->write(levelRecord(3));
    const auto before = area.entries;
    const std::size_t usedBefore = area.used();
    int rolledBack = 0;
    // From no room at all to room for the whole batch: every quota in between.
    for (std::size_t room = 0; room < 200; room += 4) {
        area.entries = before;
        area.quota = usedBefore + room;
        area.sets = 0;
        StoreOpenResult store = openAreaStore(area, "grillvane");
        log::setSink([](std::string_view) {});
        store.store->write(levelRecord(12345));
        log::resetSink();
        StoreOpenResult reopened = openAreaStore(area, "grillvane");
        KeyValueStore& reloaded = *reopened.store;
        const int level = reloaded.readInt("careerLevelID");
        EXPECT_TRUE(level == 3 || level == 12345) << room;
        EXPECT_EQ(reloaded.readInt("careerGoalBallance"), level * 100) << room;
        if (level == 3) {
            EXPECT_EQ(area.entries, before) << room;
            rolledBack += area.sets > 2;  // the journal and a key got in before it was full
        }
    }
    EXPECT_GT(rolledBack, 0) << "no quota stopped the batch half-way";
}

TEST(WebStoreTest, APageClosedInTheMiddleOfABatchFindsAllOfItAtTheNextOpen) {
    for (int writes = 0; writes < 5; ++writes) {
        FakeArea area;
        openAreaStore(area, "grillvane").store->write(levelRecord(3));
        StoreOpenResult opened = openAreaStore(area, "grillvane");
        area.closesAfter = writes;
        try {
            opened.store->write(levelRecord(4));
        } catch (const FakeArea::PageClosed&) {
        }
        area.closesAfter = -1;
        StoreOpenResult reopened = openAreaStore(area, "grillvane");
        KeyValueStore& reloaded = *reopened.store;
        const int level = reloaded.readInt("careerLevelID");
        // Closed before the journal was in: the old record; after: the whole new one.
        EXPECT_EQ(level, writes == 0 ? 3 : 4) << writes;
        EXPECT_EQ(reloaded.readInt("careerGoalBallance"), level * 100) << writes;
        EXPECT_FALSE(area.entries.contains("grillvane.batch")) << writes;
    }
}

}  // namespace
}  // namespace gv

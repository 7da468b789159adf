// Choosing a level writes its whole record into the saved game, or none of it.
#include "career/level_choice.h"

#include <gtest/gtest.h>

#include "base/game_data.h"
#include "base/save_keys.h"
#include "platform/sqlite_store.h"
#include "tests/small_page_store.h"
#include "tests/temp_files.h"

namespace gv {
namespace {

TEST(LevelChoiceTest, AFullDiskKeepsNoHalfOfTheChosenRecord) {
    const GameDataResult loaded = loadGameData(defaultDataDir());
    ASSERT_TRUE(loaded.data) << loaded.error;
    const LevelRecord& level = *loaded.data->level(20);
    testing::TempDir dir;
    const auto file = dir.path() / kStoreFileName;
    testing::makeSmallPageStore(file);
    {
        // The limit leaves one page beyond kSmallPageStorePages, too little for the record; the
        // later opens pass no limit, so the same write fits there.
        StoreOpenResult opened = openSqliteStore(file, testing::kSmallPageStorePages + 1);
        ASSERT_TRUE(opened.store) << opened.error;
        writeChosenLevel(*opened.store, level);
        // Without a reported failure here, the empty file checked below would prove nothing about
        // a write that broke off.
        EXPECT_NE(opened.store->saveFailure(), "");
        // This run still plays the level it chose.
        EXPECT_EQ(opened.store->readInt(keys::kCareerLevelId), 20);
        EXPECT_EQ(opened.store->readString(keys::kGameMode), keys::kModeCareer);
    }
    // The inner block has ended and destroyed the first store, so these entries come from the file
    // and not from values that store still held.
    StoreOpenResult reopened = openSqliteStore(file);
    ASSERT_TRUE(reopened.store) << reopened.error;
    EXPECT_TRUE(reopened.store->entries().empty());

    // With room, the whole record is there.
    writeChosenLevel(*reopened.store, level);
    // The assignment below would open the file before dropping the old store, so the old one is
    // released first.
    reopened.store.reset();
    reopened = openSqliteStore(file);
    KeyValueStore& store = *reopened.store;
    EXPECT_EQ(store.saveFailure(), "");
    EXPECT_EQ(store.readString(keys::kGameMode), keys::kModeCareer);
    EXPECT_EQ(store.readInt(keys::kCareerLevelId), 20);
    EXPECT_EQ(store.readInt(keys::kCareerGoalBallance), level.careerGoalBallance);
    EXPECT_EQ(store.readInt(keys::kIsPlates), level.isPlates ? 1 : 0);
    // Only the number of products is compared here, not which ones were written.
    EXPECT_EQ(store.readInt(keys::kAvailableProducts), int(level.availableProducts.size()));
}

}  // namespace
}  // namespace gv

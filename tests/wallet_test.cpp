// The wallet: every earning and spending of coins and gems.
#include <gtest/gtest.h>

#include <limits>

#include "base/save_keys.h"
#include "base/wallet.h"

namespace gv {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(WalletTest, CreditsAddToTheSavedBalancesAndSaturate) {
    struct Case {
        std::int32_t coins, gems;
        Purse credit;
        std::int32_t wantCoins, wantGems;
    };
    const Case cases[] = {
        {0, 0, {250, 0}, 250, 0},             // a missing key reads as 0
        {100, 3, {0, 2}, 100, 5},             // only what is credited changes
        {kMax - 10, 0, {25000, 0}, kMax, 0},  // a pack near the maximum holds at it
        {5, kMax, {0, 3}, 5, kMax},
        {40, 4, {-100, -4}, 40, 4},    // a negative credit is no credit
        {-500, -9, {250, 2}, 250, 2},  // an edited balance below 0 counts as none
    };
    for (const Case& c : cases) {
        MemoryStore store;
        if (c.coins) store.writeInt(keys::kPlayerMoney, c.coins);
        if (c.gems) store.writeInt(keys::kGems, c.gems);
        wallet::credit(store, c.credit);
        EXPECT_EQ(wallet::coins(store), c.wantCoins) << c.coins << " + " << c.credit.coins;
        EXPECT_EQ(wallet::gems(store), c.wantGems) << c.gems << " + " << c.credit.gems;
    }
}

TEST(WalletTest, ASpendTestsTheBalanceFirstAndTakesExactlyThePrice) {
    MemoryStore store;
    store.writeInt(keys::kPlayerMoney, 500);
    store.writeInt(keys::kGems, 4);
    EXPECT_FALSE(wallet::spend(store, {0, 5}));    // 4 gems do not cover 5
    EXPECT_FALSE(wallet::spend(store, {500, 5}));  // nor does half of a price
    EXPECT_EQ(wallet::coins(store), 500);
    EXPECT_EQ(wallet::gems(store), 4);
    EXPECT_TRUE(wallet::spend(store, {500, 4}));  // exactly the balance
    EXPECT_EQ(wallet::coins(store), 0);
    EXPECT_EQ(wallet::gems(store), 0);
    // An edited balance below 0 covers nothing and is never driven further down.
    store.writeInt(keys::kGems, -20);
    EXPECT_EQ(wallet::gems(store), 0);
    EXPECT_FALSE(wallet::spend(store, {0, 1}));
    EXPECT_EQ(store.readInt(keys::kGems), -20);
}

TEST(WalletTest, EachMovementReadsTheSavedBalance) {
    MemoryStore store;
    store.writeInt(keys::kPlayerMoney, 100);
    const std::int32_t shown = wallet::coins(store);  // a screen noted 100
    store.writeInt(keys::kPlayerMoney, 700);          // a pack was credited meanwhile
    ASSERT_TRUE(wallet::spend(store, {shown, 0}));
    EXPECT_EQ(wallet::coins(store), 600);
}

TEST(WalletTest, MovementsInOneBatchCountTogetherWithTheKeysTheyPayFor) {
    MemoryStore store;
    store.writeInt(keys::kPlayerMoney, 300);
    KeyValueStore::Batch batch;
    wallet::credit(store, batch, {200, 0});
    ASSERT_TRUE(wallet::spend(store, batch, {450, 0}));  // covered by the credit before it
    EXPECT_FALSE(wallet::spend(store, batch, {100, 0}));
    batch.writeInt(keys::kBurgerStove, 1);
    EXPECT_EQ(wallet::coins(store), 300);  // nothing written until the batch is
    store.write(batch);
    EXPECT_EQ(wallet::coins(store), 50);
    EXPECT_EQ(store.readInt(keys::kBurgerStove), 1);
}

}  // namespace
}  // namespace gv

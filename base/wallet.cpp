/*
 * Moves coins and gems in two layers: the Batch overloads work out new balances and queue them,
 * and the store overloads wrap those in a batch of their own and write it at once. Saved balances
 * are read through readSavedInt, which clamps them to 0 or more. Several movements can share one
 * batch, since each starts from the balance queued last.
 */
#include "base/wallet.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <variant>

#include "base/save_keys.h"
#include "base/saved_values.h"

namespace gv::wallet {

namespace {
std::int32_t nonNegative(std::int32_t v) {
    return std::max<std::int32_t>(v, 0);
}

// The balance as the batch will leave it: its own last write of the key, else the saved value
// (never below 0), so two movements in one batch both count.
std::int32_t pending(const KeyValueStore& store, const KeyValueStore::Batch& batch,
                     std::string_view key) {
    const auto& writes = batch.writes();
    // Walks backwards so the latest write wins: with 100 saved, then 70 and 50 queued, the result
    // is 50.
    for (auto it = writes.rbegin(); it != writes.rend(); ++it)
        if (it->first == key)
            if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return readSavedInt(store, key);
}
}  // namespace

std::int32_t coins(const KeyValueStore& store) {
    return readSavedInt(store, keys::kPlayerMoney);
}

std::int32_t gems(const KeyValueStore& store) {
    return readSavedInt(store, keys::kGems);
}

std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    // Widened to 64 bits first, as a 32-bit sum could overflow before the clamp: 2147483647 + 1
    // gives 2147483647.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void credit(const KeyValueStore& store, KeyValueStore::Batch& batch, Purse amount) {
    if (amount.coins > 0)
        batch.writeInt(keys::kPlayerMoney,
                       saturatingAdd(pending(store, batch, keys::kPlayerMoney), amount.coins));
    if (amount.gems > 0)
        batch.writeInt(keys::kGems, saturatingAdd(pending(store, batch, keys::kGems), amount.gems));
}

void credit(KeyValueStore& store, Purse amount) {
    KeyValueStore::Batch batch;
    credit(store, batch, amount);
    // An amount with no positive part queues nothing, and the store is then not written.
    if (!batch.writes().empty()) store.write(batch);
}

bool canAfford(const KeyValueStore& store, Purse price) {
    return coins(store) >= nonNegative(price.coins) && gems(store) >= nonNegative(price.gems);
}

bool spend(const KeyValueStore& store, KeyValueStore::Batch& batch, Purse price) {
    const std::int32_t haveCoins = pending(store, batch, keys::kPlayerMoney);
    const std::int32_t haveGems = pending(store, batch, keys::kGems);
    // Both balances are tested before either is queued, so a price of 10 coins and 5 gems against
    // 10 and 4 leaves the batch as it was.
    if (haveCoins < nonNegative(price.coins) || haveGems < nonNegative(price.gems)) return false;
    if (price.coins > 0) batch.writeInt(keys::kPlayerMoney, haveCoins - price.coins);
    if (price.gems > 0) batch.writeInt(keys::kGems, haveGems - price.gems);
    return true;
}

bool spend(KeyValueStore& store, Purse price) {
    KeyValueStore::Batch batch;
    if (!spend(store, batch, price)) return false;
    if (!batch.writes().empty()) store.write(batch);
    return true;
}

}  // namespace gv::wallet

#include "base/saved_values.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>

#include "base/game_data_checks.h"
#include "base/save_keys.h"
#include "platform/log.h"

namespace gv {
namespace {

// Far above any level the store grants (2) or the upgrade screen sells, yet small enough for
// every sum made of it.
constexpr int kMostUpgradeLevel = 99;
// List counts and entries of the level record: the lists hold a handful of products.
constexpr int kMostListed = 1000;

constexpr SavedRange fromData(data::Range r) {
    return {0, static_cast<int>(r.least), static_cast<int>(r.most)};
}

struct Rule {
    std::string_view key;
    SavedRange range;
};

// The level record as the career map writes it. "delay" may be 0: free play keeps the scene's
// record, which a fresh save does not have.
constexpr Rule kRules[] = {
    {keys::kCareerLevelId, {0, 0, data::kLevelCount}},
    {keys::kCareerGoalBallance, fromData(data::kMoneyGoalRange)},
    {keys::kCareerAvailableTime, fromData(data::kLevelTimeRange)},
    {keys::kCareerAvailableCustomers, fromData(data::kLevelCountGoalRange)},
    {keys::kCareerHearts, fromData(data::kLevelCountGoalRange)},
    {keys::kCareerPlates, fromData(data::kLevelCountGoalRange)},
    {keys::kDelay, {0, 0, static_cast<int>(data::kCustomerDelayRange.most)}},
    {keys::kUnlockIngridents, {keys::kUnlockIngridentsDefault, 0, kMostListed}},
    {keys::kNumberOfOrders, {keys::kNumberOfOrdersDefault, 1, data::kMostOrderSlots}},
    {keys::kAvailableProducts, {0, 0, kMostListed}},
    {keys::kAvailableSideProducts, {0, 0, kMostListed}},
    {keys::kUserLevelAdvance, {0, 0, data::kLevelCount}},
    // Balances and boost counts: the game never spends below 0, so an edited save's negative
    // count is as good as none.
    {keys::kPlayerMoney, {0, 0, std::numeric_limits<int>::max()}},
    {keys::kGems, {0, 0, std::numeric_limits<int>::max()}},
    {keys::kBurnBoost, {0, 0, std::numeric_limits<int>::max()}},
    {keys::kProfitBoost, {0, 0, std::numeric_limits<int>::max()}},
    {keys::kCookBoost, {0, 0, std::numeric_limits<int>::max()}},
};

// The entries of the two lists: a key formed from the prefix and a decimal number.
bool isListEntry(std::string_view key, std::string_view prefix) {
    if (!key.starts_with(prefix) || key.size() == prefix.size()) return false;
    return std::all_of(key.begin() + static_cast<std::ptrdiff_t>(prefix.size()), key.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

SavedRange savedRange(std::string_view key) {
    for (const Rule& rule : kRules)
        if (rule.key == key) return rule.range;
    if (isListEntry(key, keys::kCareerProductPrefix) ||
        isListEntry(key, keys::kCareerSideProductPrefix))
        return {0, 0, kMostListed};
    if (data::isUpgradeItem(key)) return {0, 0, kMostUpgradeLevel};
    return {0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
}

int readSavedInt(const KeyValueStore& store, std::string_view key) {
    const SavedRange range = savedRange(key);
    const int value = store.readInt(key, range.fallback);
    const int used = std::clamp(value, range.least, range.most);
    if (used != value) {
        logSavedOnce("\"" + std::string(key) + "\" holds " + std::to_string(value) + ", outside " +
                     std::to_string(range.least) + " to " + std::to_string(range.most) + "; " +
                     std::to_string(used) + " is used");
    }
    return used;
}

void logSavedOnce(const std::string& what) {
    // Read on the main thread only, like the store itself.
    static std::set<std::string> told;
    if (told.insert(what).second) log::write("saved game: " + what);
}

int upgradeLevel(const KeyValueStore& store, std::string_view key) {
    return readSavedInt(store, key);
}

std::size_t levelEntry(int level, std::size_t size) {
    if (level <= 0) return 0;
    const auto index = static_cast<std::size_t>(level);
    return index < size ? index : size - 1;
}

}  // namespace gv

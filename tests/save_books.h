#pragma once
// The books a career's save must balance, write by write: each write the game makes is one whole
// thing, never a part of one. A level's result carries its banked earnings (and its gift) with
// its career step and stars; an upgrade carries its price; three boosts for gems carry the 5
// gems; a store purchase carries everything the pack holds; and no balance moves for nothing.
#include <string>
#include <string_view>

#include "base/game_data.h"
#include "base/save_keys.h"
#include "tests/save_journal.h"

namespace gv::testing {

namespace books {

inline bool hasPrefixAndNumber(std::string_view key, std::string_view prefix) {
    if (!key.starts_with(prefix) || key.size() == prefix.size()) return false;
    for (char c : key.substr(prefix.size()))
        if (c < '0' || c > '9') return false;
    return true;
}

inline bool writes(const JournalWrite& w, std::string_view key) {
    for (const auto& [k, v] : w.values)
        if (k == key) return true;
    return false;
}

// What each pack the career player buys from the store must bring, all in one write.
struct Pack {
    std::string_view name;
    int coins, gems;
    bool removesAds;
};
inline constexpr Pack kPacks[] = {{"Buy1500Coins", 1500, 0, false},
                                  {"Buy20kCoins100Gems", 20000, 100, false},
                                  {"StarterPack", 4000, 25, true}};

}  // namespace books

// What kind of write `w` is, made on `before`; `problem` says what is wrong when it is not one
// whole thing.
inline std::string classify(const SavedState& before, const JournalWrite& w, const GameData& data,
                            int billedBefore, std::string& problems) {
    using namespace books;
    // Every problem found, one after the other.
    struct Problems {
        std::string& text;
        Problems& operator=(const std::string& p) {
            text += (text.empty() ? "" : "; ") + p;
            return *this;
        }
    } problem{problems};
    SavedState after = before;
    applyWrite(after, w);
    const auto delta = [&](std::string_view key) {
        const std::string k(key);
        return static_cast<long long>(intIn(after, k)) - intIn(before, k);
    };
    const long long coins = delta(keys::kPlayerMoney), gems = delta(keys::kGems);
    const WriteContext& c = w.context;
    const std::string level = std::to_string(c.level);
    const std::string said = " (coins " + std::to_string(coins) + ", gems " + std::to_string(gems) +
                             ", earned " + std::to_string(c.earned) + ", in " + c.scene + ")";

    bool result = delta(keys::kUserLevelAdvance) > 0;
    for (const auto& [key, value] : w.values)
        result = result || hasPrefixAndNumber(key, keys::kStarsForLevelPrefix) ||
                 hasPrefixAndNumber(key, keys::kGiftPrefix);
    if (result) {
        if (c.scene != "GameScene") problem = "a level's result written outside the kitchen" + said;
        if (writes(w, keys::dynamicKey(keys::kGiftPrefix, c.level))) {
            // The gift's coins or its 2 to 3 gems come with the earnings, never both.
            const bool coinGift = coins > c.earned && gems == 0;
            const bool gemGift = coins == c.earned && (gems == 2 || gems == 3);
            if (!coinGift && !gemGift) problem = "level " + level + "'s gift is not whole" + said;
        } else if (coins != c.earned || gems != 0) {
            problem = "level " + level + "'s result without its earnings" + said;
        }
        if (delta(keys::kUserLevelAdvance) > 0 &&
            intIn(after, keys::dynamicKey(keys::kStarsForLevelPrefix, c.level)) < 1)
            problem = "level " + level + " passed without its stars" + said;
        return "level won";
    }
    if (c.billed > billedBefore && (coins != 0 || gems != 0 || writes(w, keys::kRemoveAds))) {
        for (const Pack& p : kPacks)
            if (p.name == c.purchase) {
                const bool ads = !p.removesAds || intIn(after, std::string(keys::kRemoveAds)) == 1;
                if (coins != p.coins || gems != p.gems || !ads)
                    problem = "the " + c.purchase + " grant is not whole" + said;
                return "store " + c.purchase;
            }
        problem = "a grant for '" + c.purchase + "', which the player did not buy" + said;
        return "store";
    }
    for (const UpgradeItem& u : data.upgrades) {
        if (delta(u.ObjectString) == 0) continue;
        const int was = intIn(before, u.ObjectString);
        if (delta(u.ObjectString) != 1 || was < 0 || was >= u.MaxItems) {
            problem = u.ObjectString + " moved from " + std::to_string(was) + " outside a purchase";
            return "upgrade";
        }
        const auto at = static_cast<std::size_t>(was);
        if (coins != -u.Prices[at] || gems != -u.Gems[at])
            problem = "the " + u.ObjectString + " upgrade is not paid for whole" + said;
        return "upgrade";
    }
    const std::string_view counts[] = {keys::kBurnBoost, keys::kProfitBoost, keys::kCookBoost};
    const std::string_view picks[] = {keys::kIsBurnBoost, keys::kIsProfitBoost, keys::kIsCookBoost};
    if (delta(keys::kFirstBoost) > 0) return "first boosts";
    bool spent = false;
    for (int i = 0; i < 3; ++i) {
        const long long d = delta(counts[i]);
        if (d == 3) {
            if (gems != -5 || coins != 0) problem = "three boosts without their 5 gems" + said;
            return "boost pack";
        }
        if (d == -1 && intIn(before, std::string(picks[i])) != 1)
            problem = std::string(counts[i]) + " spent without being picked";
        if (d != 0 && d != -1) problem = std::string(counts[i]) + " moved by " + std::to_string(d);
        spent = spent || d == -1;
    }
    if (coins == 0 && gems == 0) return spent ? "boosts spent" : "other";
    if (c.scene == "GameScene" && coins == c.earned && gems == 0 &&
        (w.values.size() == 1 && writes(w, keys::kPlayerMoney)))
        return "level banked";  // lost, or won again without a better result
    if (c.scene == "GameScene" && coins == 0 && gems == -5 && w.values.size() == 1)
        return "gem continue";
    problem = "a balance moved for nothing" + said;
    return "balance";
}

}  // namespace gv::testing

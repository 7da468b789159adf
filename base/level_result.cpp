#include "base/level_result.h"

#include <algorithm>
#include <string>

#include "base/career_progress.h"
#include "base/level_state.h"
#include "base/save_keys.h"
#include "base/saved_values.h"
#include "base/star_award.h"
#include "base/wallet.h"

namespace gv {

namespace {

// Levels cleared in sequence after a win of `level`: one step, also when the level lies further
// ahead, and on past the levels a video unlocked right after the new frontier.
int careerStep(const KeyValueStore& s, int level) {
    int advance = levelsCleared(s);
    if (advance < level) ++advance;
    for (int k = level + 1;; ++k) {
        if (advance >= k || s.readInt(keys::dynamicKey(keys::kLevelUnlockedPrefix, k)) != 1) break;
        ++advance;
    }
    return advance;
}

// 5 chances in 11 of coins, from a fifth of the earnings up to three quarters (exclusive);
// otherwise 2 or 3 gems.
GiftReward drawGift(Random& random, int earned) {
    GiftReward g;
    g.coins = random.range(0, 11) > 5;
    if (g.coins) {
        const int low = earned / 5, high = earned / 4 + earned / 2;
        g.amount = high > low ? random.range(low, high) : low;
    } else {
        g.amount = random.range(2, 4);
    }
    return g;
}

}  // namespace

const LevelResult& settleLevel(Engine& engine, bool won) {
    LevelState& level = levelState(engine);
    if (level.result) return *level.result;
    KeyValueStore& s = engine.store();
    LevelResult r;
    r.won = won;
    r.level = readSavedInt(s, keys::kCareerLevelId);
    r.earned = std::max(level.totalMoneyMade, 0);
    r.balanceBefore = wallet::coins(s);
    r.balanceAfter = wallet::saturatingAdd(r.balanceBefore, r.earned);
    KeyValueStore::Batch batch;
    wallet::credit(s, batch, {r.earned, 0});
    if (won) {
        const int advance = careerStep(s, r.level);
        if (advance != levelsCleared(s)) batch.writeInt(keys::kUserLevelAdvance, advance);
        StarGoals goals;
        goals.money = level.isCoin;
        goals.plates = level.isPlate;
        goals.hearts = level.isHeart;
        goals.moneyGoal = level.requiredBalance;
        goals.plateGoal = readSavedInt(s, keys::kCareerPlates);
        goals.heartGoal = readSavedInt(s, keys::kCareerHearts);
        const StarResult stars =
            awardStars(goals, level.totalMoneyMade, level.PlateCount, level.HeartCount);
        r.stars = stars.count;
        r.lit = stars.lit;
        // The best result of the level stays; a lower one never lowers it.
        const std::string best = keys::dynamicKey(keys::kStarsForLevelPrefix, r.level);
        if (s.readInt(best) < r.stars) batch.writeInt(best, r.stars);
        // Each level's gift box comes once in the lifetime of the save.
        const std::string gift = keys::dynamicKey(keys::kGiftPrefix, r.level);
        if (r.stars == 3 && s.readInt(gift) == 0) {
            const GiftReward g = drawGift(engine.random(), r.earned);
            batch.writeInt(gift, 1);
            wallet::credit(s, batch, g.coins ? Purse{g.amount, 0} : Purse{0, g.amount});
            r.gift = g;
        }
    }
    if (!batch.writes().empty()) s.write(batch);
    level.result = r;
    return *level.result;
}

}  // namespace gv

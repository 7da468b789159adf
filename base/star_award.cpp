#include "base/star_award.h"

#include <cstdint>

namespace gv {

namespace {

// Counts in 64 bits: a goal near the largest int plus its extra must not wrap.
void award(StarResult& r, bool wanted, std::int64_t have, std::int64_t goal, std::int64_t part) {
    if (!wanted) return;
    const std::int64_t step = goal / part;
    const std::int64_t thresholds[3] = {goal, goal + step, goal + step * 2};
    for (int i = 0; i < 3; ++i)
        if (have >= thresholds[i]) {
            r.lit[static_cast<std::size_t>(i)] = true;
            r.count = i + 1;
        }
}

}  // namespace

StarResult awardStars(const StarGoals& goals, int money, int plates, int hearts) {
    StarResult r;
    award(r, goals.money, money, goals.moneyGoal, 7);
    award(r, goals.plates, plates, goals.plateGoal, 6);
    award(r, goals.hearts, hearts, goals.heartGoal, 6);
    return r;
}

}  // namespace gv

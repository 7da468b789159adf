#pragma once
// The whole result of a decided level, worked out and saved as one batch at the moment the level
// is won or lost: a win's career step ("userLevelAdvance"), the earnings banked into the coins,
// a win's stars (the level's best kept) and, for a first 3-star win, the gift box's reward, drawn
// and credited in the same batch that marks the box given. A quit, a restart or a crash at any
// later moment keeps all of it; the result panels and the gift box only show and count up what is
// already saved.
#include <array>
#include <optional>

namespace gv {

class Engine;

struct GiftReward {
    bool coins = false;  // coins, else gems
    int amount = 0;
};

struct LevelResult {
    bool won = false;
    int level = 0;                   // "careerLevelID"
    int earned = 0;                  // what was banked: the level's earnings, a negative one as 0
    int balanceBefore = 0;           // "PlayerMoney" before the banking
    int balanceAfter = 0;            // ... after the earnings, the gift left out
    int stars = 0;                   // a win's; a loss awards none
    std::array<bool, 3> lit{};       // the star objects to show
    std::optional<GiftReward> gift;  // the gift box's reward, already credited
};

// The running level's result: decided and saved the first time it is asked for, the same result
// every later time (a panel shown again, a special offer closing), so nothing is paid twice.
const LevelResult& settleLevel(Engine& engine, bool won);

}  // namespace gv

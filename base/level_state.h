#pragma once
// The running level's state: the goal flags, boosts and counters of the level play controller and
// the flags the kitchen stations share (one action per press, a candy or a side product in hand,
// the bin's pause, the drinks' filling time). Customers, stations and result panels read and
// write it directly. There is one per level: the engine keeps it for the running scene, so a new
// scene (the next level, a restart, free play) starts from a fresh one, and `reset` is the one
// place it is set up from the saved level record.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "base/level_result.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class KeyValueStore;

// What the saved state says about the level being started: the record the career map wrote
// for the chosen level and the boosts bought for it. Free play is the mode when none is stored.
// Every key of the record the level state is set from is read here and nowhere else, so a rule
// about saved values (a range, a fallback) has one place.
struct SavedLevel {
    std::string gameMode;  // "CAREER" or "FREEPLAY"
    int careerGoalBallance = 0;
    int careerAvailableTime = 0;
    int careerAvailableCustomers = 0;
    int delay = 0;  // seconds between two customers
    bool canUseCandy = false, canMakeChips = false;
    bool isCustomers = false, isCoins = false, isTime = false, isHeart = false, isPlates = false;
    bool isBurnBoost = false, isProfitBoost = false;

    bool career() const;
    // Every int read clamped into the range the game can use (base/saved_values.h), and a
    // career record no goal could decide played as the nearest one that can be.
    static SavedLevel read(const KeyValueStore& store);

private:
    void settleUndecidable();
};

struct LevelState {
    static constexpr int kCandiesPerLevel = 5;

    // ---- the level play controller's ----
    std::string gameMode = "FREEPLAY";
    bool canUseCandy = true, canMakeChips = true;
    bool isCustomer = false, isCoin = false, isTime = false, isHeart = false, isPlate = false;
    bool isTeflon = false, isProfitBoost = false;  // boosts bought for this level
    int gameTime = 0;  // career countdown in whole seconds; seconds since load in free play
    int requiredBalance = 0, totalMoneyMade = 0;
    int TotalCustomers = 0, RequiredCustomers = 0, HappyCustomer = 0, SadCustomer = 0;
    int HeartCount = 0, PlateCount = 0;
    bool gameIsFinished = false;
    std::optional<LevelResult> result;             // saved once the level is won or lost
    ComponentRef<Text> CustomerText, CustBarText;  // the controller's customers texts
    ObjectRef MissionText;  // the controller's money goal text, where coin trails fly

    // ---- the kitchen stations' ----
    bool itemIsInHand = false;     // the current press has already produced or taken an item
    bool canDeliverCandy = false;  // a candy is in hand
    int availableCandy = kCandiesPerLevel;  // candies left in this level
    bool canDeliverOrder = true;            // false for 0.25 s after a plate went into the bin
    bool canDeliverSideRequest = false;     // a side product waits or flies
    float processTimer = 5;  // drinks' filling time, shared: the last machine to start sets it

    // Everything as a new level has it, then the saved record's values: free play takes its
    // money goal from the scene and allows candy, and changes no goal flag, so it has none.
    void reset(const SavedLevel& saved, int freeplayGoalBallance);
    // The counters and flags under their names, for the runner's trace.
    void writeTrace(nlohmann::json& state) const;
};

// The running scene's level state.
inline LevelState& levelState(Engine& engine) {
    return engine.sceneState<LevelState>();
}

}  // namespace gv

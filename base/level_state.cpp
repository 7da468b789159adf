/*
 * Turns the saved level record into the state a level starts from. SavedLevel::read loads the
 * record and, for a career level, repairs goals that could not decide it; LevelState::reset then
 * copies the result over a fresh state. The mode is settled before reset runs, so a career record
 * turned into free play follows the free play branch there. writeTrace only reads the state.
 */
#include "base/level_state.h"

#include <nlohmann/json.hpp>

#include "base/save_keys.h"
#include "base/saved_values.h"
#include "platform/key_value_store.h"

namespace gv {

// Any mode text other than the free play one counts as career, an unknown one included.
bool SavedLevel::career() const {
    return gameMode != keys::kModeFreeplay;
}

SavedLevel SavedLevel::read(const KeyValueStore& s) {
    using namespace keys;
    SavedLevel l;
    l.gameMode = s.hasKey(kGameMode) ? s.readString(kGameMode) : std::string(kModeFreeplay);
    l.careerGoalBallance = readSavedInt(s, kCareerGoalBallance);
    l.careerAvailableTime = readSavedInt(s, kCareerAvailableTime);
    l.careerAvailableCustomers = readSavedInt(s, kCareerAvailableCustomers);
    l.delay = readSavedInt(s, kDelay);
    // Only a stored 1 switches a flag on; a 2 reads as off.
    l.canUseCandy = s.readInt(kCanUseCandy) == 1;
    l.canMakeChips = s.readInt(kCanMakeChips) == 1;
    l.isCustomers = s.readInt(kIsCustomers) == 1;
    l.isCoins = s.readInt(kIsCoins) == 1;
    l.isTime = s.readInt(kIsTime) == 1;
    l.isHeart = s.readInt(kIsHeart) == 1;
    l.isPlates = s.readInt(kIsPlates) == 1;
    l.isBurnBoost = s.readInt(kIsBurnBoost) == 1;
    l.isProfitBoost = s.readInt(kIsProfitBoost) == 1;
    // Must follow the flag reads above, since the repair decides by isTime and isCustomers.
    if (l.career()) l.settleUndecidable();
    return l;
}

// A record the career map never writes, edited into the save: the level is played as the
// nearest one it could be decided by, never as one that runs for ever.
void SavedLevel::settleUndecidable() {
    if (!isTime && !isCustomers) {
        // Free play is the game's own level without an end.
        logSavedOnce(
            "a career level with neither a time nor a customers goal never ends; it is "
            "played as free play");
        gameMode = std::string(keys::kModeFreeplay);
        return;
    }
    // A time goal beside it leaves the count alone: 0 customers becomes 1 without isTime and stays
    // 0 with it.
    if (isCustomers && !isTime && careerAvailableCustomers < 1) {
        // No one would come, so no one could ever leave and decide it.
        logSavedOnce("a customers goal of " + std::to_string(careerAvailableCustomers) +
                     " customers is played as 1");
        careerAvailableCustomers = 1;
    }
}

// The whole state is replaced first, the stored result and the text references included, so those
// references have to be set after this call.
void LevelState::reset(const SavedLevel& saved, int freeplayGoalBallance) {
    *this = LevelState{};
    gameMode = saved.gameMode;
    RequiredCustomers = saved.careerAvailableCustomers;
    isTeflon = saved.isBurnBoost;
    isProfitBoost = saved.isProfitBoost;
    // Returning here keeps the defaults: chips allowed and the goal flags off, whatever the record
    // says.
    if (!saved.career()) {
        requiredBalance = freeplayGoalBallance;
        canUseCandy = true;
        return;
    }
    requiredBalance = saved.careerGoalBallance;
    canUseCandy = saved.canUseCandy;
    canMakeChips = saved.canMakeChips;
    isCustomer = saved.isCustomers;
    isCoin = saved.isCoins;
    isTime = saved.isTime;
    isHeart = saved.isHeart;
    isPlate = saved.isPlates;
}

// Sets its own keys in the given object, overwriting equal names and leaving others in place.
void LevelState::writeTrace(nlohmann::json& state) const {
    state["gameTime"] = gameTime;
    state["totalMoneyMade"] = totalMoneyMade;
    state["requiredBalance"] = requiredBalance;
    state["TotalCustomers"] = TotalCustomers;
    state["RequiredCustomers"] = RequiredCustomers;
    state["HappyCustomer"] = HappyCustomer;
    state["SadCustomer"] = SadCustomer;
    state["HeartCount"] = HeartCount;
    state["PlateCount"] = PlateCount;
    state["gameIsFinished"] = gameIsFinished;
    state["gameMode"] = gameMode;
    state["isCustomer"] = isCustomer;
    state["isCoin"] = isCoin;
    state["isTime"] = isTime;
    state["isHeart"] = isHeart;
    state["isPlate"] = isPlate;
    state["isTeflon"] = isTeflon;
    state["isProfitBoost"] = isProfitBoost;
}

}  // namespace gv

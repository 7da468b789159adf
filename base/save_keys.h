#pragma once
// Every key the game saves under, in one place, so a typo cannot silently start a new save slot.
// The strings are the saved format: changing one loses that value in existing saves.
#include <string>
#include <string_view>

namespace gv::keys {

// Wallet and overall progress.
inline constexpr std::string_view kPlayerMoney = "PlayerMoney";
inline constexpr std::string_view kGems = "Gems";
inline constexpr std::string_view kUserLevelAdvance = "userLevelAdvance";

// Level map: per-level entries take the level number as a suffix (see dynamicKey).
inline constexpr std::string_view kLevelUnlockedPrefix = "levelUnlocked";
inline constexpr std::string_view kUnlockedLevel = "UnlockedLevel";
inline constexpr std::string_view kStarsForLevelPrefix = "StarsForLevel";
inline constexpr std::string_view kGiftPrefix = "Gift";

// Shop.
inline constexpr std::string_view kStoreUnlocked = "StoreUnlocked";
// 1 = the starter pack was bought; it is sold only once.
inline constexpr std::string_view kStarterPackBought = "StarterPackBought";
inline constexpr std::string_view kShopItemPrefix = "shopItem-";

// Which mode the kitchen runs in; holds one of the mode strings below.
inline constexpr std::string_view kGameMode = "gameMode";
inline constexpr std::string_view kModeCareer = "CAREER";
inline constexpr std::string_view kModeFreeplay = "FREEPLAY";

// The career level that was chosen on the map, written before the kitchen starts.
// The odd spellings are part of the saved format.
inline constexpr std::string_view kCareerLevelId = "careerLevelID";
inline constexpr std::string_view kCareerGoalBallance = "careerGoalBallance";
inline constexpr std::string_view kCareerAvailableTime = "careerAvailableTime";
inline constexpr std::string_view kCareerAvailableCustomers = "careerAvailableCustomers";
inline constexpr std::string_view kCareerHearts = "careerHearts";
inline constexpr std::string_view kCareerPlates = "careerPlates";
inline constexpr std::string_view kDelay = "delay";
inline constexpr std::string_view kCanUseCandy = "canUseCandy";
inline constexpr std::string_view kCanMakeChips = "canMakeChips";
inline constexpr std::string_view kIsCustomers = "isCustomers";
inline constexpr std::string_view kIsCoins = "isCoins";
inline constexpr std::string_view kIsTime = "isTime";
inline constexpr std::string_view kIsHeart = "isHeart";
inline constexpr std::string_view kIsPlates = "isPlates";
inline constexpr std::string_view kUnlockIngridents = "UnlockIngridents";
inline constexpr int kUnlockIngridentsDefault = 2;
inline constexpr std::string_view kNumberOfOrders = "numberOfOrders";
inline constexpr int kNumberOfOrdersDefault = 2;
// A count, then one entry per product with the index as a suffix.
inline constexpr std::string_view kAvailableProducts = "availableProducts";
inline constexpr std::string_view kCareerProductPrefix = "careerProduct_";
inline constexpr std::string_view kAvailableSideProducts = "availableSideProducts";
inline constexpr std::string_view kCareerSideProductPrefix = "careersideProduct_";

// Boosts, their unlocked flags and their switched-on flags.
inline constexpr std::string_view kBurnBoost = "BurnBoost";
inline constexpr std::string_view kProfitBoost = "ProfitBoost";
inline constexpr std::string_view kCookBoost = "CookBoost";
inline constexpr std::string_view kBurnUnlocked = "BurnUnlocked";
inline constexpr std::string_view kProfitUnlocked = "ProfitUnlocked";
inline constexpr std::string_view kCookUnlocked = "CookUnlocked";
inline constexpr std::string_view kIsBurnBoost = "isBurnBoost";
inline constexpr std::string_view kIsProfitBoost = "isProfitBoost";
inline constexpr std::string_view kIsCookBoost = "isCookBoost";
inline constexpr std::string_view kFirstBoost = "FirstBoost";

// Kitchen upgrades.
inline constexpr std::string_view kBurgerStove = "BurgerStove";
inline constexpr std::string_view kBurgerPlate = "BurgerPlate";
inline constexpr std::string_view kHotDogStove = "HotDogStove";
inline constexpr std::string_view kHotDogPlate = "HotDogPlate";
inline constexpr std::string_view kColaMachine = "ColaMachine";
inline constexpr std::string_view kChipsMachine = "ChipsMachine";
inline constexpr std::string_view kBurger = "Burger";

// Settings and purchases.
inline constexpr std::string_view kRemoveAds = "Removeads";
inline constexpr std::string_view kMusic = "Music";
inline constexpr std::string_view kSound = "Sound";
inline constexpr std::string_view kGdpr = "GDPR";

// Settings of our own, beyond the original game's: 1 keeps black bars on a screen that is not
// 16:9 instead of drawing more of the kitchen there; 1 switches the first-level hints off.
inline constexpr std::string_view kLetterbox = "Letterbox";
inline constexpr std::string_view kHints = "Hints";

// Whether the screen being opened was reached from a running kitchen.
inline constexpr std::string_view kFromGamePlay = "FromGamePlay";

// A per-item key: the prefix followed by `n` in plain decimal ("StarsForLevel12", "shopItem-2").
// Callers only pass n >= 0; a negative n would keep its minus sign, as std::to_string writes it.
inline std::string dynamicKey(std::string_view prefix, int n) {
    std::string key(prefix);
    key += std::to_string(n);
    return key;
}

}  // namespace gv::keys

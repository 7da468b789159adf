#pragma once
// Loader internals: the rules that tie the game's tables together, checked one table at a time
// right after it is read, so the first broken rule in file order is the one reported.
#include <string>
#include <string_view>
#include <vector>

#include "base/game_data.h"

namespace gv::data {

// Thrown with the whole one-line message; loadGameData turns it into GameDataResult::error.
struct DataError {
    std::string message;
};

// "<file>: <entry>: <field>: <what>", leaving out the parts that are empty, always one line:
// control characters (a newline in a value) are written as escapes.
[[noreturn]] void fail(std::string_view file, std::string_view entry, std::string_view field,
                       std::string_view what);

// The career has exactly this many levels, one button each on the map.
inline constexpr int kLevelCount = 30;
// Upgrades open at most level 2 + 1 of each grill and plate kind; the store grants one more
// drinks machine on top of the first.
inline constexpr int kMostOpenStations = 3;
inline constexpr int kMostOpenDrinksMachines = 2;
// Order bubbles have this many icon slots.
inline constexpr int kMostOrderSlots = 3;
// Customers leave the screen (and are destroyed) once past this x.
inline constexpr float kExitX = 10;
// Half the view, in world units, centred on the origin.
inline constexpr float kViewHalfWidth = 8.89f, kViewHalfHeight = 5;

// Sound ranges for the numbers a designer tunes: far beyond anything the career needs, yet small
// enough that no sum the game makes of them (a level's earnings, a clock) can run away.
struct Range {
    double least, most;
};
// Anything placed in the kitchen, off screen or not, in world units on each axis.
inline constexpr Range kWorldRange = {-100, 100};
// A seated customer's local height above its seat.
inline constexpr Range kSeatedHeightRange = {-10, 10};
inline constexpr Range kPriceRange = {1, 10000};
inline constexpr Range kPatienceRange = {1, 600};       // seconds
inline constexpr Range kCustomerDelayRange = {1, 600};  // seconds between customers
inline constexpr Range kMoneyGoalRange = {0, 1000000};
inline constexpr Range kLevelTimeRange = {0, 3600};       // seconds
inline constexpr Range kLevelCountGoalRange = {0, 1000};  // customers, hearts, plates
inline constexpr Range kCustomerIdRange = {1, 1000000};
inline constexpr Range kUpgradeLevelRange = {1, 10};
inline constexpr Range kUpgradePriceRange = {0, 1000000};  // coins of one upgrade step
inline constexpr Range kUpgradeGemRange = {0, 10000};
inline constexpr Range kUpgradeValueRange = {0, 1000000};
inline constexpr Range kStationTimeRange = {0.5, 120};  // seconds of cooking or filling
inline constexpr Range kPanelSizeRange = {0, 100};      // world units
inline constexpr Range kIconSizeRange = {0.05, 3};      // world units of an order icon
inline constexpr Range kAlphaRange = {0, 1};
inline constexpr Range kFontSizeRange = {0.05, 5};         // world units of a line's height
inline constexpr Range kMoneyPriceRange = {0.01, 999.99};  // dollars of a store purchase
inline constexpr Range kPackAmountRange = {0, 1000000};    // coins or gems in a pack

bool isUpgradeItem(std::string_view key);
// A path inside assets/: names joined by "/", none of them empty, "." or "..", with no
// backslash or control character; never absolute.
bool isAssetPath(std::string_view path);
bool isColor(std::string_view text);  // "#rrggbb"
const char* lineName(Product line);

// Whether one plate can hold exactly these kinds under the stacking rules, in some order.
bool canAssemble(const std::vector<int>& recipe, const std::vector<IngredientKind>& kinds,
                 Product line);

void checkIngredients(const std::vector<IngredientKind>& kinds, std::string_view file);
void checkSides(const std::vector<SideKind>& sides, std::string_view file);
void checkProducts(const std::vector<ProductRecipe>& products,
                   const std::vector<IngredientKind>& kinds, std::string_view file);
void checkCustomers(const std::vector<CustomerLook>& looks, std::string_view file);
void checkKitchen(const KitchenLayout& kitchen, const GameData& tables, std::string_view file);
void checkLevels(const std::vector<LevelRecord>& levels, const GameData& tables,
                 std::string_view file);
// The fifteen upgrades in the screen's order, each with tables as long as its levels need and
// no paid level that changes nothing in the kitchen.
void checkUpgrades(const std::vector<UpgradeItem>& items, const GameData& tables,
                   std::string_view file);
// The panels the kitchen builds from the table, with the items its scripts act on by name.
void checkPanels(const std::vector<PanelTable>& panels, std::string_view file);
// Every pack and product on sale has one price, nothing else has one, and a pack that holds at
// least as much as another never costs less.
void checkPrices(const PriceList& prices, std::string_view file);

}  // namespace gv::data

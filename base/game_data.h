#pragma once
// The game's tables, read from data/*.json at start and checked as a whole: ingredient and
// side-product kinds, product recipes, customer looks, the kitchen layout and the 30 levels.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/panel_table.h"
#include "base/product.h"
#include "platform/math.h"

namespace gv {

// One ingredient kind (`factoryID`, 1-based, equal to its position in the table + 1).
struct IngredientKind {
    int factoryID = 0;
    std::string name;  // the template's object name; plates compare names
    Product line = Product::Burger;
    bool raw = false;            // must be cooked on a grill of its line
    int factoryCheckID = 0;      // may start an empty plate only if factoryID equals this
    std::vector<int> PrevObjId;  // kinds allowed directly below it when isInSequence
    bool isInSequence = false;
    std::vector<int> prices;  // price per upgrade level of `priceKey`
    std::string priceKey;     // upgrade item whose level picks the price and picture
    // Pictures (files under assets/): the dispenser, the ingredient as it shows per upgrade
    // level, and while cooking [1] half cooked, [2] cooked, [3] burnt (entry 0 is the raw look).
    std::string dispenserPicture;
    std::vector<std::string> pictures;
    std::vector<std::string> cookingPictures;
    std::vector<std::string> nextImg;  // alternative looks for kinds 7 and 8, by "Burger" level
    std::string color;                 // "#rrggbb": the plain shape drawn while there is no picture
};

// One side product (`sideReqID`, 1-based, equal to its position + 1; customers store index).
struct SideKind {
    int sideReqID = 0;
    std::string name;
    bool machineFilled = false;  // poured by a drinks machine; otherwise ready in a holder
    std::vector<int> prices;
    std::string priceKey;
    std::string picture;      // the product in the holder or the machine
    std::string iconPicture;  // the order icon's look
    std::string fillPicture;  // the fill that grows while a machine pours
    std::string color;        // "#rrggbb": the plain shape drawn while there is no picture
    // The order icon's picture size in a bubble (world units, before the icon's own scale): it
    // stands in the holder smaller, so that the icon reads at a glance.
    Vec2 iconSize;
};

// A main product customers order (product number P = position + 1).
struct ProductRecipe {
    int number = 0;
    std::string name;
    Product line = Product::Burger;
    std::vector<int> ingredientsIDs;
    std::vector<std::string> iconPictures;  // by upgrade level of `iconKey`
    std::string iconKey;
};

struct CustomerLook {
    int customerId = 0;
    std::string name;
    float customerPatience = 30;
    std::string bodyPicture;
    std::string headPicture;
    std::string armLeftPicture, armRightPicture;  // each hangs from its top
    std::vector<std::string> expressionPictures;  // 5: neutral, seated, pleased, impatient, angry
    std::string color;  // "#rrggbb": the plain shape drawn while there is no picture
};

// Where things stand in the kitchen, in world units (the view is 17.78 x 10, centred at 0).
struct StationSpot {
    Vec3 position;
};

struct KitchenLayout {
    Vec3 spawnPoint;
    std::vector<Vec3> seats;  // every seat right of the spawn point and left of x = 10
    float seatedHeight = 0;   // local y of customers sitting down
    std::vector<Vec3> burgerGrills, hotDogGrills, chipsFryers;
    std::vector<Vec3> burgerPlates, hotDogPlates, chipsPlates;
    std::vector<Vec3> coffeeMakers;      // drinks machines, one station feeding each
    std::vector<Vec3> readySideHolders;  // one per ready side kind, in side-kind order
    std::vector<Vec3> dispensers;        // one per ingredient kind, in unlock order
    std::vector<int> dispenserKinds;     // factoryID of each dispenser
    Vec3 trashBin, candyJar;
    std::vector<Vec3> shopItems;                           // decorations bought in the shop
    int hotDogGrillsAtStart = 1, hotDogPlatesAtStart = 1;  // open in levels 1 and 2
    // Seconds a grill of each line cooks, and a drinks machine fills, per upgrade level (the
    // last entry serves any level beyond the list).
    std::vector<float> burgerCookTimes, hotDogCookTimes, chipsCookTimes, drinkFillTimes;
};

// One career level, as its button on the map holds it.
struct LevelRecord {
    int levelID = 0;
    int Customerdelay = 0;
    int careerGoalBallance = 1500;
    int careerAvailableTime = 300;
    int careerAvailableCustomers = 0;
    int careerHearts = 0;
    int careerPlates = 0;
    bool canUseCandy = true;
    bool canMakeChips = true;
    std::vector<int> availableProducts;  // 1-based product numbers
    std::vector<int> sideReqId;          // 0-based side indices
    int numberOfOrders = 0;
    int UnlockIngridents = 0;
    bool isCustomers = false, isCoins = false, isTime = false, isHeart = false, isPlates = false;
};

// One kitchen upgrade on the map's upgrades screen. Its level (saved under `ObjectString`) starts
// at 0 and rises by one per purchase up to `MaxItems`; entry i of the price lists is the step from
// level i to i + 1.
struct UpgradeItem {
    std::string ObjectString;   // the saved key, and the name of the item's button
    std::string ItemName;       // title of the confirm pop-up
    bool SingleProfit = false;  // one-line pop-up (true) or the two-line one
    bool isProfit = false;      // the one-line pop-up shows values rather than level numbers
    int MaxItems = 0;
    std::vector<int> Prices;               // coins per step
    std::vector<int> Gems;                 // gems per step; 0 for a coin-only step
    std::vector<int> Upgrades;             // the item's value at each level, MaxItems + 1 of them
    int UnlockedLevel = 1;                 // career level from which it can be bought
    std::vector<std::string> ItemSprites;  // picture at levels 1..MaxItems (optional)
};

// What the store panels and the coin pack screen sell for money: packs of coins and gems by what
// they hold, the rest (boosts, no ads, stations, the starter pack, the special offers) by the
// store button's routine. One price each, so the same goods cost the same on every screen.
struct PackPrice {
    int coins = 0, gems = 0;
    int cents = 0;
};
struct ProductPrice {
    std::string product;
    int cents = 0;
};
struct PriceList {
    std::vector<PackPrice> packs;
    std::vector<ProductPrice> products;
    // Cents of a pack or a product; 0 for goods not on the list.
    int cents(int coins, int gems) const;
    int cents(std::string_view product) const;
};
// "$0.99": a price as the store shows it.
std::string moneyText(int cents);

// Every pack and product a screen sells; the price list names each of them and nothing else.
inline constexpr std::pair<int, int> kSoldPacks[] = {
    {250, 0},     {600, 0}, {1500, 0}, {4000, 0}, {8000, 0},    {20000, 100}, {30000, 150},
    {50000, 250}, {0, 15},  {0, 45},   {0, 100},  {10000, 200}, {15000, 300}, {25000, 500}};
inline constexpr std::string_view kSoldProducts[] = {
    "BuyTeflon",       "BuyOrganic",      "BuyWrapSpeed",   "Buyremoveads",
    "BuyBurgerPlates", "BuyHotDogPlates", "BuyBurgerStove", "BuyHotDogStove",
    "BuyStarterPack",  "BuyUnlockAll",    "BuyUnlocklevels"};

struct GameData {
    std::vector<IngredientKind> ingredients;
    std::vector<SideKind> sides;
    std::vector<ProductRecipe> products;
    std::vector<CustomerLook> customers;
    KitchenLayout kitchen;
    std::vector<LevelRecord> levels;    // levelID 1..30 in order
    std::vector<UpgradeItem> upgrades;  // the fifteen kitchen upgrades, in the screen's order
    std::vector<PanelTable> panels;     // screen panels, by name
    PriceList prices;                   // what money buys

    const LevelRecord* level(int id) const;
    const PanelTable* panel(std::string_view name) const;
    const UpgradeItem* upgrade(std::string_view key) const;
};

struct GameDataResult {
    std::optional<GameData> data;
    // Empty on success; otherwise one line naming the file, the entry and the field, e.g.
    // "data/levels.json: level 12: availableProducts: product 9 does not exist".
    std::string error;
};

// Reads and checks every table under `dir`; nothing half-loaded is returned.
GameDataResult loadGameData(const std::filesystem::path& dir);

// The data folder: $GRILLVANE_DATA when set, else the source tree's data/.
std::filesystem::path defaultDataDir();

}  // namespace gv

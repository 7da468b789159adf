#include "base/game_data_checks.h"

#include <cmath>
#include "base/operations.h"
#include "platform/log.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <sstream>

namespace gv::data {
namespace {

// The items of the kitchen-upgrade screen; prices and icons follow the level saved under one.
constexpr std::array<std::string_view, 15> kUpgradeItems = {
    "BurgerStove", "BurgerPlate", "Burger", "BurgerMeat",   "BurgerLeaf",
    "HotDogStove", "HotDogPlate", "HotDog", "HotDogMeat",   "Ketchup",
    "ColaMachine", "ColaGlass",   "Cheez",  "ChipsMachine", "ChipsPack"};

std::string num(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string entry(const char* word, size_t index) {
    return std::string(word) + " " + std::to_string(index + 1);
}

// "kind 4 (Lettuce)" when the kind exists, else "kind 4".
std::string kindName(int id, const std::vector<IngredientKind>& kinds) {
    std::string out = "kind " + std::to_string(id);
    if (id >= 1 && id <= int(kinds.size())) out += " (" + kinds[size_t(id) - 1].name + ")";
    return out;
}

void checkPrices(const std::vector<int>& prices, const std::string& priceKey, std::string_view file,
                 const std::string& where) {
    if (prices.empty()) fail(file, where, "prices", "empty; give one price per upgrade level");
    for (size_t i = 0; i < prices.size(); ++i) {
        if (prices[i] <= 0)
            fail(file, where, "prices",
                 "entry " + std::to_string(i + 1) + ": " + std::to_string(prices[i]) +
                     " is not a positive price");
        if (i > 0 && prices[i] < prices[i - 1])
            fail(file, where, "prices",
                 "entry " + std::to_string(i + 1) + ": an upgrade must not lower the price (" +
                     std::to_string(prices[i - 1]) + " then " + std::to_string(prices[i]) + ")");
    }
    if (!isUpgradeItem(priceKey))
        fail(file, where, "priceKey", "\"" + priceKey + "\" is not an upgrade item");
}

void checkColor(const std::string& color, std::string_view file, const std::string& where) {
    if (!isColor(color))
        fail(file, where, "color", "\"" + color + "\" is not a colour of the form \"#rrggbb\"");
}

template <class T, class Name>
void checkUniqueNames(const std::vector<T>& items, Name nameOf, const char* word,
                      std::string_view file) {
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string& name = nameOf(items[i]);
        if (name.empty()) fail(file, entry(word, i), "name", "empty");
        for (size_t j = 0; j < i; ++j)
            if (nameOf(items[j]) == name)
                fail(file, entry(word, i), "name",
                     "\"" + name + "\" is already the name of " + entry(word, j));
    }
}

// First repeated value of a list, if any.
const int* firstRepeat(const std::vector<int>& values) {
    for (size_t i = 0; i < values.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (values[i] == values[j]) return &values[i];
    return nullptr;
}

bool insideView(Vec3 p) {
    return p.x >= -kViewHalfWidth && p.x <= kViewHalfWidth && p.y >= -kViewHalfHeight &&
           p.y <= kViewHalfHeight;
}

std::string at(Vec3 p) {
    return "(" + num(p.x) + ", " + num(p.y) + ", " + num(p.z) + ")";
}

void checkInView(const std::vector<Vec3>& spots, const char* field, std::string_view file) {
    for (size_t i = 0; i < spots.size(); ++i)
        if (!insideView(spots[i]))
            fail(file, "kitchen", field,
                 "entry " + std::to_string(i + 1) + " at " + at(spots[i]) +
                     " is outside the view (|x| <= " + num(kViewHalfWidth) +
                     ", |y| <= " + num(kViewHalfHeight) + ")");
}

void checkInView(Vec3 spot, const char* field, std::string_view file) {
    if (!insideView(spot))
        fail(file, "kitchen", field,
             at(spot) + " is outside the view (|x| <= " + num(kViewHalfWidth) +
                 ", |y| <= " + num(kViewHalfHeight) + ")");
}

void checkAtLeast(const std::vector<Vec3>& spots, size_t least, const char* field,
                  const std::string& why, std::string_view file) {
    if (spots.size() < least)
        fail(file, "kitchen", field,
             std::to_string(spots.size()) + " listed, but " + why + " " + std::to_string(least));
}

}  // namespace

void fail(std::string_view file, std::string_view entry, std::string_view field,
          std::string_view what) {
    std::string message(file);
    for (std::string_view part : {entry, field, what})
        if (!part.empty()) {
            message += ": ";
            message += part;
        }
    // One line whatever the file holds: a value with a newline is shown escaped.
    throw DataError{log::oneLine(message)};
}

bool isUpgradeItem(std::string_view key) {
    return std::find(kUpgradeItems.begin(), kUpgradeItems.end(), key) != kUpgradeItems.end();
}

bool isAssetPath(std::string_view path) {
    if (path.empty()) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (const char ch : part)
            if (ch == '\\' || static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

bool isColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return false;
    return std::all_of(text.begin() + 1, text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

const char* lineName(Product line) {
    switch (line) {
        case Product::Burger:
            return "Burger";
        case Product::HotDogs:
            return "HotDogs";
        case Product::Chips:
            return "Chips";
    }
    return "?";
}

bool canAssemble(const std::vector<int>& recipe, const std::vector<IngredientKind>& kinds,
                 Product line) {
    const size_t n = recipe.size();
    if (n == 0 || n > 16) return false;
    for (int id : recipe)
        if (id < 1 || id > int(kinds.size()) || kinds[size_t(id) - 1].line != line) return false;
    // A plate is known by which recipe entries it holds and which one is on top; walk every
    // plate reachable by placing one more entry at a time.
    const uint32_t full = (1u << n) - 1;
    std::set<std::pair<uint32_t, int>> seen;
    std::vector<std::pair<uint32_t, int>> open = {{0u, 0}};
    while (!open.empty()) {
        const auto [held, top] = open.back();
        open.pop_back();
        if (held == full) return true;
        for (size_t i = 0; i < n; ++i) {
            if (held & (1u << i)) continue;
            const IngredientKind& k = kinds[size_t(recipe[i]) - 1];
            // A plate never takes two items of one kind.
            bool repeat = false;
            for (size_t j = 0; j < n; ++j)
                if ((held & (1u << j)) && recipe[j] == recipe[i]) repeat = true;
            if (repeat) continue;
            bool fits;
            if (k.raw) {
                // Cooked items join any plate that holds something; chips also fill empty ones.
                fits = held != 0 || line == Product::Chips;
            } else if (held == 0) {
                fits = k.factoryID == k.factoryCheckID;
            } else {
                fits = !k.isInSequence ||
                       std::find(k.PrevObjId.begin(), k.PrevObjId.end(), top) != k.PrevObjId.end();
            }
            if (!fits) continue;
            const std::pair<uint32_t, int> next = {held | (1u << i), k.factoryID};
            if (seen.insert(next).second) open.push_back(next);
        }
    }
    return false;
}

void checkIngredients(const std::vector<IngredientKind>& kinds, std::string_view file) {
    if (kinds.empty()) fail(file, "", "ingredients", "the list is empty");
    checkUniqueNames(
        kinds, [](const IngredientKind& k) -> const std::string& { return k.name; }, "ingredient",
        file);
    const int count = int(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        const IngredientKind& k = kinds[i];
        const std::string where = entry("ingredient", i);
        if (k.factoryID != int(i) + 1)
            fail(file, where, "factoryID",
                 "is " + std::to_string(k.factoryID) + ", expected " + std::to_string(i + 1) +
                     " (kinds are numbered 1, 2, ... in list order)");
        if (k.factoryCheckID < 1 || k.factoryCheckID > count)
            fail(file, where, "factoryCheckID",
                 "kind " + std::to_string(k.factoryCheckID) + " does not exist");
        if (kinds[size_t(k.factoryCheckID) - 1].line != k.line)
            fail(file, where, "factoryCheckID",
                 kindName(k.factoryCheckID, kinds) + " is of the " +
                     lineName(kinds[size_t(k.factoryCheckID) - 1].line) + " line, not " +
                     lineName(k.line));
        if (k.raw && k.isInSequence)
            fail(file, where, "isInSequence",
                 "a raw kind is cooked and joins plates without the sequence rule");
        if (k.isInSequence && k.PrevObjId.empty())
            fail(file, where, "PrevObjId", "empty, so this kind could never be placed");
        if (!k.isInSequence && !k.PrevObjId.empty())
            fail(file, where, "PrevObjId", "listed, but isInSequence is false so it is not used");
        for (int below : k.PrevObjId) {
            if (below < 1 || below > count)
                fail(file, where, "PrevObjId", "kind " + std::to_string(below) + " does not exist");
            if (below == k.factoryID)
                fail(file, where, "PrevObjId",
                     "lists the kind itself, which a plate never repeats");
            if (kinds[size_t(below) - 1].line != k.line)
                fail(file, where, "PrevObjId",
                     kindName(below, kinds) + " is of another line and never shares a plate");
        }
        if (const int* again = firstRepeat(k.PrevObjId))
            fail(file, where, "PrevObjId", "kind " + std::to_string(*again) + " is listed twice");
        checkPrices(k.prices, k.priceKey, file, where);
        checkColor(k.color, file, where);
        if (!k.cookingPictures.empty() && !k.raw)
            fail(file, where, "cookingPictures", "only raw kinds are cooked");
        if (!k.cookingPictures.empty() && k.cookingPictures.size() != 4)
            fail(file, where, "cookingPictures",
                 std::to_string(k.cookingPictures.size()) +
                     " listed, expected 4: raw, half cooked, cooked, burnt");
    }
}

void checkSides(const std::vector<SideKind>& sides, std::string_view file) {
    checkUniqueNames(
        sides, [](const SideKind& s) -> const std::string& { return s.name; }, "side", file);
    for (size_t i = 0; i < sides.size(); ++i) {
        const SideKind& s = sides[i];
        const std::string where = entry("side", i);
        if (s.sideReqID != int(i) + 1)
            fail(file, where, "sideReqID",
                 "is " + std::to_string(s.sideReqID) + ", expected " + std::to_string(i + 1) +
                     " (side kinds are numbered 1, 2, ... in list order)");
        checkPrices(s.prices, s.priceKey, file, where);
        checkColor(s.color, file, where);
    }
}

void checkProducts(const std::vector<ProductRecipe>& products,
                   const std::vector<IngredientKind>& kinds, std::string_view file) {
    if (products.empty()) fail(file, "", "products", "the list is empty");
    checkUniqueNames(
        products, [](const ProductRecipe& p) -> const std::string& { return p.name; }, "product",
        file);
    for (size_t i = 0; i < products.size(); ++i) {
        const ProductRecipe& p = products[i];
        const std::string where = entry("product", i);
        if (p.number != int(i) + 1)
            fail(file, where, "number",
                 "is " + std::to_string(p.number) + ", expected " + std::to_string(i + 1) +
                     " (products are numbered 1, 2, ... in list order)");
        if (p.ingredientsIDs.empty()) fail(file, where, "ingredientsIDs", "empty");
        for (int id : p.ingredientsIDs) {
            if (id < 1 || id > int(kinds.size()))
                fail(file, where, "ingredientsIDs",
                     "kind " + std::to_string(id) + " does not exist");
            if (kinds[size_t(id) - 1].line != p.line)
                fail(file, where, "ingredientsIDs",
                     kindName(id, kinds) + " is of the " + lineName(kinds[size_t(id) - 1].line) +
                         " line, not " + lineName(p.line));
        }
        if (const int* again = firstRepeat(p.ingredientsIDs))
            fail(file, where, "ingredientsIDs",
                 kindName(*again, kinds) + " is listed twice; a plate holds one of each kind");
        if (!canAssemble(p.ingredientsIDs, kinds, p.line))
            fail(file, where, "ingredientsIDs",
                 "no stacking order puts these kinds on one plate (a base kind must start it and "
                 "each kind in sequence must find one of its PrevObjId on top)");
        for (size_t j = 0; j < i; ++j) {
            std::vector<int> a = p.ingredientsIDs, b = products[j].ingredientsIDs;
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            if (a == b)
                fail(file, where, "ingredientsIDs",
                     "the same kinds as " + entry("product", j) +
                         ", so plates cannot tell them apart");
        }
        if (!p.iconKey.empty() && !isUpgradeItem(p.iconKey))
            fail(file, where, "iconKey", "\"" + p.iconKey + "\" is not an upgrade item");
    }
}

void checkCustomers(const std::vector<CustomerLook>& looks, std::string_view file) {
    if (looks.empty()) fail(file, "", "customers", "the list is empty");
    checkUniqueNames(
        looks, [](const CustomerLook& c) -> const std::string& { return c.name; }, "customer",
        file);
    for (size_t i = 0; i < looks.size(); ++i) {
        const CustomerLook& c = looks[i];
        const std::string where = entry("customer", i);
        if (c.customerId <= 0)
            fail(file, where, "customerId", std::to_string(c.customerId) + " is not positive");
        for (size_t j = 0; j < i; ++j)
            if (looks[j].customerId == c.customerId)
                fail(file, where, "customerId",
                     std::to_string(c.customerId) + " is already used by " + entry("customer", j));
        if (!(c.customerPatience > 0) || !std::isfinite(c.customerPatience))
            fail(file, where, "customerPatience",
                 num(c.customerPatience) + " is not a positive, finite number");
        checkColor(c.color, file, where);
        if (!c.expressionPictures.empty() && c.expressionPictures.size() != 5)
            fail(file, where, "expressionPictures",
                 std::to_string(c.expressionPictures.size()) +
                     " listed, expected 5: neutral, seated, pleased, impatient, angry");
    }
}

void checkKitchen(const KitchenLayout& k, const GameData& tables, std::string_view file) {
    if (k.seats.empty()) fail(file, "kitchen", "seats", "empty; customers need somewhere to sit");
    for (size_t i = 0; i < k.seats.size(); ++i) {
        const Vec3 s = k.seats[i];
        const std::string seat = "seat " + std::to_string(i + 1) + " at x = " + num(s.x);
        // Customers only ever walk right: in from the spawn point, out past the exit.
        if (!(s.x > k.spawnPoint.x))
            fail(file, "kitchen", "seats",
                 seat + " is not right of the spawn point at x = " + num(k.spawnPoint.x));
        if (!(s.x < kExitX))
            fail(file, "kitchen", "seats", seat + " is not left of the exit at x = " + num(kExitX));
    }
    const std::string upgrades = "upgrades can open";
    checkAtLeast(k.burgerGrills, kMostOpenStations, "burgerGrills", upgrades, file);
    checkAtLeast(k.hotDogGrills, kMostOpenStations, "hotDogGrills", upgrades, file);
    checkAtLeast(k.burgerPlates, kMostOpenStations, "burgerPlates", upgrades, file);
    checkAtLeast(k.hotDogPlates, kMostOpenStations, "hotDogPlates", upgrades, file);
    checkAtLeast(k.chipsPlates, kMostOpenStations, "chipsPlates", upgrades, file);
    checkAtLeast(k.coffeeMakers, kMostOpenDrinksMachines, "coffeeMakers", upgrades, file);
    checkAtLeast(k.chipsFryers, 1, "chipsFryers", "chips levels need", file);

    const size_t readySides =
        size_t(std::count_if(tables.sides.begin(), tables.sides.end(),
                             [](const SideKind& s) { return !s.machineFilled; }));
    if (k.readySideHolders.size() != readySides)
        fail(file, "kitchen", "readySideHolders",
             std::to_string(k.readySideHolders.size()) +
                 " listed, expected one per ready side kind (" + std::to_string(readySides) + ")");

    const size_t kinds = tables.ingredients.size();
    if (k.dispensers.size() != kinds)
        fail(file, "kitchen", "dispensers",
             std::to_string(k.dispensers.size()) + " listed, expected one per ingredient kind (" +
                 std::to_string(kinds) + ")");
    if (k.dispenserKinds.size() != kinds)
        fail(file, "kitchen", "dispenserKinds",
             std::to_string(k.dispenserKinds.size()) + " listed, expected one per dispenser (" +
                 std::to_string(kinds) + ")");
    for (int id : k.dispenserKinds)
        if (id < 1 || id > int(kinds))
            fail(file, "kitchen", "dispenserKinds",
                 "kind " + std::to_string(id) + " does not exist");
    if (const int* again = firstRepeat(k.dispenserKinds))
        fail(file, "kitchen", "dispenserKinds",
             kindName(*again, tables.ingredients) + " has two dispensers");

    if (k.hotDogGrillsAtStart < 0 || k.hotDogGrillsAtStart > int(k.hotDogGrills.size()))
        fail(file, "kitchen", "hotDogGrillsAtStart",
             std::to_string(k.hotDogGrillsAtStart) + " is not between 0 and the " +
                 std::to_string(k.hotDogGrills.size()) + " hot-dog grills");
    if (k.hotDogPlatesAtStart < 0 || k.hotDogPlatesAtStart > int(k.hotDogPlates.size()))
        fail(file, "kitchen", "hotDogPlatesAtStart",
             std::to_string(k.hotDogPlatesAtStart) + " is not between 0 and the " +
                 std::to_string(k.hotDogPlates.size()) + " hot-dog plates");

    checkInView(k.seats, "seats", file);
    checkInView(k.burgerGrills, "burgerGrills", file);
    checkInView(k.hotDogGrills, "hotDogGrills", file);
    checkInView(k.chipsFryers, "chipsFryers", file);
    checkInView(k.burgerPlates, "burgerPlates", file);
    checkInView(k.hotDogPlates, "hotDogPlates", file);
    checkInView(k.chipsPlates, "chipsPlates", file);
    checkInView(k.coffeeMakers, "coffeeMakers", file);
    checkInView(k.readySideHolders, "readySideHolders", file);
    checkInView(k.dispensers, "dispensers", file);
    checkInView(k.trashBin, "trashBin", file);
    checkInView(k.candyJar, "candyJar", file);
    checkInView(k.shopItems, "shopItems", file);
}

void checkLevels(const std::vector<LevelRecord>& levels, const GameData& tables,
                 std::string_view file) {
    if (levels.size() != size_t(kLevelCount))
        fail(file, "", "levels",
             std::to_string(levels.size()) + " listed, the career has " +
                 std::to_string(kLevelCount));
    const std::vector<int>& dispenserKinds = tables.kitchen.dispenserKinds;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelRecord& l = levels[i];
        const std::string where = entry("level", i);
        if (l.levelID != int(i) + 1)
            fail(file, where, "levelID",
                 "is " + std::to_string(l.levelID) + ", expected " + std::to_string(i + 1) +
                     " (levels are numbered 1, 2, ... in list order)");
        if (l.Customerdelay <= 0)
            fail(file, where, "Customerdelay",
                 std::to_string(l.Customerdelay) + " seconds between customers is not positive");

        // Every goal that is switched on needs a value to reach; the others may be 0.
        const struct {
            const char* field;
            int value;
            bool on;
            const char* flag;
        } goals[] = {
            {"careerGoalBallance", l.careerGoalBallance, l.isCoins, "isCoins"},
            {"careerAvailableTime", l.careerAvailableTime, l.isTime, "isTime"},
            {"careerAvailableCustomers", l.careerAvailableCustomers, l.isCustomers, "isCustomers"},
            {"careerHearts", l.careerHearts, l.isHeart, "isHeart"},
            {"careerPlates", l.careerPlates, l.isPlates, "isPlates"},
        };
        for (const auto& g : goals) {
            if (g.value < 0) fail(file, where, g.field, std::to_string(g.value) + " is negative");
            if (g.on && g.value == 0)
                fail(file, where, g.field, std::string("0, but ") + g.flag + " is true");
        }
        if (!l.isTime && !l.isCustomers)
            fail(file, where, "isTime",
                 "neither isTime nor isCustomers is true, so the level would never end");
        if (l.isTime && l.isPlates && !l.isHeart)
            fail(file, where, "isPlates",
                 "a timed level with a plates goal and no hearts goal is never decided");
        // Without hearts or plates the money decides the level, shown or not.
        if (!l.isHeart && !l.isPlates && !l.isCoins && l.careerGoalBallance > 0)
            fail(file, where, "careerGoalBallance",
                 std::to_string(l.careerGoalBallance) +
                     " decides this level but isCoins is false, so the player never sees it");

        if (l.numberOfOrders < 1 || l.numberOfOrders > kMostOrderSlots)
            fail(file, where, "numberOfOrders",
                 std::to_string(l.numberOfOrders) + " is not between 1 and " +
                     std::to_string(kMostOrderSlots) + " (the order bubble's slots)");
        if (l.UnlockIngridents < 1 || l.UnlockIngridents > int(dispenserKinds.size()))
            fail(file, where, "UnlockIngridents",
                 std::to_string(l.UnlockIngridents) + " is not between 1 and the " +
                     std::to_string(dispenserKinds.size()) + " dispensers");

        if (l.availableProducts.empty())
            fail(file, where, "availableProducts", "empty; customers need something to order");
        if (const int* again = firstRepeat(l.availableProducts))
            fail(file, where, "availableProducts",
                 "product " + std::to_string(*again) + " is listed twice");
        for (int number : l.availableProducts) {
            if (number < 1 || number > int(tables.products.size()))
                fail(file, where, "availableProducts",
                     "product " + std::to_string(number) + " does not exist");
            const ProductRecipe& p = tables.products[size_t(number) - 1];
            const std::string product = "product " + std::to_string(number) + " (" + p.name + ")";
            if (p.line == Product::Chips && !l.canMakeChips)
                fail(file, where, "availableProducts",
                     product + " is fried, but canMakeChips is false");
            for (int id : p.ingredientsIDs) {
                const auto it = std::find(dispenserKinds.begin(), dispenserKinds.end(), id);
                const size_t slot = size_t(it - dispenserKinds.begin());
                if (slot >= size_t(l.UnlockIngridents))
                    fail(file, where, "availableProducts",
                         product + " needs " + kindName(id, tables.ingredients) +
                             ", whose dispenser (number " + std::to_string(slot + 1) +
                             ") is not among the " + std::to_string(l.UnlockIngridents) +
                             " open (UnlockIngridents)");
            }
            // Levels 1 and 2 keep the scene's hot-dog grills and plates, whatever the upgrades.
            if (p.line == Product::HotDogs && l.levelID <= 2) {
                const bool cooks =
                    std::any_of(p.ingredientsIDs.begin(), p.ingredientsIDs.end(),
                                [&](int id) { return tables.ingredients[size_t(id) - 1].raw; });
                if ((cooks && tables.kitchen.hotDogGrillsAtStart == 0) ||
                    tables.kitchen.hotDogPlatesAtStart == 0)
                    fail(file, where, "availableProducts",
                         product +
                             " needs hot-dog grills and plates, which levels 1 and 2 keep "
                             "closed (hotDogGrillsAtStart, hotDogPlatesAtStart)");
            }
        }

        if (const int* again = firstRepeat(l.sideReqId))
            fail(file, where, "sideReqId", "side " + std::to_string(*again) + " is listed twice");
        for (int side : l.sideReqId)
            if (side < 0 || side >= int(tables.sides.size()))
                fail(file, where, "sideReqId",
                     std::to_string(side) + " is not a side index (0 to " +
                         std::to_string(int(tables.sides.size()) - 1) + ")");
    }
}

namespace {

// Levels the kitchen can tell apart for an upgrade key: for a station, how many of its kind
// stand in the kitchen; for the rest, the longest per-level table read under the key (prices,
// pictures, order icons). Level L changes something only while L is below this.
int levelsTheKitchenHolds(std::string_view key, const GameData& t) {
    const KitchenLayout& k = t.kitchen;
    if (key == "BurgerStove") return int(k.burgerGrills.size());
    if (key == "BurgerPlate") return int(k.burgerPlates.size());
    if (key == "HotDogStove") return int(k.hotDogGrills.size());
    if (key == "HotDogPlate") return int(k.hotDogPlates.size());
    if (key == "ChipsMachine") return int(k.chipsPlates.size());
    if (key == "ColaMachine") return std::min(int(k.coffeeMakers.size()), kMostOpenDrinksMachines);
    size_t most = 0;
    for (const IngredientKind& i : t.ingredients)
        if (i.priceKey == key) most = std::max({most, i.prices.size(), i.pictures.size()});
    for (const SideKind& s : t.sides)
        if (s.priceKey == key) most = std::max(most, s.prices.size());
    for (const ProductRecipe& p : t.products)
        if (p.iconKey == key) most = std::max(most, p.iconPictures.size());
    return int(most);
}

// The store's unlock-all purchase sets these levels, so the items must reach them.
int levelTheStoreGrants(std::string_view key) {
    if (key == "ColaMachine") return 1;
    for (std::string_view k :
         {"BurgerStove", "BurgerPlate", "HotDogStove", "HotDogPlate", "ChipsMachine"})
        if (key == k) return 2;
    return 0;
}

}  // namespace

void checkUpgrades(const std::vector<UpgradeItem>& items, const GameData& tables,
                   std::string_view file) {
    if (items.size() != kUpgradeItems.size())
        fail(file, "", "upgrades",
             std::to_string(items.size()) + " listed, the upgrades screen has " +
                 std::to_string(kUpgradeItems.size()));
    for (size_t i = 0; i < items.size(); ++i) {
        const UpgradeItem& u = items[i];
        const std::string where = "upgrade " + std::to_string(i + 1);
        if (u.ObjectString != kUpgradeItems[i])
            fail(file, where, "ObjectString",
                 "expected \"" + std::string(kUpgradeItems[i]) + "\", found \"" + u.ObjectString +
                     "\" (the fifteen upgrades stand in the screen's order)");
        const size_t levels = size_t(u.MaxItems);
        auto atLeast = [&](const char* field, size_t have, size_t need) {
            if (have < need)
                fail(file, where, field,
                     std::to_string(have) + " entries, " + std::to_string(u.MaxItems) +
                         " levels need " + std::to_string(need));
        };
        atLeast("Prices", u.Prices.size(), levels);
        atLeast("Gems", u.Gems.size(), levels);
        atLeast("Upgrades", u.Upgrades.size(), levels + 1);
        if (!u.ItemSprites.empty()) atLeast("ItemSprites", u.ItemSprites.size(), levels);
        const int holds = levelsTheKitchenHolds(u.ObjectString, tables);
        if (u.MaxItems > holds - 1)
            fail(file, where, "MaxItems",
                 std::to_string(u.MaxItems) + " levels, but the kitchen changes with \"" +
                     u.ObjectString + "\" only up to level " + std::to_string(holds - 1) +
                     ": a level above it would be paid for and change nothing");
        if (u.MaxItems < levelTheStoreGrants(u.ObjectString))
            fail(file, where, "MaxItems",
                 std::to_string(u.MaxItems) + " is below level " +
                     std::to_string(levelTheStoreGrants(u.ObjectString)) +
                     ", which the store's unlock-all grants");
    }
}

namespace {
constexpr int kAnyPlace = -1, kFirst = -2;
}  // namespace

void checkPanels(const std::vector<PanelTable>& panels, std::string_view file) {
    for (std::size_t i = 0; i < panels.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (panels[i].name == panels[j].name)
                fail(file, "panel " + std::to_string(i + 1), "name",
                     "\"" + panels[i].name + "\" is already the name of panel " +
                         std::to_string(j + 1));
    // The scripts find these items by path, some by their place under their parent: the pause
    // manager acts on its buttons by name, and the kitchen and the map wire the rest.
    struct Needed {
        std::string path;
        int place = kAnyPlace;  // under its parent, from 0; kFirst: the panel's first item
    };
    struct NeededPanel {
        std::string_view panel, user;
        std::vector<Needed> items;
    };
    // The target pop-up, its purchase pages and its notice; each boost's parts follow below.
    std::vector<Needed> popUp = {{"TargetPopUp", kFirst},
                                 {"LevelText"},
                                 {"MoneyTarget/Amount", 0},
                                 {"HeartsTarget/Amount", 0},
                                 {"PlatesTarget/Amount", 0},
                                 {"PlayButton"},
                                 {"CloseButton"}};
    std::vector<Needed> pages = {{"BoostPurchase", kFirst}},
                        notices = {{"BoostNotification", kFirst}};
    const std::string boosts[] = {"Burn", "Profit", "Cook"};
    for (int k = 0; k < 3; ++k) {
        const std::string& b = boosts[k];
        popUp.insert(popUp.end(), {{b + "BoostBtn/" + b + "Count", 0},
                                   {b + "Count/Text"},
                                   {b + "BoostBtn/" + b + "Circle", 1},
                                   {b + "Circle/NotPicked", 0},
                                   {b + "Circle/Picked", 1},
                                   {b + "Lock/Offer", 1}});
        pages.push_back({"BoostPurchase/" + b + "Page", k});
        notices.push_back({"BoostNotification/" + b + "Unlocked", k + 1});
    }
    const NeededPanel needed[] = {
        {"Pause",
         "the kitchen",
         {{std::string(ops::kPauseBtn)},
          {"PausePanel"},
          {std::string(ops::kBtnResume)},
          {std::string(ops::kBtnRestart)},
          {std::string(ops::kBtnMenu)},
          {std::string(ops::kBtnSettings)}}},
        {"Win", "the kitchen", {{"WinPanel"}, {"EndButtons"}}},
        {"Lost", "the kitchen", {{"Lost"}, {"EndButtons"}}},
        {"Continue",
         "the kitchen",
         {{"Failed", kFirst},
          {"FailedVidIcon0"},
          {"FailedVidIcon1"},
          {"GemContinue"},
          {"VideoContinue"}}},
        {"KitchenPurchases",
         "the kitchen",
         {{"Purchases", kFirst}, {"ClosePurchases"}, {"OpenStore"}}},
        {"MapPurchases", "the map", {{"Purchases", kFirst}, {"PurchasesClose"}}},
        {"MapUpgradePurchases",
         "the map",
         {{"UpgradePurchases", kFirst}, {"UpgradePurchasesClose"}}},
        {"LevelUnlockNot",
         "the map",
         {{"LevelUnlockNot", kFirst},
          {"LevelUnlockNot/Body", 1},
          {"Body/Title", 0},
          {"Body/Badge", 3},
          {"Badge/Number", 1}}},
        {"TargetPopUp", "the map", std::move(popUp)},
        {"BoostPurchase", "the map", std::move(pages)},
        {"BoostNotification", "the map", std::move(notices)}};
    for (const NeededPanel& n : needed) {
        const auto it = std::find_if(panels.begin(), panels.end(),
                                     [&](const PanelTable& p) { return p.name == n.panel; });
        if (it == panels.end())
            fail(file, "", "panels", "no panel named \"" + std::string(n.panel) + "\"");
        const std::string entry = "panel " + std::to_string(it - panels.begin() + 1);
        const PanelPaths paths = it->paths();
        const std::string user(n.user);
        for (const Needed& item : n.items) {
            const int i = paths.find(item.path);
            if (i < 0)
                fail(file, entry, "items",
                     "no item named \"" + item.path + "\", which " + user + " uses");
            if (item.place == kFirst && i != 0)
                fail(file, entry, "items",
                     "\"" + item.path + "\" must be the panel's first item: " + user +
                         " builds the panel on it");
            if (item.place >= 0 && paths.childIndex(i) != item.place)
                fail(file, entry, "items",
                     "\"" + item.path + "\" must be item " + std::to_string(item.place + 1) +
                         " under its parent, where " + user + " looks for it (it is item " +
                         std::to_string(paths.childIndex(i) + 1) + ")");
        }
    }
}

void checkPrices(const PriceList& prices, std::string_view file) {
    const auto packName = [](int coins, int gems) {
        return std::to_string(coins) + " coins and " + std::to_string(gems) + " gems";
    };
    const auto& packs = prices.packs;
    for (std::size_t i = 0; i < packs.size(); ++i) {
        const std::string entry = "prices, pack " + std::to_string(i + 1);
        const bool sold = std::any_of(
            std::begin(kSoldPacks), std::end(kSoldPacks),
            [&](const auto& s) { return s.first == packs[i].coins && s.second == packs[i].gems; });
        if (!sold)
            fail(file, entry, "coins",
                 "no screen sells a pack of " + packName(packs[i].coins, packs[i].gems));
        for (std::size_t j = 0; j < i; ++j) {
            if (packs[j].coins == packs[i].coins && packs[j].gems == packs[i].gems)
                fail(file, entry, "coins", "pack " + std::to_string(j + 1) + " holds the same");
            // Worth at least as much (and no more than the other in neither) costs no less.
            const auto cheaper = [&](const PackPrice& big, const PackPrice& small) {
                return big.coins >= small.coins && big.gems >= small.gems &&
                       big.cents < small.cents;
            };
            if (cheaper(packs[i], packs[j]) || cheaper(packs[j], packs[i]))
                fail(file, entry, "price",
                     moneyText(packs[i].cents) + " against " + moneyText(packs[j].cents) +
                         " for pack " + std::to_string(j + 1) +
                         ": the pack that holds more costs less");
        }
    }
    for (const auto& [coins, gems] : kSoldPacks)
        if (prices.cents(coins, gems) == 0)
            fail(file, "", "packs", "no price for the pack of " + packName(coins, gems));
    const auto& products = prices.products;
    for (std::size_t i = 0; i < products.size(); ++i) {
        const std::string entry = "prices, product " + std::to_string(i + 1);
        if (std::find(std::begin(kSoldProducts), std::end(kSoldProducts), products[i].product) ==
            std::end(kSoldProducts))
            fail(file, entry, "product", "\"" + products[i].product + "\" is not sold");
        for (std::size_t j = 0; j < i; ++j)
            if (products[j].product == products[i].product)
                fail(file, entry, "product",
                     "\"" + products[i].product + "\" has a price already in product " +
                         std::to_string(j + 1));
    }
    for (std::string_view product : kSoldProducts)
        if (prices.cents(product) == 0)
            fail(file, "", "products", "no price for \"" + std::string(product) + "\"");
}

}  // namespace gv::data

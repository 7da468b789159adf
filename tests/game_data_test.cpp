/*
 * Checks loadGameData from two sides. The first tests load the shipped tables and hold them to
 * design rules: stacking recipes, a kitchen without overlaps, reachable and growing goals; many
 * share one result that is loaded once. The later tests work on DataCopy, a temporary folder
 * holding the same tables: a case damages one table, by editing its parsed JSON or by replacing
 * its text, then expects no data and a one-line message that starts with the folder, the file and
 * the entry at fault. The broken cases lean on the shipped values, so a change to a table can also
 * shift the entry numbers and amounts in the expected messages.
 */
#include "base/game_data.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

namespace gv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// GRILLVANE_SOURCE_DIR comes from the build, so the tests read the tables of the source tree
// whatever folder they are started in.
const fs::path kShipped = fs::path(GRILLVANE_SOURCE_DIR) / "data";
// Names without ".json"; DataCopy adds it and copies just these files. A table the loader comes to
// require must be added here too, or each copy lacks it and the broken cases report a missing file
// in place of their own message.
const char* const kTables[] = {"ingredients", "sides",    "products", "customers", "kitchen",
                               "levels",      "upgrades", "panels",   "prices"};

// The static result is loaded on the first call and lives until the program ends, so the returned
// reference stays valid across tests. A failed load is kept as well: each later call throws again
// with the loader's message, which fails the calling test without trying the load a second time.
const GameData& shipped() {
    static const GameDataResult result = loadGameData(kShipped);
    if (!result.data) throw std::runtime_error("shipped data does not load: " + result.error);
    return *result.data;
}

// Products are numbered from 1 in the tables and stored from 0, so product 1 is entry 0. Number 0
// wraps to the largest size_t when 1 is taken off, and at() then throws std::out_of_range, as it
// does for a number past the end, so a bad number fails the test and reads no stray memory.
const ProductRecipe& product(const GameData& d, int number) {
    return d.products.at(size_t(number) - 1);
}
// Takes a factoryID, which equals the entry's place plus one. The loader refuses a table that
// breaks this numbering (see the KindsOutOfOrder case), which is why no search is needed.
const IngredientKind& kind(const GameData& d, int id) {
    return d.ingredients.at(size_t(id) - 1);
}

// A level's first UnlockIngridents dispensers, as kinds.
std::set<int> openKinds(const GameData& d, const LevelRecord& l) {
    // With UnlockIngridents 2 the range is the first two entries of dispenserKinds, which gives
    // {1, 2} on level 1. The min keeps the end inside the list when a level asks for more
    // dispensers than there are; without it the iterator would run past the end. The set drops the
    // dispensers' order, so callers compare contents alone.
    const auto& order = d.kitchen.dispenserKinds;
    return {order.begin(),
            order.begin() + std::min<size_t>(size_t(l.UnlockIngridents), order.size())};
}

// Pins the table sizes and the two lookups. These counts are the ones the other tests and the
// broken cases assume, such as entry 29 being the last level or kind 11 not existing, so a table
// that grows has to be followed through this file.
TEST(GameDataTest, ShippedTablesLoadCompletely) {
    const GameDataResult result = loadGameData(kShipped);
    ASSERT_TRUE(result.data.has_value()) << result.error;
    EXPECT_EQ(result.error, "");
    const GameData& d = *result.data;
    EXPECT_EQ(d.ingredients.size(), 10u);
    EXPECT_EQ(d.sides.size(), 3u);
    EXPECT_EQ(d.products.size(), 8u);
    EXPECT_EQ(d.customers.size(), 5u);
    EXPECT_EQ(d.upgrades.size(), 15u);
    ASSERT_NE(d.upgrade("BurgerStove"), nullptr);
    EXPECT_EQ(d.upgrade("BurgerStove")->MaxItems, 2);
    EXPECT_EQ(d.upgrade("NoSuchItem"), nullptr);
    ASSERT_EQ(d.levels.size(), 30u);
    for (int id = 1; id <= 30; ++id) {
        ASSERT_NE(d.level(id), nullptr) << id;
        EXPECT_EQ(d.level(id)->levelID, id);
        // level(id) must point into the levels vector itself, at place id - 1, and not at some
        // other record with the same number: level 30 is &levels[29].
        EXPECT_EQ(d.level(id), &d.levels[size_t(id) - 1]);
    }
    // One below the range, one above it and a negative number: a lookup that forgot either bound
    // would read outside the vector here instead of giving null.
    for (int id : {0, 31, -1})
        EXPECT_EQ(d.level(id), nullptr) << id;
}

TEST(GameDataTest, KindsAndSidesAreNumberedInOrderWithTheirLines) {
    const GameData& d = shipped();
    // The expected numbering is written out by hand because levels, recipes and dispensers refer
    // to kinds by number. Reordering the table would silently give each of those another meaning,
    // and this map is what notices it.
    const std::map<int, std::pair<const char*, Product>> expected = {
        {1, {"Bun", Product::Burger}},        {2, {"Patty", Product::Burger}},
        {3, {"Cheese", Product::Burger}},     {4, {"Lettuce", Product::Burger}},
        {5, {"HotDogBun", Product::HotDogs}}, {6, {"Sausage", Product::HotDogs}},
        {7, {"Tomato", Product::Burger}},     {8, {"Onion", Product::Burger}},
        {9, {"RawChips", Product::Chips}},    {10, {"Ketchup", Product::HotDogs}}};
    std::set<std::string> colors;
    for (const auto& [id, want] : expected) {
        const IngredientKind& k = kind(d, id);
        EXPECT_EQ(k.factoryID, id);
        EXPECT_EQ(k.name, want.first);
        EXPECT_EQ(k.line, want.second) << k.name;
        // insert().second is false when the colour is already in the set, so the message names the
        // later of the two kinds that share one.
        EXPECT_TRUE(colors.insert(k.color).second) << k.name << " shares its colour";
        // Only a line's base kind starts a plate: every kind points at the base of its line.
        const IngredientKind& base = kind(d, k.factoryCheckID);
        EXPECT_EQ(base.line, k.line) << k.name;
        // The base must point at itself. A kind whose factoryCheckID led to another non-base kind
        // would pass the line check above but have no kind that can start its plate.
        EXPECT_EQ(base.factoryCheckID, base.factoryID) << k.name;
    }
    // The raw kinds are the patty, the sausage and the raw chips. The loop below checks the other
    // seven, so between them all ten kinds are covered.
    EXPECT_EQ(kind(d, 2).raw && kind(d, 6).raw && kind(d, 9).raw, true);
    for (int id : {1, 3, 4, 5, 7, 8, 10})
        EXPECT_FALSE(kind(d, id).raw) << id;

    const char* sideNames[] = {"Coffee", "Cola", "ChipsBag"};
    for (size_t i = 0; i < d.sides.size(); ++i) {
        // sideReqID counts from 1 while the place in the list counts from 0. The levels' sideReqId
        // lists use the place, so coffee has sideReqID 1 here but is written as 0 in a level.
        EXPECT_EQ(d.sides[i].sideReqID, int(i) + 1);
        EXPECT_EQ(d.sides[i].name, sideNames[i]);
        EXPECT_EQ(d.sides[i].machineFilled, i == 0) << sideNames[i];
    }
}

// Plays each recipe onto an empty plate in its listed order under the plate's rules.
TEST(GameDataTest, EveryRecipeStacksInItsListedOrder) {
    // The plate is a list of kind numbers with the top one last. The loader accepts a recipe that
    // stacks in some order; this test is stricter and needs the listed order itself to work, for
    // the shipped recipes only.
    const GameData& d = shipped();
    for (const ProductRecipe& p : d.products) {
        std::vector<int> plate;
        for (int id : p.ingredientsIDs) {
            const IngredientKind& k = kind(d, id);
            ASSERT_EQ(k.line, p.line) << p.name << ": " << k.name;
            // A plate holds a kind at most once, so a recipe that lists one twice stops the test
            // here, before the stacking rule is asked about it.
            ASSERT_EQ(std::count(plate.begin(), plate.end(), id), 0) << p.name << ": " << k.name;
            // Three cases. A raw kind needs something on the plate already, except on the chips
            // line, where the plate starts empty. Otherwise an empty plate takes only a base, a
            // kind whose factoryCheckID is its own number. Anything later goes on freely unless
            // isInSequence is set, and then the top of the plate must be in its PrevObjId. For the
            // recipe 1, 2 the bun passes as a base and the patty passes because the plate is no
            // longer empty.
            bool fits;
            if (k.raw)
                fits = !plate.empty() || p.line == Product::Chips;
            else if (plate.empty())
                fits = k.factoryCheckID == k.factoryID;
            else
                fits = !k.isInSequence ||
                       std::count(k.PrevObjId.begin(), k.PrevObjId.end(), plate.back()) > 0;
            EXPECT_TRUE(fits) << p.name << ": " << k.name << " cannot go on top of the plate";
            // The kind goes on even when it did not fit, so the rest of the recipe is still
            // checked and one run shows all the misfits.
            plate.push_back(id);
        }
    }
}

TEST(GameDataTest, CustomerLooksAreDistinctWithPatienceNearHalfAMinute) {
    const GameData& d = shipped();
    ASSERT_EQ(d.customers.size(), 5u);
    std::set<int> ids;
    std::set<std::string> names, colors;
    for (const CustomerLook& c : d.customers) {
        EXPECT_TRUE(ids.insert(c.customerId).second) << c.name;
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        EXPECT_TRUE(colors.insert(c.color).second) << c.name;
        EXPECT_GE(c.customerPatience, 28) << c.name;
        EXPECT_LE(c.customerPatience, 40) << c.name;
    }
    // Comparing sets accepts the customers in any order but needs exactly the ids 1 to 5. The
    // loader itself refuses repeated ids only by their value, so a gap such as 1, 2, 3, 4, 6 would
    // have to be caught here.
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST(GameDataTest, KitchenFitsTheViewWithoutOverlaps) {
    const KitchenLayout& k = shipped().kitchen;
    // The view is 17.78 by 10 units around the origin, and each thing is taken as a square of 1.2
    // units. A centre may therefore lie at most 8.89 - 0.6 = 8.29 from the middle sideways and 5 -
    // 0.6 = 4.4 up or down.
    const float halfWidth = 17.78f / 2, halfHeight = 5, footprint = 1.2f;
    EXPECT_LT(k.spawnPoint.x, -halfWidth) << "customers should walk in from off screen";
    ASSERT_GE(k.seats.size(), 4u);
    for (const Vec3& s : k.seats) {
        EXPECT_GT(s.x, k.spawnPoint.x);
        // 10 is the x of the exit, the same bound the loader names in the SeatPastTheExit case.
        // The check on all spots further down is tighter for seats, at 8.29, and also keeps them
        // inside the view.
        EXPECT_LT(s.x, 10);
        EXPECT_GT(s.y, 0) << "seats are along the top";
    }
    EXPECT_GE(k.burgerGrills.size(), 3u);
    EXPECT_GE(k.hotDogGrills.size(), 3u);
    EXPECT_GE(k.burgerPlates.size(), 3u);
    EXPECT_GE(k.hotDogPlates.size(), 3u);
    EXPECT_GE(k.chipsPlates.size(), 3u);
    EXPECT_GE(k.coffeeMakers.size(), 2u);
    EXPECT_EQ(k.chipsFryers.size(), 1u);
    EXPECT_EQ(k.readySideHolders.size(), 2u);
    EXPECT_EQ(k.dispensers.size(), 10u);
    EXPECT_EQ(k.hotDogGrillsAtStart, 1);
    EXPECT_EQ(k.hotDogPlatesAtStart, 1);

    // Customers sit and decorations hang in the upper half; every station is on the counter
    // in the lower half.
    std::vector<std::pair<std::string, Vec3>> spots;
    // Checks which half an item stands in and also records it in spots for the bounds and overlap
    // checks below. A list that is not passed through here takes no part in either. An item at y =
    // 0 fails in both halves, since the comparisons are strict. The spawn point is left out
    // because it must lie off screen.
    auto add = [&](const char* what, const std::vector<Vec3>& list, bool station) {
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string name = std::string(what) + " " + std::to_string(i + 1);
            if (station) {
                EXPECT_LT(list[i].y, 0) << name << " should stand in the lower half";
            } else {
                EXPECT_GT(list[i].y, 0) << name << " should be in the upper half";
            }
            spots.emplace_back(name, list[i]);
        }
    };
    add("seat", k.seats, false);
    add("shop item", k.shopItems, false);
    add("burger grill", k.burgerGrills, true);
    add("hot-dog grill", k.hotDogGrills, true);
    add("fryer", k.chipsFryers, true);
    add("burger plate", k.burgerPlates, true);
    add("hot-dog plate", k.hotDogPlates, true);
    add("chips plate", k.chipsPlates, true);
    add("drinks machine", k.coffeeMakers, true);
    add("side holder", k.readySideHolders, true);
    add("dispenser", k.dispensers, true);
    add("trash bin", {k.trashBin}, true);
    add("candy jar", {k.candyJar}, true);
    for (size_t i = 0; i < spots.size(); ++i) {
        const Vec3 a = spots[i].second;
        EXPECT_LE(std::abs(a.x) + footprint / 2, halfWidth) << spots[i].first;
        EXPECT_LE(std::abs(a.y) + footprint / 2, halfHeight) << spots[i].first;
        // j stops below i, so each pair is compared once and nothing is compared with itself.
        for (size_t j = 0; j < i; ++j) {
            const Vec3 b = spots[j].second;
            // Two squares overlap only when they are closer than a footprint on both axes. Centres
            // at (0, -2) and (1.3, -2) pass, because 1.3 is not below 1.2, although they share the
            // same y.
            EXPECT_FALSE(std::abs(a.x - b.x) < footprint && std::abs(a.y - b.y) < footprint)
                << spots[i].first << " overlaps " << spots[j].first;
        }
    }
}

// Level 1 offers a single product, the plain burger, in orders of one item and with none of the
// later features. It must be counted by customers and not by time, so a new player is not playing
// against a clock. The ranges for customers and money leave room for tuning without editing this
// test.
TEST(GameDataTest, FirstLevelTeachesPlainBurgers) {
    const LevelRecord& l = *shipped().level(1);
    EXPECT_EQ(l.availableProducts, std::vector<int>{1});
    EXPECT_EQ(l.UnlockIngridents, 2);
    EXPECT_EQ(l.numberOfOrders, 1);
    EXPECT_TRUE(l.sideReqId.empty());
    EXPECT_FALSE(l.canMakeChips);
    EXPECT_FALSE(l.canUseCandy);
    EXPECT_FALSE(l.isTime);
    EXPECT_TRUE(l.isCustomers);
    EXPECT_TRUE(l.isCoins);
    EXPECT_GE(l.careerAvailableCustomers, 3);
    EXPECT_LE(l.careerAvailableCustomers, 8);
    EXPECT_GT(l.careerGoalBallance, 0);
    EXPECT_LE(l.careerGoalBallance, 100);
    // Bun and patty are the two dispensers it opens.
    EXPECT_EQ(openKinds(shipped(), l), (std::set<int>{1, 2}));
}

// Each level adds at most one new thing, in the career's order: hot dogs at level 3, then
// coffee, then the other sides, chips and candy.
TEST(GameDataTest, LevelsIntroduceOneThingAtATime) {
    const GameData& d = shipped();
    // known gathers the features of all levels so far, and firstSeen keeps the level that brought
    // each one in. The levels must be visited in career order, which the loader guarantees for
    // levelID.
    std::set<std::string> known;
    std::map<std::string, int> firstSeen;
    int mostOrders = 0;
    for (const LevelRecord& l : d.levels) {
        // Features are turned into words in a set, so that two signs of the same thing count once:
        // a chips product and canMakeChips both give "chips". A hot-dog product gives its own name
        // and also "hot dogs", which is why the second is left out of the count below.
        std::set<std::string> features;
        for (int p : l.availableProducts) {
            features.insert(product(d, p).line == Product::Chips ? "chips"
                                                                 : "product " + std::to_string(p));
            if (product(d, p).line == Product::HotDogs) features.insert("hot dogs");
        }
        for (int s : l.sideReqId)
            features.insert("side " + std::to_string(s));
        if (l.canMakeChips) features.insert("chips");
        if (l.canUseCandy) features.insert("candy");
        // Hearts outrank plates, and money decides when neither is flagged. The clock is joined to
        // the decider, so going from "customers money" to "timed money" counts as a new thing
        // although the goal is still money.
        const char* decider = l.isHeart ? "hearts" : l.isPlates ? "plates" : "money";
        features.insert(std::string(l.isTime ? "timed " : "customers ") + decider);
        // Only a new highest order size is a feature. A level that goes back from 3 items to 2
        // introduces nothing, and mostOrders stays at 3.
        if (l.numberOfOrders > mostOrders) {
            features.insert("orders " + std::to_string(l.numberOfOrders));
            mostOrders = l.numberOfOrders;
        }
        std::string fresh;
        size_t newThings = 0;
        for (const std::string& f : features)
            if (known.insert(f).second) {
                fresh += " [" + f + "]";
                firstSeen[f] = l.levelID;
                // Hot dogs arrive with their first product; that counts once.
                if (f != "hot dogs") ++newThings;
            }
        // On level 1 everything is new, so the limit starts with level 2.
        if (l.levelID > 1) {
            EXPECT_LE(newThings, 1u) << "level " << l.levelID << " brings" << fresh;
        }
    }
    EXPECT_EQ(firstSeen["hot dogs"], 3);
    // This has to come before the comparisons: operator[] on a map adds a missing key with the
    // value 0, so a feature that no level has would look as if it came before level 1.
    ASSERT_TRUE(firstSeen.count("side 0") && firstSeen.count("side 1") &&
                firstSeen.count("side 2") && firstSeen.count("chips") && firstSeen.count("candy"));
    EXPECT_LT(firstSeen["hot dogs"], firstSeen["side 0"]);
    for (const char* later : {"side 1", "side 2", "chips", "candy"})
        EXPECT_LT(firstSeen["side 0"], firstSeen[later]) << later;
}

TEST(GameDataTest, EveryOfferedProductCanBeMadeAndEveryOpenDispenserIsUsed) {
    const GameData& d = shipped();
    for (const LevelRecord& l : d.levels) {
        const std::set<int> open = openKinds(d, l);
        std::set<int> used;
        for (int p : l.availableProducts) {
            // The range is asserted before product() is called, so a bad number fails with its
            // value shown and not with an exception from at().
            ASSERT_GE(p, 1);
            ASSERT_LE(p, int(d.products.size()));
            for (int id : product(d, p).ingredientsIDs) {
                EXPECT_TRUE(open.count(id))
                    << "level " << l.levelID << ": " << product(d, p).name << " needs "
                    << kind(d, id).name << ", which is not dispensed yet";
                used.insert(id);
            }
            if (product(d, p).line == Product::Chips) {
                EXPECT_TRUE(l.canMakeChips) << "level " << l.levelID;
            }
        }
        // The loop above already reports a needed kind that is not open. Comparing the whole sets
        // adds the other direction: with dispensers {1, 2, 3} open and recipes using {1, 2}, kind
        // 3 would stand there with nothing to go on.
        EXPECT_EQ(used, open) << "level " << l.levelID << " opens a dispenser nothing needs";
        for (int s : l.sideReqId) {
            // Sides are indices from 0, unlike products, so the three sides allow 0, 1 and 2, and
            // 3 is already out of range.
            EXPECT_GE(s, 0);
            EXPECT_LT(s, int(d.sides.size()));
        }
        EXPECT_GE(l.numberOfOrders, 1);
        EXPECT_LE(l.numberOfOrders, 3);
    }
}

// Money, hearts and plates goals stay within what a kitchen with no upgrades could earn: an
// order holds one to numberOfOrders items, each worth a product's ingredients at their first
// price; customers come every Customerdelay seconds but a single grill needs about six seconds
// a patty; a customer gives at most one heart. How close to that a level asks is tuned by
// playing it (tests/player_bands_test.cpp).
TEST(GameDataTest, GoalsAreReachableWithTheStartingKitchen) {
    const GameData& d = shipped();
    const double secondsPerOrder = 6;
    for (const LevelRecord& l : d.levels) {
        const std::string where = "level " + std::to_string(l.levelID);
        double sum = 0;
        for (int p : l.availableProducts)
            for (int id : product(d, p).ingredientsIDs)
                sum += kind(d, id).prices.at(0);
        // The mean price of one product times the mean number of items, taking 1 to numberOfOrders
        // as equally likely: 1 item for a limit of 1, 1.5 for 2 and 2 for 3. The expression runs
        // left to right in double, so the 1.5 is not cut down to 1 by the division.
        const double orderValue =
            sum / double(l.availableProducts.size()) * (1 + l.numberOfOrders) / 2;
        EXPECT_GE(l.Customerdelay, 3) << where;
        EXPECT_LE(l.Customerdelay, 10) << where;
        // Exactly one of the two must be set. The branch below relies on it: a level that is not
        // timed is taken to be counted by customers.
        EXPECT_NE(l.isTime, l.isCustomers) << where << " should be either timed or counted";
        double orders;
        if (l.isTime) {
            EXPECT_GE(l.careerAvailableTime, 90) << where;
            EXPECT_LE(l.careerAvailableTime, 300) << where;
            // The slower of arrivals and cooking sets the pace. With 90 seconds and a customer
            // every 3 seconds the grill's 6 seconds count, which gives 15 orders and not 30; with
            // a customer every 9 seconds it gives 10.
            orders = l.careerAvailableTime / std::max<double>(l.Customerdelay, secondsPerOrder);
            EXPECT_FALSE(l.isPlates && !l.isHeart) << where << " would never be decided";
        } else {
            orders = l.careerAvailableCustomers;
        }
        // With no orders, each of the goal limits below would come out as zero and fail in a
        // confusing way, so the test stops here with the level's name.
        ASSERT_GT(orders, 0) << where;
        if (!l.isHeart && !l.isPlates) {
            EXPECT_TRUE(l.isCoins) << where << ": the money decides it, so it should show";
            EXPECT_GT(l.careerGoalBallance, 0) << where;
            EXPECT_LE(l.careerGoalBallance, orders * orderValue) << where;
        }
        if (l.isHeart) {
            EXPECT_GT(l.careerHearts, 0) << where;
            // A customer gives at most one heart, and the goal may ask for half of that: 10 orders
            // allow up to 5 hearts. This block and the plates block both run for a level that has
            // both goals.
            EXPECT_LE(l.careerHearts, 0.5 * orders) << where;
        }
        if (l.isPlates) {
            EXPECT_GT(l.careerPlates, 0) << where;
            // Plates are counted per item, so the orders are multiplied by the mean order size
            // before a fifth is held back: 10 orders of up to 3 items give 20 items and a limit of
            // 16 plates.
            EXPECT_LE(l.careerPlates, 0.8 * orders * (1 + l.numberOfOrders) / 2) << where;
        }
    }
}

// Within each kind of goal the numbers only go up through the career, and the pace only
// quickens.
TEST(GameDataTest, GoalsGrowAlongTheCareer) {
    const GameData& d = shipped();
    std::map<std::string, std::pair<int, int>> last;  // goal kind -> (level, value)
    // Compares a value with the last one of the same kind of goal, not with the level before it.
    // try_emplace stores the first value and leaves an existing entry untouched, so the first
    // sight of a kind returns early with nothing to compare. Level 1 stores (1, 40) under
    // "customers money"; the next level of that kind must ask for 40 or more and then becomes the
    // new mark. Equal values pass.
    auto grows = [&](const std::string& goal, const LevelRecord& l, int value) {
        auto [it, first] = last.try_emplace(goal, l.levelID, value);
        if (first) return;
        EXPECT_GE(value, it->second.second)
            << goal << " drops from level " << it->second.first << " to level " << l.levelID;
        it->second = {l.levelID, value};
    };
    // Starting from the first level's own delay lets that level pass; from then on the delay may
    // stay or shrink, never rise.
    int delay = d.levels.front().Customerdelay;
    for (const LevelRecord& l : d.levels) {
        const std::string clock = l.isTime ? "timed " : "customers ";
        if (l.isHeart)
            grows(clock + "hearts", l, l.careerHearts);
        else if (l.isPlates)
            grows(clock + "plates", l, l.careerPlates);
        else
            grows(clock + "money", l, l.careerGoalBallance);
        // The length of a level is followed apart from what decides it, so all timed levels share
        // one series, whether hearts or money decide them, and so do all the counted ones.
        if (l.isTime) grows("time", l, l.careerAvailableTime);
        if (l.isCustomers) grows("customers", l, l.careerAvailableCustomers);
        EXPECT_LE(l.Customerdelay, delay) << "level " << l.levelID;
        delay = l.Customerdelay;
    }
    // The career mixes goals: several kinds each appear more than once.
    for (const char* goal :
         {"customers money", "timed money", "customers hearts", "customers plates", "timed hearts"})
        EXPECT_TRUE(last.count(goal)) << goal;
    const LevelRecord& first = d.levels.front();
    const LevelRecord& final = d.levels.back();
    // The shipped first goal is 40, so the last level must ask for more than 200.
    EXPECT_GT(final.careerGoalBallance, 5 * first.careerGoalBallance);
}

// Sets GRILLVANE_DATA for one scope and puts the former state back at its end. The environment
// belongs to the whole process, so without this a test would change what defaultDataDir() gives to
// the tests after it. Copying is off because a second object would restore the variable at the
// wrong moment.
class ScopedDataEnv {
public:
    explicit ScopedDataEnv(const char* value) {
        // The value is copied into a string at once, since the pointer from getenv may no longer
        // hold once setenv or unsetenv has changed the variable.
        if (const char* old = std::getenv("GRILLVANE_DATA")) old_ = old;
        // A null value removes the variable, while "" sets it to an empty text. The two are
        // different states, and the test below tries both.
        if (value)
            setenv("GRILLVANE_DATA", value, 1);
        else
            unsetenv("GRILLVANE_DATA");
    }
    ~ScopedDataEnv() {
        if (old_)
            setenv("GRILLVANE_DATA", old_->c_str(), 1);
        else
            unsetenv("GRILLVANE_DATA");
    }
    ScopedDataEnv(const ScopedDataEnv&) = delete;
    ScopedDataEnv& operator=(const ScopedDataEnv&) = delete;

private:
    // Empty when the variable was not set at all, so that the destructor removes it again and does
    // not leave it set to an empty text.
    std::optional<std::string> old_;
};

TEST(GameDataTest, DefaultDataDirFollowsTheEnvironment) {
    {
        // Each block ends before the next begins, so one setting is undone before another is made.
        // An empty variable counts as none and leads to the shipped folder, just like an unset
        // one.
        ScopedDataEnv env("/elsewhere/tables");
        EXPECT_EQ(defaultDataDir(), fs::path("/elsewhere/tables"));
    }
    {
        ScopedDataEnv env("");
        EXPECT_EQ(defaultDataDir(), kShipped);
    }
    {
        ScopedDataEnv env(nullptr);
        EXPECT_EQ(defaultDataDir(), kShipped);
    }
}

// A copy of the shipped tables in a fresh temporary folder named `name`.
class DataCopy {
public:
    explicit DataCopy(const char* name = "data") {
        // mkdtemp replaces the six X characters in place and creates the folder, so it needs a
        // writable buffer, and pattern holds the real path afterwards. The tables go one folder
        // deeper, under `name`, because the loader's messages begin with the name of the folder
        // the tables are in.
        std::string pattern = (fs::temp_directory_path() / "grillvane-data-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        // dir_ must be set before the loop, since file() builds its paths from it.
        dir_ = root_ / name;
        fs::create_directories(dir_);
        for (const char* table : kTables)
            fs::copy_file(kShipped / (std::string(table) + ".json"), file(table));
    }
    ~DataCopy() {
        // The overload with an error code does not report a failed removal by an exception, which
        // would end the program if it left a destructor.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;

    const fs::path& dir() const { return dir_; }
    fs::path file(const char* table) const { return dir_ / (std::string(table) + ".json"); }

    // Writes the text as it is, so it can hold broken JSON. The stream is a temporary that is
    // flushed and closed at the end of the statement; the new content is on disk before the test
    // loads the folder. The method is const because it changes a file and not the object, which
    // lets the tests hold a const DataCopy.
    void write(const char* table, const std::string& text) const {
        std::ofstream(file(table), std::ios::binary | std::ios::trunc) << text;
    }
    // The table is parsed completely before write() empties the file. Since it is written back
    // from the parsed value, an edit cannot produce a syntax error or the same key twice in an
    // object; the cases for those give their text directly.
    void edit(const char* table, const std::function<void(json&)>& change) const {
        std::ifstream in(file(table));
        json j = json::parse(in);
        change(j);
        write(table, j.dump(2));
    }

private:
    fs::path root_, dir_;
};

// Finds a level by its place, counted from 1, and not by its levelID, so it still finds the same
// entry after a case has changed that number. A place past the end throws from at().
json& levelAt(json& j, int id) {
    return j["levels"].at(size_t(id) - 1);
}

// The shipped panel of that name, and its first item of that name under that parent.
json& panelNamed(json& j, const std::string& name) {
    for (json& p : j["panels"])
        if (p["name"] == name) return p;
    throw std::runtime_error("no panel " + name);
}
// Needs both the name and the parent, because names repeat within a panel: there is a "Text" under
// several offers. The parent must be written exactly as in the table, for example
// "BurnLock/Offer", and "" finds an item without one. No match throws, so a renamed item shows up
// as a missing one and not as a wrong message.
json& itemOf(json& panel, const std::string& name, const std::string& parent) {
    for (json& it : panel["items"])
        if (it["name"] == name && it.value("parent", "") == parent) return it;
    throw std::runtime_error("no item " + parent + "/" + name);
}
// Returns right after erase, which makes the loop's iterator unusable. Unlike itemOf it does
// nothing when no item matches; the table then stays as it was and the case fails on its missing
// error.
void eraseItem(json& panel, const std::string& name, const std::string& parent) {
    json& items = panel["items"];
    for (auto it = items.begin(); it != items.end(); ++it)
        if ((*it)["name"] == name && it->value("parent", "") == parent) {
            items.erase(it);
            return;
        }
}

// One damaged table and the message it must give. Either change or text is used: a null text means
// the shipped table is edited, and any other text replaces the file while change stays null.
struct BrokenCase {
    const char* name;
    const char* table;
    std::function<void(json&)> change;  // applied to the shipped table, unless `text` is set
    const char* text;
    const char* expected;  // the start of the message
};

// GoogleTest finds this by its name and argument type and prints the case's name where it would
// otherwise print the bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenTableTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenTableTest, NamesTheFileTheEntryAndTheFieldAndLoadsNothing) {
    const BrokenCase& c = GetParam();
    const DataCopy copy;
    if (c.text)
        copy.write(c.table, c.text);
    else
        copy.edit(c.table, c.change);
    const GameDataResult result = loadGameData(copy.dir());
    EXPECT_FALSE(result.data.has_value());
    // rfind with position 0 can match only at the very start, so this is a test for "begins with".
    // The expected text may therefore stop early and leave out the parser's or loader's closing
    // words.
    EXPECT_EQ(result.error.rfind(c.expected, 0), 0u) << result.error;
    // Holds for each case, whatever the table contains; the cases with a newline inside a value or
    // in the broken text are the ones that strain it.
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
}

// Names serve as GoogleTest parameter names, so they must be unique and made of letters, digits or
// underscores. Entry numbers in the messages count from 1 while the edits index from 0:
// j["products"][1] is "product 2". An edit should break one rule only, since the loader gives a
// single message.
const BrokenCase kBrokenCases[] = {
    {"SyntaxError", "customers", nullptr,
     "{\n  \"customers\": [\n    {\"customerId\": 1,}\n  ]\n}\n",
     "data/customers.json: line 3, column 22: syntax error while parsing object key"},
    {"UnfinishedFile", "sides", nullptr, "{\"sides\": [", "data/sides.json: line 1, column 12: "},
    {"WrongType", "levels", [](json& j) { levelAt(j, 4)["isTime"] = 1; }, nullptr,
     "data/levels.json: level 4: isTime: expected true or false, found 1"},
    {"FractionForAWholeNumber", "levels", [](json& j) { levelAt(j, 2)["Customerdelay"] = 8.5; },
     nullptr, "data/levels.json: level 2: Customerdelay: expected a whole number, found 8.5"},
    {"WrongTypeInAList", "products", [](json& j) { j["products"][1]["ingredientsIDs"][2] = "3"; },
     nullptr, "data/products.json: product 2: ingredientsIDs: entry 3: expected a whole number"},
    {"BadPoint", "kitchen",
     [](json& j) {
         j["kitchen"]["trashBin"] = {1, 2};
     },
     nullptr, "data/kitchen.json: kitchen: trashBin: expected [x, y, z], found [1,2]"},
    {"MissingField", "ingredients", [](json& j) { j["ingredients"][2].erase("priceKey"); }, nullptr,
     "data/ingredients.json: ingredient 3: priceKey: missing"},
    {"MissingTable", "levels",
     [](json& j) {
         // A list of pairs that each start with a text becomes an object in this JSON library, so
         // the table ends up under the key "level". Its levels are copied into the new value
         // before the old one is replaced.
         j = {{"level", j["levels"]}};
     },
     nullptr, "data/levels.json: levels: missing"},
    {"UnknownField", "sides", [](json& j) { j["sides"][1]["colour"] = "#ffffff"; }, nullptr,
     "data/sides.json: side 2: colour: unknown field"},
    {"UnknownLine", "products", [](json& j) { j["products"][0]["line"] = "Pizza"; }, nullptr,
     "data/products.json: product 1: line: expected \"Burger\", \"HotDogs\" or \"Chips\""},
    {"KindsOutOfOrder", "ingredients", [](json& j) { j["ingredients"][1]["factoryID"] = 3; },
     nullptr, "data/ingredients.json: ingredient 2: factoryID: is 3, expected 2"},
    {"RepeatedName", "ingredients", [](json& j) { j["ingredients"][6]["name"] = "Lettuce"; },
     nullptr,
     "data/ingredients.json: ingredient 7: name: \"Lettuce\" is already the name of "
     "ingredient 4"},
    {"MissingKindBelow", "ingredients",
     [](json& j) {
         // Kind 2 exists, so the message has to pick out 12, the one that does not.
         j["ingredients"][3]["PrevObjId"] = {2, 12};
     },
     nullptr, "data/ingredients.json: ingredient 4: PrevObjId: kind 12 does not exist"},
    {"UnknownPriceKey", "ingredients", [](json& j) { j["ingredients"][0]["priceKey"] = "Bun"; },
     nullptr, "data/ingredients.json: ingredient 1: priceKey: \"Bun\" is not an upgrade item"},
    {"BadColour", "customers", [](json& j) { j["customers"][4]["color"] = "green"; }, nullptr,
     "data/customers.json: customer 5: color: \"green\" is not a colour"},
    {"RecipeWithAMissingKind", "products",
     [](json& j) {
         j["products"][1]["ingredientsIDs"] = {1, 2, 11};
     },
     nullptr, "data/products.json: product 2: ingredientsIDs: kind 11 does not exist"},
    {"RecipeOfTwoLines", "products",
     [](json& j) {
         j["products"][4]["ingredientsIDs"] = {5, 6, 3};
     },
     nullptr,
     "data/products.json: product 5: ingredientsIDs: kind 3 (Cheese) is of the Burger line, "
     "not HotDogs"},
    {"RecipeWithoutABase", "products",
     [](json& j) {
         // Patty and cheese without the bun: no kind is left that may start an empty plate.
         j["products"][0]["ingredientsIDs"] = {2, 3};
     },
     nullptr, "data/products.json: product 1: ingredientsIDs: no stacking order"},
    {"RecipeOutOfSequence", "products",
     [](json& j) {
         // These kinds fit in no order at all, unlike the reversed recipe in
         // ARecipeListedInAnotherOrderStillLoads, so the refusal is about what the recipe holds
         // and not how it is listed.
         j["products"][2]["ingredientsIDs"] = {1, 4, 7};
     },
     nullptr, "data/products.json: product 3: ingredientsIDs: no stacking order"},
    {"RepeatedCustomerId", "customers", [](json& j) { j["customers"][3]["customerId"] = 2; },
     nullptr, "data/customers.json: customer 4: customerId: 2 is already used by customer 2"},
    {"SeatPastTheExit", "kitchen", [](json& j) { j["kitchen"]["seats"][3][0] = 10.5; }, nullptr,
     "data/kitchen.json: kitchen: seats: seat 4 at x = 10.5 is not left of the exit at x = 10"},
    {"SeatLeftOfTheSpawnPoint", "kitchen", [](json& j) { j["kitchen"]["seats"][0][0] = -12; },
     nullptr, "data/kitchen.json: kitchen: seats: seat 1 at x = -12 is not right of the spawn"},
    {"TooFewGrills", "kitchen", [](json& j) { j["kitchen"]["burgerGrills"].erase(0); }, nullptr,
     "data/kitchen.json: kitchen: burgerGrills: 2 listed, but upgrades can open 3"},
    {"TwoDispensersOfOneKind", "kitchen", [](json& j) { j["kitchen"]["dispenserKinds"][9] = 1; },
     nullptr, "data/kitchen.json: kitchen: dispenserKinds: kind 1 (Bun) has two dispensers"},
    {"StationOffScreen", "kitchen",
     [](json& j) {
         // 9.5 lies beyond the view's half width of 8.89, while the height of -2 is fine, so the x
         // alone is at fault.
         j["kitchen"]["candyJar"] = {9.5, -2, 0};
     },
     nullptr, "data/kitchen.json: kitchen: candyJar: (9.5, -2, 0) is outside the view"},
    {"BadProductNumber", "levels",
     [](json& j) { levelAt(j, 12)["availableProducts"].push_back(9); }, nullptr,
     "data/levels.json: level 12: availableProducts: product 9 does not exist"},
    {"ProductBeforeItsDispenser", "levels",
     [](json& j) {
         // Level 1 opens two dispensers, for kinds 1 and 2. Product 2 also needs cheese, which
         // comes from the third.
         levelAt(j, 1)["availableProducts"] = {1, 2};
     },
     nullptr,
     "data/levels.json: level 1: availableProducts: product 2 (Cheeseburger) needs kind 3 "
     "(Cheese), whose dispenser (number 3) is not among the 2 open"},
    {"ChipsWithoutTheFryer", "levels", [](json& j) { levelAt(j, 11)["canMakeChips"] = false; },
     nullptr,
     "data/levels.json: level 11: availableProducts: product 7 (Chips) is fried, but "
     "canMakeChips is false"},
    {"BadSideIndex", "levels",
     [](json& j) {
         levelAt(j, 13)["sideReqId"] = {0, 1, 3};
     },
     nullptr, "data/levels.json: level 13: sideReqId: 3 is not a side index"},
    {"TooManyDispensers", "levels", [](json& j) { levelAt(j, 20)["UnlockIngridents"] = 11; },
     nullptr, "data/levels.json: level 20: UnlockIngridents: 11 is not between 1 and the 10"},
    {"TwentyNineLevels", "levels", [](json& j) { j["levels"].erase(29); }, nullptr,
     "data/levels.json: levels: 29 listed, the career has 30"},
    {"LevelsOutOfOrder", "levels", [](json& j) { levelAt(j, 7)["levelID"] = 8; }, nullptr,
     "data/levels.json: level 7: levelID: is 8, expected 7"},
    {"TimedPlatesOnly", "levels",
     [](json& j) {
         // Leans on level 6 being timed and having no hearts goal in the shipped table. The plates
         // goal gets a number above zero so that the rule against a flagged goal of 0 is not what
         // refuses the level.
         levelAt(j, 6)["isPlates"] = true;
         levelAt(j, 6)["careerPlates"] = 5;
     },
     nullptr,
     "data/levels.json: level 6: isPlates: a timed level with a plates goal and no "
     "hearts goal is never decided"},
    {"FlaggedGoalOfZero", "levels", [](json& j) { levelAt(j, 8)["careerHearts"] = 0; }, nullptr,
     "data/levels.json: level 8: careerHearts: 0, but isHeart is true"},
    {"LevelThatNeverEnds", "levels", [](json& j) { levelAt(j, 3)["isCustomers"] = false; }, nullptr,
     "data/levels.json: level 3: isTime: neither isTime nor isCustomers"},
    {"PriceBeyondReason", "ingredients",
     [](json& j) { j["ingredients"][0]["prices"][1] = 2147483647; }, nullptr,
     "data/ingredients.json: ingredient 1: prices: entry 2: 2147483647 is not between 1 and "
     "10000"},
    {"SidePriceBelowOne", "sides", [](json& j) { j["sides"][2]["prices"][0] = -5; }, nullptr,
     "data/sides.json: side 3: prices: entry 1: -5 is not between 1 and 10000"},
    {"OrderIconTooLarge", "sides",
     [](json& j) {
         j["sides"][1]["iconSize"] = {0.5, 40};
     },
     nullptr, "data/sides.json: side 2: iconSize: [0.5,40] is not between 0.05 and 3"},
    {"OrderIconWithoutAHeight", "sides", [](json& j) { j["sides"][0]["iconSize"] = {0.5}; },
     nullptr, "data/sides.json: side 1: iconSize: expected [w, h], found [0.5]"},
    {"NumberBelowEveryInt", "levels",
     [](json& j) { levelAt(j, 5)["Customerdelay"] = -3000000000LL; }, nullptr,
     "data/levels.json: level 5: Customerdelay: too small, found -3000000000"},
    {"NumberAboveEveryInt", "levels", [](json& j) { levelAt(j, 5)["careerHearts"] = 3000000000LL; },
     nullptr, "data/levels.json: level 5: careerHearts: too large, found 3000000000"},
    {"PatienceBeyondAFloat", "customers",
     [](json& j) { j["customers"][0]["customerPatience"] = 1e300; }, nullptr,
     "data/customers.json: customer 1: customerPatience: 1e+300 is not between 1 and 600"},
    {"SeatedFarAway", "kitchen", [](json& j) { j["kitchen"]["seatedHeight"] = 1e308; }, nullptr,
     "data/kitchen.json: kitchen: seatedHeight: 1e+308 is not between -10 and 10"},
    {"SpawnOutsideTheWorld", "kitchen",
     [](json& j) {
         j["kitchen"]["spawnPoint"] = {-1e30, 2, 0};
     },
     nullptr,
     "data/kitchen.json: kitchen: spawnPoint: expected [x, y, z] with each between -100 and 100"},
    {"EndlessLevelClock", "levels", [](json& j) { levelAt(j, 9)["careerAvailableTime"] = 100000; },
     nullptr, "data/levels.json: level 9: careerAvailableTime: 100000 is not between 0 and 3600"},
    {"CustomersBeyondReason", "levels",
     [](json& j) { levelAt(j, 3)["careerAvailableCustomers"] = 2000000000; }, nullptr,
     "data/levels.json: level 3: careerAvailableCustomers: 2000000000 is not between 0 and 1000"},
    {"MoneyGoalBeyondReason", "levels",
     [](json& j) { levelAt(j, 3)["careerGoalBallance"] = 2000000000; }, nullptr,
     "data/levels.json: level 3: careerGoalBallance: 2000000000 is not between 0 and 1000000"},
    {"TableNamedTwice", "sides", nullptr, "{\"sides\": [], \"sides\": []}",
     "data/sides.json: sides: named twice in one object"},
    {"FieldNamedTwice", "customers", nullptr,
     "{\"customers\": [{\"customerId\": 1}, {\"name\": \"a\", \"name\": \"b\"}]}",
     "data/customers.json: customers, entry 2: name: named twice in one object"},
    {"UpgradesOutOfOrder", "upgrades",
     [](json& j) { std::swap(j["upgrades"][0], j["upgrades"][1]); }, nullptr,
     "data/upgrades.json: upgrade 1: ObjectString: expected \"BurgerStove\", found "
     "\"BurgerPlate\""},
    {"UpgradePricesTooShort", "upgrades",
     [](json& j) {
         j["upgrades"][2]["Prices"] = {250, 600};
     },
     nullptr, "data/upgrades.json: upgrade 3: Prices: 2 entries, 3 levels need 3"},
    {"UpgradeValuesTooShort", "upgrades",
     [](json& j) {
         // Upgrades holds the starting value as well as one value per level, so 2 levels need 3
         // entries, where Prices needs just one per level.
         j["upgrades"][0]["Upgrades"] = {1, 2};
     },
     nullptr, "data/upgrades.json: upgrade 1: Upgrades: 2 entries, 2 levels need 3"},
    {"UpgradeLevelThatChangesNothing", "upgrades",
     [](json& j) {
         // All four lists grow together with MaxItems, so their lengths agree and the fourth level
         // itself is the one thing left to refuse. Reusing the first picture keeps the added path
         // valid.
         auto& u = j["upgrades"][2];  // "Burger": the bun's four prices allow three levels
         u["MaxItems"] = 4;
         u["Prices"].push_back(2000);
         u["Gems"].push_back(5);
         u["Upgrades"].push_back(9);
         u["ItemSprites"].push_back(u["ItemSprites"][0]);
     },
     nullptr,
     "data/upgrades.json: upgrade 3: MaxItems: 4 levels, but the kitchen changes with \"Burger\" "
     "only up to level 3"},
    {"MoreDrinksMachinesThanTheKitchenHas", "upgrades",
     [](json& j) {
         // The lists are rebuilt to match two levels: two prices, two gem prices, two pictures and
         // three values. With the lengths right, the message must come from the number of machines
         // the kitchen can show.
         auto& u = j["upgrades"][10];
         u["MaxItems"] = 2;
         u["Prices"] = {800, 1600};
         u["Gems"] = {4, 8};
         u["Upgrades"] = {1, 2, 3};
         u["ItemSprites"] = {u["ItemSprites"][0], u["ItemSprites"][0]};
     },
     nullptr, "data/upgrades.json: upgrade 11: MaxItems: 2 levels, but the kitchen changes with"},
    {"StoveBelowWhatTheStoreGrants", "upgrades",
     [](json& j) {
         auto& u = j["upgrades"][0];
         u["MaxItems"] = 1;
     },
     nullptr, "data/upgrades.json: upgrade 1: MaxItems: 1 is below level 2"},
    {"NegativeUpgradePrice", "upgrades", [](json& j) { j["upgrades"][4]["Gems"][0] = -1; }, nullptr,
     "data/upgrades.json: upgrade 5: Gems: entry 1: -1 is not between 0 and 10000"},
    {"StationTimeOfNoSeconds", "kitchen", [](json& j) { j["kitchen"]["chipsCookTimes"][1] = 0; },
     nullptr, "data/kitchen.json: kitchen: chipsCookTimes: entry 2: 0 is not between 0.5 and 120"},
    {"NoDrinkFillTimes", "kitchen", [](json& j) { j["kitchen"]["drinkFillTimes"] = json::array(); },
     nullptr, "data/kitchen.json: kitchen: drinkFillTimes: expected at least one number"},
    {"PackPriceInFractionsOfACent", "prices",
     [](json& j) { j["prices"]["packs"][0]["price"] = 0.195; }, nullptr,
     "data/prices.json: prices, pack 1: price: expected whole cents, like 0.99"},
    {"PackThatNoScreenSells", "prices", [](json& j) { j["prices"]["packs"][2]["coins"] = 1600; },
     nullptr, "data/prices.json: prices, pack 3: coins: no screen sells a pack of 1600 coins"},
    {"SoldPackWithoutAPrice", "prices", [](json& j) { j["prices"]["packs"].erase(8); }, nullptr,
     "data/prices.json: packs: no price for the pack of 0 coins and 15 gems"},
    {"BiggerPackForLess", "prices", [](json& j) { j["prices"]["packs"][4]["price"] = 1.49; },
     nullptr,
     "data/prices.json: prices, pack 5: price: $1.49 against $1.99 for pack 4: the pack that "
     "holds more costs less"},
    {"ProductPricedTwice", "prices",
     [](json& j) { j["prices"]["products"][4]["product"] = "Buyremoveads"; }, nullptr,
     "data/prices.json: prices, product 5: product: \"Buyremoveads\" has a price already in "
     "product 4"},
    {"ProductNotSold", "prices",
     [](json& j) { j["prices"]["products"][0]["product"] = "BuyTeflonn"; }, nullptr,
     "data/prices.json: prices, product 1: product: \"BuyTeflonn\" is not sold"},
    {"FreeProduct", "prices", [](json& j) { j["prices"]["products"][2]["price"] = 0; }, nullptr,
     "data/prices.json: prices, product 3: price: 0 is not between 0.01 and 999.99"},
    {"PanelButtonOfNoOperation", "panels",
     [](json& j) { j["panels"][1]["items"][4]["button"] = "Nxt"; }, nullptr,
     "data/panels.json: panel 2, item 5: button: \"Nxt\" is not an operation a button can call"},
    {"PanelItemUnderNoEarlierItem", "panels",
     [](json& j) { j["panels"][0]["items"][2]["parent"] = "PauseTitle"; }, nullptr,
     "data/panels.json: panel 1, item 3: parent: \"PauseTitle\" is not an earlier item of this "
     "panel"},
    {"PanelItemNamedTwice", "panels",
     [](json& j) { j["panels"][2]["items"][3]["name"] = "LostDim"; }, nullptr,
     "data/panels.json: panel 3, item 4: name: \"LostDim\" is already an item under \"Lost\""},
    {"PanelColourNotAColour", "panels",
     [](json& j) { j["panels"][0]["items"][0]["color"] = "grey"; }, nullptr,
     "data/panels.json: panel 1, item 1: color: \"grey\" is not a colour of the form \"#rrggbb\""},
    {"PanelTextWithoutABox", "panels", [](json& j) { j["panels"][0]["items"][3].erase("size"); },
     nullptr,
     "data/panels.json: panel 1, item 4: size: its image, text or collider needs a size above 0"},
    {"PanelUnknownField", "panels",
     [](json& j) { j["panels"][1]["items"][0]["colour"] = "#ffffff"; }, nullptr,
     "data/panels.json: panel 2, item 1: colour: unknown field"},
    {"PausePanelWithoutItsMenuButton", "panels",
     [](json& j) {
         // The button's direct children go with it; left behind, they would name a parent that is
         // gone and bring up that message instead. erase returns the item after the removed one,
         // so the loop steps forward only when it kept an item, and end() is asked again each
         // round because erasing changes it.
         auto& items = j["panels"][0]["items"];
         for (auto it = items.begin(); it != items.end();)
             it = it->value("name", "") == "Btn-Menu" || it->value("parent", "") == "Btn-Menu"
                      ? items.erase(it)
                      : it + 1;
     },
     nullptr,
     "data/panels.json: panel 1: items: no item named \"Btn-Menu\", which the kitchen uses"},
    // Pictures are read from under assets/ only.
    {"PanelPictureOutsideTheAssets", "panels",
     [](json& j) { j["panels"][0]["items"][0]["picture"] = "../../../../etc/shadow"; }, nullptr,
     "data/panels.json: panel 1, item 1: picture: expected a file under assets/, named by a path "
     "inside it (no \"..\", no leading \"/\"), found \"../../../../etc/shadow\""},
    {"PanelPictureByAnAbsolutePath", "panels",
     [](json& j) { j["panels"][0]["items"][0]["picture"] = "/etc/shadow"; }, nullptr,
     "data/panels.json: panel 1, item 1: picture: expected a file under assets/"},
    {"UpgradePictureThroughTheParentFolder", "upgrades",
     [](json& j) { j["upgrades"][0]["ItemSprites"][1] = "pictures/../../CMakeLists.txt"; }, nullptr,
     "data/upgrades.json: upgrade 1: ItemSprites: entry 2: expected a file under assets/, named "
     "by a path inside it"},
    {"IngredientPictureWithAnEmptyPart", "ingredients",
     [](json& j) { j["ingredients"][0]["dispenserPicture"] = "pictures//bun.svg"; }, nullptr,
     "data/ingredients.json: ingredient 1: dispenserPicture: expected a file under assets/"},
    // Whatever a value holds, the message is one line.
    {"PanelColourWithANewline", "panels",
     [](json& j) { j["panels"][0]["items"][0]["color"] = "#2d3436\nred"; }, nullptr,
     "data/panels.json: panel 1, item 1: color: \"#2d3436\\nred\" is not a colour of the form "
     "\"#rrggbb\""},
    {"NoWinPanel", "panels", [](json& j) { j["panels"].erase(1); }, nullptr,
     "data/panels.json: panels: no panel named \"Win\""},
    // Items are addressed by paths of names: a name is one step of a path.
    {"PanelNameWithASlash", "panels",
     [](json& j) { itemOf(panelNamed(j, "TargetPopUp"), "Board", "TargetPopUp")["name"] = "A/B"; },
     nullptr,
     "data/panels.json: panel 9, item 2: name: \"A/B\" holds a \"/\", which joins the names of a "
     "path"},
    {"PanelNamedTwiceUnderOneParent", "panels",
     [](json& j) {
         // A name may repeat in a panel but not under the same parent. This offer already has a
         // "Text", so its "Video" must not take that name, while the "Text" under "CookLock/Offer"
         // is no obstacle.
         itemOf(panelNamed(j, "TargetPopUp"), "Video", "BurnLock/Offer")["name"] = "Text";
     },
     nullptr,
     "data/panels.json: panel 9, item 40: name: \"Text\" is already an item under "
     "\"BurnLock/Offer\""},
    {"PanelParentByASharedName", "panels",
     [](json& j) {
         // Several locks have an item named "Offer", so the short name does not say which is
         // meant; the shipped table writes the longer "CookLock/Offer".
         itemOf(panelNamed(j, "TargetPopUp"), "Text", "CookLock/Offer")["parent"] = "Offer";
     },
     nullptr,
     "data/panels.json: panel 9, item 53: parent: \"Offer\" starts at a name several items have"},
    {"PanelTargetWithoutAButton", "panels",
     [](json& j) {
         itemOf(panelNamed(j, "TargetPopUp"), "Board", "TargetPopUp")["target"] = "TargetPopUp";
     },
     nullptr,
     "data/panels.json: panel 9, item 2: target: it names what a button calls, and the item has "
     "no button"},
    {"PanelTargetNotAnEarlierItem", "panels",
     [](json& j) {
         // "BurnLock" does exist in this panel but comes after item 15, so the case shows that a
         // target has to be listed before the button that uses it.
         itemOf(panelNamed(j, "TargetPopUp"), "BurnBoostBtn", "TargetPopUp")["target"] = "BurnLock";
     },
     nullptr,
     "data/panels.json: panel 9, item 15: target: \"BurnLock\" is not an earlier item of this "
     "panel"},
    {"PanelPressThroughWithoutAnImage", "panels",
     [](json& j) {
         itemOf(panelNamed(j, "TargetPopUp"), "LevelText", "TargetPopUp")["pressThrough"] = true;
     },
     nullptr,
     "data/panels.json: panel 9, item 3: pressThrough: there is no image (a colour or a picture) "
     "to let presses through"},
    {"PanelButtonOfABoostNobodyAnswers", "panels",
     [](json& j) {
         itemOf(panelNamed(j, "TargetPopUp"), "BurnBoostBtn", "TargetPopUp")["button"] =
             "BurnBoost";
     },
     nullptr,
     "data/panels.json: panel 9, item 15: button: \"BurnBoost\" is not an operation a button can "
     "call"},
    // The scripts find some items by their place: the lock's offer is its second child.
    {"LockOfferOutOfPlace", "panels",
     [](json& j) { eraseItem(panelNamed(j, "TargetPopUp"), "Padlock", "ProfitLock"); }, nullptr,
     "data/panels.json: panel 9: items: \"ProfitLock/Offer\" must be item 2 under its parent, "
     "where the map looks for it (it is item 1)"},
    {"ContinuePanelBuiltOnAnotherItem", "panels",
     [](json& j) {
         // The added item is valid by itself, with a name and a position, and pushes "Failed" to
         // second place. Only the rule about the first item is broken.
         json& items = panelNamed(j, "Continue")["items"];
         items.insert(items.begin(), json{{"name", "Extra"}, {"position", {0, 0, 0}}});
     },
     nullptr,
     "data/panels.json: panel 7: items: \"Failed\" must be the panel's first item: the kitchen "
     "builds the panel on it"},
    {"BoostNoticeWithoutTheCookPage", "panels",
     [](json& j) {
         eraseItem(panelNamed(j, "BoostNotification"), "CookUnlocked", "BoostNotification");
     },
     nullptr,
     "data/panels.json: panel 11: items: no item named \"BoostNotification/CookUnlocked\", which "
     "the map uses"},
    {"NoContinuePanel", "panels",
     [](json& j) {
         // Place 6 is panel 7, the "Continue" panel of the case above. If panels are reordered,
         // this index has to follow or another panel is removed.
         json& panels = j["panels"];
         panels.erase(panels.begin() + 6);
     },
     nullptr, "data/panels.json: panels: no panel named \"Continue\""},
    {"HiddenMoneyGoal", "levels", [](json& j) { levelAt(j, 1)["isCoins"] = false; }, nullptr,
     "data/levels.json: level 1: careerGoalBallance: 40 decides this level but isCoins is "
     "false"},
};

INSTANTIATE_TEST_SUITE_P(GameData, BrokenTableTest, testing::ValuesIn(kBrokenCases),
                         [](const testing::TestParamInfo<BrokenCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(GameDataTest, AMissingFileIsNamedWithWhereItWasLookedFor) {
    const DataCopy copy;
    // The message must give the short name and also the full path that was tried, so someone with
    // a wrong data folder can see where the game looked.
    fs::remove(copy.file("sides"));
    const GameDataResult result = loadGameData(copy.dir());
    EXPECT_FALSE(result.data.has_value());
    EXPECT_EQ(result.error, "data/sides.json: not found at " + copy.file("sides").string());
}

TEST(GameDataTest, MessagesNameFilesByTheFolderTheyAreIn) {
    const DataCopy copy("tables");
    copy.edit("levels", [](json& j) { levelAt(j, 30)["numberOfOrders"] = 4; });
    // The same folder spelled three ways: plain, with a slash at the end, and ending in "/./". The
    // last part of the second is empty and the third has a "." before it, so taking the last part
    // of the path as given would not yield "tables".
    for (const fs::path& dir : {copy.dir(), copy.dir() / "", copy.dir() / "." / ""}) {
        const GameDataResult result = loadGameData(dir);
        EXPECT_FALSE(result.data.has_value());
        EXPECT_EQ(result.error,
                  "tables/levels.json: level 30: numberOfOrders: 4 is not between 1 and 3 (the "
                  "order bubble's slots)")
            << dir;
    }
}

// Stacking order on a plate is the player's business: a recipe listed in any order loads.
TEST(GameDataTest, ARecipeListedInAnotherOrderStillLoads) {
    const DataCopy copy;
    // The shipped order turned round, with the bun last. The loader must find that the kinds can
    // be stacked in some order and keep the list as written, which the last check confirms.
    copy.edit("products", [](json& j) { j["products"][3]["ingredientsIDs"] = {7, 4, 3, 2, 1}; });
    const GameDataResult result = loadGameData(copy.dir());
    ASSERT_TRUE(result.data.has_value()) << result.error;
    EXPECT_EQ(result.data->products[3].ingredientsIDs, (std::vector<int>{7, 4, 3, 2, 1}));
}

}  // namespace
}  // namespace gv

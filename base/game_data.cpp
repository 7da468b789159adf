/*
 * Loads the game's tables from a folder of JSON files into one GameData, and answers lookups in
 * them. Each file is parsed, its single top field is taken out, the fields are read by name, and
 * the finished table then goes to its own check. The order of the tables matters, because several
 * checks are also handed tables loaded before. The first DataError ends the load, and the caller
 * gets its message in place of any data. Lookups scan a list from the front and give a null
 * pointer or 0 when nothing matches.
 */
#include "base/game_data.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

#include "base/game_data_checks.h"
#include "base/json_fields.h"
#include "base/operations.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using data::DataError;
using data::fail;
using data::Fields;
using data::readFile;
using nlohmann::json;

// Opens `name`.json, whose top level is an object with the one field `name`, and returns that
// field's value: the list of entries, or the kitchen object.
json readTable(const fs::path& dir, const std::string& file, const char* name, bool isList) {
    // The path opens the file, while `file` is the label made in loadGameData and handed on with
    // it.
    const json root = readFile(dir / (std::string(name) + ".json"), file);
    Fields top(root, file, "");
    // Held as a json of its own, since `root` is gone once this returns.
    json value = isList ? top.list(name) : top.object(name);
    top.done();
    return value;
}

// Counts from 1 for whoever reads the message: index 0 with the word "level" gives "level 1".
std::string entryName(const char* word, size_t index) {
    return std::string(word) + " " + std::to_string(index + 1);
}

// Each list table's reader, declared ahead for the template below (Fields lives in data::,
// so argument lookup would not find them).
void fill(Fields& f, IngredientKind& k);
void fill(Fields& f, SideKind& s);
void fill(Fields& f, ProductRecipe& p);
void fill(Fields& f, CustomerLook& c);
void fill(Fields& f, PanelItem& it);
void fill(Fields& f, PanelTable& p);
void fill(Fields& f, LevelRecord& l);
void fill(Fields& f, UpgradeItem& u);

// A list table: each entry is read into a T by its `fill`, which must name every field the
// entry has (Fields::done refuses the rest).
template <class T>
std::vector<T> readList(const fs::path& dir, const std::string& file, const char* table,
                        const char* word) {
    // Kept in a named local so that the entries handed to Fields below stay alive through the
    // loop.
    const json list = readTable(dir, file, table, true);
    std::vector<T> out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        Fields f(list[i], file, entryName(word, i));
        T item;
        // The type of `item` picks the overload. It has to run before done(), which can only tell
        // the unknown fields once the known ones have been asked for.
        fill(f, item);
        f.done();
        out.push_back(std::move(item));
    }
    return out;
}

// Reads one ingredient by itself. What depends on other entries has to wait for
// data::checkIngredients, which gets the whole list.
void fill(Fields& f, IngredientKind& k) {
    k.factoryID = f.integer("factoryID");
    k.name = f.text("name");
    k.line = f.line("line");
    k.raw = f.boolean("raw");
    k.factoryCheckID = f.integer("factoryCheckID");
    k.PrevObjId = f.integers("PrevObjId");
    k.isInSequence = f.boolean("isInSequence");
    k.prices = f.integers("prices", data::kPriceRange);
    k.priceKey = f.text("priceKey");
    k.color = f.text("color");
    k.dispenserPicture = f.picture("dispenserPicture");
    k.pictures = f.pictures("pictures");
    k.cookingPictures = f.pictures("cookingPictures");
    k.nextImg = f.pictures("nextImg");
}

void fill(Fields& f, SideKind& s) {
    s.sideReqID = f.integer("sideReqID");
    s.name = f.text("name");
    s.machineFilled = f.boolean("machineFilled");
    s.prices = f.integers("prices", data::kPriceRange);
    s.priceKey = f.text("priceKey");
    s.color = f.text("color");
    s.picture = f.picture("picture");
    s.iconPicture = f.picture("iconPicture");
    s.fillPicture = f.picture("fillPicture");
    s.iconSize = f.extent("iconSize", data::kIconSizeRange);
}

void fill(Fields& f, ProductRecipe& p) {
    p.number = f.integer("number");
    p.name = f.text("name");
    p.line = f.line("line");
    p.ingredientsIDs = f.integers("ingredientsIDs");
    p.iconKey = f.text("iconKey");
    p.iconPictures = f.pictures("iconPictures");
}

void fill(Fields& f, CustomerLook& c) {
    c.customerId = f.integer("customerId", data::kCustomerIdRange);
    c.name = f.text("name");
    c.customerPatience = f.number("customerPatience", data::kPatienceRange);
    c.color = f.text("color");
    c.bodyPicture = f.picture("bodyPicture");
    c.headPicture = f.picture("headPicture");
    c.armLeftPicture = f.picture("armLeftPicture");
    c.armRightPicture = f.picture("armRightPicture");
    c.expressionPictures = f.pictures("expressionPictures");
}

// Reads one item and refuses what can be judged from the item alone. Whether its parent and target
// exist is left to the PanelTable reader, which knows the items before it. Fields read behind
// f.has() keep the value PanelItem starts with when the file leaves them out.
void fill(Fields& f, PanelItem& it) {
    it.name = f.text("name");
    if (it.name.empty()) f.refuse("name", "an item needs a name: scripts find it by it");
    if (it.name.find('/') != std::string::npos)
        f.refuse("name", "\"" + it.name + "\" holds a \"/\", which joins the names of a path");
    it.parent = f.optionalText("parent");
    it.position = f.point("position");
    if (f.has("size")) it.size = f.extent("size", data::kPanelSizeRange);
    it.color = f.optionalText("color");
    // An empty colour means none was given, so only a filled one has to have the right form.
    if (!it.color.empty() && !data::isColor(it.color))
        f.refuse("color", "\"" + it.color + "\" is not a colour of the form \"#rrggbb\"");
    if (f.has("alpha")) it.alpha = f.number("alpha", data::kAlphaRange);
    it.picture = f.picture("picture");
    if (f.has("tint")) it.tint = f.boolean("tint");
    // A colour or a picture makes an image; alpha or tint alone does not. Both the press-through
    // check and the size check below build on this.
    const bool image = !it.color.empty() || !it.picture.empty();
    if (f.has("pressThrough")) it.pressThrough = f.boolean("pressThrough");
    if (it.pressThrough && !image)
        f.refuse("pressThrough",
                 "there is no image (a colour or a picture) to let presses through");
    // Set only when the field is there, because the size check below asks whether a text was
    // given, not whether it has letters in it.
    if (f.has("text")) it.text = f.text("text");
    if (f.has("fontSize")) it.fontSize = f.number("fontSize", data::kFontSizeRange);
    it.textColor = f.optionalText("textColor");
    if (!it.textColor.empty() && !data::isColor(it.textColor))
        f.refuse("textColor", "\"" + it.textColor + "\" is not a colour of the form \"#rrggbb\"");
    if (f.has("collider")) it.collider = f.boolean("collider");
    it.button = f.optionalText("button");
    if (!it.button.empty() && !ops::isButtonOperation(it.button))
        f.refuse("button", "\"" + it.button + "\" is not an operation a button can call");
    it.target = f.optionalText("target");
    if (!it.target.empty() && it.button.empty())
        f.refuse("target", "it names what a button calls, and the item has no button");
    if (f.has("active")) it.active = f.boolean("active");
    // An item with none of these three, such as one that only groups others, may go without a
    // size. A button alone does not ask for one here either.
    const bool shown = image || it.text || it.collider;
    // Both sides must be above 0, so a picture 80 wide and 0 high is refused too.
    if (shown && !(it.size.x > 0 && it.size.y > 0))
        f.refuse("size", "its image, text or collider needs a size above 0");
}

// The index of the earlier item at `path`, or the one-line error for the item's `field`.
int earlierItem(const Fields& f, const PanelPaths& paths, std::string_view field,
                const std::string& path) {
    const int i = paths.find(path);
    // Tested ahead of the general miss below, so that an ambiguous name gets the message that says
    // how to write the path.
    if (i == PanelPaths::kShared)
        f.refuse(field, "\"" + path +
                            "\" starts at a name several items have: start it at one of its "
                            "own (\"Lock/Offer\" for the \"Offer\" under \"Lock\")");
    // The return below relies on refuse() not coming back: callers take the index as that of a
    // real item.
    if (i < 0) f.refuse(field, "\"" + path + "\" is not an earlier item of this panel");
    return i;
}

void fill(Fields& f, PanelTable& p) {
    p.name = f.text("name");
    // The paths so far, for the checks of each item: a lookup in the list itself would make a
    // long panel quadratic to load.
    PanelPaths paths;
    // Items are taken in file order and join `paths` only after their own lookups, so a parent or
    // target must stand earlier in the list and an item cannot name itself.
    for (Fields& itemFields : f.entries("items", "item")) {
        PanelItem it;
        fill(itemFields, it);
        // kNone puts the item at the top level of the panel.
        const int parent = it.parent.empty() ? PanelPaths::kNone
                                             : earlierItem(itemFields, paths, "parent", it.parent);
        // Called for its check alone; the index is not needed, and the item keeps the target as
        // text.
        if (!it.target.empty()) earlierItem(itemFields, paths, "target", it.target);
        // Names need to differ only under the same parent: "Lock/Offer" can stand beside an
        // "Offer" under another item, but not beside a second "Offer" under "Lock".
        if (!paths.add(it.name, parent))
            itemFields.refuse("name", "\"" + it.name + "\" is already an item " +
                                          (it.parent.empty() ? std::string("of this panel")
                                                             : "under \"" + it.parent + "\""));
        // Items do not pass through readList, so they are closed here; the panel's own fields are
        // closed there, after this returns.
        itemFields.done();
        p.items.push_back(std::move(it));
    }
}

// The kitchen is one object and not a list, so this does for itself what readList does for the
// other tables, including the closing done().
KitchenLayout readKitchen(const fs::path& dir, const std::string& file) {
    const json value = readTable(dir, file, "kitchen", false);
    Fields f(value, file, "kitchen");
    KitchenLayout k;
    k.spawnPoint = f.point("spawnPoint");
    k.seats = f.points("seats");
    k.seatedHeight = f.number("seatedHeight", data::kSeatedHeightRange);
    k.burgerGrills = f.points("burgerGrills");
    k.hotDogGrills = f.points("hotDogGrills");
    k.chipsFryers = f.points("chipsFryers");
    k.burgerPlates = f.points("burgerPlates");
    k.hotDogPlates = f.points("hotDogPlates");
    k.chipsPlates = f.points("chipsPlates");
    k.coffeeMakers = f.points("coffeeMakers");
    k.readySideHolders = f.points("readySideHolders");
    k.dispensers = f.points("dispensers");
    k.dispenserKinds = f.integers("dispenserKinds");
    k.trashBin = f.point("trashBin");
    k.candyJar = f.point("candyJar");
    k.shopItems = f.points("shopItems");
    k.hotDogGrillsAtStart = f.integer("hotDogGrillsAtStart");
    k.hotDogPlatesAtStart = f.integer("hotDogPlatesAtStart");
    k.burgerCookTimes = f.numbers("burgerCookTimes", data::kStationTimeRange);
    k.hotDogCookTimes = f.numbers("hotDogCookTimes", data::kStationTimeRange);
    k.chipsCookTimes = f.numbers("chipsCookTimes", data::kStationTimeRange);
    k.drinkFillTimes = f.numbers("drinkFillTimes", data::kStationTimeRange);
    f.done();
    return k;
}

// Dollars in the file, whole cents in the game.
int cents(Fields& f, std::string_view key) {
    const double dollars = f.decimal(key, data::kMoneyPriceRange);
    // Binary fractions are seldom exact: 0.29 * 100 comes out just under 29.
    const double c = dollars * 100;
    // The small tolerance lets that rounding error through but stops real fractions of a cent:
    // 0.995 gives 99.5, half a cent from the nearest whole number.
    if (std::fabs(c - std::round(c)) > 1e-6) f.refuse(key, "expected whole cents, like 0.99");
    // Rounded, not cut off, or the 0.29 above would become 28 cents.
    return static_cast<int>(std::lround(c));
}

// Two lists share this one object: packs, found later by their coins and gems, and products, found
// by name. Each entry is closed by its own done(), and the object itself only after both lists
// have been read.
PriceList readPrices(const fs::path& dir, const std::string& file) {
    const json value = readTable(dir, file, "prices", false);
    Fields f(value, file, "prices");
    PriceList list;
    for (Fields& e : f.entries("packs", "pack")) {
        PackPrice p;
        p.coins = e.integer("coins", data::kPackAmountRange);
        p.gems = e.integer("gems", data::kPackAmountRange);
        p.cents = cents(e, "price");
        e.done();
        list.packs.push_back(p);
    }
    for (Fields& e : f.entries("products", "product")) {
        ProductPrice p;
        p.product = e.text("product");
        p.cents = cents(e, "price");
        e.done();
        list.products.push_back(std::move(p));
    }
    f.done();
    return list;
}

// Product and side ids are taken as they stand here; data::checkLevels later gets the levels
// together with the tables loaded before them.
void fill(Fields& f, LevelRecord& l) {
    l.levelID = f.integer("levelID");
    l.Customerdelay = f.integer("Customerdelay", data::kCustomerDelayRange);
    l.careerGoalBallance = f.integer("careerGoalBallance", data::kMoneyGoalRange);
    l.careerAvailableTime = f.integer("careerAvailableTime", data::kLevelTimeRange);
    l.careerAvailableCustomers = f.integer("careerAvailableCustomers", data::kLevelCountGoalRange);
    l.careerHearts = f.integer("careerHearts", data::kLevelCountGoalRange);
    l.careerPlates = f.integer("careerPlates", data::kLevelCountGoalRange);
    l.canUseCandy = f.boolean("canUseCandy");
    l.canMakeChips = f.boolean("canMakeChips");
    l.availableProducts = f.integers("availableProducts");
    l.sideReqId = f.integers("sideReqId");
    l.numberOfOrders = f.integer("numberOfOrders");
    l.UnlockIngridents = f.integer("UnlockIngridents");
    l.isCustomers = f.boolean("isCustomers");
    l.isCoins = f.boolean("isCoins");
    l.isTime = f.boolean("isTime");
    l.isHeart = f.boolean("isHeart");
    l.isPlates = f.boolean("isPlates");
}

void fill(Fields& f, UpgradeItem& u) {
    u.ObjectString = f.text("ObjectString");
    u.ItemName = f.text("ItemName");
    u.SingleProfit = f.boolean("SingleProfit");
    u.isProfit = f.boolean("isProfit");
    u.MaxItems = f.integer("MaxItems", data::kUpgradeLevelRange);
    u.Prices = f.integers("Prices", data::kUpgradePriceRange);
    u.Gems = f.integers("Gems", data::kUpgradeGemRange);
    u.Upgrades = f.integers("Upgrades", data::kUpgradeValueRange);
    // A level number, so its range follows the length of the career and starts at 1.
    u.UnlockedLevel = f.integer("UnlockedLevel", {1, data::kLevelCount});
    u.ItemSprites = f.pictures("ItemSprites");
}

}  // namespace

// Only a DataError becomes a result; any other exception goes on to the caller. Tables read before
// an error are dropped with `d`, so a half-filled GameData never gets out.
GameDataResult loadGameData(const std::filesystem::path& dir) {
    const std::string folder = data::folderLabel(dir);
    auto file = [&](const char* name) { return folder + "/" + name + ".json"; };
    try {
        GameData d;
        d.ingredients =
            readList<IngredientKind>(dir, file("ingredients"), "ingredients", "ingredient");
        data::checkIngredients(d.ingredients, file("ingredients"));
        d.sides = readList<SideKind>(dir, file("sides"), "sides", "side");
        data::checkSides(d.sides, file("sides"));
        d.products = readList<ProductRecipe>(dir, file("products"), "products", "product");
        // Needs the ingredients, so they are loaded first.
        data::checkProducts(d.products, d.ingredients, file("products"));
        d.customers = readList<CustomerLook>(dir, file("customers"), "customers", "customer");
        data::checkCustomers(d.customers, file("customers"));
        d.kitchen = readKitchen(dir, file("kitchen"));
        // At this point `d` holds ingredients, sides, products and customers, while levels,
        // upgrades, panels and prices are still empty. A check that needs one of those has to come
        // after its load.
        data::checkKitchen(d.kitchen, d, file("kitchen"));
        d.levels = readList<LevelRecord>(dir, file("levels"), "levels", "level");
        data::checkLevels(d.levels, d, file("levels"));
        d.upgrades = readList<UpgradeItem>(dir, file("upgrades"), "upgrades", "upgrade");
        // Comes after the levels, so this check can see them as well as the kitchen.
        data::checkUpgrades(d.upgrades, d, file("upgrades"));
        d.panels = readList<PanelTable>(dir, file("panels"), "panels", "panel");
        data::checkPanels(d.panels, file("panels"));
        d.prices = readPrices(dir, file("prices"));
        data::checkPrices(d.prices, file("prices"));
        // Success is data with an empty message; failure below is a message with no data.
        return {std::move(d), {}};
    } catch (const DataError& e) {
        return {std::nullopt, e.message};
    }
}

std::filesystem::path defaultDataDir() {
    // A variable that is set but empty counts as not set, and the folder fixed at build time is
    // used.
    if (const char* env = std::getenv("GRILLVANE_DATA"); env && *env) return env;
    return std::filesystem::path(GRILLVANE_SOURCE_DIR) / "data";
}

// The pointer leads into `upgrades`, so it is good only as long as that list is left unchanged.
const UpgradeItem* GameData::upgrade(std::string_view key) const {
    for (const UpgradeItem& u : upgrades)
        if (u.ObjectString == key) return &u;
    return nullptr;
}

// Both amounts must match exactly; there is no nearest pack, and 0 means none was found.
int PriceList::cents(int coins, int gems) const {
    for (const PackPrice& p : packs)
        if (p.coins == coins && p.gems == gems) return p.cents;
    return 0;
}

int PriceList::cents(std::string_view product) const {
    for (const ProductPrice& p : products)
        if (p.product == product) return p.cents;
    return 0;
}

// 1205 gives 12 and 5, and the single digit gets a leading zero: "$12.05". Expects 0 or more,
// since % keeps the sign of a negative amount.
std::string moneyText(int cents) {
    const std::string c = std::to_string(cents % 100);
    return "$" + std::to_string(cents / 100) + "." + (c.size() < 2 ? "0" : "") + c;
}

const PanelTable* GameData::panel(std::string_view name) const {
    for (const PanelTable& p : panels)
        if (p.name == name) return &p;
    return nullptr;
}

// Goes by levelID and not by place in the list, so an id without a record gives nullptr, which
// callers have to test for.
const LevelRecord* GameData::level(int id) const {
    for (const LevelRecord& l : levels)
        if (l.levelID == id) return &l;
    return nullptr;
}

}  // namespace gv

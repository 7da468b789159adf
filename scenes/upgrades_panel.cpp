/*
 * Lays out the kitchen upgrades board and wires its presses: a title row with two balances, a grid
 * with one card for each upgrade item, a close button and the confirm pop-up. Each card is scene
 * objects plus an `UpgradeCard` that keeps references to the parts that change later. Those
 * records collect in `KitchenUpgradesScreen::AllItems`, and the button callbacks hand each press
 * to that same component, so it is added to the panel before any card or pop-up is built. Creation
 * order matters throughout, since it sets which child is which and what is drawn over what.
 */
#include "scenes/upgrades_panel.h"

#include <string>

#include "economy/kitchen_upgrades_screen.h"
#include "effects/balance_count.h"
#include "platform/widgets.h"
#include "scenes/build_kit.h"
#include "scenes/pictures.h"

namespace gv {

namespace {

const Color kInk = Color::rgb(0x3b2a20);
// Cards stand 3.2 apart, so five of them span 4 * 3.2 + 3.05 = 15.85 units of the 17 unit board; a
// sixth column would not fit.
constexpr int kColumns = 5;
constexpr Vec2 kCard{3.05f, 2.35f};
// Leaves a gap of 0.1 between rows, as a card is 2.35 high; a taller card needs a larger pitch.
constexpr float kRowPitch = 2.45f;
// The board's top stays under the banner at the top of the screen; the balances sit either side
// of the title, coins on the left and gems on the right before the close button.
constexpr Vec2 kBoard{17, 9.0f};
constexpr float kBoardY = -0.45f, kHeaderY = 3.35f, kTopRowY = 1.725f;

SceneObject& picture(Engine& e, std::string name, ObjectRef parent, Vec3 at, Vec2 size,
                     std::string_view file, Color tint = Color::white()) {
    SceneObject& o = build::image(e, std::move(name), parent, at, size, tint);
    build::setPicture(o, file, true);
    return o;
}

// Shows a picture without taking the press meant for the button under it.
void decor(SceneObject& o) {
    if (auto* img = o.get<Image>()) img->raycastTarget = false;
}

// The price of one step, or "MAX" for the highest level's tag.
SceneObject& priceTag(Engine& e, ObjectRef card, const std::string& name, int coins, int gems,
                      bool max) {
    SceneObject& tag = build::object(e, name, card, {0, -0.82f, 0});
    if (max) {
        build::text(e, name + "Max", tag.ref(), {}, {2.6f, 0.45f}, "MAX", 0.4f,
                    Color::rgb(0x00895e));
    } else {
        const bool withGems = gems > 0;
        // With gems the coin half moves left to make room: coin at -1.0, its number at -0.4, then
        // the gem at 0.55 and its number at 1.05. With coins alone the pair sits around the
        // middle, at -0.45 and 0.15.
        const float x = withGems ? -0.55f : 0;
        decor(picture(e, name + "Coin", tag.ref(), {x - 0.45f, 0, 0}, {0.32f, 0.32f},
                      pictures::kCoin));
        build::text(e, name + "Coins", tag.ref(), {x + 0.15f, 0, 0}, {1, 0.42f},
                    std::to_string(coins), 0.34f, kInk);
        if (withGems) {
            decor(picture(e, name + "Gem", tag.ref(), {0.55f, 0, 0}, {0.32f, 0.3f},
                          pictures::kMapGem));
            build::text(e, name + "Gems", tag.ref(), {1.05f, 0, 0}, {0.7f, 0.42f},
                        std::to_string(gems), 0.34f, kInk);
        }
    }
    // A card's tags all lie at the same spot, so they start hidden and at most one should be shown
    // at a time.
    tag.setActive(false);
    return tag;
}

UpgradeCard card(Engine& e, ObjectRef grid, const UpgradeItem& u, int index,
                 KitchenUpgradesScreen& screen) {
    // Cards fill row by row. Index 7 gives column 2 and row 1, so x = (2 - 2) * 3.2 = 0 and y =
    // 1.725 - 2.45 = -0.725; index 0 lands at x = -6.4. Dividing by 2.f keeps the grid centred for
    // an even number of columns too.
    const int column = index % kColumns, row = index / kColumns;
    const Vec3 at{(column - (kColumns - 1) / 2.f) * 3.2f, kTopRowY - row * kRowPitch, 0};
    SceneObject& c =
        build::image(e, "Card" + u.ObjectString, grid, at, kCard, Color::rgb(0xfff3dc));
    build::setPicture(c, pictures::kButton, true);
    decor(c);
    build::text(e, "Title" + u.ObjectString, c.ref(), {0, 0.85f, 0}, {2.9f, 0.45f}, u.ItemName,
                0.32f, kInk);

    // Copies the item's data into the base part of the card; the references to scene objects are
    // filled in below as each one is built.
    UpgradeCard item;
    static_cast<UpgradeItem&>(item) = u;

    // An item without sprites shows a plate, so the first element is read only when there is one.
    const std::string first =
        u.ItemSprites.empty() ? std::string(pictures::kPlate) : u.ItemSprites[0];
    SceneObject& image =
        build::image(e, u.ObjectString, c.ref(), {-0.25f, -0.14f, 0}, {1.1f, 0.9f}, Color::white());
    build::setPicture(image, first);
    const ObjectRef imageRef = image.ref();
    // The callbacks keep a raw pointer to the screen and a reference to the picture, not a pointer
    // to the card record. The record is returned by value and then moves about as `AllItems`
    // grows, so its address must not be kept.
    KitchenUpgradesScreen* s = &screen;
    Button& pick = image.add<Button>();
    pick.onClick = [s, imageRef] { s->ItemUpdate(imageRef); };
    // Locked or at its highest level the picture cannot be pressed, but it still answers.
    pick.onRefused = [s, imageRef] { s->ItemPressed(imageRef); };
    // The "+" is the item's buy button: pressed, it asks for the item as its picture does.
    picture(e, "Buy" + u.ObjectString, image.ref(), {1.05f, -0.05f, 0}, {0.6f, 0.6f},
            pictures::kUpgradeBuyOff)
        .add<Button>()
        .onClick = [s, imageRef] { s->ItemPressed(imageRef); };
    // The lock over the picture; the line under the title says which win opens the item.
    SceneObject& lock = picture(e, "Lock" + u.ObjectString, image.ref(), {0.25f, 0, 0},
                                {0.6f, 0.72f}, pictures::kMapLock);
    // The lock lies over the picture, so it has to let presses through for the locked picture's
    // `onRefused` to be reached.
    decor(lock);
    lock.setActive(false);
    item.ItemImage = imageRef;
    item.LevelText =
        ComponentRef<Text>(build::text(e, "Level" + u.ObjectString, c.ref(), {0, 0.48f, 0},
                                       {2.9f, 0.36f}, "", 0.28f, Color::rgb(0x8a6a4a))
                               .get<Text>());
    // Makes one tag more than there are steps, so that `Prod_Price` is indexed by the current
    // level. With `MaxItems` 3, tags 0 to 2 carry the prices of the next step and tag 3 says
    // "MAX". `Prices` and `Gems` must each hold at least `MaxItems` entries; the index is not
    // checked here.
    for (int level = 0; level <= u.MaxItems; ++level) {
        const bool max = level == u.MaxItems;
        item.Prod_Price.push_back(priceTag(e, c.ref(),
                                           "Price" + u.ObjectString + std::to_string(level),
                                           max ? 0 : u.Prices[std::size_t(level)],
                                           max ? 0 : u.Gems[std::size_t(level)], max)
                                      .ref());
    }
    return item;
}

// A row of the confirm pop-up: a caption, then the next (child 1) and the current (child 2)
// amount with an arrow between them.
SceneObject& changeRow(Engine& e, ObjectRef parent, const std::string& name, float y,
                       const std::string& caption) {
    // The children are made in the order caption, next, now, arrow, which is not their order on
    // screen: the current amount stands at 0.1, the arrow at 1.0 and the next amount at 1.9.
    // Reordering these calls would swap the amounts for code that picks them by index.
    SceneObject& row = build::object(e, name, parent, {0, y, 0});
    build::text(e, name + "Caption", row.ref(), {-1.8f, 0, 0}, {2.4f, 0.5f}, caption, 0.38f, kInk);
    build::text(e, name + "Next", row.ref(), {1.9f, 0, 0}, {1.2f, 0.5f}, "", 0.45f,
                Color::rgb(0x00895e));
    build::text(e, name + "Now", row.ref(), {0.1f, 0, 0}, {1.2f, 0.5f}, "", 0.45f, kInk);
    build::text(e, name + "Arrow", row.ref(), {1.0f, 0, 0}, {0.6f, 0.5f}, ">", 0.45f, kInk);
    return row;
}

// Each layout gets its own button under the same name, so a press passes the button's own
// reference to tell the screen which one it was.
SceneObject& confirmButton(Engine& e, ObjectRef parent, float y, KitchenUpgradesScreen& screen) {
    SceneObject& b = build::button(e, "UpgradeConfirm", parent, {-1.3f, y, 0}, {2.3f, 0.8f},
                                   Color::rgb(0x00b894), "Upgrade", {}, "");
    const ObjectRef ref = b.ref();
    KitchenUpgradesScreen* s = &screen;
    b.get<Button>()->onClick = [s, ref] { s->ActiveUpgradePopUp(ref); };
    return b;
}

void closeButton(Engine& e, ObjectRef parent, float y, KitchenUpgradesScreen& screen) {
    SceneObject& b = build::button(e, "UpgradeCancel", parent, {1.3f, y, 0}, {2.3f, 0.8f},
                                   Color::rgb(0x636e72), "Not now", {}, "");
    KitchenUpgradesScreen* s = &screen;
    b.get<Button>()->onClick = [s] { s->HideUpgrade(); };
}

// The confirm pop-up: its own image dims the screen; child 0 is the two-line layout (levels and
// values), child 1 the one-line layout. Each layout's own image is its board.
SceneObject& confirmPopUp(Engine& e, ObjectRef parent, KitchenUpgradesScreen& screen) {
    SceneObject& popUp =
        build::image(e, "UpgradePopUp", parent, {}, {64, 36}, Color::rgb(0x000000, 0.55f));
    // Hides the file's own `kBoard` within this function; both layouts use this smaller size.
    constexpr Vec2 kBoard{7, 4.6f};
    SceneObject& two = picture(e, "UpgradeTwoLines", popUp.ref(), {}, kBoard, pictures::kPanel);
    build::text(e, "UpgradeTitle2", two.ref(), {0, 1.45f, 0}, {6, 0.7f}, "", 0.55f, kInk);
    changeRow(e, two.ref(), "UpgradeLevels", 0.55f, "Stage");
    changeRow(e, two.ref(), "UpgradeValues", -0.2f, "Value");
    confirmButton(e, two.ref(), -1.3f, screen);
    closeButton(e, two.ref(), -1.3f, screen);
    two.setActive(false);

    SceneObject& one = picture(e, "UpgradeOneLine", popUp.ref(), {}, kBoard, pictures::kPanel);
    build::text(e, "UpgradeTitle1", one.ref(), {0, 1.45f, 0}, {6, 0.7f}, "", 0.55f, kInk);
    // This row has two captions at the same place, so only one of them can be shown at a time. The
    // extra caption also moves the amounts along by one compared with `changeRow`: the next amount
    // is child 2 and the current one child 3.
    SceneObject& row = build::object(e, "UpgradeRow", one.ref(), {0, 0.2f, 0});
    build::text(e, "UpgradeRowLevel", row.ref(), {-1.8f, 0, 0}, {2.4f, 0.5f}, "Stage", 0.38f, kInk);
    build::text(e, "UpgradeRowValue", row.ref(), {-1.8f, 0, 0}, {2.4f, 0.5f}, "Price", 0.38f, kInk);
    build::text(e, "UpgradeRowNext", row.ref(), {1.9f, 0, 0}, {1.2f, 0.5f}, "", 0.45f,
                Color::rgb(0x00895e));
    build::text(e, "UpgradeRowNow", row.ref(), {0.1f, 0, 0}, {1.2f, 0.5f}, "", 0.45f, kInk);
    build::text(e, "UpgradeRowArrow", row.ref(), {1.0f, 0, 0}, {0.6f, 0.5f}, ">", 0.45f, kInk);
    confirmButton(e, one.ref(), -1.3f, screen);
    closeButton(e, one.ref(), -1.3f, screen);
    // The pop-up and its two layouts are switched separately. Showing the pop-up alone only dims
    // the screen; one layout has to be switched on with it.
    one.setActive(false);
    popUp.setActive(false);
    return popUp;
}

}  // namespace

SceneObject& buildUpgradesPanel(Engine& e, const GameData& d, ObjectRef canvas,
                                ObjectRef purchases) {
    SceneObject& panel =
        build::boardPanel(e, "Upgrades", canvas, "KITCHEN UPGRADES", kBoard, kBoardY);
    // Counts on `boardPanel` making the title its third child. If those children change order,
    // this moves and resizes the wrong object.
    if (SceneObject* title = panel.child(2).get()) {
        title->setLocalPosition({0, kHeaderY, 0});
        if (Text* t = title->get<Text>()) t->fontSize = 0.6f;
    }
    // The balances count down as an upgrade is paid for.
    auto balanceText = [&](const char* name, float x, std::string_view icon, Vec2 size,
                           BalanceCount::Of of) {
        // The number's box is 2 wide and centred 1.3 right of the icon, and its text is aligned
        // left, so the digits begin 0.3 from the icon's centre however many there are: for the
        // coins at -7.6, from -7.3 on.
        decor(picture(e, std::string(name) + "Icon", panel.ref(), {x, kHeaderY, 0}, size, icon));
        SceneObject& t = build::text(e, std::string(name) + "Balance", panel.ref(),
                                     {x + 1.3f, kHeaderY, 0}, {2.0f, 0.5f}, "0", 0.42f, kInk);
        t.get<Text>()->align = TextAlign::Left;
        t.add<BalanceCount>().of = of;
    };
    auto& screen = panel.add<KitchenUpgradesScreen>();
    screen.DisabelBtn = std::string(pictures::kUpgradeBuyOff);
    screen.EnablebBtn = std::string(pictures::kUpgradeBuy);
    screen.Purchases = purchases;
    balanceText("UpgradesMoney", -7.6f, pictures::kCoin, {0.5f, 0.5f}, BalanceCount::Of::Coins);
    balanceText("UpgradesGems", 4.3f, pictures::kMapGem, {0.5f, 0.47f}, BalanceCount::Of::Gems);
    SceneObject& grid = build::object(e, "UpgradeGrid", panel.ref(), {0, 0, 0});
    // `AllItems` keeps the order of `d.upgrades`, and the same index sets the card's place in the
    // grid.
    for (std::size_t i = 0; i < d.upgrades.size(); ++i)
        screen.AllItems.push_back(card(e, grid.ref(), d.upgrades[i], static_cast<int>(i), screen));
    SceneObject& close = build::button(e, "UpgradesClose", panel.ref(), {7.3f, kHeaderY, 0},
                                       {1.6f, 0.7f}, Color::rgb(0xd63031), "Close", {}, "");
    const ObjectRef p = panel.ref();
    close.get<Button>()->onClick = [p] {
        if (SceneObject* o = p.get()) o->setActive(false);
    };
    // Built after the cards and the close button, so that its dimming image is drawn over them.
    screen.UpgradePopUp = confirmPopUp(e, panel.ref(), screen).ref();
    return panel;
}

}  // namespace gv

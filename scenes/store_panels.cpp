#include "scenes/store_panels.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "economy/boost_panel.h"
#include "economy/pack_panel.h"
#include "economy/store_panel.h"
#include "effects/balance_count.h"
#include "platform/widgets.h"
#include "scenes/build_kit.h"
#include "scenes/pictures.h"

namespace gv {

namespace {

namespace pic = pictures;

const Color kInk = Color::rgb(0x3b2a20);
const Color kCream = Color::rgb(0xfff8e8);
const Color kCard = Color::rgb(0xfff3dc);
constexpr unsigned kBuyGreen = 0x27ae60, kCloseGrey = 0x7f8c8d;

// The pack panel, top to bottom: the board's top stays under the banner (which reaches 0.7
// below the top of the screen), then the title, the tabs (the chosen one stands taller), and the
// pages below them.
constexpr Vec2 kPackBoard{13.2f, 8.4f};
constexpr float kPackBoardY = -0.3f;
constexpr float kTitleY = 3.15f, kTabY = 2.2f, kPageY = -0.7f, kHeadingY = 2.2f;
constexpr Vec3 kCloseAt{5.95f, 3.45f, 0};
constexpr float kBalancesY = -3.75f;  // along the bottom, under the pages
// Pack cards in rows of three; the first row's tops stay half a fingertip (and a little) below
// the tabs' centre, so a press just under a tab still reaches the tab.
constexpr Vec2 kCardSize{3.5f, 2.3f};
constexpr float kCardPitch = 2.5f;
constexpr float kFirstCardsY =
    kTabY - Engine::kFingertipUnits / 2 - 0.05f - kCardSize.y / 2 - kPageY;

SceneObject& picture(Engine& e, std::string name, ObjectRef parent, Vec3 at, Vec2 size,
                     std::string_view file) {
    SceneObject& o = build::image(e, std::move(name), parent, at, size, Color::white());
    build::setPicture(o, file);
    o.get<Image>()->raycastTarget = false;  // the button under it takes the press
    return o;
}

SceneObject& label(Engine& e, std::string name, ObjectRef parent, Vec3 at, Vec2 box,
                   const std::string& text, float size, Color color = kInk) {
    return build::text(e, std::move(name), parent, at, box, text, size, color);
}

SceneObject& button(Engine& e, std::string name, ObjectRef parent, Vec3 at, Vec2 size,
                    unsigned color, const std::string& text, ObjectRef store,
                    std::string_view operation) {
    return build::button(e, std::move(name), parent, at, size, Color::rgb(color), text, store,
                         operation);
}

// A pack card: its goods and what it holds, with its price from the price list; a press asks to
// buy it.
struct Card {
    std::string_view operation;  // also the card's name
    int coins, gems;
};
// What a press on a card or a boost row does: `bind` sets up the button of card `index`.
using Bind = std::function<void(Button&, std::string_view operation)>;

Bind callOn(ObjectRef store) {
    return [store](Button& b, std::string_view operation) {
        b.target = store;
        b.operation = operation;
    };
}

std::string amount(int n) {
    return n >= 10000 && n % 1000 == 0 ? std::to_string(n / 1000) + "k" : std::to_string(n);
}

void packCard(Engine& e, ObjectRef page, const Card& c, Vec3 at, const Bind& bind,
              const PriceList& prices) {
    SceneObject& card = build::image(e, std::string(c.operation), page, at, kCardSize, kCard);
    build::setPicture(card, pic::kButton, true);
    bind(card.add<Button>(), c.operation);
    std::string what;
    if (c.coins > 0 && c.gems > 0) {
        picture(e, "Coins", card.ref(), {-0.55f, 0.48f, 0}, {0.95f, 0.55f}, pic::kCoins);
        picture(e, "Gem", card.ref(), {0.6f, 0.48f, 0}, {0.55f, 0.52f}, pic::kMapGem);
        what = amount(c.coins) + " + " + std::to_string(c.gems) + " gems";
    } else if (c.coins > 0) {
        picture(e, "Coins", card.ref(), {0, 0.48f, 0}, {1.2f, 0.7f}, pic::kCoins);
        what = std::to_string(c.coins) + " coins";
    } else {
        picture(e, "Gem", card.ref(), {0, 0.48f, 0}, {0.7f, 0.65f}, pic::kMapGem);
        what = std::to_string(c.gems) + " gems";
    }
    label(e, "Amount", card.ref(), {0, -0.25f, 0}, {3.3f, 0.5f}, what, 0.34f);
    SceneObject& price =
        build::image(e, "Price", card.ref(), {0, -0.75f, 0}, {1.8f, 0.5f}, Color::rgb(kBuyGreen));
    build::setPicture(price, pic::kButton, true);
    price.get<Image>()->raycastTarget = false;
    label(e, "PriceLabel", price.ref(), {}, {1.8f, 0.5f}, moneyText(prices.cents(c.coins, c.gems)),
          0.28f, Color::white());
}

// Cards in rows of three; a page of one row stands lower, in the middle of the board.
SceneObject& packPage(Engine& e, const char* name, ObjectRef panel, std::span<const Card> cards,
                      const Bind& bind, const PriceList& prices) {
    SceneObject& page = build::object(e, name, panel, {0, kPageY, 0});
    const float top = cards.size() > 3 ? kFirstCardsY : 0.2f;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const float x = -3.8f + 3.8f * static_cast<float>(i % 3);
        const float y = top - kCardPitch * static_cast<float>(i / 3);
        packCard(e, page.ref(), cards[i], {x, y, 0}, bind, prices);
    }
    return page;
}

constexpr Card kCoinCards[] = {
    {"Buy1500Coins", 1500, 0},          {"Buy4000Coins", 4000, 0},
    {"Buy8000Coins", 8000, 0},          {"Buy20kCoins100Gems", 20000, 100},
    {"Buy30kCoins150Gems", 30000, 150}, {"Buy50kCoins250Gems", 50000, 250}};
constexpr Card kGemCards[] = {{"Buy15Gems", 0, 15},
                              {"Buy45Gems", 0, 45},
                              {"Buy100Gems", 0, 100},
                              {"Buy10kCoins200Gems", 10000, 200},
                              {"Buy15kCoins300Gems", 15000, 300},
                              {"Buy20kCoins500Gems", 25000, 500}};

struct BoostRowLook {
    std::string_view operation, tile;
    const char* title;
};
constexpr BoostRowLook kBoostRows[] = {{"BuyTeflon", pic::kMapBoostBurn, "3 x No burning"},
                                       {"BuyOrganic", pic::kMapBoostProfit, "3 x Double profit"},
                                       {"BuyWrapSpeed", pic::kMapBoostCook, "3 x Fast cooking"}};

// What the kitchen's extras give for good: once owned, a button shows "Owned" in place of its
// price. No ads spans its row; the plates and the grills share theirs, two by two.
struct ExtraLook {
    std::string_view operation;
    const char* text;
    int row;
    int side;  // -1 left, 1 right, 0 the whole row
};
constexpr ExtraLook kExtras[] = {{"Buyremoveads", "No ads", 0, 0},
                                 {"BuyBurgerPlates", "3 burger plates", 1, -1},
                                 {"BuyHotDogPlates", "3 hot dog plates", 1, 1},
                                 {"BuyBurgerStove", "3 burger grills", 2, -1},
                                 {"BuyHotDogStove", "3 hot dog grills", 2, 1}};

// The boosts page's rows, top to bottom: the boosts' and, beside them, the kitchen's extras.
// They stand more than a fingertip apart, so each keeps a fingertip's press around its centre.
constexpr float kRowTop = 1.3f, kRowPitch = 1.5f, kRowHeight = 1.3f;
static_assert(kRowPitch > Engine::kFingertipUnits);
float rowY(int row) {
    return kRowTop - kRowPitch * static_cast<float>(row);
}

// "3 burger plates  $0.99": a product's name and its price.
std::string withPrice(std::string_view name, std::string_view operation, const PriceList& prices) {
    return std::string(name) + "  " + moneyText(prices.cents(operation));
}

// The boosts page: 0 its heading, 1 the rows (burn, profit, cook), then what else it offers.
// A row is its button; child 0 holds the open and the locked picture, child 2 the count.
SceneObject& boostPage(Engine& e, ObjectRef panel, const Bind& bind, float x,
                       const PriceList& prices) {
    SceneObject& page = build::object(e, "BoostPage", panel, {0, kPageY, 0});
    label(e, "Heading", page.ref(), {x, kHeadingY, 0}, {6, 0.5f}, "BOOSTS", 0.36f, kCream);
    SceneObject& rows = build::object(e, "BoostRows", page.ref(), {x, 0, 0});
    for (int i = 0; i < 3; ++i) {
        const BoostRowLook& look = kBoostRows[i];
        SceneObject& row = build::image(e, std::string(look.operation), rows.ref(), {0, rowY(i), 0},
                                        {6.2f, kRowHeight}, kCard);
        build::setPicture(row, pic::kButton, true);
        Button& press = row.add<Button>();
        bind(press, look.operation);
        // A row the career has not opened yet still answers a press. It opens once more levels
        // than its threshold are won: the threshold's next level is the win that opens it.
        press.onRefused = [title = std::string(look.title),
                           win = BoostPanel::kOpensAfter[static_cast<std::size_t>(i)] + 1] {
            if (Engine::hasCurrent())
                Engine::current().showNotice(
                    title + " opens once level " + std::to_string(win) + " is won", 2.5);
        };
        SceneObject& pictures = build::object(e, "Pictures", row.ref(), {-2.4f, 0, 0});
        picture(e, "Available", pictures.ref(), {}, {1.05f, 1.05f}, look.tile);
        SceneObject& locked =
            picture(e, "Locked", pictures.ref(), {}, {0.7f, 0.78f}, pic::kMapLock);
        locked.setActive(false);
        label(e, "Title", row.ref(), {0.45f, 0.22f, 0}, {4.6f, 0.5f},
              withPrice(look.title, look.operation, prices), 0.32f);
        label(e, "Count", row.ref(), {0.45f, -0.3f, 0}, {4.6f, 0.45f}, "you have 0", 0.28f,
              Color::rgb(0x00895e));
    }
    return page;
}

// The store's boosts page has the kitchen's extras beside the boosts, in the boost rows' rows:
// the name over the price (or, once owned, "Owned" on a green badge).
void kitchenExtras(Engine& e, ObjectRef page, ObjectRef store, const PriceList& prices) {
    constexpr float kWidth = 5.4f, kGap = 0.2f, kHalf = (kWidth - kGap) / 2;
    SceneObject& extras = build::object(e, "Extras", page, {3.3f, 0, 0});
    label(e, "Heading", extras.ref(), {0, kHeadingY, 0}, {5, 0.5f}, "KITCHEN", 0.36f, kCream);
    for (const ExtraLook& look : kExtras) {
        const float width = look.side == 0 ? kWidth : kHalf;
        const float x = static_cast<float>(look.side) * (kHalf + kGap) / 2;
        SceneObject& b =
            button(e, std::string(look.operation), extras.ref(), {x, rowY(look.row), 0},
                   {width, kRowHeight}, 0x0984e3, "", store, look.operation);
        label(e, "Name", b.ref(), {0, 0.24f, -0.01f}, {width - 0.2f, 0.5f}, look.text, 0.28f,
              Color::white());
        label(e, "Price", b.ref(), {0, -0.28f, -0.01f}, {1.4f, 0.5f},
              moneyText(prices.cents(look.operation)), 0.28f, Color::white());
        SceneObject& owned = build::image(e, "Owned", b.ref(), {0, -0.28f, -0.01f}, {1.4f, 0.5f},
                                          Color::rgb(kBuyGreen));
        build::setPicture(owned, pic::kButton, true);
        owned.get<Image>()->raycastTarget = false;
        label(e, "OwnedLabel", owned.ref(), {}, {1.4f, 0.5f}, "Owned", 0.28f, Color::white());
        owned.setActive(false);
    }
}

// The player's coins and gems along the bottom of a pack panel: a purchase is seen to count
// them up before the panel closes.
void balanceRow(Engine& e, ObjectRef panel) {
    SceneObject& row = build::object(e, "Balances", panel, {0, kBalancesY, 0});
    const auto balance = [&](const char* name, float x, std::string_view icon, Vec2 size,
                             BalanceCount::Of of) {
        picture(e, std::string(name) + "Icon", row.ref(), {x, 0, 0}, size, icon);
        SceneObject& t = label(e, std::string(name) + "Balance", row.ref(), {x + 1.2f, 0, 0},
                               {1.9f, 0.5f}, "0", 0.38f, kCream);
        t.get<Text>()->align = TextAlign::Left;
        t.add<BalanceCount>().of = of;
    };
    balance("StoreCoins", -2.6f, pic::kCoin, {0.45f, 0.45f}, BalanceCount::Of::Coins);
    balance("StoreGems", 0.6f, pic::kMapGem, {0.45f, 0.42f}, BalanceCount::Of::Gems);
}

SceneObject& tab(Engine& e, const char* name, ObjectRef panel, float x, const char* text,
                 ObjectRef store, std::string_view operation) {
    SceneObject& t = build::image(e, name, panel, {x, kTabY, 0}, {2.4f, 0.76f}, Color::white());
    build::setPicture(t, pic::kTab);
    Button& b = t.add<Button>();
    b.target = store;
    b.operation = operation;
    label(e, std::string(name) + "Label", t.ref(), {0, 0.02f, 0}, {2.3f, 0.6f}, text, 0.34f);
    return t;
}

// A dimmed screen with a board: what every pop-up of the store stands on.
SceneObject& popUp(Engine& e, const std::string& name, ObjectRef parent, Vec2 board,
                   const std::string& title) {
    SceneObject& p = build::boardPanel(e, name, parent, title, board);
    return p;
}

// The pack panel's board with its title and tabs over the pages, all below the banner at the
// top of the screen.
SceneObject& tabbedBoard(Engine& e, const char* name, ObjectRef parent, const char* title) {
    SceneObject& panel = build::boardPanel(e, name, parent, title, kPackBoard, kPackBoardY);
    panel.child(2)->setLocalPosition({0, kTitleY, 0});
    return panel;
}

SceneObject& packPanel(Engine& e, ObjectRef holder, StorePanel& store, const PriceList& prices) {
    const ObjectRef s = holder;
    SceneObject& panel = tabbedBoard(e, "Store", holder, "STORE");
    const ObjectRef p = panel.ref();
    store.CoinsBtn = tab(e, "CoinsTab", p, -3.0f, "Coins", s, "Coins").ref();
    store.GemBtn = tab(e, "GemsTab", p, 0, "Gems", s, "Gems").ref();
    store.BoostBtn = tab(e, "BoostTab", p, 3.0f, "Boosts", s, "Boost").ref();
    store.CoinsPanel = packPage(e, "CoinsPage", p, kCoinCards, callOn(s), prices).ref();
    store.GemsPanel = packPage(e, "GemsPage", p, kGemCards, callOn(s), prices).ref();
    SceneObject& boosts = boostPage(e, p, callOn(s), -2.9f, prices);
    kitchenExtras(e, boosts.ref(), s, prices);
    store.BoostPanel = boosts.ref();
    balanceRow(e, p);
    button(e, "StoreClose", p, kCloseAt, {0.8f, 0.8f}, 0xe8445a, "X", s, "HidePanel");
    return panel;
}

SceneObject& starterPack(Engine& e, ObjectRef holder, const PriceList& prices) {
    SceneObject& pack = popUp(e, "StarterPack", holder, {9, 6}, "STARTER PACK");
    const ObjectRef p = pack.ref();
    picture(e, "Coins", p, {-1.6f, 0.9f, 0}, {1.6f, 0.95f}, pic::kCoins);
    picture(e, "Gem", p, {0.2f, 0.9f, 0}, {0.8f, 0.75f}, pic::kMapGem);
    picture(e, "Gift", p, {1.9f, 0.9f, 0}, {0.95f, 0.95f}, pic::kGift);
    label(e, "Contents", p, {0, -0.2f, 0}, {8, 0.6f}, "4000 coins + 25 gems + no more ads", 0.4f,
          kCream);
    label(e, "Once", p, {0, -0.8f, 0}, {8, 0.5f},
          "Only once, only " + moneyText(prices.cents("BuyStarterPack")), 0.32f, kCream);
    button(e, "StarterPackBuy", p, {-1.6f, -1.9f, 0}, {2.8f, 0.85f}, kBuyGreen, "Buy", holder,
           "BuyStarterPack");
    button(e, "StarterPackClose", p, {1.6f, -1.9f, 0}, {2.8f, 0.85f}, kCloseGrey, "No thanks",
           holder, "HideStarterPack");
    return pack;
}

// An offer of the special-offer holder: shown alone, closed by its own button.
void offer(Engine& e, ObjectRef holder, ObjectRef store, const char* name, const char* title,
           const char* text, const std::string& price, std::string_view buy) {
    SceneObject& o = popUp(e, name, holder, {9.5f, 6}, title);
    const ObjectRef p = o.ref();
    picture(e, "Star", p, {-2.4f, 0.9f, 0}, {1.0f, 1.0f}, pic::kStar);
    picture(e, "Star2", p, {2.4f, 0.9f, 0}, {1.0f, 1.0f}, pic::kStar);
    picture(e, "Gift", p, {0, 0.9f, 0}, {1.2f, 1.2f}, pic::kGift);
    label(e, "Text", p, {0, -0.3f, 0}, {8.5f, 0.9f}, text, 0.36f, kCream);
    button(e, std::string(name) + "Buy", p, {-1.7f, -1.9f, 0}, {3.0f, 0.85f}, kBuyGreen, price,
           store, buy);
    button(e, std::string(name) + "Close", p, {1.7f, -1.9f, 0}, {3.0f, 0.85f}, kCloseGrey,
           "Not now", store, "HideSpecialOffer");
}

SceneObject& notice(Engine& e, ObjectRef holder, const char* name, const std::string& text,
                    std::string_view hide) {
    SceneObject& n = popUp(e, name, holder, {8, 4.4f}, "Sorry");
    label(e, "Text", n.ref(), {0, 0.1f, 0}, {7.4f, 0.9f}, text, 0.38f, kCream);
    button(e, std::string(name) + "Ok", n.ref(), {0, -1.3f, 0}, {2.6f, 0.8f}, 0x0984e3, "OK",
           holder, hide);
    return n;
}

// The pack panel's goods, as the scene gives its buttons: "coins,gems" and the boost words.
struct PackText {
    const char* items;
    Card card;
};
constexpr PackText kPackCoins[] = {{"1500,0", {"Pack-1500-0", 1500, 0}},
                                   {"4000,0", {"Pack-4000-0", 4000, 0}},
                                   {"8000,0", {"Pack-8000-0", 8000, 0}}};
constexpr PackText kPackGems[] = {{"0,15", {"Pack-0-15", 0, 15}},
                                  {"0,45", {"Pack-0-45", 0, 45}},
                                  {"0,100", {"Pack-0-100", 0, 100}}};
constexpr struct {
    std::string_view row;
    const char* word;
} kPackBoosts[] = {{"BuyTeflon", "Teflon"}, {"BuyOrganic", "Organic"}, {"BuyWrapSpeed", "Wrap"}};

// A press calls `buy` on the panel's PackPanel with the text its card was given.
template <class Texts>
Bind buyOn(ObjectRef panel, const Texts& texts, void (PackPanel::*buy)(std::string)) {
    return [panel, &texts, buy](Button& b, std::string_view name) {
        for (const auto& t : texts)
            if (name == t.card.operation)
                b.onClick = [panel, buy, text = std::string(t.items)] {
                    if (SceneObject* o = panel.get())
                        if (auto* pm = o->get<PackPanel>()) (pm->*buy)(text);
                };
    };
}

std::array<Card, 3> cardsOf(const PackText (&texts)[3]) {
    return {texts[0].card, texts[1].card, texts[2].card};
}

}  // namespace

SceneObject& buildPackPanel(Engine& e, ObjectRef canvas, const PriceList& prices) {
    SceneObject& panel = tabbedBoard(e, "Packs", canvas, "PACKS");
    const ObjectRef p = panel.ref();
    PackPanel& pm = panel.add<PackPanel>();
    pm.PressedCoinsSprite = pm.PressedGemsSprite = pm.PressedBoostSprite =
        std::string(pic::kTabPressed);
    pm.CoinsSprite = pm.GemsSprite = pm.BoostSprite = std::string(pic::kTab);
    pm.CoinsBtn = tab(e, "PacksCoinsTab", p, -3.0f, "Coins", p, "Coins").ref();
    pm.GemBtn = tab(e, "PacksGemsTab", p, 0, "Gems", p, "Gems").ref();
    pm.BoostBtn = tab(e, "PacksBoostTab", p, 3.0f, "Boosts", p, "Boost").ref();
    static const std::array<Card, 3> coins = cardsOf(kPackCoins), gems = cardsOf(kPackGems);
    pm.CoinsPanel = packPage(e, "PacksCoinsPage", p, coins,
                             buyOn(p, kPackCoins, &PackPanel::buyCoinsGems), prices)
                        .ref();
    pm.GemsPanel =
        packPage(e, "PacksGemsPage", p, gems, buyOn(p, kPackGems, &PackPanel::buyCoinsGems), prices)
            .ref();
    const Bind boost = [p](Button& b, std::string_view row) {
        for (const auto& k : kPackBoosts)
            if (k.row == row)
                b.onClick = [p, word = std::string(k.word)] {
                    if (SceneObject* o = p.get())
                        if (auto* m = o->get<PackPanel>()) m->buyBoost(word);
                };
    };
    pm.BoostPanel = boostPage(e, p, boost, 0, prices).ref();
    balanceRow(e, p);
    button(e, "PacksClose", p, kCloseAt, {0.8f, 0.8f}, 0xe8445a, "X", p, "HidePanel");
    // Closing the panel brings the starter pack's reminder.
    SceneObject& starter = popUp(e, "PacksStarterPack", canvas, {9, 5}, "STARTER PACK");
    label(e, "Text", starter.ref(), {0, 0.2f, 0}, {8, 1},
          "4000 coins, 25 gems and no more ads:\nthe starter pack waits in the career map's store",
          0.34f, kCream);
    SceneObject& ok = button(e, "PacksStarterPackOk", starter.ref(), {0, -1.4f, 0}, {2.6f, 0.8f},
                             0x0984e3, "OK", {}, {});
    ok.get<Button>()->onClick = [p] {
        if (SceneObject* o = p.get())
            if (auto* m = o->get<PackPanel>()) m->HideStarterPack();
    };
    pm.StarterPack = starter.ref();
    return panel;
}

StoreParts buildStore(Engine& e, ObjectRef canvas, bool isLevelSelection, const PriceList& prices) {
    SceneObject& holder = build::object(e, "InappButtons", canvas, {});
    StorePanel& store = holder.add<StorePanel>();
    store.isLevelSelection = isLevelSelection;
    store.PressedCoinsSprite = store.PressedGemsSprite = store.PressedBoostSprite =
        std::string(pic::kTabPressed);
    store.CoinsSprite = store.GemsSprite = store.BoostSprite = std::string(pic::kTab);
    SceneObject& panel = packPanel(e, holder.ref(), store, prices);
    store.PurchasePanel = panel.ref();
    SceneObject& pack = starterPack(e, holder.ref(), prices);
    store.StarterPack = pack.ref();
    SceneObject& offers = build::object(e, "SpecialOffer", holder.ref(), {});
    offer(e, offers.ref(), holder.ref(), "UnlockAllOffer", "SPECIAL OFFER",
          "Every level open, more grills, plates\nand machines, and no more ads",
          moneyText(prices.cents("BuyUnlockAll")), "BuyUnlockAll");
    offer(e, offers.ref(), holder.ref(), "UnlockLevelsOffer", "SPECIAL OFFER",
          "All 30 levels open now, to play in any order",
          moneyText(prices.cents("BuyUnlocklevels")), "BuyUnlocklevels");
    store.SpecialOffer = offers.ref();
    store.internetnotAvailable = notice(e, holder.ref(), "InternetNotAvailable",
                                        "No internet connection.\nTry again when you are online.",
                                        "HideInternetNotAvailable")
                                     .ref();
    store.VideoNotAvailable =
        notice(e, holder.ref(), "VideoNotAvailable",
               "No video is ready just now.\nTry again in a moment.", "HideVideoNotAvailable")
            .ref();
    return {&store, panel.ref(), pack.ref(), panel.findChild("StoreClose")};
}

}  // namespace gv

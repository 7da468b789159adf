#pragma once
// What the two store panels share: the three tabs (coins, gems, boosts), each a page and a tab
// button whose picture shows whether it is chosen, and the boost tab's rows.
#include <array>
#include <string>
#include <string_view>

#include "platform/engine.h"
#include "services/purchases.h"

namespace gv {

struct StoreTab {
    ObjectRef page, button;
    const std::string& chosen;
    const std::string& plain;
};

// Shows tabs[chosen]'s page alone and gives every tab button its picture at its native size.
void showStoreTab(const std::array<StoreTab, 3>& tabs, std::size_t chosen);

// The same for a panel with the store's tab fields, by the tab's name: "coins", "gems" or
// "boosts".
template <class Panel>
void showStoreTab(const Panel& p, std::string_view tab) {
    const std::size_t chosen = tab == "coins" ? 0 : tab == "gems" ? 1 : 2;
    showStoreTab({StoreTab{p.CoinsPanel, p.CoinsBtn, p.PressedCoinsSprite, p.CoinsSprite},
                  StoreTab{p.GemsPanel, p.GemBtn, p.PressedGemsSprite, p.GemsSprite},
                  StoreTab{p.BoostPanel, p.BoostBtn, p.PressedBoostSprite, p.BoostSprite}},
                 chosen);
}

// The boost page's child 1 holds a row per boost (burn, profit, cook). Each row's text (child 2)
// says how many the player has; a boost the career has not opened yet is locked: its button
// disabled, its text saying which win opens it, and its picture (child 0) the boost (0) greyed
// when the player has some, else the lock (1). With `videoOpens`, a boost unlocked by a video
// counts as open too. Nothing opens a row again.
void showBoostRows(ObjectRef page, const KeyValueStore& store, bool videoOpens);

// A payment the billing did not approve: logged, and the player told that nothing was charged
// (by the engine's notice, which shows in any scene).
void reportRefusedPurchase(std::string_view product, PurchaseOutcome outcome);

// A boost's name as the player reads it, by its saved count's key ("BurnBoost": "No burning");
// empty for any other key.
std::string_view boostName(std::string_view countKey);

// Every press on an item answers at once. While the billing has not answered yet the player is
// told so; once it approves, a line says what was bought and the panel stays open a moment
// longer, for its balances to be seen counting, before it closes.
inline constexpr double kPurchaseShownSeconds = 1.5;
void announceWaitingForPayment();
void announcePurchase(std::string_view what);  // "Bought: " and `what`
TimedRoutine closeAfterShowing(ObjectRef panel);

}  // namespace gv

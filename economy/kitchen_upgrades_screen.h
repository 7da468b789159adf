#pragma once
// The map's kitchen upgrades screen. Each item has a level (saved under its key, 0 at first) that
// one purchase raises by one, for the item's coin and gem price, up to its highest level. The
// cards are drawn as the screen opens and again whenever a balance, an item's level or the career
// changes while it shows: buy buttons follow the balances, items stay locked until the career
// reaches them, and an item at its highest level shows its last price tag and takes no more
// taps. A tap on an item opens the confirm pop-up, or the purchase panel when the player
// lacks coins or gems.
#include <string>
#include <string_view>
#include <vector>

#include "base/game_data.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

// One item: its record from the upgrades table and the parts of the screen that show it.
struct UpgradeCard : UpgradeItem {
    // The item's picture; it carries the button, child 0 is the buy-button picture and child 1
    // the lock overlay.
    ObjectRef ItemImage;
    std::vector<ObjectRef> Prod_Price;  // tag i shows at level i; the last at the highest level
    // "Stage 2 of 3", as the kitchen counts (saved level + 1), or which win opens a locked item
    ComponentRef<Text> LevelText;
};

class KitchenUpgradesScreen final : public Script<KitchenUpgradesScreen> {
public:
    std::string DisabelBtn, EnablebBtn;  // buy-button pictures: cannot buy, can buy
    ObjectRef Purchases;                 // opened when coins or gems are short
    // The confirm pop-up: child 0 the two-line layout, child 1 the one-line layout.
    ObjectRef UpgradePopUp;
    std::vector<UpgradeCard> AllItems;  // the fifteen items, in the screen's order
    static constexpr double kNoticeSeconds = 2.5;

    void onEnable() override;
    void onFrame() override;

    void ItemDefault();
    void ItemUpdate(ObjectRef obj);
    // A press on an item's buy button, or on its picture while that cannot be pressed: the
    // pop-up (or the purchase panel) as ItemUpdate opens it, or a short word on why the item
    // cannot be had now.
    void ItemPressed(ObjectRef obj);
    void ActiveUpgradePopUp(ObjectRef obj);
    void HideUpgrade();
    void ShowPurchases();

    // The saved level of an item, inside 0..MaxItems whatever the saved game says.
    int levelOf(const UpgradeCard& item) const;

private:
    // What the cards were last drawn from: the balances, each item's level, the career's levels
    // cleared and the highest level a video unlocked.
    struct Drawn {
        int coins = 0, gems = 0, cleared = 0, unlocked = 0;
        std::vector<int> levels;
    };
    bool drawnFromNow() const;
    void remember();

    bool affordable(const UpgradeCard& item, int level) const;
    bool locked(const UpgradeCard& item) const;
    void showTag(const UpgradeCard& item, int level);
    void maxOut(const UpgradeCard& item);
    void setPicture(const UpgradeCard& item, std::size_t sprite);
    void setBuyButton(const UpgradeCard& item, const std::string& picture);

    Drawn drawn_;
};

}  // namespace gv

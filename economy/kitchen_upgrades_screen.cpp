/*
 * Draws the upgrade cards from saved values and sells the next level of an item. onEnable and
 * onFrame lead to ItemDefault, which notes the values it draws from so that onFrame can skip
 * redrawing until one of them changes. A press runs from ItemPressed to ItemUpdate, which fills
 * the pop-up and renames its confirm button to the item's ObjectString. ActiveUpgradePopUp finds
 * the card by such a name, checks level and price again and saves the purchase. ObjectString is
 * therefore both an object name and the save key of the level.
 */
#include "economy/kitchen_upgrades_screen.h"

#include <algorithm>

#include "base/career_progress.h"
#include "base/save_keys.h"
#include "base/saved_values.h"
#include "base/wallet.h"

namespace gv {

namespace {

const Color kLockedTint{0.5f, 0.4f, 0.4f, 1};

template <class T>
T entry(const std::vector<T>& list, int index, T fallback = {}) {
    // An index outside the list gives the fallback, so a card may leave a price list short or
    // empty: with two entries in Prices and none in Gems, level 2 costs 0 of both.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[std::size_t(index)]
                                                               : fallback;
}

void setTextOf(ObjectRef r, const std::string& text) {
    setText(r.get(), text);
}

// The child at `path` below `root` (each entry an index).
ObjectRef childAt(ObjectRef root, std::initializer_list<int> path) {
    // Walks down one index per step, so {0, 1, 2} is the third child of the second child of the
    // first. A null object ends the walk with an empty reference; the indices themselves must fit
    // the scene.
    ObjectRef at = root;
    for (int i : path) {
        SceneObject* o = at.get();
        if (!o) return {};
        at = o->child(i);
    }
    return at;
}

}  // namespace

int KitchenUpgradesScreen::levelOf(const UpgradeCard& item) const {
    // The level counts upgrades bought: 0 is the item as first given, MaxItems is fully bought.
    // Clamping keeps a saved value outside that range from reaching the lookups below. MaxItems
    // must not be negative.
    return std::clamp(readSavedInt(store(), item.ObjectString), 0, item.MaxItems);
}

bool KitchenUpgradesScreen::affordable(const UpgradeCard& item, int level) const {
    // The price at index `level` is the cost of going from that level to the next.
    return wallet::canAfford(store(), {entry(item.Prices, level), entry(item.Gems, level)});
}

bool KitchenUpgradesScreen::locked(const UpgradeCard& item) const {
    // Unlocked once the next level to play, or the highest level unlocked by a video, reaches
    // the item's level.
    const KeyValueStore& s = store();
    // With UnlockedLevel 6 the item is closed while fewer than 5 levels are cleared and the video
    // unlock is below 6. Clearing the fifth gives 5 + 1 = 6 and opens it, which is why the texts
    // say to win level UnlockedLevel - 1.
    return levelsCleared(s) + 1 < item.UnlockedLevel &&
           s.readInt(keys::kUnlockedLevel) < item.UnlockedLevel;
}

void KitchenUpgradesScreen::setBuyButton(const UpgradeCard& item, const std::string& picture) {
    if (SceneObject* b = childAt(item.ItemImage, {0}).get())
        if (auto* img = b->get<Image>()) img->picture = picture;
}

void KitchenUpgradesScreen::setPicture(const UpgradeCard& item, std::size_t sprite) {
    // A card with fewer pictures than levels keeps the picture it shows.
    if (sprite >= item.ItemSprites.size()) return;
    if (SceneObject* o = item.ItemImage.get())
        if (auto* img = o->get<Image>()) {
            // Drawn in the card's box rather than at its native size, so every card keeps its
            // layout whatever the picture.
            img->picture = item.ItemSprites[sprite];
        }
}

void KitchenUpgradesScreen::showTag(const UpgradeCard& item, int level) {
    for (std::size_t i = 0; i < item.Prod_Price.size(); ++i)
        setActive(item.Prod_Price[i], static_cast<int>(i) == level);
}

void KitchenUpgradesScreen::maxOut(const UpgradeCard& item) {
    // Hiding every tag and then showing the last gives the same result whether or not the list has
    // a tag at index MaxItems, where showTag alone could leave none visible.
    for (const ObjectRef& tag : item.Prod_Price)
        setActive(tag, false);
    if (!item.Prod_Price.empty()) setActive(item.Prod_Price.back(), true);
    // With the button off, ItemPressed answers further presses with a notice instead of the
    // pop-up.
    if (SceneObject* o = item.ItemImage.get())
        if (auto* b = o->get<Button>()) b->interactable = false;
}

bool KitchenUpgradesScreen::drawnFromNow() const {
    const KeyValueStore& s = store();
    // The size check comes before the loop below, which indexes drawn_.levels by card and would
    // otherwise read past its end before the first draw.
    if (drawn_.coins != wallet::coins(s) || drawn_.gems != wallet::gems(s) ||
        drawn_.cleared != levelsCleared(s) || drawn_.unlocked != s.readInt(keys::kUnlockedLevel) ||
        drawn_.levels.size() != AllItems.size())
        return false;
    for (std::size_t i = 0; i < AllItems.size(); ++i)
        if (drawn_.levels[i] != levelOf(AllItems[i])) return false;
    return true;
}

// Must record the same values that drawnFromNow compares. A value compared there but not stored
// here would make onFrame redraw the cards in each frame.
void KitchenUpgradesScreen::remember() {
    const KeyValueStore& s = store();
    drawn_.coins = wallet::coins(s);
    drawn_.gems = wallet::gems(s);
    drawn_.cleared = levelsCleared(s);
    drawn_.unlocked = s.readInt(keys::kUnlockedLevel);
    drawn_.levels.resize(AllItems.size());
    for (std::size_t i = 0; i < AllItems.size(); ++i)
        drawn_.levels[i] = levelOf(AllItems[i]);
}

void KitchenUpgradesScreen::onEnable() {
    ItemDefault();
}

void KitchenUpgradesScreen::onFrame() {
    // A purchase, a credit or a video unlock changes what the cards show; nothing else does.
    if (!drawnFromNow()) ItemDefault();
}

void KitchenUpgradesScreen::ItemDefault() {
    remember();
    for (const UpgradeCard& item : AllItems) {
        const int level = levelOf(item);
        // An item's stages are worded apart from the career's levels, which open items.
        const bool closed = locked(item);
        // Stages count from 1 and include the unbought one: level 0 with MaxItems 3 reads "Stage 1
        // of 4", and level 3 reads "Stage 4 of 4".
        if (Text* t = item.LevelText.get())
            t->text = closed ? "Win level " + std::to_string(item.UnlockedLevel - 1) + " to open"
                             : "Stage " + std::to_string(level + 1) + " of " +
                                   std::to_string(item.MaxItems + 1);
        if (level < item.MaxItems)
            setBuyButton(item, affordable(item, level) ? EnablebBtn : DisabelBtn);
        if (closed) {
            // The lock stays until the screen is built again, as the map is.
            if (SceneObject* o = item.ItemImage.get()) {
                if (auto* img = o->get<Image>()) img->color = kLockedTint;
                if (auto* b = o->get<Button>()) b->interactable = false;
            }
            setActive(childAt(item.ItemImage, {1}), true);
            // Comes after the affordability choice above and overrides it, so a closed card shows
            // the disabled picture even when the player has the money.
            setBuyButton(item, DisabelBtn);
        }
        // Sprite 0 belongs to level 1. At level 0 the card keeps the picture it was set up with.
        if (level > 0) setPicture(item, std::size_t(level - 1));
        showTag(item, level);
        // Runs last, because it replaces the tag that showTag has just chosen.
        if (level == item.MaxItems) maxOut(item);
    }
}

void KitchenUpgradesScreen::ItemUpdate(ObjectRef obj) {
    const SceneObject* o = obj.get();
    if (!o) return;
    for (const UpgradeCard& item : AllItems) {
        if (item.ObjectString != o->name()) continue;
        const int level = levelOf(item);
        if (level >= item.MaxItems) continue;  // maxed: nothing more to buy
        // Too little money leads straight to the purchase panel, and the upgrade pop-up isn't
        // opened.
        if (!affordable(item, level)) {
            ShowPurchases();
            continue;
        }
        setActive(UpgradePopUp, true);
        // Child 1 of the pop-up is the layout with a single row, child 0 the one with separate
        // rows for stage and value. The other layout is hidden, as the last item may have used it.
        const int layout = item.SingleProfit ? 1 : 0;
        setActive(childAt(UpgradePopUp, {layout}), true);
        setActive(childAt(UpgradePopUp, {1 - layout}), false);
        ObjectRef confirm = childAt(UpgradePopUp, {layout, item.SingleProfit ? 2 : 3});
        // The confirm button carries the item's name, which is how ActiveUpgradePopUp can tell
        // which card is meant. Without the rename it would still name the item shown before.
        if (SceneObject* c = confirm.get()) c->setName(item.ObjectString);
        setTextOf(childAt(UpgradePopUp, {layout, 0}), item.ItemName);
        // At level 2 the pop-up shows stage 3 going to 4, and the values Upgrades[2] and
        // Upgrades[3].
        const std::string levelNow = std::to_string(level + 1),
                          levelNext = std::to_string(level + 2);
        const std::string valueNow = std::to_string(entry(item.Upgrades, level));
        const std::string valueNext = std::to_string(entry(item.Upgrades, level + 1));
        if (!item.SingleProfit) {
            // In both rows child 2 takes the present figure and child 1 the next one.
            setTextOf(childAt(UpgradePopUp, {0, 1, 2}), levelNow);
            setTextOf(childAt(UpgradePopUp, {0, 1, 1}), levelNext);
            setTextOf(childAt(UpgradePopUp, {0, 2, 2}), valueNow);
            setTextOf(childAt(UpgradePopUp, {0, 2, 1}), valueNext);
        } else {
            // The single row shows either the value or the stage; isProfit chooses the matching
            // one of children 0 and 1 as well as the figures.
            setActive(childAt(UpgradePopUp, {1, 1, 1}), item.isProfit);
            setActive(childAt(UpgradePopUp, {1, 1, 0}), !item.isProfit);
            setTextOf(childAt(UpgradePopUp, {1, 1, 3}), item.isProfit ? valueNow : levelNow);
            setTextOf(childAt(UpgradePopUp, {1, 1, 2}), item.isProfit ? valueNext : levelNext);
        }
    }
}

void KitchenUpgradesScreen::ItemPressed(ObjectRef obj) {
    const SceneObject* o = obj.get();
    if (!o) return;
    const Button* pick = o->get<Button>();
    if (pick && pick->interactable) {
        ItemUpdate(obj);
        return;
    }
    // The picture's button is off while the item is locked on this screen or fully bought.
    for (const UpgradeCard& item : AllItems) {
        if (item.ObjectString != o->name()) continue;
        // Fully bought is tested first, so a finished item isn't told to win a level.
        engine().showNotice(levelOf(item) >= item.MaxItems
                                ? item.ItemName + ": already at the highest level"
                                : item.ItemName + ": win level " +
                                      std::to_string(item.UnlockedLevel - 1) + " to open it",
                            kNoticeSeconds);
        return;
    }
}

void KitchenUpgradesScreen::ActiveUpgradePopUp(ObjectRef obj) {
    const SceneObject* o = obj.get();
    if (!o) return;
    const std::string key = o->name();
    for (const UpgradeCard& item : AllItems) {
        if (item.ObjectString != key) continue;
        // Level and price are read anew rather than taken from the pop-up, since the saved values
        // may have changed while it was open.
        const int level = levelOf(item);
        if (level >= item.MaxItems) continue;
        // The price and the new level are one write: a full disk takes neither.
        KeyValueStore::Batch batch;
        if (wallet::spend(store(), batch, {entry(item.Prices, level), entry(item.Gems, level)})) {
            batch.writeInt(item.ObjectString, level + 1);
            store().write(batch);
            // `level` still holds the value from before the purchase, so it is the sprite index of
            // the new level, while the tag and the maximum need level + 1. This card is updated at
            // once; the next onFrame notices the changed level and redraws the rest, including buy
            // buttons the player can no longer afford.
            setPicture(item, std::size_t(level));
            showTag(item, level + 1);
            if (level + 1 == item.MaxItems) maxOut(item);
        } else {
            ShowPurchases();
        }
    }
    // The pop-up closes whatever happened: bought, too little money, already at the maximum or no
    // card of that name.
    HideUpgrade();
}

void KitchenUpgradesScreen::HideUpgrade() {
    setActive(childAt(UpgradePopUp, {1}), false);
    setActive(childAt(UpgradePopUp, {0}), false);
    setActive(UpgradePopUp, false);
}

void KitchenUpgradesScreen::ShowPurchases() {
    setActive(Purchases, true);
}

}  // namespace gv

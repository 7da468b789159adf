/*
 * Switches the store's tabs, marks the boost rows that are still closed, and words the notices
 * around a purchase. The functions keep no state between calls: they read the saved values and
 * change the scene objects they are handed. One constant table links each boost's saved keys to
 * its name, and its order links them to the rows on the page. Notices are skipped when no engine
 * is current.
 */
#include "economy/store_tabs.h"

#include "base/career_progress.h"
#include "base/save_keys.h"
#include "base/saved_values.h"
#include "economy/boost_panel.h"
#include "platform/log.h"
#include "platform/widgets.h"

namespace gv {

namespace {

// What the career has not opened yet is greyed, as the kitchen's closed stations are.
const Color kClosedTint{0.55f, 0.55f, 0.55f, 1};

struct BoostRow {
    std::string_view count, unlocked, name;
};
// The order matters: a row's index also picks its child on the boost page and its entry in
// BoostPanel::kOpensAfter, so all three must be reordered together.
constexpr BoostRow kBoostRows[] = {{keys::kBurnBoost, keys::kBurnUnlocked, "No burning"},
                                   {keys::kProfitBoost, keys::kProfitUnlocked, "Double profit"},
                                   {keys::kCookBoost, keys::kCookUnlocked, "Fast cooking"}};

}  // namespace

std::string_view boostName(std::string_view countKey) {
    for (const BoostRow& row : kBoostRows)
        if (row.count == countKey) return row.name;
    return {};
}

void showStoreTab(const std::array<StoreTab, 3>& tabs, std::size_t chosen) {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // An index past the last tab would hide all three pages and leave the buttons with their
        // plain pictures.
        setActive(tabs[i].page, i == chosen);
        if (SceneObject* o = tabs[i].button.get())
            if (Image* img = o->get<Image>()) {
                img->picture = i == chosen ? tabs[i].chosen : tabs[i].plain;
                // Called after the picture is set, since the native size comes from it.
                img->setNativeSize();
            }
    }
}

void showBoostRows(ObjectRef page, const KeyValueStore& store, bool videoOpens) {
    SceneObject* rows = page ? page->child(1).get() : nullptr;
    if (!rows) return;
    const int advance = levelsCleared(store);
    for (std::size_t i = 0; i < std::size(kBoostRows); ++i) {
        SceneObject* row = rows->child(static_cast<int>(i)).get();
        if (!row) continue;
        const int owned = readSavedInt(store, kBoostRows[i].count);
        const std::string have = "you have " + std::to_string(owned);
        // The strict comparison agrees with the text below: if kOpensAfter were 4, an advance of 4
        // would stay closed, 5 would open the row, and the text would say "win level 5".
        const bool byCareer = advance > BoostPanel::kOpensAfter[i];
        const bool byVideo = videoOpens && store.readInt(kBoostRows[i].unlocked) != 0;
        const bool open = byCareer || byVideo;
        // A closed row says when it opens; boosts the player already has show as theirs,
        // greyed, and only a row with none shows the lock.
        setText(row->child(2).get(),
                open ? have
                     : (owned > 0 ? have + " · " : std::string()) + "win level " +
                           std::to_string(BoostPanel::kOpensAfter[i] + 1) + " to open");
        if (open) continue;
        if (Button* b = row->get<Button>()) b->interactable = false;
        if (SceneObject* pictures = row->child(0).get()) {
            if (SceneObject* tile = pictures->child(0).get()) {
                tile->setActive(owned > 0);
                if (Image* img = tile->get<Image>()) img->color = kClosedTint;
            }
            setActive(pictures->child(1), owned <= 0);
        }
    }
}

void reportRefusedPurchase(std::string_view product, PurchaseOutcome outcome) {
    // Logged before the engine check, so a refusal is recorded even when no notice can be shown.
    log::write("purchase: " + std::string(product) + " " + std::string(outcomeName(outcome)) +
               "; nothing granted");
    if (!Engine::hasCurrent()) return;
    // Any outcome except Cancelled reads as declined, so callers must not pass an approved one.
    Engine::current().showNotice(outcome == PurchaseOutcome::Cancelled
                                     ? "Purchase cancelled: nothing was charged."
                                     : "Purchase declined: nothing was charged.",
                                 3);
}

void announceWaitingForPayment() {
    if (Engine::hasCurrent())
        Engine::current().showNotice("Waiting for the store to confirm the payment...", 10);
}

void announcePurchase(std::string_view what) {
    if (Engine::hasCurrent()) Engine::current().showNotice("Bought: " + std::string(what), 3);
}

// The panel is taken by value because the routine outlives the call that starts it.
TimedRoutine closeAfterShowing(ObjectRef panel) {
    co_await waitRealtime(kPurchaseShownSeconds);  // real time: a paused kitchen's store too
    setActive(panel, false);
}

}  // namespace gv

/*
 * Runs the three boosts through shared helpers that take a Kind: kKeys gives the saved keys and
 * parts() the scene objects. onEnable redraws the panel from the store and clears the earlier
 * picks. A click then goes to pick, which either marks an owned boost for the level or opens its
 * purchase page, and purchase raises the count that pick tests. For a locked boost, askVideo
 * requests the ad and unlockedByVideo saves the unlock, opens the boost and passes it on to pick.
 */
#include "economy/boost_panel.h"

#include <nlohmann/json.hpp>

#include "base/career_progress.h"
#include "base/game_manager.h"
#include "base/level_unlock.h"
#include "base/operations.h"
#include "base/save_keys.h"
#include "base/saved_values.h"
#include "base/wallet.h"
#include "platform/operation_table.h"
#include "services/ads_service.h"

namespace gv {

namespace {
struct BoostKeys {
    std::string_view count, unlocked, picked, name;
    GameManager::Boost boost;  // what a video for it is for
};
// Indexed by Kind, so the rows must keep the enum's order. The children of BoostPurchase follow
// the same order, which lets pick open page `kind` and traceState name page i.
constexpr BoostKeys kKeys[] = {
    {keys::kBurnBoost, keys::kBurnUnlocked, keys::kIsBurnBoost, "burn", GameManager::Boost::Burn},
    {keys::kProfitBoost, keys::kProfitUnlocked, keys::kIsProfitBoost, "profit",
     GameManager::Boost::Profit},
    {keys::kCookBoost, keys::kCookUnlocked, keys::kIsCookBoost, "cook", GameManager::Boost::Cook}};

// Gives null for a missing object and for an index past the last child, so callers can ask without
// checking first.
SceneObject* childAt(ObjectRef o, int index) {
    SceneObject* obj = o.get();
    return obj && index < obj->childCount() ? obj->child(index).get() : nullptr;
}
// Shows child `shown` of `o` and hides the children listed in `pages`.
void showPage(ObjectRef o, int shown, std::initializer_list<int> pages) {
    setActive(o, true);
    for (int p : pages)
        setActive(childAt(o, p), p == shown);
}
// A selection mark: child 0 shows when not picked, child 1 when picked.
void showMark(ObjectRef mark, bool picked) {
    setActive(childAt(mark, 0), !picked);
    setActive(childAt(mark, 1), picked);
}
void enableButton(ObjectRef o, bool enabled) {
    if (SceneObject* obj = o.get())
        if (Button* b = obj->get<Button>()) b->setEnabled(enabled);
}
}  // namespace

// The count label comes back as a reference to the panel's own field, so a Parts must not outlive
// the panel.
BoostPanel::Parts BoostPanel::parts(Kind kind) const {
    switch (kind) {
        case kBurn:
            return {BurnBoost, BurnBoostBtn, BBLock, BBCirlce};
        case kProfit:
            return {ProfitBoost, ProfitBoostBtn, PBLock, PBCircle};
        default:
            return {CookBoost, CookBoostBtn, CBLock, CBCircle};
    }
}

bool BoostPanel::open(Kind kind) const {
    // The comparison is strict: burn opens at 5 cleared levels, profit at 9 and cook at 14. A
    // saved video unlock opens a boost before that.
    return levelsCleared(store()) > kOpensAfter[kind] || store().readInt(kKeys[kind].unlocked) != 0;
}

void BoostPanel::showOpen(Kind kind, bool isOpen) {
    const Parts p = parts(kind);
    enableButton(p.button, isOpen);
    setActive(p.lock, !isOpen);
    setActive(childAt(p.button, 0), isOpen);
    setActive(childAt(p.button, 1), isOpen);
}

void BoostPanel::showCount(Kind kind) {
    // Zero or less shows "+", the same test by which pick opens the purchase page instead of
    // marking the boost.
    const int owned = readSavedInt(store(), kKeys[kind].count);
    if (const ComponentRef<Text>& text = parts(kind).count; text)
        text->text = owned <= 0 ? "+" : std::to_string(owned);
}

void BoostPanel::onEnable() {
    KeyValueStore& s = store();
    // Besides drawing the locks, this switches the open boosts' buttons back on after pick turned
    // them off in an earlier showing.
    for (Kind k : {kBurn, kProfit, kCook})
        showOpen(k, open(k));
    if (LevelText) LevelText->text = "LEVEL " + std::to_string(s.readInt(keys::kCareerLevelId));
    isCoin = s.readInt(keys::kIsCoins) == 1;
    isHeart = s.readInt(keys::kIsHeart) == 1;
    isPlate = s.readInt(keys::kIsPlates) == 1;
    for (Kind k : {kBurn, kProfit, kCook})
        showMark(parts(k).circle, false);
    // The rows must match mainTarget's order: money, hearts, plates. A goal the level doesn't have
    // is hidden and its text is left alone.
    const std::pair<bool, std::string_view> goals[] = {{isCoin, keys::kCareerGoalBallance},
                                                       {isHeart, keys::kCareerHearts},
                                                       {isPlate, keys::kCareerPlates}};
    for (std::size_t i = 0; i < mainTarget.size(); ++i) {
        setActive(mainTarget[i], goals[i].first);
        if (SceneObject* text = childAt(mainTarget[i], 0); text && goals[i].first)
            if (Text* t = text->get<Text>())
                t->text = "X " + std::to_string(s.readInt(goals[i].second));
    }
    // No boost is picked when the pop-up opens, whatever the last level used.
    KeyValueStore::Batch none;
    for (const BoostKeys& k : kKeys)
        none.writeInt(k.picked, 0);
    s.write(none);
    for (Kind k : {kBurn, kProfit, kCook})
        showCount(k);
}

void BoostPanel::onDisable() {
    // Its hide routine ends with the pop-up; the notice must not greet the next showing.
    setActive(BoostNotification, false);
}

void BoostPanel::pick(Kind kind) {
    // Picking leaves the owned count as it is; what gets saved is the picked flag.
    if (readSavedInt(store(), kKeys[kind].count) <= 0) {
        showPage(BoostPurchase, kind, {0, 1, 2});
        return;
    }
    store().writeInt(kKeys[kind].picked, 1);
    const Parts p = parts(kind);
    showMark(p.circle, true);
    enableButton(p.button, false);  // no undo in this showing
}

void BoostPanel::purchase(Kind kind) {
    KeyValueStore& s = store();
    // The gems and the boosts they buy are saved together.
    KeyValueStore::Batch pack;
    // When the gems fall short the method returns before s.write, so neither gems nor count
    // change, and the purchase page stays open behind the offer.
    if (!wallet::spend(s, pack, {.gems = kPackGems})) {
        setActive(Purchases, true);
        return;
    }
    // The count is read afresh and a pack added to it: 1 owned becomes 4.
    pack.writeInt(kKeys[kind].count,
                  wallet::saturatingAdd(readSavedInt(s, kKeys[kind].count), kPackSize));
    s.write(pack);
    // Buying doesn't pick the boost. The label now shows a number instead of "+", and another
    // click on the boost marks it for the level.
    showCount(kind);
    setActive(BoostPurchase, false);
}

void BoostPanel::HidePurchasedBoost() {
    setActive(BoostPurchase, false);
}

// At most one offer shows at a time, since the same pass that turns on this kind's offer turns off
// the other two.
void BoostPanel::showLockOffer(Kind kind) {
    for (Kind k : {kBurn, kProfit, kCook})
        setActive(childAt(parts(k).lock, 1), k == kind);
}

void BoostPanel::HideBNot() {
    for (Kind k : {kBurn, kProfit, kCook})
        setActive(childAt(parts(k).lock, 1), false);
}

void BoostPanel::askVideo(Kind kind) {
    // The boost is named before the ad is asked for, so the manager already knows what the video
    // is for when it starts.
    GameManager::Instance().videoForBoost(kKeys[kind].boost);
    ads().ShowRewardedVideoAd();
}

void BoostPanel::unlockedByVideo(Kind kind) {
    // The notice's pages start at child 1, hence the shift: burn is 1, profit 2, cook 3. Child 0
    // isn't in the list and keeps its state.
    showPage(BoostNotification, kind + 1, {1, 2, 3});
    GameManager& gm = GameManager::Instance();
    // The conditional below yields the manager's own member, not a copy, so the assignment clears
    // the flag of this kind and leaves the other two.
    gm.isBoostUnlock = false;
    (kind == kBurn ? gm.isBurnBoost : kind == kProfit ? gm.isProfitBoost : gm.isCookBoost) = false;
    // Has to run before pick: it enables the button, and pick disables it again once the boost is
    // marked. In the other order a picked boost would stay clickable. If none is owned, pick opens
    // the purchase page instead.
    showOpen(kind, true);
    saveBoostUnlock(store(), kKeys[kind].boost);
    pick(kind);
    startRoutine(HideBoostNot());
}

TimedRoutine BoostPanel::HideBoostNot() {
    co_await waitRealtime(kNoticeSeconds);
    setActive(BoostNotification, false);
}

void BoostPanel::showStore() {
    setActive(Store, true);
}
void BoostPanel::HideStore() {
    setActive(Store, false);
}

nlohmann::json BoostPanel::traceState() const {
    nlohmann::json out = nlohmann::json::object();
    for (Kind k : {kBurn, kProfit, kCook})
        out[std::string(kKeys[k].name)] = {{"open", open(k)},
                                           {"count", readSavedInt(store(), kKeys[k].count)},
                                           {"picked", store().readInt(kKeys[k].picked) == 1}};
    out["purchasePage"] = nullptr;
    // The panel's own flag is tested first because closing the purchase panel leaves its last page
    // switched on underneath; without this test a closed page would still be reported.
    if (const SceneObject* p = BoostPurchase.get(); p && p->activeSelf())
        for (int i = 0; i < 3; ++i)
            if (const SceneObject* page = childAt(BoostPurchase, i); page && page->activeSelf())
                out["purchasePage"] = std::string(kKeys[i].name);
    return out;
}

bool BoostPanel::invokeOperation(std::string_view name) {
    // The entries are methods without arguments, so the name alone must settle both the action and
    // the boost. That is why the table lists the per-boost wrappers and not pick or purchase.
    static constexpr Operation<BoostPanel> kOps[] = {
        {ops::kBurnBoostClick, &BoostPanel::BurnBoostClick},
        {ops::kProfitBoostClick, &BoostPanel::ProfitBoostClick},
        {ops::kCookBoostClick, &BoostPanel::CookBoostClick},
        {ops::kPurchaseBurnBoost, &BoostPanel::PurchaseBurnBoost},
        {ops::kPurchaseProfitBoost, &BoostPanel::PurchaseProfitBoost},
        {ops::kPurchaseCookBoost, &BoostPanel::PurchaseCookBoost},
        {ops::kHidePurchasedBoost, &BoostPanel::HidePurchasedBoost},
        {ops::kShowBurnNot, &BoostPanel::ShowBurnNot},
        {ops::kShowProfitNot, &BoostPanel::ShowProfitNot},
        {ops::kShowCookNot, &BoostPanel::ShowCookNot},
        {ops::kHideBNot, &BoostPanel::HideBNot},
        {ops::kBurnBoostVideo, &BoostPanel::BurnBoostVideo},
        {ops::kProfitBoostVideo, &BoostPanel::ProfitBoostVideo},
        {ops::kCookBoostVideo, &BoostPanel::CookBoostVideo},
        {ops::kUnlockBurnBoosts, &BoostPanel::unlockBurnBoosts},
        {ops::kUnlockProfitBoost, &BoostPanel::UnlockProfitBoost},
        {ops::kUnlockCookBoost, &BoostPanel::UnlockCookBoost},
        {ops::kBoostsShowStore, &BoostPanel::showStore},
        {ops::kHideStore, &BoostPanel::HideStore}};
    return callOperation(kOps, *this, name);
}

}  // namespace gv

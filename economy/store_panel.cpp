#include "economy/store_panel.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/save_keys.h"
#include "base/saved_values.h"
#include "base/tags.h"
#include "economy/store_tabs.h"
#include "platform/log.h"
#include "platform/operation_table.h"
#include "platform/random.h"
#include "play/main_game_controller.h"
#include "services/ads_manager.h"
#include "services/ads_service.h"
#include "sound/music_controller.h"

namespace gv {

StorePanel* StorePanel::instance = nullptr;

namespace {

using KV = StoreGrant::KeyValue;

constexpr KV kBurn[] = {{keys::kBurnBoost, StorePanel::kBoostPack}};
constexpr KV kProfit[] = {{keys::kProfitBoost, StorePanel::kBoostPack}};
constexpr KV kCook[] = {{keys::kCookBoost, StorePanel::kBoostPack}};
constexpr KV kAllLevels[] = {{keys::kUserLevelAdvance, StorePanel::kAllLevelsAdvance}};
constexpr KV kUnlockAll[] = {{keys::kUserLevelAdvance, StorePanel::kAllLevelsAdvance},
                             {keys::kBurgerStove, 2},
                             {keys::kBurgerPlate, 2},
                             {keys::kHotDogStove, 2},
                             {keys::kHotDogPlate, 2},
                             {keys::kColaMachine, 1},
                             {keys::kChipsMachine, 2}};
// Level 2 of a station is three of it open.
constexpr KV kBurgerPlates[] = {{keys::kBurgerPlate, 2}};
constexpr KV kHotDogPlates[] = {{keys::kHotDogPlate, 2}};
constexpr KV kBurgerStoves[] = {{keys::kBurgerStove, 2}};
constexpr KV kHotDogStoves[] = {{keys::kHotDogStove, 2}};
constexpr int kStationsOpen = 3;

StoreGrant coinsAndGems(std::int32_t coins, std::int32_t gems) {
    return {{coins, gems}, {}, {}, false};
}

// The boost pack words and the items that grant them.
struct BoostWord {
    std::string_view word, operation;
};
constexpr BoostWord kBoostWords[] = {
    {"Teflon", "BuyTeflon"}, {"Organic", "BuyOrganic"}, {"Wrap", "BuyWrapSpeed"}};

bool shown(const ObjectRef& r) {
    const SceneObject* o = r.get();
    return o && o->activeSelf();
}

// What a grant gives, in the player's words, for the line that confirms it.
struct KeyWords {
    std::string_view key, words;
};
constexpr KeyWords kRaisedWords[] = {{keys::kUserLevelAdvance, "every level open"},
                                     {keys::kBurgerPlate, "3 burger plates"},
                                     {keys::kHotDogPlate, "3 hot dog plates"},
                                     {keys::kBurgerStove, "3 burger grills"},
                                     {keys::kHotDogStove, "3 hot dog grills"}};

std::string grantWords(const StoreGrant& g, bool inKitchen) {
    std::string out;
    const auto add = [&out](std::string_view part) {
        if (!out.empty()) out += ", ";
        out += part;
    };
    if (g.purse.coins > 0) add("+" + std::to_string(g.purse.coins) + " coins");
    if (g.purse.gems > 0) add("+" + std::to_string(g.purse.gems) + " gems");
    for (const StoreGrant::KeyValue& kv : g.add)
        if (const std::string_view name = boostName(kv.key); !name.empty())
            add("+" + std::to_string(kv.value) + " " + std::string(name));
    if (g.atLeast.size() > 2) {
        add("every level open, every station at level 2");  // the whole kitchen
    } else {
        for (const StoreGrant::KeyValue& kv : g.atLeast)
            for (const KeyWords& w : kRaisedWords)
                if (w.key == kv.key) add(w.words);
        // A station opens in the kitchen at once; bought on the map it waits for the next level.
        if (g.atLeast.size() == 1 && g.atLeast.front().key != keys::kUserLevelAdvance)
            out += inKitchen ? ", open now" : ", open from the next level";
    }
    if (g.removeAds) add("no more ads");
    return out;
}

}  // namespace

// ---- the saved grant ----

void StoreGrant::save(KeyValueStore& store) const {
    KeyValueStore::Batch batch;
    wallet::credit(store, batch, purse);
    for (const KeyValue& kv : add)
        batch.writeInt(kv.key, wallet::saturatingAdd(readSavedInt(store, kv.key), kv.value));
    // Never lower: a player further on than the grant keeps what they have.
    for (const KeyValue& kv : atLeast)
        batch.writeInt(kv.key, std::max(readSavedInt(store, kv.key), kv.value));
    if (removeAds) batch.writeInt(keys::kRemoveAds, 1);
    if (!once.empty()) batch.writeInt(once, 1);
    store.write(batch);
}

bool StoreGrant::ownable() const {
    if (!once.empty()) return true;
    const bool consumed = purse.coins > 0 || purse.gems > 0 || !add.empty();
    return !consumed && (!atLeast.empty() || removeAds);
}

bool StoreGrant::owned(const KeyValueStore& store) const {
    if (!ownable()) return false;
    if (!once.empty()) return store.readInt(once) == 1;
    for (const KeyValue& kv : atLeast)
        if (readSavedInt(store, kv.key) < kv.value) return false;
    return !removeAds || store.readInt(keys::kRemoveAds) == 1;
}

std::span<const StorePanel::Item> StorePanel::items() {
    using I = StorePanel;
    // Inside the class's scope: the grants behind the items are its own.
    static const I::Item kItems[] = {
        {"Buy1500Coins", "coins_1500", coinsAndGems(1500, 0), &I::packGranted},
        {"Buy4000Coins", "coins_4000", coinsAndGems(4000, 0), &I::packGranted},
        {"Buy8000Coins", "coins_8000", coinsAndGems(8000, 0), &I::packGranted},
        {"Buy15Gems", "gems_15", coinsAndGems(0, 15), &I::packGranted},
        {"Buy45Gems", "gems_45", coinsAndGems(0, 45), &I::packGranted},
        {"Buy100Gems", "gems_100", coinsAndGems(0, 100), &I::packGranted},
        {"Buy20kCoins100Gems", "bundle_20000_100", coinsAndGems(20000, 100), &I::packGranted},
        {"Buy30kCoins150Gems", "bundle_30000_150", coinsAndGems(30000, 150), &I::packGranted},
        {"Buy50kCoins250Gems", "bundle_50000_250", coinsAndGems(50000, 250), &I::packGranted},
        {"Buy10kCoins200Gems", "bundle_10000_200", coinsAndGems(10000, 200), &I::packGranted},
        {"Buy15kCoins300Gems", "bundle_15000_300", coinsAndGems(15000, 300), &I::packGranted},
        // The button's name says 20k; the pack has always held 25,000 coins.
        {"Buy20kCoins500Gems", "bundle_25000_500", coinsAndGems(25000, 500), &I::packGranted},
        {"BuyTeflon", "boost_teflon", {{}, kBurn, {}, false}, &I::packGranted},
        {"BuyOrganic", "boost_organic", {{}, kProfit, {}, false}, &I::packGranted},
        {"BuyWrapSpeed", "boost_wrap", {{}, kCook, {}, false}, &I::packGranted},
        {"BuyStarterPack",
         "starter_pack",
         {{4000, 25}, {}, {}, true, keys::kStarterPackBought},
         &I::starterPackGranted},
        {"Buyremoveads", "remove_ads", {{}, {}, {}, true}, &I::removeAdsGranted},
        {"BuyUnlockAll", "unlock_all", {{}, {}, kUnlockAll, true}, &I::unlockAllGranted},
        {"BuyUnlocklevels", "unlock_levels", {{}, {}, kAllLevels, false}, &I::unlockLevelsGranted},
        {"BuyBurgerPlates", "burger_plates", {{}, {}, kBurgerPlates, false}, &I::stationGranted},
        {"BuyHotDogPlates", "hotdog_plates", {{}, {}, kHotDogPlates, false}, &I::stationGranted},
        {"BuyBurgerStove", "burger_stove", {{}, {}, kBurgerStoves, false}, &I::stationGranted},
        {"BuyHotDogStove", "hotdog_stove", {{}, {}, kHotDogStoves, false}, &I::stationGranted},
    };
    return kItems;
}

const StorePanel::Item* StorePanel::item(std::string_view operation) {
    for (const Item& i : items())
        if (i.operation == operation) return &i;
    return nullptr;
}

// ---- lifecycle ----

void StorePanel::onStart() {
    instance = this;
    setStoreNotices(this);
    setSpecialOfferPanel(this);
    // The buttons of items that can be owned, found once: each calls one of them on this store.
    ownableButtons_.clear();
    const auto collect = [this](const SceneObject& o, const auto& self) -> void {
        for (const ObjectRef& child : o.children()) {
            if (const Button* b = child->get<Button>(); b && b->target == objectRef())
                if (const Item* it = item(b->operation); it && it->grant.ownable())
                    ownableButtons_.push_back({child, it});
            self(*child, self);
        }
    };
    collect(object(), collect);
    Coins();
    showOwned();
    panelWasShown_ = shown(PurchasePanel);
}

void StorePanel::onLateFrame() {
    // The store opens on the coins tab each time it is shown, whoever shows it, and shows what
    // is owned as it stands now.
    const bool now = shown(PurchasePanel);
    if (now && !panelWasShown_) {
        Coins();
        showOwned();
        // Shown afresh: a close still waiting from the last showing's purchase is not this one's.
        if (closing_) stopRoutine(closing_);
        closing_ = {};
    }
    panelWasShown_ = now;
}

void StorePanel::showOwned() {
    for (const ItemButton& ib : ownableButtons_) {
        SceneObject* o = ib.button.get();
        if (!o) continue;
        const bool owned = ib.item->grant.owned(store());
        if (Button* b = o->get<Button>()) b->interactable = !owned;
        setActive(o->findChild("Owned"), owned);
        setActive(o->findChild("Price"), !owned);
    }
}

void StorePanel::onDestroy() {
    // A store of a scene that is going leaves no dangling store behind; the notices go back to
    // the ones the advertising layer can show anywhere.
    if (instance != this) return;
    instance = nullptr;
    setStoreNotices(nullptr);
    setSpecialOfferPanel(nullptr);
}

// ---- tabs ----

void StorePanel::showTab(std::string_view tab) {
    tab_ = tab;
    showStoreTab(*this, tab);
}

void StorePanel::Coins() {
    showTab("coins");
}

void StorePanel::Gems() {
    showTab("gems");
}

void StorePanel::Boost() {
    showTab("boosts");
    showBoostRows(BoostPanel, store(), true);  // a boost a video unlocked is open here
}

void StorePanel::HidePanel() {
    ShowStarterPack();
    setActive(PurchasePanel, false);
}

void StorePanel::ShowStarterPack() {
    // Sold once: a player who has it is not offered it again.
    if (item("BuyStarterPack")->grant.owned(store())) return;
    setActive(StarterPack, true);
}

void StorePanel::HideStarterPack() {
    if (store().readInt(keys::kRemoveAds) != 1) ads().ShowInterstitialMediation();
    setActive(StarterPack, false);
}

// ---- special offer ----

bool StorePanel::ShowSpecialOffer() {
    MusicController* music = MusicController::Instance();
    if (!music || !music->CanShowOffer) return false;
    SceneObject* holder = SpecialOffer.get();
    // An offer of something the player owns already is not made.
    std::vector<ObjectRef> offers;
    if (holder)
        for (const ObjectRef& o : holder->children())
            if (std::none_of(ownableButtons_.begin(), ownableButtons_.end(),
                             [&](const ItemButton& ib) {
                                 return ib.button && o->isAncestorOf(*ib.button) &&
                                        ib.item->grant.owned(store());
                             }))
                offers.push_back(o);
    const int count = static_cast<int>(offers.size());
    if (count == 0) {
        // Nothing to show: the flag stays for a store that has offers.
        log::write("store: no special offer to show");
        return false;
    }
    music->CanShowOffer = false;
    SceneObject* offer = offers[static_cast<std::size_t>(engine().random().range(0, count))].get();
    if (!offer) return false;
    offer->setActive(true);
    offerShowing_ = offer->name();
    isSpecialOffer = true;
    return true;
}

void StorePanel::HideSpecialOffer() {
    if (!isLevelSelection) {
        // The kitchen showed the offer in place of the win panel: the win panel follows it.
        if (ObjectRef c = engine().find(tags::kGameControllerName))
            if (auto* level = c->get<MainGameController>(); level && level->iswin) {
                setActive(level->Win, true);
                level->playNormalSfx(level->winSfx);
            }
    }
    if (MusicController* music = MusicController::Instance()) music->ResetAgain();
    if (SceneObject* holder = SpecialOffer.get())
        for (const ObjectRef& offer : holder->children())
            setActive(offer, false);
    offerShowing_.clear();
    isSpecialOffer = false;
}

// ---- notices ----

void StorePanel::ShowInternetNotAvailable() {
    setActive(internetnotAvailable, true);
}
void StorePanel::ShowVideoNotAvailable() {
    setActive(VideoNotAvailable, true);
}
void StorePanel::HideInternetNotAvailable() {
    setActive(internetnotAvailable, false);
}
void StorePanel::HideVideoNotAvailable() {
    setActive(VideoNotAvailable, false);
}

// ---- buying ----

void StorePanel::buy(std::string_view operation) {
    const Item* it = item(operation);
    if (!it) return;
    const std::string product(it->product);
    // What the player owns is not sold again: the billing is never asked for it.
    if (it->grant.owned(store())) {
        log::write("store: " + product + " is owned already; not sold again");
        showOwned();
        return;
    }
    // One payment at a time: a second press while the billing answers would charge twice.
    if (pending_) {
        announceWaitingForPayment();
        return;
    }
    pending_ = true;
    const ObjectRef alive = objectRef();
    purchases().purchase(product, [self = objectRef(), it, product](PurchaseOutcome outcome) {
        SceneObject* o = self.get();
        StorePanel* store = o ? o->get<StorePanel>() : nullptr;
        if (store) store->pending_ = false;
        if (outcome != PurchaseOutcome::Approved) {
            reportRefusedPurchase(product, outcome);
            return;
        }
        if (store) {
            if (store->grantUnlessOwned(*it, product)) (store->*(it->granted))(*it);
            // Looked up again: a grant that reloads the map has removed this store.
            if (SceneObject* still = self.get())
                if (StorePanel* same = still->get<StorePanel>()) same->showOwned();
            return;
        }
        // The billing answered after the scene changed: the goods are saved all the same, since
        // the player paid; the panels they would close are gone, but a banner still showing goes
        // with the ads.
        if (!Engine::hasCurrent()) return;
        if (it->grant.owned(Engine::current().store())) {
            log::write("purchase: " + product +
                       " approved after its store closed, but it is owned already; nothing "
                       "granted twice");
            return;
        }
        it->grant.save(Engine::current().store());
        if (it->grant.removeAds) hideBanner();
        log::write("purchase: " + product + " approved after its store closed; granted");
        announcePurchase(grantWords(it->grant, false));
    });
    // A billing that answers later leaves the press a word of its own meanwhile. An answer inside
    // the call may have reloaded the scene and taken this panel with it.
    if (alive && pending_) announceWaitingForPayment();
}

void StorePanel::showGranted(const Item& item) {
    announcePurchase(grantWords(item.grant, !isLevelSelection));
}

void StorePanel::closePackPanelSoon() {
    // The balances count meanwhile; a second purchase gives them the time again.
    if (closing_) stopRoutine(closing_);
    closing_ = startRoutine(closeAfterShowing(PurchasePanel));
}

bool StorePanel::grantUnlessOwned(const Item& item, const std::string& product) {
    // Another store (a scene left while the billing answered) may have granted it meanwhile.
    if (item.grant.owned(store())) {
        log::write("purchase: " + product +
                   " approved, but it is owned already; nothing granted twice");
        return false;
    }
    log::write("purchase: " + product + " approved");
    return true;
}

void StorePanel::packGranted(const Item& item) {
    item.grant.save(store());
    showGranted(item);
    if (tab_ == "boosts") Boost();  // the rows' counts follow at once
    closePackPanelSoon();
}

void StorePanel::CoinGemPurchase(std::int32_t Coins, std::int32_t Gems) {
    const StoreGrant grant = coinsAndGems(Coins, Gems);
    grant.save(store());
    announcePurchase(grantWords(grant, !isLevelSelection));
    closePackPanelSoon();
}

void StorePanel::BoostPurchase(std::string_view word) {
    for (const BoostWord& b : kBoostWords)
        if (b.word == word) {
            const Item& it = *item(b.operation);
            it.grant.save(store());
            showGranted(it);
            if (tab_ == "boosts") Boost();
            break;
        }
    closePackPanelSoon();
}

void StorePanel::starterPackGranted(const Item& item) {
    item.grant.save(store());
    showGranted(item);
    hideBanner();
    setActive(PurchasePanel, false);  // a pack: the pack panel closes
    HideStarterPack();                // ads are removed now: no interstitial
}

void StorePanel::P_StarterPack() {
    starterPackGranted(*item("BuyStarterPack"));
}

void StorePanel::removeAdsGranted(const Item& item) {
    item.grant.save(store());
    showGranted(item);
    hideBanner();
}

void StorePanel::RemoveAdsPurchased() {
    removeAdsGranted(*item("Buyremoveads"));
}

void StorePanel::unlockAllGranted(const Item& item) {
    // Its stations are the ones sold apart: owned from now on, so open now, as they would be.
    openStationsNow(item);
    item.grant.save(store());
    showGranted(item);
    hideBanner();
    HideSpecialOffer();
    reloadOnMap();  // last: a reload outside a frame removes this store at once
}

void StorePanel::UnlockAllPurchased() {
    unlockAllGranted(*item("BuyUnlockAll"));
}

void StorePanel::unlockLevelsGranted(const Item& item) {
    item.grant.save(store());
    showGranted(item);
    HideSpecialOffer();
    reloadOnMap();
}

void StorePanel::UnlockLevelsPurchasd() {
    unlockLevelsGranted(*item("BuyUnlocklevels"));
}

void StorePanel::openStationsNow(const Item& item) {
    // In the kitchen the extra stations open at once; on the map only the keys are saved, and the
    // next level opens them.
    ObjectRef c = engine().find(tags::kGameControllerName);
    MainGameController* level = c ? c->get<MainGameController>() : nullptr;
    if (!level) return;
    for (const StoreGrant::KeyValue& kv : item.grant.atLeast) {
        if (kv.key == keys::kBurgerPlate) {
            level->OpenBurgerPlates = std::max(level->OpenBurgerPlates, kStationsOpen);
            level->UlockBurgerPlates();
        } else if (kv.key == keys::kHotDogPlate) {
            level->openHotDogPlates = std::max(level->openHotDogPlates, kStationsOpen);
            level->UlockHotDogsPlates();
        } else if (kv.key == keys::kBurgerStove) {
            level->OpenBurgerStove = std::max(level->OpenBurgerStove, kStationsOpen);
            level->UlockBurgerStove();
        } else if (kv.key == keys::kHotDogStove) {
            level->OpenHotDogStove = std::max(level->OpenHotDogStove, kStationsOpen);
            level->UlockHotDogStove();
        }
    }
}

void StorePanel::stationGranted(const Item& item) {
    openStationsNow(item);
    item.grant.save(store());
    showGranted(item);
}

void StorePanel::UnlockBurgerPlates() {
    stationGranted(*item("BuyBurgerPlates"));
}
void StorePanel::UnlockHotDogPlates() {
    stationGranted(*item("BuyHotDogPlates"));
}
void StorePanel::UnlockBurgerStove() {
    stationGranted(*item("BuyBurgerStove"));
}
void StorePanel::UnlockHotDogStove() {
    stationGranted(*item("BuyHotDogStove"));
}

void StorePanel::hideBanner() {
    if (AdsManager::Instance) AdsManager::Instance->HideBannerAd();
}

void StorePanel::reloadOnMap() {
    if (isLevelSelection) engine().reloadScene();
}

// ---- by name ----

bool StorePanel::invokeOperation(std::string_view name) {
    static constexpr Operation<StorePanel> kOperations[] = {
        {"Coins", &StorePanel::Coins},
        {"Gems", &StorePanel::Gems},
        {"Boost", &StorePanel::Boost},
        {"HidePanel", &StorePanel::HidePanel},
        {"ShowStarterPack", &StorePanel::ShowStarterPack},
        {"HideStarterPack", &StorePanel::HideStarterPack},
        {"HideSpecialOffer", &StorePanel::HideSpecialOffer},
        {"HideInternetNotAvailable", &StorePanel::HideInternetNotAvailable},
        {"HideVideoNotAvailable", &StorePanel::HideVideoNotAvailable}};
    if (callOperation(kOperations, *this, name)) return true;
    if (name == "ShowSpecialOffer") {
        ShowSpecialOffer();
        return true;
    }
    if (!item(name)) return false;
    buy(name);
    return true;
}

nlohmann::json StorePanel::noticeShowing() const {
    for (const ObjectRef& n : {internetnotAvailable, VideoNotAvailable})
        if (shown(n)) return n->name();
    return nullptr;
}

void StorePanel::writeTrace(nlohmann::json& state) const {
    if (instance != this) return;
    nlohmann::json rows = nlohmann::json::array();
    if (const SceneObject* page = BoostPanel.get())
        if (const SceneObject* holder = page->child(1).get())
            for (const ObjectRef& row : holder->children()) {
                const Button* b = row->get<Button>();
                rows.push_back(b && b->interactable ? "open" : "locked");
            }
    state["store"] = {{"which", isLevelSelection ? "map" : "kitchen"},
                      {"open", shown(PurchasePanel)},
                      {"tab", tab_},
                      {"boostRows", rows},
                      {"starterPack", shown(StarterPack)},
                      {"isSpecialOffer", isSpecialOffer},
                      {"offer", offerShowing_},
                      {"notice", noticeShowing()}};
}

}  // namespace gv

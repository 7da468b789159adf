#pragma once
// The store's panel controller, one in the career map and one in the kitchen: the pack panel
// with its three tabs (coins, gems, boosts), every item button and what it grants, the starter
// pack, the timed special offers and the two notices before a rewarded video. The store that
// started last is `instance`, and the special offer panel (base/offer_panel.h) through which
// the loading screens and the kitchen's win open an offer, and the advertising layer shows its
// notices; it is cleared when that store goes.
//
// Every item is asked of the billing (services/purchases.h) first and granted only when it is
// approved. A grant of several keys is one write, all or none; balances and counts saturate, and
// a grant that raises a level or an upgrade to a fixed value never lowers what the player has.
// What the player owns for good (the starter pack once bought, no ads once removed, a station at
// the level the store gives) is never sold again: its button shows it owned, the billing is not
// asked, and an approval that arrives once it is owned grants nothing twice.
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/offer_panel.h"
#include "base/wallet.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "services/purchases.h"
#include "services/store_notices.h"

namespace gv {

// What an item saves: coins and gems, counts to add to, keys raised to at least a value, and
// whether it removes the ads.
struct StoreGrant {
    struct KeyValue {
        std::string_view key;
        std::int32_t value;
    };
    Purse purse;
    std::span<const KeyValue> add;      // "BurnBoost" += 3
    std::span<const KeyValue> atLeast;  // "userLevelAdvance" = max(saved, 29)
    bool removeAds = false;
    std::string_view once;  // saved 1 with the grant: sold only once ("StarterPackBought")

    // One batch with every key, read against the saved values at the call.
    void save(KeyValueStore& store) const;
    // Whether it gives something for good, which can then be owned: a grant sold once, or one
    // of keys to raise and no ads. Packs of coins, gems or boosts are bought again and again.
    bool ownable() const;
    // Whether the player has all it gives: bought once already, or every key raised already and
    // the ads removed.
    bool owned(const KeyValueStore& store) const;
};

class StorePanel final : public Script<StorePanel>, public StoreNotices, public SpecialOfferPanel {
public:
    static StorePanel* instance;
    // Levels passed after unlock-all or unlock-levels: all 30 levels open.
    static constexpr int kAllLevelsAdvance = 29;
    static constexpr int kBoostPack = 3;

    ObjectRef CoinsPanel, GemsPanel, BoostPanel;
    ObjectRef StarterPack;
    ObjectRef PurchasePanel;
    std::string PressedCoinsSprite, PressedGemsSprite, PressedBoostSprite;
    std::string CoinsSprite, GemsSprite, BoostSprite;
    ObjectRef CoinsBtn, GemBtn, BoostBtn;
    ObjectRef SpecialOffer;  // its children are the alternative offers
    bool isSpecialOffer = false;
    bool isLevelSelection = false;  // the map's store; the kitchen's is false
    ObjectRef VideoNotAvailable, internetnotAvailable;

    // ---- tabs and panels ----
    void Coins();
    void Gems();
    void Boost();
    void HidePanel();
    void ShowStarterPack();
    void HideStarterPack();
    // Shows one offer at random when the music player's offer timer allows it; true when an
    // offer is really showing now (false also when the holder has no offers).
    bool ShowSpecialOffer() override;
    void HideSpecialOffer();
    void ShowInternetNotAvailable() override;
    void ShowVideoNotAvailable() override;
    void HideInternetNotAvailable();
    void HideVideoNotAvailable();

    // ---- item buttons: each asks the billing, then grants ----
    void Buy1500Coins() { buy("Buy1500Coins"); }
    void Buy4000Coins() { buy("Buy4000Coins"); }
    void Buy8000Coins() { buy("Buy8000Coins"); }
    void Buy15Gems() { buy("Buy15Gems"); }
    void Buy45Gems() { buy("Buy45Gems"); }
    void Buy100Gems() { buy("Buy100Gems"); }
    void Buy20kCoins100Gems() { buy("Buy20kCoins100Gems"); }
    void Buy30kCoins150Gems() { buy("Buy30kCoins150Gems"); }
    void Buy50kCoins250Gems() { buy("Buy50kCoins250Gems"); }
    void Buy10kCoins200Gems() { buy("Buy10kCoins200Gems"); }
    void Buy15kCoins300Gems() { buy("Buy15kCoins300Gems"); }
    void Buy20kCoins500Gems() { buy("Buy20kCoins500Gems"); }
    void BuyTeflon() { buy("BuyTeflon"); }
    void BuyOrganic() { buy("BuyOrganic"); }
    void BuyWrapSpeed() { buy("BuyWrapSpeed"); }
    void BuyStarterPack() { buy("BuyStarterPack"); }
    void Buyremoveads() { buy("Buyremoveads"); }
    void BuyUnlockAll() { buy("BuyUnlockAll"); }
    void BuyUnlocklevels() { buy("BuyUnlocklevels"); }
    void BuyBurgerPlates() { buy("BuyBurgerPlates"); }
    void BuyHotDogPlates() { buy("BuyHotDogPlates"); }
    void BuyBurgerStove() { buy("BuyBurgerStove"); }
    void BuyHotDogStove() { buy("BuyHotDogStove"); }

    // ---- grants ----
    void CoinGemPurchase(std::int32_t Coins, std::int32_t Gems);
    // "Teflon", "Organic" or "Wrap": three of the matching boost; any other word grants nothing.
    void BoostPurchase(std::string_view item);
    void P_StarterPack();
    void RemoveAdsPurchased();
    void UnlockAllPurchased();
    void UnlockLevelsPurchasd();
    void UnlockBurgerPlates();
    void UnlockHotDogPlates();
    void UnlockBurgerStove();
    void UnlockHotDogStove();

    // The item whose button routine is `operation`, its billing product and what it saves.
    struct Item {
        std::string_view operation;
        std::string_view product;
        StoreGrant grant;
        // What follows once the item is approved: its saved grant and what the store shows.
        void (StorePanel::*granted)(const Item&);
    };
    static std::span<const Item> items();
    static const Item* item(std::string_view operation);
    std::string_view tab() const { return tab_; }

    // Shows each item's button as the saved game stands: an owned item's button takes no press
    // and shows its "Owned" child in place of its "Price" child.
    void showOwned();

    void onStart() override;
    void onLateFrame() override;
    void onDestroy() override;
    bool invokeOperation(std::string_view name) override;
    void writeTrace(nlohmann::json& state) const override;

private:
    void buy(std::string_view operation);
    void showTab(std::string_view tab);
    // The grants behind the items, each saving the item's grant first.
    void packGranted(const Item& item);
    void starterPackGranted(const Item& item);
    void removeAdsGranted(const Item& item);
    void unlockAllGranted(const Item& item);
    void unlockLevelsGranted(const Item& item);
    void stationGranted(const Item& item);
    // Opens the grills and plates the item raises in the running kitchen, if there is one.
    void openStationsNow(const Item& item);
    static void hideBanner();
    void reloadOnMap();
    // The line that says what was bought, and the pack panel's close once it has been seen.
    void showGranted(const Item& item);
    void closePackPanelSoon();
    nlohmann::json noticeShowing() const;  // the notice's name, or null

    // Approved: grants the item unless the player owns it by now; false when it was owned.
    bool grantUnlessOwned(const Item& item, const std::string& product);

    struct ItemButton {
        ObjectRef button;
        const Item* item;
    };
    std::vector<ItemButton> ownableButtons_;  // the buttons of this store's items that can be owned
    std::string_view tab_ = "coins";
    std::string offerShowing_;
    bool panelWasShown_ = false;
    bool pending_ = false;  // a payment is waiting for the billing's answer
    RoutineId closing_;     // the pack panel's close after a purchase
};

}  // namespace gv

// The store in the real career map and the real kitchen: what its buttons grant, what a refused
// payment leaves, its pop-ups and the special offer with the kitchen's win.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/autoplay.h"

#include "economy/pack_panel.h"
#include "economy/store_panel.h"
#include "economy/store_tabs.h"
#include "effects/balance_count.h"
#include "platform/log.h"
#include "services/ads_service.h"
#include "services/notification_thread.h"
#include "services/purchases.h"
#include "sound/music_controller.h"
#include "tests/career_map_fixture.h"
#include "tests/services_fixture.h"

namespace gv::testing {
namespace {

// The map's store with an advertising service that records what was asked of it.
class MapStoreTest : public CareerMapTest {
protected:
    // The constructor body runs once adsCalls has been constructed, so the address handed over
    // here is that of a finished object.
    MapStoreTest() { setAds(&adsCalls); }
    // Takes back whatever billing a test installed. A LocalPurchases here is a local of the test
    // body or a member of a derived fixture, so it is already destroyed at this point and its
    // address must not stay registered for the next test.
    ~MapStoreTest() override { setPurchases(nullptr); }

    StorePanel& inapp() { return *StorePanel::instance; }
    // Far enough in the career that every boost is open.
    void openStore(int userLevelAdvance = 20) {
        store.writeInt(keys::kStoreUnlocked, 1);
        openMap(userLevelAdvance);
        tap("StoreButton");
    }
    int interstitials() const {
        int n = 0;
        for (const std::string& c : adsCalls.calls())
            n += c == "ShowInterstitialMediation";
        return n;
    }
    // Lets the music player's offer timer allow one offer now.
    void offerDue() {
        MusicController* music = MusicController::Instance();
        ASSERT_NE(music, nullptr);
        music->CanShowOffer = true;
    }

    OfflineAds adsCalls;
};

TEST_F(MapStoreTest, ClosingThePackPanelLeadsToTheStarterPackWhichGrantsItsGoodsWithoutAnAd) {
    openStore();
    ASSERT_TRUE(active("Store"));
    EXPECT_EQ(inapp().tab(), "coins");
    tap("StoreClose");
    EXPECT_FALSE(active("Store"));
    ASSERT_TRUE(active("StarterPack"));
    // Read after the panel has closed and just before the purchase, so the checks below measure
    // the pack's own 4000 coins and 25 gems whatever the wallet held.
    const int coins = store.readInt(keys::kPlayerMoney), gems = store.readInt(keys::kGems);
    tap("StarterPackBuy");
    EXPECT_EQ(store.readInt(keys::kPlayerMoney), coins + 4000);
    EXPECT_EQ(store.readInt(keys::kGems), gems + 25);
    EXPECT_EQ(store.readInt(keys::kRemoveAds), 1);
    EXPECT_FALSE(active("StarterPack"));
    // The pack also sets kRemoveAds, and its panel closes through the purchase and not through
    // StarterPackClose, the route that shows an ad in the next test.
    EXPECT_EQ(interstitials(), 0);
}

// Bought from over the pack panel, the starter pack closes it as every pack does.
TEST_F(MapStoreTest, TheStarterPackGrantClosesThePackPanelToo) {
    openStore();
    ASSERT_TRUE(active("Store"));
    inapp().ShowStarterPack();
    tap("StarterPackBuy");
    EXPECT_EQ(store.readInt(keys::kStarterPackBought), 1);
    EXPECT_FALSE(active("StarterPack"));
    EXPECT_FALSE(active("Store"));
}

// "Only once": after it is bought, closing the pack panel offers it no more, and a press that
// reaches its button anyway asks nothing of the billing and grants nothing.
TEST_F(MapStoreTest, TheStarterPackIsSoldOnce) {
    LocalPurchases billing;
    setPurchases(&billing);
    openStore();
    tap("StoreClose");
    tap("StarterPackBuy");
    ASSERT_EQ(billing.asked(), 1);
    const auto bought = store.entries();
    EXPECT_EQ(store.readInt(keys::kStarterPackBought), 1);
    tap("StoreButton");
    tap("StoreClose");
    EXPECT_FALSE(active("Store"));
    EXPECT_FALSE(active("StarterPack"));
    log::Capture logs;
    inapp().invokeOperation("BuyStarterPack");
    EXPECT_EQ(billing.asked(), 1);
    EXPECT_EQ(store.entries(), bought);
    EXPECT_TRUE(logs.contains("store: starter_pack is owned already; not sold again"));
}

// What a player owns shows as owned on its button, which takes no press; what is not owned yet
// is for sale, and shows owned once bought.
TEST_F(MapStoreTest, NoAdsAndStationsAtTheirLevelShowAsOwnedAndAreNotSold) {
    LocalPurchases billing;
    setPurchases(&billing);
    store.writeInt(keys::kRemoveAds, 1);
    store.writeInt(keys::kBurgerPlate, 2);  // the level the store gives
    store.writeInt(keys::kHotDogStove, 1);  // below it
    openStore();
    tap("BoostTab");
    auto owned = [&](const char* name) {
        SceneObject& b = *engine.find(name);
        const bool badge = b.findChild("Owned")->activeSelf();
        EXPECT_NE(badge, b.findChild("Price")->activeSelf()) << name;
        EXPECT_EQ(badge, !b.get<Button>()->interactable) << name;
        return badge;
    };
    EXPECT_TRUE(owned("Buyremoveads"));
    EXPECT_TRUE(owned("BuyBurgerPlates"));
    EXPECT_FALSE(owned("BuyHotDogStove"));
    EXPECT_FALSE(owned("BuyHotDogPlates"));
    const auto before = store.entries();
    tap("Buyremoveads");
    tap("BuyBurgerPlates");
    for (const char* item : {"Buyremoveads", "BuyBurgerPlates"})
        inapp().invokeOperation(item);
    EXPECT_EQ(billing.asked(), 0);
    EXPECT_EQ(store.entries(), before);
    tap("BuyHotDogStove");
    EXPECT_EQ(billing.asked(), 1);
    EXPECT_EQ(store.readInt(keys::kHotDogStove), 2);
    EXPECT_TRUE(owned("BuyHotDogStove"));
}

// A special offer of what is owned is not made: unlocking every level for a player who has them
// all, or the whole kitchen and no ads for one who has all of that.
TEST_F(MapStoreTest, NoSpecialOfferIsMadeOfWhatIsOwned) {
    openMap(29);
    for (int i = 0; i < 8; ++i) {
        offerDue();
        ASSERT_TRUE(inapp().ShowSpecialOffer());
        EXPECT_FALSE(active("UnlockLevelsOffer"));
        EXPECT_TRUE(active("UnlockAllOffer"));
        inapp().HideSpecialOffer();
    }
    KeyValueStore::Batch all;
    for (std::string_view k : {keys::kBurgerStove, keys::kBurgerPlate, keys::kHotDogStove,
                               keys::kHotDogPlate, keys::kChipsMachine})
        all.writeInt(k, 2);
    all.writeInt(keys::kColaMachine, 1).writeInt(keys::kRemoveAds, 1);
    store.write(all);
    offerDue();
    EXPECT_FALSE(inapp().ShowSpecialOffer());
    EXPECT_FALSE(inapp().isSpecialOffer);
    EXPECT_TRUE(MusicController::Instance()->CanShowOffer);  // kept for an offer to come
}

TEST_F(MapStoreTest, ClosingTheStarterPackShowsAnInterstitialUnlessAdsAreRemoved) {
    openStore();
    tap("StoreClose");
    tap("StarterPackClose");
    EXPECT_FALSE(active("StarterPack"));
    EXPECT_EQ(interstitials(), 1);
    // Written straight into the save while the map is running, so the second closing passes only
    // if the key is looked at again after the map was loaded. The count then stays at the 1 from
    // the first closing.
    store.writeInt(keys::kRemoveAds, 1);
    tap("StoreButton");
    tap("StoreClose");
    tap("StarterPackClose");
    EXPECT_EQ(interstitials(), 1);
}

// Each pack button through the panel, and what it leaves in the wallet and the boosts.
struct PackCase {
    // The name of the button object to tap. It is also the suffix of the test's name, so it has to
    // be unique in the list and made of letters, digits or underscores, as GoogleTest demands.
    const char* button;
    const char* tab;  // the tab button to press first, or nullptr for the coins tab
    // Amounts added by the purchase, not totals. BuyTeflon with 0, 0, 3, 0, 0 must raise the burn
    // boost by 3 and leave the other four as they were.
    int coins, gems, burn, profit, cook;
};

// The parameter comes in through WithParamInterface because the fixture already has its own test
// base class; TestWithParam would bring in a second one.
class MapPackTest : public MapStoreTest, public ::testing::WithParamInterface<PackCase> {};

// A pack answers at once: the goods are saved, a line says what was bought, the panel's balances
// count up to the new amounts (a boost row's count follows) and the panel closes only once that
// has been seen.
TEST_P(MapPackTest, APackAddsItsGoodsShowsThemAndThenClosesThePanel) {
    const PackCase& c = GetParam();
    openStore();
    if (c.tab) tap(c.tab);
    const int coins = store.readInt(keys::kPlayerMoney), gems = store.readInt(keys::kGems);
    const int burn = store.readInt(keys::kBurnBoost), profit = store.readInt(keys::kProfitBoost),
              cook = store.readInt(keys::kCookBoost);
    EXPECT_EQ(textOf("StoreCoinsBalance"), std::to_string(coins));
    tap(c.button);
    EXPECT_EQ(store.readInt(keys::kPlayerMoney), coins + c.coins);
    EXPECT_EQ(store.readInt(keys::kGems), gems + c.gems);
    EXPECT_EQ(store.readInt(keys::kBurnBoost), burn + c.burn);
    EXPECT_EQ(store.readInt(keys::kProfitBoost), profit + c.profit);
    EXPECT_EQ(store.readInt(keys::kCookBoost), cook + c.cook);
    EXPECT_TRUE(engine.notice().starts_with("Bought: +")) << engine.notice();
    EXPECT_TRUE(active("Store"));  // not closed at once
    if (c.coins > 0) {
        const int midway = std::stoi(textOf("StoreCoinsBalance"));
        EXPECT_GT(midway, coins);  // counting up
        EXPECT_LT(midway, coins + c.coins);
    }
    if (c.burn + c.profit + c.cook > 0) {
        const int row = c.burn ? 0 : c.profit ? 1 : 2;
        const int had = c.burn ? burn : c.profit ? profit : cook;
        SceneObject& rows = *engine.find("BoostRows");
        EXPECT_EQ(rows.child(row)->child(2)->get<Text>()->text,
                  "you have " + std::to_string(had + 3));
    }
    seconds(BalanceCount::kCountSeconds + 0.05);
    EXPECT_EQ(textOf("StoreCoinsBalance"), std::to_string(coins + c.coins));
    EXPECT_EQ(textOf("StoreGemsBalance"), std::to_string(gems + c.gems));
    EXPECT_TRUE(active("Store"));
    seconds(kPurchaseShownSeconds - BalanceCount::kCountSeconds);
    EXPECT_FALSE(active("Store"));
    EXPECT_FALSE(active("StarterPack"));  // a purchase closes it without the starter pack
}

// A store closed by hand before a purchase's close came, and opened again, stays open.
TEST_F(MapStoreTest, AStoreOpenedAgainIsNotClosedByTheLastPurchase) {
    openStore();
    tap("Buy1500Coins");
    tap("StoreClose");
    tap("StarterPackClose");
    tap("StoreButton");
    ASSERT_TRUE(active("Store"));
    seconds(kPurchaseShownSeconds + 0.1);
    EXPECT_TRUE(active("Store"));
}

// The lambda turns the button name into the test name, so a failure names the pack and not just
// its index.
INSTANTIATE_TEST_SUITE_P(
    Packs, MapPackTest,
    ::testing::Values(PackCase{"Buy1500Coins", nullptr, 1500, 0, 0, 0, 0},
                      PackCase{"Buy4000Coins", nullptr, 4000, 0, 0, 0, 0},
                      PackCase{"Buy8000Coins", nullptr, 8000, 0, 0, 0, 0},
                      PackCase{"Buy20kCoins100Gems", nullptr, 20000, 100, 0, 0, 0},
                      PackCase{"Buy30kCoins150Gems", nullptr, 30000, 150, 0, 0, 0},
                      PackCase{"Buy50kCoins250Gems", nullptr, 50000, 250, 0, 0, 0},
                      PackCase{"Buy15Gems", "GemsTab", 0, 15, 0, 0, 0},
                      PackCase{"Buy45Gems", "GemsTab", 0, 45, 0, 0, 0},
                      PackCase{"Buy100Gems", "GemsTab", 0, 100, 0, 0, 0},
                      PackCase{"Buy10kCoins200Gems", "GemsTab", 10000, 200, 0, 0, 0},
                      PackCase{"Buy15kCoins300Gems", "GemsTab", 15000, 300, 0, 0, 0},
                      // Named 20k, it has always held 25,000 coins.
                      PackCase{"Buy20kCoins500Gems", "GemsTab", 25000, 500, 0, 0, 0},
                      PackCase{"BuyTeflon", "BoostTab", 0, 0, 3, 0, 0},
                      PackCase{"BuyOrganic", "BoostTab", 0, 0, 0, 3, 0},
                      PackCase{"BuyWrapSpeed", "BoostTab", 0, 0, 0, 0, 3}),
    [](const auto& info) { return std::string(info.param.button); });

// A payment that is refused or backed out of grants nothing and tells the player so.
class RefusedPurchaseTest : public MapStoreTest,
                            public ::testing::WithParamInterface<PurchaseOutcome> {};

// Runs once for a declined and once for a cancelled payment, and expects the same result of both.
TEST_P(RefusedPurchaseTest, GrantsNothing) {
    LocalPurchases billing;
    billing.setOutcome(GetParam());
    setPurchases(&billing);
    openStore();
    // Taken after openStore, which writes keys of its own. Comparing the whole save catches a
    // change to any key, not just to the balances.
    const auto before = store.entries();
    tap("Buy8000Coins");
    // Shows that the request did reach the billing. Without this check a tap that missed the
    // button would also leave the save unchanged and the test would pass for the wrong reason.
    EXPECT_EQ(billing.asked(), 1);
    EXPECT_EQ(store.entries(), before);
    EXPECT_TRUE(active("Store"));  // the panel stays for another try
    EXPECT_NE(engine.notice().find("nothing was charged"), std::string::npos) << engine.notice();
    // The starter pack too: no coins, no gems, the ads stay.
    inapp().ShowStarterPack();
    // The starter pack is opened directly, over the store that is still showing. The same snapshot
    // serves again, since the first refusal was shown to change nothing.
    tap("StarterPackBuy");
    EXPECT_EQ(store.entries(), before);
    EXPECT_TRUE(active("StarterPack"));
}

// outcomeName supplies the suffix of the test name, so its results have to be distinct and valid
// as names.
INSTANTIATE_TEST_SUITE_P(Billing, RefusedPurchaseTest,
                         ::testing::Values(PurchaseOutcome::Declined, PurchaseOutcome::Cancelled),
                         [](const auto& info) { return std::string(outcomeName(info.param)); });

TEST_F(MapStoreTest, UnlockAllReloadsTheMapWithEveryLevelOpen) {
    openMap(2);
    store.writeInt(keys::kBurgerStove, 4);  // further than the grant: kept
    offerDue();
    ASSERT_TRUE(inapp().ShowSpecialOffer());
    EXPECT_TRUE(inapp().isSpecialOffer);
    const ObjectRef before = map->objectRef();
    inapp().BuyUnlockAll();
    frame();
    map = engine.find("CareerController")->get<CareerMapManager>();
    EXPECT_FALSE(before.get());  // a new map: the old one is gone (its memory may be reused)
    frame();
    for (int n = 1; n <= CareerMapManager::kLevels; ++n)
        EXPECT_TRUE(level(n).playable()) << "level " << n;
    EXPECT_EQ(store.readInt(keys::kUserLevelAdvance), 29);
    EXPECT_EQ(store.readInt(keys::kRemoveAds), 1);
    EXPECT_EQ(store.readInt(keys::kBurgerStove), 4);
    EXPECT_EQ(store.readInt(keys::kBurgerPlate), 2);
    EXPECT_EQ(store.readInt(keys::kChipsMachine), 2);
    EXPECT_EQ(store.readInt(keys::kColaMachine), 1);
    EXPECT_FALSE(inapp().isSpecialOffer);
}

TEST_F(MapStoreTest, UnlockLevelsNeverLowersTheCareer) {
    openMap(29);
    // Written after the map opened with 29, so the purchase meets a save that is ahead of it. A
    // grant that simply overwrote the number would lose the 30.
    store.writeInt(keys::kUserLevelAdvance, 30);  // a save from further on
    inapp().BuyUnlocklevels();
    frame();
    EXPECT_EQ(store.readInt(keys::kUserLevelAdvance), 30);
}

TEST_F(MapStoreTest, OneOfferShowsPerOfferPeriodAndTheBackKeyWaitsForIt) {
    openMap();
    offerDue();
    ASSERT_TRUE(inapp().ShowSpecialOffer());
    // The holder has several offers as children. Counting the active ones proves that exactly one
    // was picked, without depending on which.
    int showing = 0;
    for (const ObjectRef& o : engine.find("SpecialOffer")->children())
        showing += o->activeSelf();
    EXPECT_EQ(showing, 1);
    // Showing an offer uses up the permission. Hiding it starts the wait, and until that wait has
    // run the flag stays false, which is why the second call below returns false.
    EXPECT_FALSE(MusicController::Instance()->CanShowOffer);
    // Escape is ignored while the offer shows.
    key(Key::Back);
    EXPECT_EQ(engine.sceneName(), "LevelSelectionScene");
    inapp().HideSpecialOffer();
    EXPECT_TRUE(MusicController::Instance()->offerWaitRunning());
    // Closed, and the wait not run again: a second call shows nothing.
    EXPECT_FALSE(inapp().ShowSpecialOffer());
    for (const ObjectRef& o : engine.find("SpecialOffer")->children())
        EXPECT_FALSE(o->activeSelf());
    EXPECT_FALSE(inapp().isSpecialOffer);
}

TEST_F(MapStoreTest, AStationBoughtOnTheMapIsSavedForTheKitchen) {
    openStore();
    tap("BoostTab");
    tap("BuyHotDogStove");
    EXPECT_EQ(store.readInt(keys::kHotDogStove), 2);
    EXPECT_EQ(engine.notice(), "Bought: 3 hot dog grills, open from the next level");
    store.writeInt(keys::kBurgerPlate, 3);
    tap("BuyBurgerPlates");
    EXPECT_EQ(store.readInt(keys::kBurgerPlate), 3);  // never lowered
}

TEST_F(MapStoreTest, TheBoostTabOpensABoostUnlockedByVideoBeforeItsLevel) {
    store.writeInt(keys::kProfitUnlocked, 1);
    // The first visit's gift is given already; the player has used up the cook boosts.
    store.writeInt(keys::kFirstBoost, 1);
    store.writeInt(keys::kBurnBoost, 3);
    store.writeInt(keys::kProfitBoost, 2);
    store.writeInt(keys::kCookBoost, 0);
    openStore(2);
    ASSERT_EQ(store.readInt(keys::kBurnUnlocked), 0);
    tap("BoostTab");
    SceneObject& rows = *engine.find("BoostRows");
    auto open = [&](int i) { return rows.child(i)->get<Button>()->interactable; };
    auto text = [&](int i) { return rows.child(i)->child(2)->get<Text>()->text; };
    auto lockShown = [&](int i) { return rows.child(i)->child(0)->child(1)->activeSelf(); };
    auto boostShown = [&](int i) { return rows.child(i)->child(0)->child(0)->activeSelf(); };
    EXPECT_FALSE(open(0));
    EXPECT_TRUE(open(1));
    EXPECT_FALSE(open(2));
    EXPECT_EQ(text(1), "you have 2");
    EXPECT_TRUE(boostShown(1));
    EXPECT_FALSE(lockShown(1));
    // Closed but owned: the player's boosts, greyed, with no lock, and the win that opens it.
    EXPECT_EQ(text(0), "you have 3 · win level 5 to open");
    EXPECT_TRUE(boostShown(0));
    EXPECT_FALSE(lockShown(0));
    EXPECT_LT(rows.child(0)->child(0)->child(0)->get<Image>()->color.r, 1);
    // Closed with none: the lock.
    EXPECT_EQ(text(2), "win level 14 to open");
    EXPECT_TRUE(lockShown(2));
    EXPECT_FALSE(boostShown(2));
    // A locked row cannot be bought, but a press on it says which win opens it.
    const int burn = store.readInt(keys::kBurnBoost);
    tap(*rows.child(0));
    EXPECT_EQ(engine.notice(), "3 x No burning opens once level 5 is won");
    EXPECT_EQ(store.readInt(keys::kBurnBoost), burn);
}

TEST_F(MapStoreTest, TheNoticesComeFromTheStoreWhileItLivesAndFromTheAdsLayerAfter) {
    openMap();
    storeNotices().ShowVideoNotAvailable();
    EXPECT_TRUE(active("VideoNotAvailable"));
    tap("VideoNotAvailableOk");
    EXPECT_FALSE(active("VideoNotAvailable"));
    engine.loadScene("GameScene");
    frame();
    EXPECT_NE(StorePanel::instance, nullptr);  // the kitchen's store
    engine.loadScene("MenuScene");
    frame();
    EXPECT_EQ(StorePanel::instance, nullptr);
    // No store: the notice the engine can show anywhere (this fixture has no ads overlay, so the
    // logged one), not the store that went.
    log::Capture logs;
    storeNotices().ShowInternetNotAvailable();
    EXPECT_TRUE(logs.contains("notice: no internet connection"));
}

// The kitchen's store and the kitchen's win.
class KitchenStoreTest : public KitchenTest {
protected:
    void SetUp() override {
        start(level(1));
        SceneObject& music = engine.create("Music");
        music.add<AudioSource>();
        music.add<MusicController>();
        frame();
        ASSERT_NE(StorePanel::instance, nullptr);
        inapp = StorePanel::instance;
    }
    void TearDown() override {
        MusicController* music = MusicController::Instance();
        if (music) engine.destroy(music->objectRef());
        frame();
    }
    void win(bool offerDue) {
        MusicController::Instance()->CanShowOffer = offerDue;
        GameManager::Instance().SpecialOfferCount = 0;
        controller->WinPanelShow();
    }
    bool winShows() { return controller->Win.get() && controller->Win->activeSelf(); }
    StorePanel* inapp = nullptr;
};

TEST_F(KitchenStoreTest, AWinWithoutAnOfferShowsTheWinPanelAtOnce) {
    win(false);
    EXPECT_TRUE(winShows());
    EXPECT_FALSE(inapp->isSpecialOffer);
}

TEST_F(KitchenStoreTest, AWinWithAnOfferShowsThePanelWhenTheOfferCloses) {
    win(true);
    EXPECT_FALSE(winShows());
    ASSERT_TRUE(inapp->isSpecialOffer);
    seconds(6);  // the player reads the offer; the win jingle is over
    // Counted after the six seconds, so sounds started by the win itself are already included and
    // only those started by closing the offer can raise the number.
    const int sounds = audio.starts();
    for (const ObjectRef& o : engine.find("SpecialOffer")->children())
        if (o->activeSelf()) {
            // The test doesn't know which offer was picked, so it derives the button from the
            // offer's own name, which is that name followed by Close.
            const std::string close = o->name() + "Close";
            ObjectRef button = engine.find(close);
            ASSERT_TRUE(button);
            button->get<Button>()->click();
        }
    EXPECT_TRUE(winShows());
    EXPECT_GT(audio.starts(), sounds);
    // Needed together with the count above: the last sound alone could still be the one from
    // before, and the count alone could have been raised by another sound.
    EXPECT_EQ(audio.lastStarted(), controller->winSfx);
    EXPECT_FALSE(inapp->isSpecialOffer);
}

TEST_F(KitchenStoreTest, AnEmptyOfferHolderLeavesTheWinPanel) {
    SceneObject& holder = *inapp->SpecialOffer;
    // Loops over a copy, because destroying a child may change the holder's own list while it is
    // being walked.
    for (const ObjectRef& o : std::vector<ObjectRef>(holder.children()))
        engine.destroy(o);
    frame();
    // An offer is due but there is none to show. The win panel must come at once, since no closing
    // of an offer would ever bring it up.
    win(true);
    EXPECT_TRUE(winShows());
    EXPECT_FALSE(inapp->isSpecialOffer);
}

TEST_F(KitchenStoreTest, AStationBoughtInTheKitchenOpensAtOnce) {
    ASSERT_LT(controller->OpenBurgerPlates, 3);
    inapp->BuyBurgerPlates();
    EXPECT_EQ(engine.notice(), "Bought: 3 burger plates, open now");
    EXPECT_EQ(controller->OpenBurgerPlates, 3);
    EXPECT_EQ(activeCount(controller->BurgerPlates), 3);
    EXPECT_EQ(store.readInt(keys::kBurgerPlate), 2);
}

// Unlock-all gives the stations sold apart: they open at once, and are not sold again.
TEST_F(KitchenStoreTest, UnlockAllInTheKitchenStaysInTheLevelAndStationsOpenAtOnce) {
    const double t = sceneTime();
    ASSERT_LT(controller->OpenBurgerPlates, 3);
    inapp->BuyUnlockAll();
    EXPECT_EQ(engine.notice(), "Bought: every level open, every station at level 2, no more ads");
    frame();
    EXPECT_EQ(engine.find("GameController")->get<MainGameController>(), controller);
    EXPECT_GT(sceneTime(), t);  // the same level goes on
    EXPECT_EQ(store.readInt(keys::kUserLevelAdvance), 29);
    EXPECT_EQ(controller->OpenBurgerPlates, 3);
    EXPECT_EQ(activeCount(controller->BurgerPlates), 3);
    EXPECT_EQ(controller->OpenBurgerStove, 3);
    EXPECT_EQ(store.readInt(keys::kBurgerPlate), 2);
    LocalPurchases billing;
    setPurchases(&billing);
    inapp->BuyHotDogStove();
    EXPECT_EQ(billing.asked(), 0);
    setPurchases(nullptr);
}

// The kitchen's store opens over the rectangle banner's corner: the banner goes while it shows
// and comes back when its X closes it, unless the ads are removed.
class KitchenStoreBannerTest : public ServicesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KitchenStoreBannerTest, TheStoreHidesTheRectangleBannerAndItsXBringsItBack) {
    const bool removed = GetParam();
    store.writeInt(keys::kRemoveAds, removed ? 1 : 0);
    startServices();
    start(level(1));
    seconds(2);
    ASSERT_TRUE(ads().isRectBannerAdLoaded);
    ads().ShowRectBannerAd();
    setActive(controller->Purchases, true);  // "not enough gems", with its way to the store
    tap("OpenStore");
    ASSERT_TRUE(active("Store"));
    EXPECT_TRUE(ads().isHideRect);
    EXPECT_FALSE(ads().status(AdsManager::kRectBanner).visible);
    tap("StoreClose");
    EXPECT_FALSE(active("Store"));
    EXPECT_FALSE(active("StarterPack"));
    EXPECT_EQ(ads().isHideRect, removed);
    EXPECT_EQ(ads().status(AdsManager::kRectBanner).visible, !removed);
}

INSTANTIATE_TEST_SUITE_P(Ads, KitchenStoreBannerTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AdsRemoved" : "WithAds"; });

// The billing answers later, from its own thread, as a real store's would.
class LateBillingTest : public MapStoreTest {
protected:
    // The billing answers on the notification thread after its delay, and the lambda passes the
    // resulting work to the main thread's queue, so the goods are granted during a frame and not
    // on the billing's thread.
    LateBillingTest()
        : billing({PurchaseOutcome::Approved, 1.0}, &thread, [this](std::function<void()> work) {
              engine.mainThread().post(std::move(work));
          }) {
        setPurchases(&billing);
    }
    // Stopped in the destructor body, before the members are destroyed. billing is destroyed ahead
    // of thread, so a thread still running could call into a billing that is gone.
    ~LateBillingTest() override { thread.stop(); }
    // Both steps are needed: moving the clock makes the answer due and posts its work, and the
    // frame runs that work. After the first step alone nothing has been granted yet.
    void answer() {
        thread.advanceTo(thread.now() + 2'000'000);
        frame();
    }
    // The virtual clock moves when the test advances it, so the state before the answer can be
    // examined without real waiting. Declared before billing, which takes its address on
    // construction.
    NotificationThread thread{NotificationThread::Clock::Virtual};
    LocalPurchases billing;
    log::Capture logs;
};

TEST_F(LateBillingTest, TheGoodsComeWithTheAnswer) {
    openStore();
    const int coins = store.readInt(keys::kPlayerMoney);
    tap("Buy1500Coins");
    EXPECT_EQ(store.readInt(keys::kPlayerMoney), coins);  // not paid yet
    EXPECT_TRUE(active("Store"));
    EXPECT_EQ(engine.notice(), "Waiting for the store to confirm the payment...");
    tap("Buy1500Coins");  // a second press is told the same
    EXPECT_EQ(engine.notice(), "Waiting for the store to confirm the payment...");
    answer();
    EXPECT_EQ(store.readInt(keys::kPlayerMoney), coins + 1500);
    EXPECT_EQ(engine.notice(), "Bought: +1500 coins");
    seconds(kPurchaseShownSeconds + 0.05);
    EXPECT_FALSE(active("Store"));
}

TEST_F(LateBillingTest, ASecondPressWhileTheBillingAnswersChargesOnce) {
    openStore();
    const int coins = store.readInt(keys::kPlayerMoney);
    tap("Buy1500Coins");
    tap("Buy1500Coins");
    // The second press was dropped while the first was pending. Checked before the answer arrives,
    // as the balance afterwards shows just one credit of 1500.
    EXPECT_EQ(billing.asked(), 1);
    answer();
    EXPECT_EQ(store.readInt(keys::kPlayerMoney), coins + 1500);
    // The granted pack closed the panel, so it is opened again for the next purchase. asked() goes
    // up with the request itself, so no answer is needed for the last check.
    tap("StoreButton");
    tap("Buy1500Coins");  // answered: the next purchase is asked for again
    EXPECT_EQ(billing.asked(), 2);
}

TEST_F(LateBillingTest, AnAnswerAfterTheStoreWentStillGrantsWhatWasPaidFor) {
    openStore();
    const int gems = store.readInt(keys::kGems);
    tap("GemsTab");
    tap("Buy45Gems");
    // The store is destroyed between the payment and its answer, so the grant can't depend on the
    // object that asked for it. The log line proves that this path was taken.
    engine.loadScene("MenuScene");
    frame();
    answer();
    EXPECT_EQ(store.readInt(keys::kGems), gems + 45);
    EXPECT_TRUE(logs.contains("purchase: gems_45 approved after its store closed; granted"));
}

// The billing may approve an item after another store granted it: paid twice, it is still
// granted once.
TEST_F(LateBillingTest, AnApprovalOfWhatIsOwnedByNowGrantsNothingTwice) {
    openStore();
    tap("StoreClose");
    const int coins = store.readInt(keys::kPlayerMoney), gems = store.readInt(keys::kGems);
    tap("StarterPackBuy");
    engine.loadScene("GameScene");
    frame();
    ASSERT_NE(StorePanel::instance, nullptr);
    StorePanel::instance->BuyStarterPack();  // the kitchen's store, asked before any answer
    EXPECT_EQ(billing.asked(), 2);
    answer();
    EXPECT_EQ(store.readInt(keys::kPlayerMoney), coins + 4000);
    EXPECT_EQ(store.readInt(keys::kGems), gems + 25);
    EXPECT_TRUE(logs.contains("purchase: starter_pack approved after its store closed; granted"));
    EXPECT_TRUE(logs.contains(
        "purchase: starter_pack approved, but it is owned already; nothing granted twice"));
}

// The pack panel of the coin pack screen.
class PackPanelTest : public MapStoreTest {
protected:
    void openPanel() {
        engine.loadScene("CoinPackScene");
        frame();
        tap("MorePacks");
        ASSERT_TRUE(active("Packs"));
        pm = engine.find("Packs")->get<PackPanel>();
    }
    PackPanel* pm = nullptr;
};

TEST_F(PackPanelTest, APackAddsTheCoinsAndGemsOfItsTextAndClosingLeadsToTheStarterPack) {
    openPanel();
    EXPECT_EQ(pm->tab(), "coins");
    tap("Pack-4000-0");
    EXPECT_EQ(store.readInt(keys::kPlayerMoney), 4000);
    EXPECT_EQ(engine.notice(), "Bought: +4000 coins");
    EXPECT_TRUE(active("Packs"));  // open while the purchase is seen
    seconds(BalanceCount::kCountSeconds + 0.05);
    EXPECT_EQ(textOf("StoreCoinsBalance"), "4000");
    EXPECT_EQ(textOf("PlayerMoney"), "Coins: 4000");  // the screen's balance has counted up
    seconds(kPurchaseShownSeconds - BalanceCount::kCountSeconds);
    EXPECT_FALSE(active("Packs"));
    tap("MorePacks");
    tap("PacksGemsTab");
    tap("Pack-0-45");
    EXPECT_EQ(store.readInt(keys::kGems), 45);
    seconds(kPurchaseShownSeconds + 0.05);
    tap("MorePacks");
    EXPECT_EQ(pm->tab(), "coins");  // it opens on the coins tab each time
    tap("PacksClose");
    EXPECT_FALSE(active("Packs"));
    EXPECT_TRUE(active("PacksStarterPack"));
    tap("PacksStarterPackOk");
    EXPECT_FALSE(active("PacksStarterPack"));
}

TEST_F(PackPanelTest, ClosingRemindsOfTheStarterPackOnlyToWhoHasNotBoughtIt) {
    store.writeInt(keys::kStarterPackBought, 1);
    openPanel();
    tap("PacksClose");
    EXPECT_FALSE(active("Packs"));
    EXPECT_FALSE(active("PacksStarterPack"));
}

TEST_F(PackPanelTest, AMalformedPackTextGrantsNothingAndIsLogged) {
    openPanel();
    log::Capture logs;
    const auto before = store.entries();
    // The semicolon makes the text unreadable as a pair. CoinGemPurchase must then leave the save
    // alone, yet still close the panel.
    pm->CoinGemPurchase("1500;0");
    EXPECT_EQ(store.entries(), before);
    EXPECT_TRUE(logs.contains(
        "store: pack \"1500;0\" is not two whole numbers \"coins,gems\"; nothing granted"));
    EXPECT_FALSE(active("Packs"));
}

// What cannot be granted is never offered to the billing, so nobody pays for nothing.
TEST_F(PackPanelTest, AMalformedPackOrUnknownBoostIsNeverCharged) {
    openPanel();
    LocalPurchases billing;
    setPurchases(&billing);
    log::Capture logs;
    const auto before = store.entries();
    pm->buyCoinsGems("1500;0");
    // The rejected pack closed the panel, so it is opened again before the boost is tried.
    tap("MorePacks");
    pm->buyBoost("Butter");
    EXPECT_EQ(billing.asked(), 0);
    EXPECT_EQ(store.entries(), before);
    EXPECT_TRUE(logs.contains("store: \"Butter\" is not a boost pack; nothing bought"));
    EXPECT_FALSE(active("Packs"));
    tap("MorePacks");
    // The counterpart to the two rejections: a well-formed text does reach the same billing and is
    // granted, so the 0 above wasn't due to a billing that was never connected.
    pm->buyCoinsGems("1500,0");
    EXPECT_EQ(billing.asked(), 1);
    EXPECT_EQ(store.readInt(keys::kPlayerMoney), 1500);
}

struct ItemsCase {
    const char* text;
    bool valid;
    // Compared only when valid is true; the zeros in the invalid cases are fillers.
    int coins, gems;
};
class PackTextTest : public ::testing::TestWithParam<ItemsCase> {};

TEST_P(PackTextTest, IsTwoWholeNumbersOrNothing) {
    const ItemsCase& c = GetParam();
    const auto purse = PackPanel::parseItems(c.text);
    ASSERT_EQ(purse.has_value(), c.valid) << c.text;
    if (c.valid) {
        EXPECT_EQ(purse->coins, c.coins);
        EXPECT_EQ(purse->gems, c.gems);
    }
}

// Valid text is digits, one comma, digits. Signs, spaces, letters, an empty side or a second comma
// are rejected. 2147483647 is the largest 32-bit signed value and passes, while 2147483648 is
// refused and not wrapped or clamped.
INSTANTIATE_TEST_SUITE_P(
    Texts, PackTextTest,
    ::testing::Values(ItemsCase{"1500,0", true, 1500, 0}, ItemsCase{"0,15", true, 0, 15},
                      ItemsCase{"2147483647,1", true, 2147483647, 1}, ItemsCase{"", false, 0, 0},
                      ItemsCase{"1500", false, 0, 0}, ItemsCase{",5", false, 0, 0},
                      ItemsCase{"5,", false, 0, 0}, ItemsCase{"1,2,3", false, 0, 0},
                      ItemsCase{"-5,0", false, 0, 0}, ItemsCase{" 1,2", false, 0, 0},
                      ItemsCase{"1x,2", false, 0, 0}, ItemsCase{"2147483648,0", false, 0, 0}));

TEST_F(PackPanelTest, ItsBoostTabLocksByTheCareerAloneWhereTheStoreOpensAVideoUnlock) {
    store.writeInt(keys::kProfitUnlocked, 1);
    openStore(2);
    tap("BoostTab");
    EXPECT_TRUE(engine.find("BoostRows")->child(1)->get<Button>()->interactable);
    openPanel();
    tap("PacksBoostTab");
    // Both panels name their rows BoostRows. This lookup follows the scene change, so it finds
    // those of the pack panel.
    SceneObject& rows = *engine.find("BoostRows");
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(rows.child(i)->get<Button>()->interactable) << "row " << i;
    store.writeInt(keys::kUserLevelAdvance, 9);  // past the profit boost's level
    tap("PacksClose");
    tap("PacksStarterPackOk");
    // Loaded again after the career has moved to 9, so the panel starts afresh from the new number
    // and the profit boost can be bought.
    engine.loadScene("CoinPackScene");
    frame();
    tap("MorePacks");
    tap("PacksBoostTab");
    const int profit = store.readInt(keys::kProfitBoost);
    tap("BuyOrganic");
    EXPECT_EQ(store.readInt(keys::kProfitBoost), profit + 3);
}

TEST_F(KitchenStoreTest, TheBuiltInPlayerClosesTheOfferAndReachesTheWinPanel) {
    win(true);
    ASSERT_TRUE(inapp->isSpecialOffer);
    AutoPlayer player(engine, *shippedProfile("expert"), 11);
    for (int i = 0; i < 200 && !winShows(); ++i) {
        player.emit(events);
        frame();
    }
    EXPECT_TRUE(winShows());
    EXPECT_FALSE(inapp->isSpecialOffer);
    EXPECT_NE(
        std::find(player.actions().begin(), player.actions().end(), "close the special offer"),
        player.actions().end());
}

}  // namespace
}  // namespace gv::testing

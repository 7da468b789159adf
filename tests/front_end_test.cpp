// The front end in the real scenes with the game's services running: the menu's consent and
// loading panels, the exit pop-up, the map's loading panel that may open the store, and the
// kitchen's level-loading panel that shows the goal panel.
#include <gtest/gtest.h>

#include "base/game_manager.h"
#include "base/save_keys.h"
#include "career/career_map_manager.h"
#include "frontend/exit_panel.h"
#include "frontend/game_play_loading.h"
#include "frontend/main_menu.h"
#include "services/store_links.h"
#include "tests/services_fixture.h"

namespace gv::testing {
namespace {

using P = AdsManager::Placement;

class FrontEndTest : public ServicesTest {
protected:
    LinkSettings links{.storePage = "https://store.example/app",
                       .developerPage = "https://store.example/dev",
                       .privacyPolicy = "https://example.com/privacy",
                       .shareTitle = "Grillvane",
                       .shareAddress = ""};

    ~FrontEndTest() override { setStoreLinks(nullptr); }

    void openMenu() {
        startServices();
        setStoreLinks(&links);
        engine.loadScene("MenuScene");
        frame();
    }
    // Runs until the menu's own buttons show (a loading panel handed over), at most `limit` s.
    void untilMenuButtons(double limit = 6) {
        for (int f = 0; f < limit * 50 && !active("MainButtons"); ++f)
            frame();
    }
    void pressBack() {
        push(InputEvent::Kind::KeyDown);
        events.back().key = Key::Back;
        frame();
        push(InputEvent::Kind::KeyUp);
        events.back().key = Key::Back;
        frame();
    }
    // Closes a full-screen advertisement once its close button may be pressed.
    void closeAd() {
        seconds(settings.ads.interstitialSeconds + 0.1);
        tap("AdClose");
    }
    const AdsManager::Status& status(P p) const { return ads().status(p); }
    ExitPanel& exitPanel() {
        return *engine.find("MainMenu")->get<MainMenu>()->Exit->get<ExitPanel>();
    }
    GamePlayLoading& loadingOf(const char* name) {
        for (const ObjectRef& r : engine.sceneOrder())
            if (r->name() == name) return *r->get<GamePlayLoading>();
        throw std::runtime_error(std::string("no ") + name);
    }
};

TEST_F(FrontEndTest, AFirstStartAsksForConsentThenLoadsWithTheBannerAndTheLoadingSlot) {
    consented = false;
    openMenu();
    EXPECT_TRUE(active("PrivacyPanel"));
    EXPECT_FALSE(active("MainButtons"));
    EXPECT_EQ(store.readString(keys::kGameMode), keys::kModeCareer);
    // Before consent the back key does nothing.
    pressBack();
    EXPECT_FALSE(active("Exit"));
    // Nor is anything asked of the ad network, nor analytics started, however long the
    // player takes to answer.
    seconds(12);
    EXPECT_FALSE(ads().servicesStarted());
    for (int p = 0; p < AdsManager::kPlacementCount; ++p) {
        EXPECT_EQ(status(static_cast<P>(p)).state, AdsManager::Status::State::None) << p;
        EXPECT_FALSE(status(static_cast<P>(p)).visible) << p;
    }
    EXPECT_EQ(ads().myBannerView, 0u);
    EXPECT_EQ(ads().myRectBannerView, 0u);
    EXPECT_EQ(ads().rewardBasedVideo, 0u);
    EXPECT_EQ(ads().dependencyStatus, 7);                 // the analytics check never ran
    EXPECT_TRUE(services->analytics().events().empty());  // nor was the menu's visit counted
    EXPECT_FALSE(active("AdScreen"));

    tap("AcceptButton");
    EXPECT_EQ(store.readInt(keys::kGdpr), 1);
    // The consent starts the services: every start-up placement is asked for at once.
    EXPECT_TRUE(ads().servicesStarted());
    EXPECT_EQ(services->analytics().events(), std::vector<std::string>{"main_menu"});
    for (P p : {P::kBanner, P::kRectBanner, P::kMediation, P::kLoading, P::kVideo})
        EXPECT_EQ(status(p).state, AdsManager::Status::State::Loading) << p;
    EXPECT_EQ(status(P::kDelayed).state, AdsManager::Status::State::None);
    EXPECT_FALSE(active("PrivacyPanel"));
    EXPECT_TRUE(active("LoadingBar"));
    EXPECT_TRUE(active("LoadingLine"));
    GamePlayLoading& loading = loadingOf("Loading");
    EXPECT_TRUE(loading.enabled());
    // The rectangle banner shows for 4 s of game time while the bar fills.
    seconds(3.8);
    EXPECT_TRUE(active("Loading"));
    EXPECT_TRUE(status(P::kRectBanner).visible);
    EXPECT_NEAR(loading.cooldown->fillAmount, 3.8f / 30, 0.01f);
    seconds(0.3);
    EXPECT_FALSE(active("Loading"));
    EXPECT_FALSE(status(P::kRectBanner).visible);
    EXPECT_EQ(loading.cooldown->fillAmount, 0);
    // The first loading panel of the run asks the Loading slot; the next panel shows.
    EXPECT_EQ(count("ShowInterstitialLoading firstTime"), 1);
    EXPECT_TRUE(GameManager::Instance().isFirstLoading);
    EXPECT_EQ(status(P::kLoading).shows, 1);
    EXPECT_EQ(status(P::kMediation).shows, 0);
    EXPECT_TRUE(active("AdScreen"));
    closeAd();
    EXPECT_TRUE(active("MainButtons"));
    // After consent the back key opens the exit pop-up.
    pressBack();
    EXPECT_TRUE(active("Exit"));
}

TEST_F(FrontEndTest, ALaterStartSkipsTheConsentAndTheNextLoadingUsesTheMediationSlot) {
    store.writeInt(keys::kGdpr, 1);
    openMenu();
    EXPECT_FALSE(active("PrivacyPanel"));
    EXPECT_FALSE(active("Loading"));
    EXPECT_TRUE(active("AdLoading"));
    seconds(4.1);
    EXPECT_EQ(status(P::kLoading).shows, 1);
    closeAd();
    EXPECT_TRUE(active("MainButtons"));
    // Back to the menu later in the run: its loading panel now asks the Mediation slot.
    engine.loadScene("MenuScene");
    frame();
    EXPECT_TRUE(active("AdLoading"));
    seconds(4.1);
    EXPECT_EQ(status(P::kLoading).shows, 1);
    EXPECT_EQ(status(P::kMediation).shows, 1);
    EXPECT_EQ(count("ShowInterstitialLoading firstTime"), 1);
}

TEST_F(FrontEndTest, OneBackPressOpensOrClosesTheExitPopUpExactlyOnce) {
    store.writeInt(keys::kGdpr, 1);
    store.writeInt(keys::kRemoveAds, 1);
    openMenu();
    untilMenuButtons();
    ASSERT_TRUE(active("MainButtons"));
    for (bool open : {true, false, true, false}) {
        pressBack();
        frame(5);
        EXPECT_EQ(active("Exit"), open);
    }
}

TEST_F(FrontEndTest, TheRatingDecidesWhetherTheStorePageOpens) {
    store.writeInt(keys::kGdpr, 1);
    store.writeInt(keys::kRemoveAds, 1);
    openMenu();
    untilMenuButtons();
    for (int id = 0; id < 5; ++id) {
        pressBack();
        ASSERT_TRUE(active("Exit"));
        // Each showing starts with no star and the invitation.
        EXPECT_EQ(exitPanel().starsShown(), 0);
        EXPECT_FALSE(exitPanel().showsThanks());
        const std::size_t opened = engine.openedUrls().size();
        tap(("StarSlot" + std::to_string(id + 1)).c_str());
        EXPECT_EQ(exitPanel().starsShown(), id + 1);
        EXPECT_EQ(exitPanel().showsThanks(), id < 3) << id + 1 << " stars";
        EXPECT_EQ(textOf("ExitRateButtonLabel"), id < 3 ? "Thank you!" : "Rate us");
        tap("ExitRateButton");
        EXPECT_FALSE(active("Exit"));
        // Four or five stars open the store page; one to three only close the pop-up.
        ASSERT_EQ(engine.openedUrls().size(), opened + (id >= 3 ? 1 : 0)) << id + 1 << " stars";
        if (id >= 3) {
            EXPECT_EQ(engine.openedUrls().back(), links.storePage);
        }
    }
}

TEST_F(FrontEndTest, TheMenusButtonsOpenTheirAddressesShareCopiesAndQuitClearsTheFlag) {
    store.writeInt(keys::kGdpr, 1);
    store.writeInt(keys::kRemoveAds, 1);
    store.writeInt(keys::kFromGamePlay, 1);
    openMenu();
    untilMenuButtons();
    tap("RateButton");
    tap("MoreGamesButton");
    tap("PrivacyButton");
    EXPECT_EQ(engine.openedUrls(), (std::vector<std::string>{links.storePage, links.developerPage,
                                                             links.privacyPolicy}));
    tap("ShareButton");
    EXPECT_TRUE(logs.contains("copy to the clipboard: Grillvane https://store.example/app"));
    EXPECT_EQ(engine.openedUrls().size(), 3u);  // sharing opens nothing
    // An address that is not a plain https:// one is refused, and nothing is opened.
    links.storePage = "javascript:alert(1)";
    tap("RateButton");
    EXPECT_EQ(engine.openedUrls().size(), 3u);
    EXPECT_TRUE(logs.contains("address not opened (not an https:// address): javascript:alert(1)"));

    pressBack();
    tap("ExitButton");
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(store.readInt(keys::kFromGamePlay), 0);
    engine.runQuitHooks();
    bool ending = false;
    for (const std::string& l : logs.lines())
        ending |= l.starts_with("Application ending after ") && l.ends_with(" seconds");
    EXPECT_TRUE(ending);
    EXPECT_TRUE(logs.contains("analytics: released"));
}

TEST_F(FrontEndTest, PlayGoesToTheCareerMapBehindItsLoadingPanel) {
    store.writeInt(keys::kGdpr, 1);
    store.writeInt(keys::kRemoveAds, 1);
    openMenu();
    untilMenuButtons();
    tap("PlayButton");
    EXPECT_EQ(engine.sceneName(), "LevelSelectionScene");
    EXPECT_TRUE(active("Loading"));
    // The panel covers the map: a press on the first level reaches nothing under it.
    tap("1");
    seconds(0.5);
    EXPECT_FALSE(active("TargetPopUp"));
    seconds(3.5);
    EXPECT_FALSE(active("Loading"));
    tap("1");
    seconds(0.5);
    EXPECT_TRUE(active("TargetPopUp"));
}

// Back from a level on the map: whether the store opens as its loading panel closes.
struct ReturnCase {
    int userLevelAdvance, storeUnlocked, fromGamePlay;
    bool storeOpens;
    int fromGamePlayAfter;
};

class MapReturnTest : public FrontEndTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(MapReturnTest, TheStoreOpensOnlyForAPlayerBackFromALevelWhoMayUseIt) {
    const ReturnCase& c = GetParam();
    store.writeInt(keys::kUserLevelAdvance, c.userLevelAdvance);
    store.writeInt(keys::kStoreUnlocked, c.storeUnlocked);
    store.writeInt(keys::kFromGamePlay, c.fromGamePlay);
    startServices();
    engine.loadScene("LevelSelectionScene");
    auto* map = engine.find("CareerController")->get<CareerMapManager>();
    frame();
    ASSERT_TRUE(map->Loading && map->Loading->activeSelf());
    // Real time: it closes after 4 s even while the game stands still.
    engine.time().timeScale = 0;
    seconds(3.9);
    EXPECT_TRUE(map->Loading->activeSelf());
    EXPECT_FALSE(map->Store->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(map->Loading->activeSelf());
    EXPECT_EQ(map->Store->activeSelf(), c.storeOpens);
    EXPECT_EQ(store.readInt(keys::kFromGamePlay), c.fromGamePlayAfter);
}

INSTANTIATE_TEST_SUITE_P(Map, MapReturnTest,
                         ::testing::Values(ReturnCase{3, 0, 1, false, 1},
                                           ReturnCase{4, 0, 1, true, 0},
                                           ReturnCase{3, 1, 1, true, 0},
                                           ReturnCase{9, 1, 0, false, 0}));

TEST_F(FrontEndTest, LeavingTheMapDuringItsLoadingPanelOpensNothingAndKeepsTheFlag) {
    store.writeInt(keys::kUserLevelAdvance, 9);
    store.writeInt(keys::kFromGamePlay, 1);
    startServices();
    engine.loadScene("LevelSelectionScene");
    frame();
    seconds(2);
    engine.loadScene("MenuScene");  // the map is torn down with its loading panel showing
    frame();
    EXPECT_EQ(store.readInt(keys::kFromGamePlay), 1);
    EXPECT_EQ(status(P::kLoading).shows + status(P::kMediation).shows, 0);
}

// The kitchen's level-loading panel, with ads and without.
class KitchenLoadingTest : public FrontEndTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KitchenLoadingTest, ItShowsTheGoalPanelAsItClosesAndAsksForAnAdUnlessAdsAreRemoved) {
    const bool removed = GetParam();
    store.writeInt(keys::kRemoveAds, removed ? 1 : 0);
    keepLoadingPanel = true;
    startServices();
    start(level(1));
    seconds(2);
    EXPECT_TRUE(active("GameLoading"));
    EXPECT_FALSE(active("TargetPanel"));
    EXPECT_EQ(status(P::kRectBanner).visible, !removed);
    seconds(2.1);
    EXPECT_FALSE(active("GameLoading"));
    EXPECT_TRUE(active("TargetPanel"));
    EXPECT_FALSE(status(P::kRectBanner).visible);
    EXPECT_EQ(status(P::kLoading).shows, removed ? 0 : 1);
    EXPECT_EQ(status(P::kMediation).shows, 0);
    EXPECT_EQ(GameManager::Instance().isFirstLoading, !removed);
    EXPECT_EQ(active("AdScreen"), !removed);
}

INSTANTIATE_TEST_SUITE_P(Ads, KitchenLoadingTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Removed" : "Shown"; });

TEST_F(FrontEndTest, ALoadingPanelShownAgainDoesNotCloseItselfAndHandsOverNothing) {
    keepLoadingPanel = true;
    startServices();
    start(level(1));
    seconds(4.1);
    closeAd();
    SceneObject& goals = *engine.find("TargetPanel");
    GamePlayLoading& loading = loadingOf("GameLoading");
    ASSERT_FALSE(loading.object().activeSelf());
    goals.setActive(false);
    loading.object().setActive(true);
    EXPECT_EQ(loading.cooldown->fillAmount, 0);  // its bar starts again from 0
    seconds(6);
    EXPECT_TRUE(loading.object().activeSelf());
    EXPECT_NEAR(loading.cooldown->fillAmount, 6.0f / 30, 0.01f);
    // Hidden by something else, it hands over nothing: no interstitial, no goal panel.
    loading.object().setActive(false);
    frame();
    EXPECT_EQ(status(P::kLoading).shows + status(P::kMediation).shows, 1);
    EXPECT_FALSE(goals.activeSelf());
    EXPECT_FALSE(active("AdScreen"));
}

TEST_F(FrontEndTest, LeavingTheKitchenDuringItsLoadingPanelShowsNoInterstitial) {
    keepLoadingPanel = true;
    startServices();
    start(level(1));
    seconds(2);
    engine.loadScene("LevelSelectionScene");
    frame();
    EXPECT_EQ(status(P::kLoading).shows + status(P::kMediation).shows, 0);
    EXPECT_FALSE(GameManager::Instance().isFirstLoading);
    EXPECT_EQ(count("ShowInterstitialLoading firstTime"), 0);
}

}  // namespace
}  // namespace gv::testing

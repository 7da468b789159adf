// Advertisements in the real kitchen with the local ad network: start-up requests, retries,
// the rewarded video at the continue panel and its grant, banners and remove-ads, the Delayed
// slot, and the log lines.
#include <gtest/gtest.h>

#include "base/game_manager.h"
#include "base/save_keys.h"
#include "career/career_map_manager.h"
#include "career/level_button.h"
#include "economy/boost_panel.h"
#include "tests/services_fixture.h"

namespace gv::testing {
namespace {

using P = AdsManager::Placement;
using S = AdsManager::Status::State;

TEST_F(ServicesTest, StartUpRequestsFivePlacementsAndEachLoadsAfterItsLatency) {
    startServices();
    start(level(6));
    frame();
    for (P p : {P::kBanner, P::kRectBanner, P::kMediation, P::kLoading, P::kVideo})
        EXPECT_EQ(state(p), S::Loading) << p;
    EXPECT_EQ(state(P::kDelayed), S::None);  // asked for on its first show only
    seconds(1.1);
    for (P p : {P::kBanner, P::kRectBanner, P::kMediation, P::kLoading, P::kVideo})
        EXPECT_EQ(state(p), S::Loaded) << p;
    EXPECT_TRUE(ads().isRewardedVideoAdLoaded);
    EXPECT_TRUE(ads().isRectBannerAdLoaded);
    for (const char* line :
         {"Requested Interstitial Mediation", "Requested Interstitial Loading",
          "Requested Rewarded Video Ad", "HandleBannerAdLoaded event received",
          "HandleRectAdLoaded event received", "HandleRewardBasedVideoLoaded event received",
          "HandleAdLoaded event received"})
        EXPECT_TRUE(logs.contains(line)) << line;
    // The standard banner shows as it loads; the rectangle banner waits to be asked for.
    EXPECT_TRUE(overlay().bannerVisible(ads().myBannerView));
    EXPECT_FALSE(overlay().bannerVisible(ads().myRectBannerView));
}

TEST_F(ServicesTest, ACompletedVideoAtTheContinuePanelGrantsTheContinueOnTheNextFrame) {
    startServices();
    startFailingLevel();
    const float before = controller->availableTime;
    tap("VideoContinue");
    EXPECT_TRUE(GameManager::Instance().isGamePlay);
    EXPECT_TRUE(active("AdScreen"));
    EXPECT_TRUE(logs.contains("Logging an Event: rewarded_showed"));
    // The continue panel and the game wait behind the video.
    seconds(settings.ads.videoSeconds - 0.5);
    EXPECT_TRUE(active("Failed"));
    seconds(1);
    EXPECT_FALSE(active("Failed"));
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_FLOAT_EQ(controller->availableTime, before + 31);
    EXPECT_FALSE(GameManager::Instance().isGamePlay);
    EXPECT_LT(at("HandleRewardBasedVideoRewarded event received for 1 continue"),
              at("calling OnRewardedVideoComplete"));
    tap("AdClose");
    EXPECT_FALSE(active("AdScreen"));
    frame(2);
    EXPECT_TRUE(logs.contains("HandleRewardBasedVideoClosed event received"));
    EXPECT_EQ(toast(), "");                              // it paid out: no skip toast
    EXPECT_EQ(count("Requested Rewarded Video Ad"), 2);  // the next one is on its way
}

// What the player sees at the continue panel for each way the video can go.
struct VideoCase {
    const char* name;
    VideoOutcome outcome;
    double fillRate;
    bool network;
    const char* notice;  // the store notice shown, or nullptr
    bool toast;          // "On Rewarded Video Skipped"
};

class ContinueVideoTest : public ServicesTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(ContinueVideoTest, TheContinuePanelStaysUnlessTheVideoPaysOut) {
    const VideoCase& c = GetParam();
    settings.ads.outcome = c.outcome;
    settings.ads.rewardedVideo.behaviour.fillRate = c.fillRate;
    settings.ads.networkReachable = c.network;
    startServices();
    startFailingLevel();
    tap("VideoContinue");
    if (c.notice) {
        EXPECT_TRUE(active(c.notice)) << c.notice;
    }
    // The viewer skips after 2 s; the toast follows once no late reward came.
    seconds(settings.ads.skipAfterSeconds + settings.ads.rewardGraceSeconds + 0.2);
    EXPECT_EQ(toast(), c.toast ? "On Rewarded Video Skipped" : "");
    seconds(settings.ads.videoSeconds);
    EXPECT_TRUE(active("Failed"));
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_EQ(logs.contains("On Rewarded Video Skipped"), c.toast);
    EXPECT_EQ(logs.contains("calling OnRewardedVideoComplete"), false);
    // Nothing cleared the purpose: a video that pays out later still continues this level.
    EXPECT_TRUE(GameManager::Instance().isGamePlay);
}

INSTANTIATE_TEST_SUITE_P(Ads, ContinueVideoTest,
                         ::testing::Values(VideoCase{"Skipped", VideoOutcome::Skipped, 1, true,
                                                     nullptr, true},
                                           VideoCase{"NoNetwork", VideoOutcome::Completed, 1, false,
                                                     "InternetNotAvailable", false},
                                           VideoCase{"NoFill", VideoOutcome::Completed, 0, true,
                                                     "VideoNotAvailable", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesTest, WithoutFillTheVideoIsAskedForAgainEveryFiveRealSecondsWhileThePanelHolds) {
    settings.ads.rewardedVideo.behaviour.fillRate = 0;
    startServices();
    startFailingLevel();
    const int before = count("calling RequestRewardedVideoAd");
    const double t0 = engine.time().realtimeSinceStartup();
    tap("VideoContinue");  // no video: the notice, and a new request at once
    EXPECT_TRUE(ads().status(P::kVideo).retryPending);
    seconds(16);
    EXPECT_EQ(engine.time().timeScale, 0);
    // Retries fall at about 5 s after each failure (1 s to fail, then 5 s); a failure while a
    // retry waits adds none.
    const int retries = count("calling RequestRewardedVideoAd") - before;
    EXPECT_GE(retries, 2);
    EXPECT_LE(retries, 3);
    EXPECT_GT(engine.time().realtimeSinceStartup() - t0, 16);
    EXPECT_TRUE(
        logs.contains("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
}

// Every placement fails the same way: its own line with the network's message, one retry that
// waits 5 real seconds and asks again by the placement's request, and the others go on.
struct FailingPlacement {
    P placement;
    AdPlacementSettings AdsSettings::*settings;
    const char* failure;
    const char* request;
};

void PrintTo(const FailingPlacement& c, std::ostream* out) {
    *out << c.request;
}

class FailingPlacementTest : public ServicesTest,
                             public ::testing::WithParamInterface<FailingPlacement> {};

TEST_P(FailingPlacementTest, SaysSoAndAsksAgainByItsOwnRequest) {
    const FailingPlacement& c = GetParam();
    (settings.ads.*c.settings).behaviour.fillRate = 0;
    (settings.ads.*c.settings).behaviour.failure = "Nothing to show";
    startServices();
    start(level(6));
    frame();
    if (c.placement == P::kDelayed) ads().ShowInterstitialDelayed();  // asked for on its first show
    seconds(1.1);
    EXPECT_EQ(state(c.placement), S::Failed);
    EXPECT_TRUE(ads().status(c.placement).retryPending);
    EXPECT_EQ(count(std::string(c.failure) + "Nothing to show"), 1);
    const std::string retry = std::string("calling ") + c.request;
    EXPECT_EQ(count(retry), 0);
    seconds(5);
    EXPECT_EQ(count(retry), 1);
    for (P other : {P::kBanner, P::kRectBanner, P::kMediation, P::kLoading, P::kVideo}) {
        if (other == c.placement) continue;
        EXPECT_EQ(state(other), S::Loaded) << other;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ads, FailingPlacementTest,
    ::testing::Values(
        FailingPlacement{
            P::kBanner, &AdsSettings::banner,
            "HandleBannerFailedToReceiveAd event received with message: ", "RequestBannerAd"},
        FailingPlacement{P::kRectBanner, &AdsSettings::rectBanner,
                         "HandleFailedToReceiveAd Rect Banner event received with message: ",
                         "RequestRectBannerAd"},
        FailingPlacement{P::kMediation, &AdsSettings::interstitialMediation,
                         "HandleFailedToReceiveAd Mediated Interstitial event received with "
                         "message: ",
                         "RequestInterstitialMediation"},
        FailingPlacement{P::kLoading, &AdsSettings::interstitialLoading,
                         "HandleFailedToReceiveAd Loading Interstitial event received with "
                         "message: ",
                         "RequestInterstitialLoading"},
        FailingPlacement{P::kDelayed, &AdsSettings::interstitialDelayed,
                         "HandleFailedToReceiveAd DelayedInterstitial event received with "
                         "message: ",
                         "RequestInterstitialDelayed"},
        FailingPlacement{P::kVideo, &AdsSettings::rewardedVideo,
                         "HandleRewardBasedVideoFailedToLoad event received with message: ",
                         "RequestRewardedVideoAd"}),
    [](const auto& info) { return std::string(info.param.request); });

TEST_F(ServicesTest, ARewardReportedAfterTheCloseStillContinuesAndNoSkipToastShows) {
    settings.ads.outcome = VideoOutcome::RewardedAfterClose;
    startServices();
    startFailingLevel();
    tap("VideoContinue");
    seconds(settings.ads.videoSeconds + 0.1);
    EXPECT_TRUE(active("Failed"));  // nothing reported yet
    tap("AdClose");
    seconds(1);
    EXPECT_FALSE(active("Failed"));
    EXPECT_LT(at("HandleRewardBasedVideoClosed event received"),
              at("HandleRewardBasedVideoRewarded event received for 1 continue"));
    seconds(2);
    EXPECT_EQ(toast(), "");
    EXPECT_FALSE(logs.contains("On Rewarded Video Skipped"));
}

TEST_F(ServicesTest, AVideoSkippedByThePlayerGrantsNothingAndTheToastShowsForAboutTwoSeconds) {
    startServices();
    startFailingLevel();
    tap("VideoContinue");
    seconds(1);
    EXPECT_EQ(engine.find("AdCloseLabel")->get<Text>()->text, "Skip");
    tap("AdClose");
    seconds(settings.ads.rewardGraceSeconds + 0.1);
    EXPECT_EQ(toast(), "On Rewarded Video Skipped");
    EXPECT_TRUE(active("ToastStrip"));
    seconds(settings.toastSeconds);
    EXPECT_FALSE(active("ToastStrip"));
    EXPECT_TRUE(active("Failed"));
}

// ---- the grant's table, on the career map ----

class GrantTest : public ServicesTest {
protected:
    CareerMapManager* map = nullptr;

    void openMap() {
        store.writeInt(keys::kUserLevelAdvance, 5);
        startServices();
        engine.loadScene("LevelSelectionScene");
        map = engine.find("CareerController")->get<CareerMapManager>();
        ASSERT_NE(map, nullptr);
        seconds(4.1);  // a video has loaded and the map's loading panel is gone
    }
    GameManager& gm() { return GameManager::Instance(); }
    LevelButton& level(int n) { return *engine.find(std::to_string(n))->get<LevelButton>(); }
    bool boostUnlocked(std::string_view key) { return store.readInt(key) != 0; }
};

TEST_F(GrantTest, LevelAndBoostPurposesComeBeforeTheContinueAndCookBeforeProfit) {
    openMap();
    gm().isGamePlay = true;  // a continue asked for in the kitchen, then a level on the map
    gm().isLevelUnlock = true;
    gm().LevelId = 9;
    gm().isBoostUnlock = gm().isCookBoost = gm().isProfitBoost = true;
    ads().OnRewardedVideoComplete();
    EXPECT_TRUE(level(9).playable());
    EXPECT_FALSE(level(8).playable());
    EXPECT_TRUE(boostUnlocked(keys::kCookUnlocked));
    EXPECT_FALSE(boostUnlocked(keys::kProfitUnlocked));
    EXPECT_TRUE(gm().isGamePlay);  // the continue was not granted, so it is not cleared
    EXPECT_FALSE(gm().isLevelUnlock);
    EXPECT_FALSE(gm().isBoostUnlock);
}

TEST_F(GrantTest, AVideoForALockedLevelUnlocksItOnceItPlaysThrough) {
    openMap();
    tap("9");  // a locked level: its unlock bubble opens
    tap(*engine.find("9")->child(2)->findChild("UnlockVideo").get());
    EXPECT_TRUE(active("AdScreen"));
    EXPECT_FALSE(level(9).playable());
    seconds(settings.ads.videoSeconds + 0.5);
    EXPECT_TRUE(level(9).playable());
    EXPECT_EQ(store.readInt("levelUnlocked9"), 1);
}

TEST_F(GrantTest, AContinueOrAFreeRewardAwayFromTheirScenesIsLoggedAsDropped) {
    openMap();
    gm().videoForContinue();
    ads().OnRewardedVideoComplete();
    EXPECT_TRUE(
        logs.contains("rewarded video: no GameController in this scene; the continue is dropped"));
    EXPECT_FALSE(gm().isGamePlay);
    // On the map the free reward's pop-up shows; in a scene without one it is dropped.
    gm().videoForFreeReward();
    ads().OnRewardedVideoComplete();
    EXPECT_TRUE(engine.find("RewardAnim")->child(0)->activeSelf());
    engine.loadScene("DemoScene");
    frame();
    gm().videoForFreeReward();
    ads().OnRewardedVideoComplete();
    EXPECT_TRUE(
        logs.contains("rewarded video: no RewardAnim in this scene; the reward is dropped"));
}

TEST_F(GrantTest, AnUnlockPaidAfterThePlayerLeftTheMapIsSavedAndShowsOnTheNextVisit) {
    openMap();
    gm().videoForLevelUnlock(9);
    engine.loadScene("MenuScene");  // the reward arrives late, on another screen
    frame();
    ads().OnRewardedVideoComplete();
    EXPECT_EQ(store.readInt("levelUnlocked9"), 1);
    EXPECT_EQ(store.readInt(keys::kUnlockedLevel), 9);
    EXPECT_TRUE(logs.contains(
        "rewarded video: no button of level 9 in this scene; the unlock is saved for the map"));
    EXPECT_FALSE(gm().isLevelUnlock);
    openMap();
    EXPECT_TRUE(level(9).playable());
    EXPECT_FALSE(level(8).playable());
}

TEST_F(GrantTest, ABoostUnlockPaidWhileTheTargetPopUpShowsOpensAndPicksItThere) {
    openMap();
    tap("6");
    seconds(0.3);
    ASSERT_TRUE(active("TargetPopUp"));
    const BoostPanel& panel = *map->TargetPopUp->get<BoostPanel>();
    const auto locked = [&] { return panel.CBLock->activeSelf(); };
    ASSERT_TRUE(locked());  // by the career, it opens only after level 13
    gm().videoForBoost(GameManager::Boost::Cook);
    ads().OnRewardedVideoComplete();
    EXPECT_TRUE(boostUnlocked(keys::kCookUnlocked));
    EXPECT_FALSE(locked());
    EXPECT_EQ(store.readInt(keys::kIsCookBoost), 1);  // the panel picks what was just opened
    EXPECT_TRUE(active("BoostNotification"));
    EXPECT_FALSE(logs.contains(
        "rewarded video: no boost panel showing; the cook boost unlock is saved for it"));
}

TEST_F(GrantTest, ABoostUnlockPaidAfterItsPanelClosedIsSavedWithoutPickingIt) {
    openMap();
    gm().videoForBoost(GameManager::Boost::Cook);
    ASSERT_FALSE(map->TargetPopUp->activeSelf());  // the target pop-up is not showing
    ads().OnRewardedVideoComplete();
    EXPECT_TRUE(boostUnlocked(keys::kCookUnlocked));
    EXPECT_EQ(store.readInt(keys::kIsCookBoost), 0);  // nothing picked behind the player's back
    EXPECT_FALSE(gm().isBoostUnlock || gm().isCookBoost);
    EXPECT_TRUE(logs.contains(
        "rewarded video: no boost panel showing; the cook boost unlock is saved for it"));
    // Away from the map altogether, likewise.
    gm().videoForBoost(GameManager::Boost::Profit);
    engine.loadScene("MenuScene");
    frame();
    ads().OnRewardedVideoComplete();
    EXPECT_TRUE(boostUnlocked(keys::kProfitUnlocked));
    // The pop-up then shows both open, with the career at 5.
    openMap();
    tap("6");
    seconds(0.3);
    ASSERT_TRUE(active("TargetPopUp"));
    const auto open = [&](const char* tile) { return engine.find(tile)->get<Button>()->enabled(); };
    EXPECT_TRUE(open("CookBoostBtn"));
    EXPECT_TRUE(open("ProfitBoostBtn"));
}

TEST_F(GrantTest, ASkippedVideoLeavesNoStalePurposeForTheNextOne) {
    openMap();
    gm().videoForLevelUnlock(9);
    ads().ShowRewardedVideoAd();
    frame(2);
    tap("AdClose");  // skipped: nothing granted, the level stays locked
    seconds(2);
    EXPECT_FALSE(level(9).playable());
    gm().videoForBoost(GameManager::Boost::Burn);
    ads().ShowRewardedVideoAd();
    seconds(settings.ads.videoSeconds + 0.5);
    EXPECT_TRUE(boostUnlocked(keys::kBurnUnlocked));
    EXPECT_FALSE(level(9).playable());
}

// ---- banners and interstitials ----

TEST_F(ServicesTest, RemoveadsHidesABannerThatFinishesLoadingAndStopsEveryShow) {
    store.writeInt("Removeads", 1);
    startServices();
    start(level(6));
    seconds(1.2);
    EXPECT_EQ(state(P::kBanner), S::Loaded);
    EXPECT_FALSE(overlay().bannerVisible(ads().myBannerView));
    ads().ShowBannerAd();
    ads().ShowRectBannerAd();
    ads().ShowInterstitialMediation();
    frame();
    EXPECT_FALSE(overlay().bannerVisible(ads().myBannerView));
    EXPECT_FALSE(overlay().bannerVisible(ads().myRectBannerView));
    EXPECT_FALSE(active("AdScreen"));
}

TEST_F(ServicesTest, TheLowerCaseKeyThatNothingWritesDoesNotRemoveAds) {
    store.writeInt("removeads", 1);
    startServices();
    start(level(6));
    seconds(1.2);
    EXPECT_TRUE(overlay().bannerVisible(ads().myBannerView));
}

TEST_F(ServicesTest, ANewRectangleBannerReplacesTheOldOne) {
    startServices();
    start(level(6));
    seconds(1.2);
    ads().ShowRectBannerAd();
    const AdHandle first = ads().myRectBannerView;
    ads().RequestRectBannerAd();
    seconds(1.2);
    ads().ShowRectBannerAd();
    frame();
    EXPECT_FALSE(overlay().bannerVisible(first));
    EXPECT_TRUE(overlay().bannerVisible(ads().myRectBannerView));
    int strips = 0;
    for (const ObjectRef& b : engine.find("AdBanners")->children())
        strips += b.get() != nullptr;
    EXPECT_EQ(strips, 2);  // the standard banner and one rectangle
}

TEST_F(ServicesTest, AnInterstitialNotLoadedIsAskedForAndTheNextAskShowsIt) {
    startServices();
    start(level(6));
    frame();
    ads().ShowInterstitialMediation();  // still loading: a new request, nothing shown
    EXPECT_FALSE(active("AdScreen"));
    EXPECT_EQ(count("Requested Interstitial Mediation"), 2);
    seconds(1.2);
    ads().ShowInterstitialMediation();
    EXPECT_TRUE(active("AdScreen"));
    EXPECT_FALSE(active("AdClose"));  // closable once its countdown ends
    seconds(settings.ads.interstitialSeconds + 0.1);
    tap("AdClose");
    frame(2);
    EXPECT_TRUE(logs.contains("HandleAdClosed event received"));
    EXPECT_EQ(count("Requested Interstitial Mediation"), 3);
    EXPECT_EQ(analytics().eventCount(), services->analytics().eventCount());
    const auto& events = services->analytics().events();
    EXPECT_NE(std::find(events.begin(), events.end(), "interstitial_showed"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "interstitial_clicked"), events.end());
}

TEST_F(ServicesTest, TheDelayedSlotKeepsTheRemoteGapBetweenShows) {
    startServices();
    start(level(6));
    seconds(1.5);  // the remote values have arrived
    ASSERT_FLOAT_EQ(ads().delayed_Interstitial_value, 60);
    ads().ShowInterstitialDelayed();  // the first call only asks for it
    EXPECT_EQ(state(P::kDelayed), S::Loading);
    seconds(1.2);
    ads().ShowInterstitialDelayed();  // loaded, but 60 s have not passed since start
    EXPECT_FALSE(active("AdScreen"));
    seconds(60);
    ads().ShowInterstitialDelayed();
    EXPECT_TRUE(active("AdScreen"));
    EXPECT_EQ(ads().status(P::kDelayed).shows, 1);
    EXPECT_LT(ads().realtimeSinceStartup(), 0.1);  // the gap starts again
}

TEST_F(ServicesTest, WithoutShowDebugLogsTheAdvertisingLinesAreNotWritten) {
    settings.ads.ShowDebugLogs = false;
    startServices();
    start(level(6));
    seconds(1.5);
    EXPECT_FALSE(logs.contains("Requested Rewarded Video Ad"));
    EXPECT_FALSE(logs.contains("HandleBannerAdLoaded event received"));
    EXPECT_FALSE(logs.contains("RemoteConfig configured and ready!"));
    EXPECT_EQ(state(P::kBanner), S::Loaded);
}

TEST_F(ServicesTest, AFullScreenAdTakesThePressesAndHoldsTheGame) {
    startServices();
    start(level(6));
    seconds(12);  // the clock runs
    ads().ShowInterstitialMediation();
    ASSERT_TRUE(active("AdScreen"));
    const double game = sceneTime();
    const int seconds0 = levelState(engine).gameTime;
    seconds(2);
    EXPECT_DOUBLE_EQ(sceneTime(), game);
    EXPECT_EQ(levelState(engine).gameTime, seconds0);
    tap("PauseBtn");  // behind the ad: not pressed
    EXPECT_EQ(engine.time().timeScale, 1);
}

}  // namespace
}  // namespace gv::testing

#pragma once
// The one owner of every advertisement: the standard and rectangle banners, the Mediation,
// Loading and Delayed interstitial slots and the rewarded video, with their requests, retries
// and notifications, and the grant of a finished video. It also starts analytics and remote
// configuration, logs the advertising events and keeps the remote values.
//
// The network's notifications arrive on its own thread; each is handed to the main thread
// through the engine's queue, in arrival order, so every flag here is read and written on the
// main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "services/ad_network.h"
#include "services/ads_service.h"
#include "services/analytics.h"
#include "services/remote_config.h"

namespace gv {

struct RemoteFloatValue {
    std::string Name;
    float value = 0;
    float defaultValue = 0;
};
struct RemoteStringValue {
    std::string Name, value, defaultValue;
};
struct RemoteBoolValue {
    std::string Name;
    bool value = false, defaultValue = false;
};

class AdsManager final : public Script<AdsManager>, public AdsService {
public:
    static AdsManager* Instance;

    // ---- settings ----
    std::string AdsAppID;
    BannerAnchor BannerAdPosition = BannerAnchor::Bottom;
    std::string BannerAdID, RectBannerAdID;
    std::string InterstitialMediationID, InterstitialLoadingID, InterstitialDelayedID;
    std::string RewardedVideoAdID;
    bool IsShowTestAds = false;
    bool ShowDebugLogs = false;
    // The key the store's remove-ads grants write.
    std::string removeAds_InAPPKey = "Removeads";
    std::string delayed_Interstitial_key = "delay_gamename";
    // The network's published sample identifiers, used in test mode.
    std::string sampleAppID, sampleBannerID, sampleInterstitialID, sampleRewardedVideoID;
    // The mediation test screen's application identifier; test mode leaves it alone.
    std::string MediationTestSuiteAppID;
    // A reward reported this long after its video closed still counts (seconds of real time).
    double rewardGraceSeconds = 1;
    std::string signUpMethod;
    std::vector<RemoteFloatValue> floatValues;
    std::vector<RemoteStringValue> stringValues;
    std::vector<RemoteBoolValue> boolValues;

    // ---- the platform services it drives (not owned; they outlive the running game) ----
    AdNetwork* network = nullptr;
    Analytics* analyticsService = nullptr;
    RemoteConfig* remoteConfig = nullptr;
    std::function<bool()> networkReachable;

    // ---- run-time state ----
    AdHandle myBannerView = 0, myRectBannerView = 0;
    AdHandle myInterstitialMediationAd = 0, myInterstitialLoadingAd = 0,
             myInterstitialDelayedAd = 0;
    AdHandle rewardBasedVideo = 0;
    bool isRectBannerAdLoaded = false, isRewardedVideoAdLoaded = false, isVideoCompleted = false;
    // The rectangle banner is wanted hidden until a screen asks for it: the network shows a
    // banner as soon as it loads, and nothing else would take it off the kitchen.
    bool isHideRect = true;
    std::int64_t m_StartTime = 0;  // real microseconds: start of the Delayed slot's interval
    float delayed_Interstitial_value = 0;
    int dependencyStatus = 7;  // unavailable until the check says otherwise
    // Wall-clock seconds since m_StartTime.
    double realtimeSinceStartup() const;
    // The remote wait before a special offer (the first float value).
    float offerWaitSeconds() const { return floatValues.empty() ? 0 : floatValues[0].value; }

    // ---- advertising operations ----
    void ShowBannerAd();
    void HideBannerAd();
    void HideBannerAdBottom() { HideBannerAd(); }
    void RequestBannerReposition(BannerAnchor position);
    void ShowBannerReposition(BannerAnchor position);
    void moveBannerToBottom(bool isBottom);
    void ShowRectBannerAd();
    void HideRectBannerAd();
    void ShowInterstitialMediation() override;
    void ShowInterstitialLoading() override;
    void ShowInterstitialDelayed();
    void ShowRewardedVideoAd() override;
    void OnRewardedVideoComplete();
    void ShowMediationTestSuite();
    void RequestBannerAd();
    void RequestRectBannerAd();
    void RequestInterstitialMediation();
    void RequestInterstitialLoading();
    void RequestInterstitialDelayed();
    void RequestRewardedVideoAd();

    // ---- analytics and remote configuration ----
    void AnalyticsInitialization();
    void OnDependenciesChecked(int result);
    void LogEvent(const std::string& name);
    void FetchDataAsync();
    void FetchComplete(FetchTask task);
    void getData();
    void DisplayAllKeys();

    // A notification from the network, on the main thread.
    void handle(const AdEvent& event);

    // Nothing is asked of the ad network, and analytics and remote configuration do not start,
    // before the player has accepted the privacy notice ("GDPR" = 1): they start here, at the
    // first start when it was accepted before, or when the menu records the consent. Until then
    // every request and show does nothing.
    void startServices();
    bool servicesStarted() const { return servicesStarted_; }

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    bool invokeOperation(std::string_view name) override;
    void writeTrace(nlohmann::json& state) const override;

    // The placements, in the order the trace lists them.
    enum Placement : std::uint8_t {
        kBanner,
        kRectBanner,
        kMediation,
        kLoading,
        kDelayed,
        kVideo,
        kPlacementCount
    };
    struct Status {
        enum class State : std::uint8_t {
            None,
            Loading,
            Loaded,
            Failed,
            Shown
        } state = State::None;
        bool visible = false;
        bool retryPending = false;
        int shows = 0;
    };
    const Status& status(Placement p) const { return status_[p]; }

private:
    bool removeAds() const;
    // Asks the network for the placement's ad (the standard banner at `anchor`).
    void request(Placement p, BannerAnchor anchor = BannerAnchor::Bottom);
    // Shows the interstitial when it has loaded; otherwise asks for a new one.
    void showInterstitial(Placement p);
    void videoEvent(const AdEvent& event);
    bool loaded(Placement p) const;  // for the trace
    void loadFailed(Placement p, const std::string& line);
    void OnRewardedVideoSkipped();
    TimedRoutine retry(Placement p);
    TimedRoutine grant();
    TimedRoutine skipCheck(std::uint64_t show);
    void post(std::function<void()> work);

    std::array<Status, kPlacementCount> status_{};
    std::uint64_t videoShows_ = 0, rewardedShow_ = 0;
    int grants_ = 0;
    std::string lastGrant_;  // what the last finished video granted, for the trace
    MainThreadQueue* queue_ = nullptr;
    bool servicesStarted_ = false;
};

}  // namespace gv

#include "services/services.h"

#include "platform/engine.h"
#include "platform/widgets.h"
#include "services/ad_overlay.h"
#include "services/ads_manager.h"
#include "services/show_toast.h"
#include "services/store_links.h"

namespace gv {

namespace {
// The returned function holds only the queue's address, so the queue must outlive every provider
// that was given one.
std::function<void(std::function<void()>)> poster(Engine& engine) {
    MainThreadQueue* q = &engine.mainThread();
    return [q](std::function<void()> work) { q->post(std::move(work)); };
}
}  // namespace

// Members are built in the order the class declares them, with settings_ and thread_ ahead of the
// providers that take them. The initialisers read settings_ because the parameter has already been
// moved from.
Services::Services(Engine& engine, ServicesSettings settings, std::uint64_t seed,
                   NotificationThread::Clock clock)
    : engine_(engine),
      settings_(std::move(settings)),
      thread_(clock),
      adNetwork_(settings_.ads, thread_, poster(engine), seed),
      analytics_(&thread_, settings_.analytics.dependencyStatus, settings_.analytics.checkSeconds),
      remote_(settings_.analytics, thread_),
      push_(thread_, settings_.push.registerSeconds, settings_.push.openAfterSeconds,
            poster(engine)),
      purchases_(settings_.purchases, &thread_, poster(engine)) {
    setAnalytics(&analytics_);
    setPurchases(&purchases_);
    setStoreLinks(&settings_.links);
    // Under the virtual clock the thread follows the engine's real time at the start of each
    // frame: at realMicros 2500000 it is advanced to 2.5 s. Otherwise no hook is added and
    // frameHook_ stays 0.
    if (clock == NotificationThread::Clock::Virtual)
        frameHook_ =
            engine_.addFrameBeginHook([this] { thread_.advanceTo(engine_.time().realMicros); });
}

Services::~Services() {
    // Stopped before anything is detached, so that no notification is under way while the pointers
    // below are cleared.
    thread_.stop();
    engine_.removeFrameBeginHook(frameHook_);
    // The scripts stay until the engine goes; from now on they reach no provider.
    if (AdsManager* ads = AdsManager::Instance) {
        ads->network = nullptr;
        ads->analyticsService = nullptr;
        ads->remoteConfig = nullptr;
    }
    // The scripts may be absent, for instance when install was never called, hence the tests.
    if (AdOverlay* overlay = engine_.findScript<AdOverlay>()) overlay->network = nullptr;
    if (PushNotification* push = engine_.findScript<PushNotification>()) push->service = nullptr;
    adNetwork_.setPresenter(nullptr);
    setAnalytics(nullptr);
    setPurchases(nullptr);
    // The links point into settings_, which is destroyed soon after this body, so storeLinks has
    // to go back to its fallback.
    setStoreLinks(nullptr);
}

bool Services::openAnalyticsFile(const std::filesystem::path& file, std::string& why) {
    return analytics_.openFile(file, why);
}

void Services::install() {
    Engine& e = engine_;
    const AdsSettings& a = settings_.ads;
    {
        Engine::BuildScope scope(e);
        SceneObject& root = e.create("AdsManager");
        AdsManager& m = root.add<AdsManager>();
        m.AdsAppID = a.AdsAppID;
        m.BannerAdPosition = a.BannerAdPosition;
        m.BannerAdID = a.banner.unit;
        m.RectBannerAdID = a.rectBanner.unit;
        m.InterstitialMediationID = a.interstitialMediation.unit;
        m.InterstitialLoadingID = a.interstitialLoading.unit;
        m.InterstitialDelayedID = a.interstitialDelayed.unit;
        m.RewardedVideoAdID = a.rewardedVideo.unit;
        m.IsShowTestAds = a.IsShowTestAds;
        m.ShowDebugLogs = a.ShowDebugLogs;
        m.removeAds_InAPPKey = a.removeAds_InAPPKey;
        m.delayed_Interstitial_key = a.delayed_Interstitial_key;
        m.sampleAppID = a.sampleAppID;
        m.sampleBannerID = a.sampleBannerID;
        m.sampleInterstitialID = a.sampleInterstitialID;
        m.sampleRewardedVideoID = a.sampleRewardedVideoID;
        m.rewardGraceSeconds = a.rewardGraceSeconds;
        m.signUpMethod = settings_.analytics.signUpMethod;
        for (const RemoteFloat& f : settings_.analytics.floats)
            m.floatValues.push_back({f.Name, 0, f.defaultValue});
        for (const RemoteString& s : settings_.analytics.strings)
            m.stringValues.push_back({s.Name, "", s.defaultValue});
        for (const RemoteBool& b : settings_.analytics.booleans)
            m.boolValues.push_back({b.Name, false, b.defaultValue});
        m.network = &adNetwork_;
        m.analyticsService = &analytics_;
        m.remoteConfig = &remote_;
        LocalAdNetwork* net = &adNetwork_;
        m.networkReachable = [net] { return net->reachable(); };

        SceneObject& overlayRoot = e.create("AdsOverlay", root.ref());
        overlayRoot.add<Canvas>();
        AdOverlay& overlay = AdOverlay::build(e, overlayRoot);
        overlay.network = &adNetwork_;
        adNetwork_.setPresenter(&overlay);
        e.keepAcrossScenes(root);

        SceneObject& push = e.create("PushNotification");
        PushNotification& p = push.add<PushNotification>();
        p.PushAppID = settings_.push.PushAppID;
        p.service = &push_;
        e.keepAcrossScenes(push);

        SceneObject& toast = e.create("Toast");
        toast.add<Canvas>();
        ToastView::build(e, toast, settings_.toastSeconds);
        e.keepAcrossScenes(toast);
    }
}

}  // namespace gv

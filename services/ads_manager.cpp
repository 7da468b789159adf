#include "services/ads_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>

#include "career/career_level_setup.h"
#include "career/career_map_manager.h"
#include "career/level_unlock.h"
#include "core/game_manager.h"
#include "core/main_game_controller.h"
#include "core/save_keys.h"
#include "core/tags.h"
#include "economy/boost_panel.h"
#include "platform/log.h"
#include "platform/operation_table.h"
#include "services/show_toast.h"
#include "services/store_notices.h"

namespace gv {

AdsManager* AdsManager::Instance = nullptr;

namespace {

constexpr double kRetrySeconds = 5;
constexpr const char* kRequestNames[] = {"RequestBannerAd",
                                         "RequestRectBannerAd",
                                         "RequestInterstitialMediation",
                                         "RequestInterstitialLoading",
                                         "RequestInterstitialDelayed",
                                         "RequestRewardedVideoAd"};
constexpr const char* kTraceNames[] = {"banner",
                                       "rectBanner",
                                       "interstitialMediation",
                                       "interstitialLoading",
                                       "interstitialDelayed",
                                       "rewardedVideo"};
constexpr const char* kGrant = "OnRewardedVideoComplete";
constexpr const char* kSkipped = "On Rewarded Video Skipped";

const char* stateName(AdsManager::Status::State s) {
    using S = AdsManager::Status::State;
    switch (s) {
        case S::None:
            return "none";
        case S::Loading:
            return "loading";
        case S::Loaded:
            return "loaded";
        case S::Failed:
            return "failed";
        case S::Shown:
            return "shown";
    }
    return "none";
}

// Amounts print as the network sends them: whole numbers without a decimal point.
std::string amountText(double amount) {
    if (amount == std::floor(amount) && std::fabs(amount) < 1e15)
        return std::to_string(static_cast<long long>(amount));
    std::string s = std::to_string(amount);
    while (s.back() == '0')
        s.pop_back();
    return s;
}

const char* fetchName(FetchInfo::Status s) {
    switch (s) {
        case FetchInfo::Status::Success:
            return "success";
        case FetchInfo::Status::Failure:
            return "failure";
        case FetchInfo::Status::Pending:
            return "pending";
    }
    return "pending";
}

}  // namespace

// ---- start-up ----

void AdsManager::onCreate() {
    if (!Instance)
        Instance = this;
    else if (Instance != this)
        engine().destroy(objectRef());
    engine().keepAcrossScenes(object());
    if (Instance != this) return;
    queue_ = &engine().mainThread();
    setAds(this);
    log::setServiceLogs(ShowDebugLogs);
    m_StartTime = time().realMicros;
    if (MediationTestSuiteAppID.empty()) MediationTestSuiteAppID = AdsAppID;
    if (IsShowTestAds) {
        AdsAppID = sampleAppID;
        BannerAdID = RectBannerAdID = sampleBannerID;
        InterstitialMediationID = InterstitialLoadingID = InterstitialDelayedID =
            sampleInterstitialID;
        RewardedVideoAdID = sampleRewardedVideoID;
    }
}

void AdsManager::onStart() {
    if (Instance != this) return;
    // A player who accepted the privacy notice in an earlier run has the services from the start;
    // otherwise they wait for the menu's consent (startServices).
    if (store().readInt(keys::kGdpr) == 1) startServices();
}

void AdsManager::startServices() {
    if (Instance != this || servicesStarted_) return;
    servicesStarted_ = true;
    if (network) network->initialize(AdsAppID);
    try {
        AnalyticsInitialization();
    } catch (const std::exception& e) {
        log::service(std::string("Exception Generated") + e.what());
    }
    if (!network) return;
    rewardBasedVideo = network->rewardedVideo();
    // The handlers: every notification is handed to the main thread as it arrives.
    MainThreadQueue* q = queue_;
    network->setListener([q](const AdEvent& e) {
        q->post([e] {
            if (Instance) Instance->handle(e);
        });
    });
    RequestBannerAd();
    RequestInterstitialMediation();
    RequestInterstitialLoading();
    RequestRewardedVideoAd();
    RequestRectBannerAd();
}

void AdsManager::onDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    setAds(nullptr);
}

void AdsManager::post(std::function<void()> work) {
    if (queue_) queue_->post(std::move(work));
}

bool AdsManager::removeAds() const {
    return store().readInt(removeAds_InAPPKey) != 0;
}

double AdsManager::realtimeSinceStartup() const {
    return (time().realMicros - m_StartTime) * 1e-6;
}

// ---- banners ----

void AdsManager::RequestBannerAd() {
    RequestBannerReposition(BannerAdPosition);
}

void AdsManager::RequestBannerReposition(BannerAnchor position) {
    if (!network || !servicesStarted_) return;
    if (myBannerView) network->destroy(myBannerView);
    BannerPlace place;
    place.anchor = position;
    myBannerView = network->createBanner(BannerAdID, place);
    status_[kBanner] = {Status::State::Loading, false, status_[kBanner].retryPending,
                        status_[kBanner].shows};
    network->load(myBannerView, BannerAdID);
}

void AdsManager::ShowBannerAd() {
    if (removeAds()) return;
    if (myBannerView && network) {
        network->show(myBannerView);
        status_[kBanner].visible = status_[kBanner].state == Status::State::Loaded;
    } else {
        RequestBannerAd();
    }
}

void AdsManager::HideBannerAd() {
    if (!myBannerView || !network) return;
    network->hide(myBannerView);
    status_[kBanner].visible = false;
}

void AdsManager::ShowBannerReposition(BannerAnchor position) {
    if (!removeAds()) RequestBannerReposition(position);
}

void AdsManager::moveBannerToBottom(bool isBottom) {
    ShowBannerReposition(isBottom ? BannerAnchor::Bottom : BannerAnchor::Top);
}

void AdsManager::RequestRectBannerAd() {
    if (!network || !servicesStarted_) return;
    // A new rectangle banner replaces the old one; left alone, the old one would stay on screen.
    if (myRectBannerView) network->destroy(myRectBannerView);
    BannerPlace place{240, 200, false, BannerAnchor::Top, 0, 150};
    myRectBannerView = network->createBanner(RectBannerAdID, place);
    isRectBannerAdLoaded = false;
    status_[kRectBanner] = {Status::State::Loading, false, status_[kRectBanner].retryPending,
                            status_[kRectBanner].shows};
    network->load(myRectBannerView, RectBannerAdID);
    if (isHideRect) HideRectBannerAd();
}

void AdsManager::ShowRectBannerAd() {
    isHideRect = false;
    if (!removeAds() && isRectBannerAdLoaded && network) {
        network->show(myRectBannerView);
        status_[kRectBanner].visible = true;
    }
}

void AdsManager::HideRectBannerAd() {
    isHideRect = true;
    if (myRectBannerView && network) network->hide(myRectBannerView);
    status_[kRectBanner].visible = false;
}

// ---- interstitials ----

void AdsManager::requestInterstitial(Placement p, AdHandle& slot, const std::string& unit,
                                     const char* what) {
    if (!network || !servicesStarted_) return;
    if (slot) network->destroy(slot);
    slot = network->createInterstitial(unit);
    status_[p].state = Status::State::Loading;
    network->load(slot, unit);
    log::service(std::string("Requested Interstitial ") + what);
}

void AdsManager::RequestInterstitialMediation() {
    requestInterstitial(kMediation, myInterstitialMediationAd, InterstitialMediationID,
                        "Mediation");
}
void AdsManager::RequestInterstitialLoading() {
    requestInterstitial(kLoading, myInterstitialLoadingAd, InterstitialLoadingID, "Loading");
}
void AdsManager::RequestInterstitialDelayed() {
    requestInterstitial(kDelayed, myInterstitialDelayedAd, InterstitialDelayedID, "Delayed");
}

void AdsManager::showInterstitial(Placement p, AdHandle ad) {
    network->show(ad);
    status_[p].state = Status::State::Shown;
    ++status_[p].shows;
    LogEvent("interstitial_showed");
}

bool AdsManager::loadedOrRequest(AdHandle ad, void (AdsManager::*request)()) {
    if (ad && network->isLoaded(ad)) return true;
    (this->*request)();  // nothing to show this time; the next ask may
    return false;
}

void AdsManager::ShowInterstitialMediation() {
    if (removeAds() || !network) return;
    if (loadedOrRequest(myInterstitialMediationAd, &AdsManager::RequestInterstitialMediation))
        showInterstitial(kMediation, myInterstitialMediationAd);
}

void AdsManager::ShowInterstitialLoading() {
    if (removeAds() || !network) return;
    if (loadedOrRequest(myInterstitialLoadingAd, &AdsManager::RequestInterstitialLoading))
        showInterstitial(kLoading, myInterstitialLoadingAd);
}

void AdsManager::ShowInterstitialDelayed() {
    if (removeAds() || !network) return;
    if (!loadedOrRequest(myInterstitialDelayedAd, &AdsManager::RequestInterstitialDelayed)) return;
    if (realtimeSinceStartup() < delayed_Interstitial_value) return;
    showInterstitial(kDelayed, myInterstitialDelayedAd);
    m_StartTime = time().realMicros;
}

void AdsManager::ShowMediationTestSuite() {
    if (network && servicesStarted_) network->openMediationTestSuite(MediationTestSuiteAppID);
}

// ---- the rewarded video ----

void AdsManager::RequestRewardedVideoAd() {
    isRewardedVideoAdLoaded = false;
    if (!network || !servicesStarted_) return;
    status_[kVideo].state = Status::State::Loading;
    network->load(rewardBasedVideo, RewardedVideoAdID);
    log::service("Requested Rewarded Video Ad");
}

void AdsManager::ShowRewardedVideoAd() {
    if (networkReachable && !networkReachable()) {
        storeNotices().ShowInternetNotAvailable();
        return;
    }
    isVideoCompleted = false;
    if (isRewardedVideoAdLoaded && network) {
        network->show(rewardBasedVideo);
        ++videoShows_;
        status_[kVideo].state = Status::State::Shown;
        ++status_[kVideo].shows;
        LogEvent("rewarded_showed");
    } else {
        storeNotices().ShowVideoNotAvailable();
        RequestRewardedVideoAd();
    }
}

void AdsManager::OnRewardedVideoSkipped() {
    ShowToast::showToastMessage(kSkipped);
    log::service(kSkipped);
}

void AdsManager::OnRewardedVideoComplete() {
    GameManager& gm = GameManager::Instance();
    Engine& e = engine();
    if (!gm.isLevelUnlock && !gm.isBoostUnlock) {
        if (gm.isGamePlay) {
            SceneObject* controller = e.find(tags::kGameControllerName).get();
            MainGameController* mc = controller ? controller->get<MainGameController>() : nullptr;
            if (mc) {
                mc->GiveReward();
                lastGrant_ = "continue";
                ++grants_;
            } else
                log::write(
                    "rewarded video: no GameController in this scene; the continue is dropped");
            gm.isGamePlay = false;
        } else {
            SceneObject* anim = e.find(tags::kRewardAnimName).get();
            if (anim && !anim->children().empty()) {
                anim->children().front()->setActive(true);
                lastGrant_ = "reward";
                ++grants_;
            } else
                log::write("rewarded video: no RewardAnim in this scene; the reward is dropped");
        }
    }
    if (gm.isLevelUnlock) {
        const int id = gm.LevelId;
        bool refreshed = false;
        // Every button is looked at, as the map may hold the level more than once.
        for (const ObjectRef& r : e.findAllWithTag(tags::kLevelSelectionItem))
            if (auto* level = r->get<CareerLevelSetup>(); level && level->levelID == id) {
                level->LevelUlocked();
                refreshed = true;
            }
        // Paid for is paid for: away from the map the keys are saved all the same, and the map
        // shows the level open when it loads.
        if (!refreshed) {
            saveLevelUnlock(store(), id);
            log::write("rewarded video: no button of level " + std::to_string(id) +
                       " in this scene; the unlock is saved for the map");
        }
        lastGrant_ = "level " + std::to_string(id);
        ++grants_;
        gm.isLevelUnlock = false;
    }
    if (gm.isBoostUnlock) {
        gm.isBoostUnlock = false;
        // The boost panel is the career map's target pop-up; it is refreshed only while it shows.
        BoostPanel* panel = nullptr;
        if (SceneObject* controller = e.find(tags::kCareerControllerName).get())
            if (auto* map = controller->get<CareerMapManager>())
                if (SceneObject* popUp = map->TargetPopUp.get();
                    popUp && popUp->activeInHierarchy())
                    panel = popUp->get<BoostPanel>();
        // Burn, then cook, then profit: the first whose flag is set is granted.
        struct Grant {
            bool* flag;
            BoostPanel::Kind kind;
            void (BoostPanel::*unlock)();
            const char* name;
        };
        const Grant grants[] = {
            {&gm.isBurnBoost, BoostPanel::kBurn, &BoostPanel::unlockBurnBoosts, "burn boost"},
            {&gm.isCookBoost, BoostPanel::kCook, &BoostPanel::UnlockCookBoost, "cook boost"},
            {&gm.isProfitBoost, BoostPanel::kProfit, &BoostPanel::UnlockProfitBoost,
             "profit boost"}};
        for (const Grant& g : grants) {
            if (!*g.flag) continue;
            *g.flag = false;
            if (panel) {
                (panel->*g.unlock)();
            } else {
                BoostPanel::saveUnlock(store(), g.kind);
                log::write(std::string("rewarded video: no boost panel showing; the ") + g.name +
                           " unlock is saved for it");
            }
            lastGrant_ = g.name;
            ++grants_;
            break;
        }
    }
}

// ---- notifications ----

TimedRoutine AdsManager::retry(Placement p) {
    // Real time: the result and continue panels hold the game's time at 0.
    co_await waitRealtime(kRetrySeconds);
    status_[p].retryPending = false;
    cancelInvoke(kRequestNames[p]);
    invoke(kRequestNames[p], 0);
    log::service(std::string("calling ") + kRequestNames[p]);
}

TimedRoutine AdsManager::grant() {
    co_await nextFrame();
    cancelInvoke(kGrant);
    invoke(kGrant, 0);
    log::service(std::string("calling ") + kGrant);
}

TimedRoutine AdsManager::skipCheck(std::uint64_t show) {
    if (rewardGraceSeconds > 0) co_await waitRealtime(rewardGraceSeconds);
    if (rewardedShow_ != show) OnRewardedVideoSkipped();
}

void AdsManager::loadFailed(Placement p, const std::string& line) {
    status_[p].state = Status::State::Failed;
    status_[p].visible = false;
    // One retry waits per placement; a failure meanwhile is only logged.
    if (!status_[p].retryPending) {
        status_[p].retryPending = true;
        startRoutine(retry(p));
    }
    log::service(line);
}

namespace {
// The lines a banner or an interstitial writes for the notifications it only logs.
void logAdEvent(AdEvent::Kind kind) {
    switch (kind) {
        case AdEvent::Kind::Opening:
            log::service("HandleAdOpened event received");
            break;
        case AdEvent::Kind::Closed:
            log::service("HandleAdClosed event received");
            break;
        case AdEvent::Kind::LeftApplication:
            log::service("HandleAdLeavingApplication event received");
            break;
        default:
            break;
    }
}
}  // namespace

void AdsManager::handle(const AdEvent& ev) {
    using K = AdEvent::Kind;
    if (ev.kind == K::MediationTestSuiteDismissed) {
        log::service("HandleMediationTestSuiteDismissed event received");
        return;
    }
    if (!network) return;
    // An ad replaced since (an old banner, an interstitial dropped for a new one) is ignored.
    if (ev.ad == myBannerView) {
        switch (ev.kind) {
            case K::Loaded:
                status_[kBanner].state = Status::State::Loaded;
                status_[kBanner].visible = true;
                // The network shows a banner as it loads; with ads removed it must not stay.
                if (removeAds()) HideBannerAd();
                log::service("HandleBannerAdLoaded event received");
                break;
            case K::FailedToLoad:
                loadFailed(kBanner, "HandleBannerFailedToReceiveAd event received with message: " +
                                        ev.message);
                break;
            default:
                logAdEvent(ev.kind);
                break;
        }
        return;
    }
    if (ev.ad == myRectBannerView) {
        switch (ev.kind) {
            case K::Loaded:
                isRectBannerAdLoaded = true;
                status_[kRectBanner].state = Status::State::Loaded;
                status_[kRectBanner].visible = true;
                if (removeAds() || isHideRect) {
                    network->hide(myRectBannerView);
                    status_[kRectBanner].visible = false;
                }
                log::service("HandleRectAdLoaded event received");
                break;
            case K::FailedToLoad:
                isRectBannerAdLoaded = false;
                loadFailed(kRectBanner,
                           "HandleFailedToReceiveAd Rect Banner event received with message: " +
                               ev.message);
                break;
            default:
                logAdEvent(ev.kind);
                break;
        }
        return;
    }
    struct Slot {
        Placement placement;
        AdHandle ad;
        void (AdsManager::*request)();
        const char* failure;
    };
    const Slot slots[] = {
        {kMediation, myInterstitialMediationAd, &AdsManager::RequestInterstitialMediation,
         "HandleFailedToReceiveAd Mediated Interstitial event received with message: "},
        {kLoading, myInterstitialLoadingAd, &AdsManager::RequestInterstitialLoading,
         "HandleFailedToReceiveAd Loading Interstitial event received with message: "},
        {kDelayed, myInterstitialDelayedAd, &AdsManager::RequestInterstitialDelayed,
         "HandleFailedToReceiveAd DelayedInterstitial event received with message: "},
    };
    for (const Slot& s : slots) {
        if (!s.ad || ev.ad != s.ad) continue;
        switch (ev.kind) {
            case K::Loaded:
                status_[s.placement].state = Status::State::Loaded;
                log::service("HandleAdLoaded event received");
                break;
            case K::FailedToLoad:
                loadFailed(s.placement, s.failure + ev.message);
                break;
            case K::Opening:
                LogEvent("interstitial_clicked");
                logAdEvent(ev.kind);
                break;
            case K::Closed:
                logAdEvent(ev.kind);
                (this->*s.request)();
                break;
            default:
                logAdEvent(ev.kind);
                break;
        }
        return;
    }
    if (ev.ad != rewardBasedVideo) return;
    switch (ev.kind) {
        case K::Loaded:
            isRewardedVideoAdLoaded = true;
            status_[kVideo].state = Status::State::Loaded;
            log::service("HandleRewardBasedVideoLoaded event received");
            break;
        case K::FailedToLoad:
            isRewardedVideoAdLoaded = false;
            loadFailed(kVideo, "HandleRewardBasedVideoFailedToLoad event received with message: " +
                                   ev.message);
            break;
        case K::Opening:
            LogEvent("rewarded_clicked");
            log::service("HandleRewardBasedVideoOpened event received");
            break;
        case K::Started:
            log::service("HandleRewardBasedVideoStarted event received");
            break;
        case K::LeftApplication:
            log::service("HandleRewardBasedVideoLeftApplication event received");
            break;
        case K::Rewarded:
            isVideoCompleted = true;
            rewardedShow_ = videoShows_;
            startRoutine(grant());
            log::service("HandleRewardBasedVideoRewarded event received for " +
                         amountText(ev.amount) + " " + ev.type);
            break;
        case K::Closed:
            log::service("HandleRewardBasedVideoClosed event received");
            isRewardedVideoAdLoaded = false;
            // Whether it paid out is decided by the show it closes, not by a flag the next
            // request resets; a network may report the reward a moment after the close.
            {
                const std::uint64_t show = videoShows_;
                const bool paid = rewardedShow_ == show;
                RequestRewardedVideoAd();
                if (!paid) startRoutine(skipCheck(show));
            }
            break;
        default:
            break;
    }
}

bool AdsManager::invokeOperation(std::string_view name) {
    // The request names are the ones the retries are queued by, in placement order.
    static constexpr Operation<AdsManager> kOperations[] = {
        {kGrant, &AdsManager::OnRewardedVideoComplete},
        {kRequestNames[kBanner], &AdsManager::RequestBannerAd},
        {kRequestNames[kRectBanner], &AdsManager::RequestRectBannerAd},
        {kRequestNames[kMediation], &AdsManager::RequestInterstitialMediation},
        {kRequestNames[kLoading], &AdsManager::RequestInterstitialLoading},
        {kRequestNames[kDelayed], &AdsManager::RequestInterstitialDelayed},
        {kRequestNames[kVideo], &AdsManager::RequestRewardedVideoAd},
        {"ShowBannerAd", &AdsManager::ShowBannerAd},
        {"HideBannerAd", &AdsManager::HideBannerAd},
        {"ShowRectBannerAd", &AdsManager::ShowRectBannerAd},
        {"HideRectBannerAd", &AdsManager::HideRectBannerAd},
        {"ShowInterstitialMediation", &AdsManager::ShowInterstitialMediation},
        {"ShowInterstitialLoading", &AdsManager::ShowInterstitialLoading},
        {"ShowInterstitialDelayed", &AdsManager::ShowInterstitialDelayed},
        {"ShowRewardedVideoAd", &AdsManager::ShowRewardedVideoAd},
        {"ShowMediationTestSuite", &AdsManager::ShowMediationTestSuite}};
    return callOperation(kOperations, *this, name);
}

// ---- analytics and remote configuration ----

void AdsManager::AnalyticsInitialization() {
    Analytics& service = analyticsService ? *analyticsService : analytics();
    MainThreadQueue* q = queue_;
    service.checkDependencies([q](int status) {
        // The check may answer on the package's thread: the rest runs on the main thread.
        q->post([status] {
            if (Instance) Instance->OnDependenciesChecked(status);
        });
    });
}

void AdsManager::OnDependenciesChecked(int result) {
    dependencyStatus = result;
    if (result != 0) {
        log::service("error: Could not resolve all analytics dependencies: status " +
                     std::to_string(result));
        return;
    }
    Analytics& service = analyticsService ? *analyticsService : analytics();
    log::service("Enabling data collection.");
    service.setCollectionEnabled(true);
    log::service("Set user properties.");
    service.setUserProperty("sign_up_method", signUpMethod);
    service.setUserId("owne_tuhs_045");
    service.setMinimumSessionDuration(10);
    service.setSessionTimeoutDuration(30 * 60);

    std::vector<std::pair<std::string, RemoteDefault>> defaults;
    auto add = [&defaults](const std::string& key, RemoteDefault value) {
        for (const auto& d : defaults)
            if (d.first == key) return false;
        defaults.emplace_back(key, std::move(value));
        return true;
    };
    bool unique = true;
    for (const FloatValues& f : _FloatValues)
        unique = unique && add(f.Name, double(f.defaultValue));
    for (const StringValues& s : _StringValues)
        unique = unique && add(s.Name, s.defaultValue);
    for (const BoleanValues& b : _BoleanValues)
        unique = unique && add(b.Name, b.defaultValue);
    if (!unique) {
        log::service("error: a remote key is given twice; no defaults and no fetch");
        return;
    }
    if (!remoteConfig) return;
    remoteConfig->setDefaults(std::move(defaults));
    log::service("RemoteConfig configured and ready!");
    FetchDataAsync();
}

void AdsManager::LogEvent(const std::string& name) {
    try {
        (analyticsService ? *analyticsService : analytics()).logEvent(name);
        log::service("Logging an Event: " + name);
    } catch (const std::exception& e) {
        log::service(std::string("Exception Generated") + e.what());
    }
}

void AdsManager::FetchDataAsync() {
    if (!remoteConfig) return;
    MainThreadQueue* q = queue_;
    remoteConfig->fetch(0, [q](FetchTask task) {
        // The values are copied on the main thread, where the game reads them.
        q->post([task] {
            if (Instance) Instance->FetchComplete(task);
        });
    });
}

void AdsManager::FetchComplete(FetchTask task) {
    if (task == FetchTask::Cancelled) {
        log::service("Fetch canceled.");
    } else if (task == FetchTask::Faulted) {
        log::service("Fetch encountered an error.");
    } else {
        log::service("Fetch completed successfully!");
        getData();
    }
    const FetchInfo info = remoteConfig->info();
    switch (info.status) {
        case FetchInfo::Status::Success:
            remoteConfig->activateFetched();
            getData();
            log::service("Remote data loaded and ready (last fetch time " +
                         amountText(std::round(info.fetchTime * 1000) / 1000) + ").");
            break;
        case FetchInfo::Status::Failure:
            if (info.failure == FetchInfo::Failure::Throttled)
                log::service("Fetch throttled until " + amountText(info.throttledEnd));
            else if (info.failure == FetchInfo::Failure::Error)
                log::service("Fetch failed for unknown reason");
            break;
        case FetchInfo::Status::Pending:
            log::service("Latest Fetch call still pending.");
            break;
    }
}

void AdsManager::getData() {
    if (dependencyStatus != 0 || !remoteConfig) return;
    try {
        for (FloatValues& f : _FloatValues) {
            // A remote number beyond a float's range holds at its largest float.
            constexpr double kMostFloat = std::numeric_limits<float>::max();
            f.value = static_cast<float>(
                std::clamp(remoteConfig->getDouble(f.Name), -kMostFloat, kMostFloat));
            if (f.Name == delayed_Interstitial_key) delayed_Interstitial_value = f.value;
        }
        for (StringValues& s : _StringValues)
            s.value = remoteConfig->getString(s.Name);
        for (BoleanValues& b : _BoleanValues)
            b.value = remoteConfig->getBoolean(b.Name);
    } catch (const std::exception& e) {
        log::service(std::string("Exception Generated") + e.what());
    }
}

void AdsManager::DisplayAllKeys() {
    if (!remoteConfig) return;
    log::service("Current Keys:");
    const std::vector<std::string> keys = remoteConfig->keys();
    for (const std::string& k : keys)
        log::service("    " + k);
    log::service("GetKeysByPrefix(\"config_test_s\"):");
    for (const std::string& k : keys)
        if (k.starts_with("config_test_s")) log::service("    " + k);
}

// ---- trace ----

void AdsManager::writeTrace(nlohmann::json& state) const {
    if (Instance != this) return;
    nlohmann::json ads = nlohmann::json::object();
    const bool loaded[] = {status_[kBanner].state == Status::State::Loaded,
                           isRectBannerAdLoaded,
                           network && network->isLoaded(myInterstitialMediationAd),
                           network && network->isLoaded(myInterstitialLoadingAd),
                           network && network->isLoaded(myInterstitialDelayedAd),
                           isRewardedVideoAdLoaded};
    for (int p = 0; p < kPlacementCount; ++p) {
        const Status& s = status_[p];
        ads[kTraceNames[p]] = {{"state", stateName(s.state)},
                               {"loaded", loaded[p]},
                               {"visible", s.visible},
                               {"pendingRetry", s.retryPending},
                               {"shows", s.shows}};
    }
    ads["started"] = servicesStarted_;
    ads["grants"] = {{"count", grants_},
                     {"last", lastGrant_.empty() ? nlohmann::json() : nlohmann::json(lastGrant_)}};
    state["ads"] = std::move(ads);
    nlohmann::json values = nlohmann::json::object();
    for (const FloatValues& f : _FloatValues)
        values[f.Name] = f.value;
    for (const StringValues& s : _StringValues)
        values[s.Name] = s.value;
    for (const BoleanValues& b : _BoleanValues)
        values[b.Name] = b.value;
    state["remoteConfig"] = {
        {"dependencyStatus", dependencyStatus},
        {"fetch",
         remoteConfig ? nlohmann::json(fetchName(remoteConfig->info().status)) : nlohmann::json()},
        {"delayedInterstitialSeconds", delayed_Interstitial_value},
        {"values", std::move(values)}};
    const Analytics& service = analyticsService ? *analyticsService : analytics();
    state["analytics"] = {{"count", service.eventCount()}, {"last", service.lastEvent()}};
}

}  // namespace gv

/*
 * Runs the game's ads, analytics and remote settings from one object that outlives scenes. Ads
 * live in six placements: a table row gives each its format, ad unit, handle and log lines, and a
 * status entry holds its state. Requests and shows go out to the network; its notifications come
 * back through the main-thread queue to one handler, which updates the state, reloads, retries or
 * starts a reward. Nothing loads until the services are started. Analytics starts with them, and a
 * passed dependency check leads on to the remote defaults and a fetch, whose values include the
 * Delayed interstitial's interval.
 */
#include "services/ads_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/game_manager.h"
#include "base/level_unlock.h"
#include "base/operations.h"
#include "base/save_keys.h"
#include "base/tags.h"
#include "platform/log.h"
#include "platform/operation_table.h"
#include "services/analytics_events.h"
#include "services/show_toast.h"
#include "services/store_notices.h"
#include "services/video_grants.h"

namespace gv {

// Doubles as the liveness check for posted callbacks: they test it when they run instead of
// holding a pointer to the object, so work that arrives after destruction is dropped.
AdsManager* AdsManager::Instance = nullptr;

namespace {

// Real seconds between a failed load and the next try, the same for each placement.
constexpr double kRetrySeconds = 5;
constexpr const char* kSkipped = "On Rewarded Video Skipped";

// The rectangle banner's place: a 240 x 200 box, 150 units down the screen's top.
constexpr BannerPlace kRectBannerPlace{240, 200, false, BannerAnchor::Top, 0, 150};

// Each placement, in the order of AdsManager::Placement: its kind of ad, its name in the trace,
// the request the retries queue, its ad unit and its live ad, and the lines it logs.
struct PlacementRow {
    // Decides how a request treats the old ad: banners and interstitials are destroyed and created
    // anew, the rewarded video is only loaded again.
    AdFormat format;
    const char* traceName;
    // Must also have a row in invokeOperation's table, since a retry calls the request by this
    // name and not through a pointer.
    std::string_view requestOp;
    // Pointers to members, so one row serves for reading the unit and for writing the new handle
    // back into the manager's own field.
    std::string AdsManager::*unit;
    AdHandle AdsManager::*ad;
    const char* requested;  // a request's line; nullptr: none
    const char* loaded;
    const char* failedToLoad;  // followed by the network's message
};
// Indexed directly by Placement, so a row moved out of order would give a placement another one's
// unit and handle. The two banners log nothing on request.
constexpr PlacementRow kPlacements[] = {
    {AdFormat::Banner, "banner", ops::kRequestBannerAd, &AdsManager::BannerAdID,
     &AdsManager::myBannerView, nullptr, "HandleBannerAdLoaded event received",
     "HandleBannerFailedToReceiveAd event received with message: "},
    {AdFormat::Banner, "rectBanner", ops::kRequestRectBannerAd, &AdsManager::RectBannerAdID,
     &AdsManager::myRectBannerView, nullptr, "HandleRectAdLoaded event received",
     "HandleFailedToReceiveAd Rect Banner event received with message: "},
    {AdFormat::Interstitial, "interstitialMediation", ops::kRequestInterstitialMediation,
     &AdsManager::InterstitialMediationID, &AdsManager::myInterstitialMediationAd,
     "Requested Interstitial Mediation", "HandleAdLoaded event received",
     "HandleFailedToReceiveAd Mediated Interstitial event received with message: "},
    {AdFormat::Interstitial, "interstitialLoading", ops::kRequestInterstitialLoading,
     &AdsManager::InterstitialLoadingID, &AdsManager::myInterstitialLoadingAd,
     "Requested Interstitial Loading", "HandleAdLoaded event received",
     "HandleFailedToReceiveAd Loading Interstitial event received with message: "},
    {AdFormat::Interstitial, "interstitialDelayed", ops::kRequestInterstitialDelayed,
     &AdsManager::InterstitialDelayedID, &AdsManager::myInterstitialDelayedAd,
     "Requested Interstitial Delayed", "HandleAdLoaded event received",
     "HandleFailedToReceiveAd DelayedInterstitial event received with message: "},
    {AdFormat::RewardedVideo, "rewardedVideo", ops::kRequestRewardedVideoAd,
     &AdsManager::RewardedVideoAdID, &AdsManager::rewardBasedVideo, "Requested Rewarded Video Ad",
     "HandleRewardBasedVideoLoaded event received",
     "HandleRewardBasedVideoFailedToLoad event received with message: "}};
// Catches a missing or extra row only; the order of the rows is not checked and has to be kept by
// hand.
static_assert(std::size(kPlacements) == AdsManager::kPlacementCount);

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
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new state is left out.
    return "none";
}

// Amounts print as the network sends them: whole numbers without a decimal point.
std::string amountText(double amount) {
    // The 1e15 limit keeps the cast well inside long long's range. 10.0 prints as "10".
    if (amount == std::floor(amount) && std::fabs(amount) < 1e15)
        return std::to_string(static_cast<long long>(amount));
    std::string s = std::to_string(amount);
    // std::to_string gives six decimals, so 2.5 arrives as "2.500000" and is cut to "2.5". The
    // loop cannot empty the string, because the decimal point stops it.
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
    // The first object to be created wins. A later one, such as a copy in a reloaded scene, is
    // destroyed and returns below before it touches the queue, the ads pointer or the settings.
    if (!Instance)
        Instance = this;
    else if (Instance != this)
        engine().destroy(objectRef());
    engine().keepAcrossScenes(object());
    if (Instance != this) return;
    queue_ = &engine().mainThread();
    setAds(this);
    // Set before anything here logs, so that the start-up lines already follow the setting.
    log::setServiceLogs(ShowDebugLogs);
    // Starts the Delayed interstitial's first interval, which therefore counts from creation and
    // not from the first request.
    m_StartTime = time().realMicros;
    // Has to come before the test-ad branch: that branch overwrites AdsAppID, and the test suite
    // would otherwise open with the sample app's ID.
    if (MediationTestSuiteAppID.empty()) MediationTestSuiteAppID = AdsAppID;
    if (IsShowTestAds) {
        AdsAppID = sampleAppID;
        // With test ads on, both banners share one sample unit and the three interstitials
        // another. Placements are still told apart, because events are matched by ad handle and
        // not by unit.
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

// Runs once, whether the stored consent or a later call gets here first; further calls return at
// the flag.
void AdsManager::startServices() {
    if (Instance != this || servicesStarted_) return;
    // Set before the requests below, because request() does nothing while it is false.
    servicesStarted_ = true;
    if (network) network->initialize(AdsAppID);
    // A failure in analytics is logged and goes no further, so the ads still start. Analytics in
    // turn starts even when there is no ad network.
    try {
        AnalyticsInitialization();
    } catch (const std::exception& e) {
        log::service(std::string("Exception Generated") + e.what());
    }
    if (!network) return;
    // Must be fetched before the first video request: request() creates handles for banners and
    // interstitials, but expects this one to be there.
    rewardBasedVideo = network->rewardedVideo();
    // The handlers: every notification is handed to the main thread as it arrives.
    MainThreadQueue* q = queue_;
    // The listener captures the queue and not this object. It is installed before the first load,
    // so no result of these requests can be missed.
    network->setListener([q](const AdEvent& e) {
        q->post([e] {
            if (Instance) Instance->handle(e);
        });
    });
    // The requests ignore removed ads; a banner that loads anyway is hidden in handle(). The
    // Delayed interstitial is not requested here: its first show finds no ad and asks for one.
    RequestBannerAd();
    RequestInterstitialMediation();
    RequestInterstitialLoading();
    RequestRewardedVideoAd();
    RequestRectBannerAd();
}

void AdsManager::onDestroy() {
    // A duplicate being destroyed must leave the surviving manager registered.
    if (Instance != this) return;
    Instance = nullptr;
    setAds(nullptr);
}

// Hands work to the main thread. Before onCreate has set the queue, the work is dropped.
void AdsManager::post(std::function<void()> work) {
    if (queue_) queue_->post(std::move(work));
}

bool AdsManager::removeAds() const {
    return store().readInt(removeAds_InAPPKey) != 0;
}

// Seconds since m_StartTime, which moves forward at each Delayed show, so after the first one this
// measures the time since that show. A difference of 2,500,000 microseconds gives 2.5.
double AdsManager::realtimeSinceStartup() const {
    return (time().realMicros - m_StartTime) * 1e-6;
}

// ---- requests and shows ----

void AdsManager::request(Placement p, BannerAnchor anchor) {
    // The common path for the six placements: drop the old ad, create a new one, mark it loading
    // and start the load. The outcome comes later through handle().
    const PlacementRow& row = kPlacements[p];
    // Cleared before the early return below, so the video counts as not loaded even when no
    // request can be made.
    if (row.format == AdFormat::RewardedVideo) isRewardedVideoAdLoaded = false;
    if (!network || !servicesStarted_) return;
    // A reference into the manager's field: assigning the new handle here also makes handle()
    // ignore late events of the old ad, since their handle no longer matches a placement.
    AdHandle& ad = this->*row.ad;
    const std::string& unit = this->*row.unit;
    // A new banner or interstitial replaces the old one; left alone, an old banner would stay
    // on screen. The rewarded video is one object, loaded again.
    if (row.format != AdFormat::RewardedVideo) {
        if (ad) network->destroy(ad);
        // Only the ordinary banner uses the anchor argument; the rectangle always gets its fixed
        // place.
        ad = row.format == AdFormat::Interstitial
                 ? network->createInterstitial(unit)
                 : network->createBanner(
                       unit, p == kBanner ? BannerPlace{.anchor = anchor} : kRectBannerPlace);
    }
    if (p == kRectBanner) isRectBannerAdLoaded = false;
    status_[p].state = Status::State::Loading;
    // A new banner is not on screen yet; handle() sets this again when the ad loads.
    if (row.format == AdFormat::Banner) status_[p].visible = false;
    network->load(ad, unit);
    if (row.requested) log::service(row.requested);
    // A rectangle hidden earlier stays hidden through a reload: the new ad is hidden right after
    // its load starts, and again when it reports loaded.
    if (p == kRectBanner && isHideRect) HideRectBannerAd();
}

void AdsManager::RequestBannerAd() {
    request(kBanner, BannerAdPosition);
}
void AdsManager::RequestBannerReposition(BannerAnchor position) {
    request(kBanner, position);
}
void AdsManager::RequestRectBannerAd() {
    request(kRectBanner);
}
void AdsManager::RequestInterstitialMediation() {
    request(kMediation);
}
void AdsManager::RequestInterstitialLoading() {
    request(kLoading);
}
void AdsManager::RequestInterstitialDelayed() {
    request(kDelayed);
}
void AdsManager::RequestRewardedVideoAd() {
    request(kVideo);
}

void AdsManager::ShowBannerAd() {
    if (removeAds()) return;
    // With a banner in place, even one still loading, this only shows it. Without one it requests
    // a new banner, which becomes visible as it loads.
    if (myBannerView && network) {
        network->show(myBannerView);
        // A banner still loading is not counted as visible; the loaded notification does that.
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

// A banner takes its place when it is created, so moving it means requesting a new one at the
// other anchor.
void AdsManager::ShowBannerReposition(BannerAnchor position) {
    if (!removeAds()) RequestBannerReposition(position);
}

void AdsManager::moveBannerToBottom(bool isBottom) {
    ShowBannerReposition(isBottom ? BannerAnchor::Bottom : BannerAnchor::Top);
}

void AdsManager::ShowRectBannerAd() {
    // Cleared before the checks, so the wish to show is remembered: a rectangle still loading now
    // will stay on screen when it arrives.
    isHideRect = false;
    if (!removeAds() && isRectBannerAdLoaded && network) {
        network->show(myRectBannerView);
        status_[kRectBanner].visible = true;
    }
}

void AdsManager::HideRectBannerAd() {
    // Recorded even when there is no rectangle, so that one loading later is hidden in handle().
    isHideRect = true;
    if (myRectBannerView && network) network->hide(myRectBannerView);
    status_[kRectBanner].visible = false;
}

void AdsManager::showInterstitial(Placement p) {
    if (removeAds() || !network) return;
    const AdHandle ad = this->*kPlacements[p].ad;
    // Asks the network itself and not the status entry. A miss shows nothing and starts a load,
    // which makes this call safe to repeat at each occasion.
    if (!ad || !network->isLoaded(ad)) {
        request(p);  // nothing to show this time; the next ask may
        return;
    }
    // The Delayed slot shows once its interval since the last one has passed.
    if (p == kDelayed && realtimeSinceStartup() < delayed_Interstitial_value) return;
    network->show(ad);
    status_[p].state = Status::State::Shown;
    ++status_[p].shows;
    LogEvent(std::string(events::kInterstitialShowed));
    // Restarts the interval from this show; the other two interstitials leave it alone.
    if (p == kDelayed) m_StartTime = time().realMicros;
}

void AdsManager::ShowInterstitialMediation() {
    showInterstitial(kMediation);
}
void AdsManager::ShowInterstitialLoading() {
    showInterstitial(kLoading);
}
void AdsManager::ShowInterstitialDelayed() {
    showInterstitial(kDelayed);
}

void AdsManager::ShowMediationTestSuite() {
    if (network && servicesStarted_) network->openMediationTestSuite(MediationTestSuiteAppID);
}

// ---- the rewarded video ----

void AdsManager::ShowRewardedVideoAd() {
    // An unset networkReachable counts as online. Offline, the player sees the notice and no
    // request is made. Removed ads are not checked here, since the player asks for this video in
    // return for a reward.
    if (networkReachable && !networkReachable()) {
        storeNotices().ShowInternetNotAvailable();
        return;
    }
    isVideoCompleted = false;
    if (isRewardedVideoAdLoaded && network) {
        network->show(rewardBasedVideo);
        // Numbers this show. The reward and close handlers compare this number to tell whether the
        // video just closed has paid out.
        ++videoShows_;
        status_[kVideo].state = Status::State::Shown;
        ++status_[kVideo].shows;
        LogEvent(std::string(events::kRewardedShowed));
    } else {
        storeNotices().ShowVideoNotAvailable();
        // Asks again, so that a later press may find a video ready.
        RequestRewardedVideoAd();
    }
}

void AdsManager::OnRewardedVideoSkipped() {
    ShowToast::showToastMessage(kSkipped);
    log::service(kSkipped);
}

// Pays for a watched video. The flags in GameManager, set before the video, say what it was for: a
// level, a boost, or, with neither set, a continue during play and the free reward otherwise.
void AdsManager::OnRewardedVideoComplete() {
    GameManager& gm = GameManager::Instance();
    const VideoGrants& pay = videoGrants(engine());
    if (!gm.isLevelUnlock && !gm.isBoostUnlock) {
        if (gm.isGamePlay) {
            // Each grant is tested twice: first whether a handler is set at all, then whether it
            // took the grant. A continue or a reward that nobody takes is dropped, as there is
            // nothing to save for later.
            if (pay.continueLevel && pay.continueLevel()) {
                lastGrant_ = "continue";
                ++grants_;
            } else
                log::write(
                    "rewarded video: no GameController in this scene; the continue is dropped");
            gm.isGamePlay = false;
        } else {
            if (pay.freeReward && pay.freeReward()) {
                lastGrant_ = "reward";
                ++grants_;
            } else
                log::write("rewarded video: no RewardAnim in this scene; the reward is dropped");
        }
    }
    if (gm.isLevelUnlock) {
        const int id = gm.LevelId;
        // Paid for is paid for: away from the map the keys are saved all the same, and the map
        // shows the level open when it loads.
        if (!(pay.unlockLevel && pay.unlockLevel(id))) {
            saveLevelUnlock(store(), id);
            log::write("rewarded video: no button of level " + std::to_string(id) +
                       " in this scene; the unlock is saved for the map");
        }
        lastGrant_ = "level " + std::to_string(id);
        ++grants_;
        // Cleared once granted, so the next video does not open the same level again.
        gm.isLevelUnlock = false;
    }
    if (gm.isBoostUnlock) {
        gm.isBoostUnlock = false;
        // Burn, then cook, then profit: the first whose flag is set is granted.
        struct Grant {
            bool* flag;
            GameManager::Boost boost;
            const char* name;
        };
        // Pointers to the GameManager's own flags, so clearing one through the table clears the
        // real flag.
        const Grant grants[] = {{&gm.isBurnBoost, GameManager::Boost::Burn, "burn boost"},
                                {&gm.isCookBoost, GameManager::Boost::Cook, "cook boost"},
                                {&gm.isProfitBoost, GameManager::Boost::Profit, "profit boost"}};
        for (const Grant& g : grants) {
            if (!*g.flag) continue;
            *g.flag = false;
            // The boost panel refreshes itself and saves the unlock while it shows.
            if (!(pay.unlockBoost && pay.unlockBoost(g.boost))) {
                saveBoostUnlock(store(), g.boost);
                log::write(std::string("rewarded video: no boost panel showing; the ") + g.name +
                           " unlock is saved for it");
            }
            lastGrant_ = g.name;
            ++grants_;
            // One video pays for one boost. With cook and profit both set, cook is granted and
            // cleared, and profit is not looked at.
            break;
        }
    }
}

// ---- notifications ----

TimedRoutine AdsManager::retry(Placement p) {
    // Real time: the result and continue panels hold the game's time at 0.
    co_await waitRealtime(kRetrySeconds);
    // Cleared before the new request, so that if this one fails too, loadFailed can start another
    // wait. Failing loads are thus tried again for as long as they fail.
    status_[p].retryPending = false;
    const std::string name(kPlacements[p].requestOp);
    // Drops a call already queued under this name, so the request runs once and not twice.
    cancelInvoke(name);
    invoke(name, 0);
    log::service("calling " + name);
}

// Runs the payout by name on a later frame than the reward notification, replacing a payout call
// that is still queued.
TimedRoutine AdsManager::grant() {
    co_await nextFrame();
    const std::string name(ops::kOnRewardedVideoComplete);
    cancelInvoke(name);
    invoke(name, 0);
    log::service("calling " + name);
}

// Decides whether a closed video was skipped. Say show 3 closes while rewardedShow_ is 2: if the
// reward arrives within the grace time, rewardedShow_ becomes 3 and nothing is said; otherwise the
// skipped message appears. With no grace time the check is made without waiting.
TimedRoutine AdsManager::skipCheck(std::uint64_t show) {
    if (rewardGraceSeconds > 0) co_await waitRealtime(rewardGraceSeconds);
    if (rewardedShow_ != show) OnRewardedVideoSkipped();
}

// Marks the placement failed and starts its retry. If three failures come within one wait, three
// lines are logged but one request follows.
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
    // Loaded and failed notifications never get here, as handle() deals with them first; other
    // kinds pass silently.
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

// Runs on the main thread for each network notification. It finds the placement by handle, deals
// with loading results for all formats, then sends the rest to the video's handler or to the lines
// shared by banners and interstitials.
void AdsManager::handle(const AdEvent& ev) {
    using K = AdEvent::Kind;
    if (ev.kind == K::MediationTestSuiteDismissed) {
        log::service("HandleMediationTestSuiteDismissed event received");
        return;
    }
    // A zero handle means no ad. Without this test, such an event would match the first placement
    // that has no ad yet.
    if (!network || !ev.ad) return;
    // An ad replaced since (an old banner, an interstitial dropped for a new one) is no
    // placement's any more, and is ignored.
    int found = 0;
    while (found < kPlacementCount && this->*kPlacements[found].ad != ev.ad)
        ++found;
    if (found == kPlacementCount) return;
    const Placement p = static_cast<Placement>(found);
    const PlacementRow& row = kPlacements[p];
    switch (ev.kind) {
        case K::Loaded:
            if (p == kRectBanner) isRectBannerAdLoaded = true;
            if (p == kVideo) isRewardedVideoAdLoaded = true;
            status_[p].state = Status::State::Loaded;
            if (row.format == AdFormat::Banner) {
                // Assumed visible first, then taken back just below if the banner has to be
                // hidden.
                status_[p].visible = true;
                // The network shows a banner as it loads; with ads removed, or the rectangle
                // wanted hidden, it must not stay.
                if (removeAds() || (p == kRectBanner && isHideRect)) {
                    network->hide(ev.ad);
                    status_[p].visible = false;
                }
            }
            log::service(row.loaded);
            return;
        case K::FailedToLoad:
            if (p == kRectBanner) isRectBannerAdLoaded = false;
            if (p == kVideo) isRewardedVideoAdLoaded = false;
            loadFailed(p, row.failedToLoad + ev.message);
            return;
        default:
            break;
    }
    if (row.format == AdFormat::RewardedVideo) {
        videoEvent(ev);
        return;
    }
    const bool interstitial = row.format == AdFormat::Interstitial;
    if (interstitial && ev.kind == K::Opening) LogEvent(std::string(events::kInterstitialClicked));
    logAdEvent(ev.kind);
    // A closed interstitial is used up, so the next one starts loading at once and can be ready
    // for the next show.
    if (interstitial && ev.kind == K::Closed) request(p);
}

void AdsManager::videoEvent(const AdEvent& ev) {
    using K = AdEvent::Kind;
    switch (ev.kind) {
        case K::Opening:
            LogEvent(std::string(events::kRewardedClicked));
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
            // Ties the reward to the show that earned it; the close handler and skipCheck read it.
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
                // Copied because videoShows_ may have moved on by the time skipCheck resumes. The
                // check is needed only when no reward has come yet.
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

// Lets the game call these methods by name, as the retries and the video payout do. A method
// called by name needs a row here.
bool AdsManager::invokeOperation(std::string_view name) {
    // The request names are the ones the retries are queued by, in placement order.
    static constexpr Operation<AdsManager> kOperations[] = {
        {ops::kOnRewardedVideoComplete, &AdsManager::OnRewardedVideoComplete},
        {ops::kRequestBannerAd, &AdsManager::RequestBannerAd},
        {ops::kRequestRectBannerAd, &AdsManager::RequestRectBannerAd},
        {ops::kRequestInterstitialMediation, &AdsManager::RequestInterstitialMediation},
        {ops::kRequestInterstitialLoading, &AdsManager::RequestInterstitialLoading},
        {ops::kRequestInterstitialDelayed, &AdsManager::RequestInterstitialDelayed},
        {ops::kRequestRewardedVideoAd, &AdsManager::RequestRewardedVideoAd},
        {ops::kShowBannerAd, &AdsManager::ShowBannerAd},
        {ops::kHideBannerAd, &AdsManager::HideBannerAd},
        {ops::kShowRectBannerAd, &AdsManager::ShowRectBannerAd},
        {ops::kHideRectBannerAd, &AdsManager::HideRectBannerAd},
        {ops::kShowInterstitialMediation, &AdsManager::ShowInterstitialMediation},
        {ops::kShowInterstitialLoading, &AdsManager::ShowInterstitialLoading},
        {ops::kShowInterstitialDelayed, &AdsManager::ShowInterstitialDelayed},
        {ops::kShowRewardedVideoAd, &AdsManager::ShowRewardedVideoAd},
        {ops::kShowMediationTestSuite, &AdsManager::ShowMediationTestSuite}};
    return callOperation(kOperations, *this, name);
}

// ---- analytics and remote configuration ----

void AdsManager::AnalyticsInitialization() {
    // A service set on the object takes the place of the shared one; the same choice is made
    // wherever analytics is used here.
    Analytics& service = analyticsService ? *analyticsService : analytics();
    MainThreadQueue* q = queue_;
    service.checkDependencies([q](int status) {
        // The check may answer on the package's thread: the rest runs on the main thread.
        q->post([status] {
            if (Instance) Instance->OnDependenciesChecked(status);
        });
    });
}

// Zero means the dependencies are in order. Any other status ends the start-up of analytics and
// remote settings, and getData() later refuses to read values because of it.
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
    // Adds a default unless its key is already in the list, and says whether it did. Keys are
    // compared across all three types, so a number and a string may not share one.
    auto add = [&defaults](const std::string& key, RemoteDefault value) {
        for (const auto& d : defaults)
            if (d.first == key) return false;
        defaults.emplace_back(key, std::move(value));
        return true;
    };
    bool unique = true;
    // After the first duplicate, the && skips the remaining adds. The partial list does no harm,
    // as it is thrown away below.
    for (const RemoteFloatValue& f : floatValues)
        unique = unique && add(f.Name, double(f.defaultValue));
    for (const RemoteStringValue& s : stringValues)
        unique = unique && add(s.Name, s.defaultValue);
    for (const RemoteBoolValue& b : boolValues)
        unique = unique && add(b.Name, b.defaultValue);
    if (!unique) {
        log::service("error: a remote key is given twice; no defaults and no fetch");
        return;
    }
    if (!remoteConfig) return;
    // Defaults go in before the fetch, so they are in place whatever its result. The list is moved
    // and must not be used afterwards.
    remoteConfig->setDefaults(std::move(defaults));
    log::service("RemoteConfig configured and ready!");
    FetchDataAsync();
}

void AdsManager::LogEvent(const std::string& name) {
    // A throwing analytics service is logged and swallowed, so that a show or a reward in progress
    // carries on.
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

// Logs how the task ended, then acts on the status the configuration itself reports. Even a
// cancelled or faulted task goes on to the second step.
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
            // Activation comes before the second getData(), which copies the newly active values
            // over those read above.
            remoteConfig->activateFetched();
            getData();
            // Rounds to thousandths before printing: 12.34567 becomes 12.346.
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

// Copies the remote values into the three lists the game reads. If a read throws, the values
// copied before it stay and the rest keep their old ones.
void AdsManager::getData() {
    if (dependencyStatus != 0 || !remoteConfig) return;
    try {
        for (RemoteFloatValue& f : floatValues) {
            // A remote number beyond a float's range holds at its largest float.
            constexpr double kMostFloat = std::numeric_limits<float>::max();
            // Converting a double outside float's range is undefined in C++, so it is clamped
            // first: 1e300 becomes about 3.4e38.
            f.value = static_cast<float>(
                std::clamp(remoteConfig->getDouble(f.Name), -kMostFloat, kMostFloat));
            // The one remote number used in this code: it sets the wait between Delayed
            // interstitials from the next show attempt on.
            if (f.Name == delayed_Interstitial_key) delayed_Interstitial_value = f.value;
        }
        for (RemoteStringValue& s : stringValues)
            s.value = remoteConfig->getString(s.Name);
        for (RemoteBoolValue& b : boolValues)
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

bool AdsManager::loaded(Placement p) const {
    // The source differs by format: the status entry for the ordinary banner, a flag for the
    // rectangle and the video, and the network itself for interstitials.
    switch (kPlacements[p].format) {
        case AdFormat::Banner:
            return p == kBanner ? status_[p].state == Status::State::Loaded : isRectBannerAdLoaded;
        case AdFormat::Interstitial:
            return network && network->isLoaded(this->*kPlacements[p].ad);
        case AdFormat::RewardedVideo:
            return isRewardedVideoAdLoaded;
    }
    return false;
}

void AdsManager::writeTrace(nlohmann::json& state) const {
    // A duplicate waiting to be destroyed writes nothing, so it cannot overwrite the real
    // manager's entries.
    if (Instance != this) return;
    nlohmann::json ads = nlohmann::json::object();
    for (int i = 0; i < kPlacementCount; ++i) {
        const Placement p = static_cast<Placement>(i);
        const Status& s = status_[p];
        ads[kPlacements[p].traceName] = {{"state", stateName(s.state)},
                                         {"loaded", loaded(p)},
                                         {"visible", s.visible},
                                         {"pendingRetry", s.retryPending},
                                         {"shows", s.shows}};
    }
    ads["started"] = servicesStarted_;
    // Until the first grant, "last" is written as null and not as an empty string. "fetch" below
    // is likewise null without a remote configuration.
    ads["grants"] = {{"count", grants_},
                     {"last", lastGrant_.empty() ? nlohmann::json() : nlohmann::json(lastGrant_)}};
    state["ads"] = std::move(ads);
    nlohmann::json values = nlohmann::json::object();
    for (const RemoteFloatValue& f : floatValues)
        values[f.Name] = f.value;
    for (const RemoteStringValue& s : stringValues)
        values[s.Name] = s.value;
    for (const RemoteBoolValue& b : boolValues)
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

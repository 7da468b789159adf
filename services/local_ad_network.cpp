/*
 * Simulates an ad network from settings: it decides whether each request fills, tells the
 * presenter what to display and reports events through the notification thread. Each handle maps
 * to a record in ads_ whose state goes from Loading to Loaded or Failed, and for full-screen ads
 * on to Showing and Used, after which a new load is needed. State changes that follow a delay are
 * handed to toMainThread_, so ads_ stays off the notification thread. The listener, generations
 * and destroyed marks are shared with that thread and guarded by mutex_.
 */
#include "services/local_ad_network.h"

namespace gv {

namespace {
const UnitBehaviour kUnknownUnit{0, 0.2, "Invalid ad unit"};
}

LocalAdNetwork::LocalAdNetwork(const AdsSettings& settings, NotificationThread& thread,
                               std::function<void(std::function<void()>)> toMainThread,
                               std::uint64_t seed)
    : settings_(settings),
      thread_(thread),
      toMainThread_(std::move(toMainThread)),
      random_(seed ^ 0x6164735f6e6574ull),  // its own stream, apart from the game's
      reachable_(settings.networkReachable) {}

void LocalAdNetwork::setListener(std::function<void(const AdEvent&)> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void LocalAdNetwork::initialize(const std::string& appId) {
    appId_ = appId;
}

const UnitBehaviour& LocalAdNetwork::behaviourOf(const std::string& unit) const {
    // Placements are searched first, so a unit that is also a sample identifier takes the
    // placement's behaviour.
    for (const AdPlacementSettings* p :
         {&settings_.banner, &settings_.rectBanner, &settings_.interstitialMediation,
          &settings_.interstitialLoading, &settings_.interstitialDelayed, &settings_.rewardedVideo})
        if (p->unit == unit) return p->behaviour;
    // Without the empty check, a request with no unit would match a sample identifier that was
    // left unset.
    if (!unit.empty() &&
        (unit == settings_.sampleBannerID || unit == settings_.sampleInterstitialID ||
         unit == settings_.sampleRewardedVideoID))
        return settings_.sampleBehaviour;
    return kUnknownUnit;
}

AdHandle LocalAdNetwork::createBanner(const std::string& unitId, const BannerPlace& place) {
    // Handles count up and are never reused, so a late event for a destroyed ad cannot be taken
    // for a newer one's.
    const AdHandle h = nextHandle_++;
    ads_[h] = {AdFormat::Banner, unitId, place};
    return h;
}

AdHandle LocalAdNetwork::createInterstitial(const std::string& unitId) {
    const AdHandle h = nextHandle_++;
    ads_[h] = {AdFormat::Interstitial, unitId, {}};
    return h;
}

AdHandle LocalAdNetwork::rewardedVideo() {
    // One video object serves every request; its unit stays empty until load supplies one.
    if (!video_) {
        video_ = nextHandle_++;
        ads_[video_] = {AdFormat::RewardedVideo, {}, {}};
    }
    return video_;
}

// Queues an event for the notification thread, with an optional state change for the main thread.
// The ad's generation is noted now and compared at delivery, which exposes the result of a
// superseded request.
void LocalAdNetwork::send(AdEvent event, double seconds, std::function<void()> screen) {
    std::uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        generation = generation_[event.ad];
    }
    thread_.after(seconds, [this, event = std::move(event), generation,
                            screen = std::move(screen)]() mutable {
        std::function<void(const AdEvent&)> listener;
        {
            std::lock_guard lock(mutex_);
            // Only load results depend on the generation. If a video closes in generation 1 and a
            // reload starts generation 2, its Closed and late Rewarded events must still arrive.
            const bool loadResult =
                event.kind == AdEvent::Kind::Loaded || event.kind == AdEvent::Kind::FailedToLoad;
            if (destroyed_[event.ad] || (loadResult && generation_[event.ad] != generation)) return;
            // Copied so that the listener runs after mutex_ is released.
            listener = listener_;
        }
        // The state change is queued before the listener hears of the event, so a listener posting
        // to the same queue finds isLoaded already in agreement.
        if (screen) toMainThread_(std::move(screen));
        if (listener) listener(event);
    });
}

void LocalAdNetwork::load(AdHandle h, const std::string& unitId) {
    auto it = ads_.find(h);
    if (it == ads_.end()) return;
    Ad& ad = it->second;
    // An empty unit keeps the one from creation or from the previous load.
    if (!unitId.empty()) ad.unit = unitId;
    if (ad.state == State::Showing) return;  // a real network refuses to reload what is showing
    if (presenter_ && ad.format == AdFormat::Banner)
        presenter_->setBanner(h, ad.unit, ad.place, false);
    {
        std::lock_guard lock(mutex_);
        // Makes any load result still waiting for this ad stale, so only the newest request
        // reports.
        ++generation_[h];
    }
    ad.state = State::Loading;
    ad.earned = ad.rewardSent = false;
    const UnitBehaviour& b = behaviourOf(ad.unit);
    // One draw per request, whatever the outcome, so fills do not depend on timing.
    const double draw = std::uniform_real_distribution<double>(0, 1)(random_);
    // With a fill rate of 0.7, a draw of 0.65 fills and one of 0.8 fails with the unit's own
    // message; an unreachable network fails both.
    const bool fills = reachable_ && draw < b.fillRate;
    AdEvent e{h, fills ? AdEvent::Kind::Loaded : AdEvent::Kind::FailedToLoad};
    if (!fills) e.message = reachable_ ? b.failure : "Network Error";
    send(std::move(e), b.latency, [this, h, fills] {
        // Looked up again because the ad may have been destroyed while the result was waiting.
        auto found = ads_.find(h);
        if (found == ads_.end()) return;
        found->second.state = fills ? State::Loaded : State::Failed;
        if (fills && found->second.format == AdFormat::Banner) showBannerIfWanted(h);
    });
}

bool LocalAdNetwork::isLoaded(AdHandle h) const {
    auto it = ads_.find(h);
    return it != ads_.end() && it->second.state == State::Loaded;
}

void LocalAdNetwork::showBannerIfWanted(AdHandle h) {
    // at() throws on an unknown handle, so callers must have found the ad first.
    const Ad& ad = ads_.at(h);
    if (presenter_) presenter_->setBanner(h, ad.unit, ad.place, !ad.hidden);
}

void LocalAdNetwork::show(AdHandle h) {
    auto it = ads_.find(h);
    if (it == ads_.end()) return;
    Ad& ad = it->second;
    if (ad.format == AdFormat::Banner) {
        // Remembered even while the banner is loading; the load's completion then displays it.
        ad.hidden = false;
        if (ad.state == State::Loaded) showBannerIfWanted(h);
        return;
    }
    if (ad.state != State::Loaded) return;  // nothing to show: the network ignores it
    ad.state = State::Showing;
    FullScreenAd shown{h, ad.format, ad.unit, settings_.interstitialSeconds, 0};
    if (ad.format == AdFormat::RewardedVideo) {
        shown.seconds = settings_.videoSeconds;
        // A skip after 5 seconds of a 30-second video closes at 5; a setting of 40 is capped at
        // 30.
        if (settings_.outcome == VideoOutcome::Skipped)
            shown.viewerClosesAfter = std::min(settings_.skipAfterSeconds, settings_.videoSeconds);
    }
    if (presenter_) presenter_->presentFullScreen(shown);
    send({h, AdEvent::Kind::Opening});
    if (ad.format == AdFormat::RewardedVideo) send({h, AdEvent::Kind::Started});
}

void LocalAdNetwork::hide(AdHandle h) {
    auto it = ads_.find(h);
    if (it == ads_.end() || it->second.format != AdFormat::Banner) return;
    // Also holds for a banner still loading: it will load without appearing.
    it->second.hidden = true;
    if (presenter_) presenter_->setBanner(h, it->second.unit, it->second.place, false);
}

void LocalAdNetwork::destroy(AdHandle h) {
    auto it = ads_.find(h);
    if (it == ads_.end() || h == video_) return;  // the shared video object stays
    if (presenter_) {
        if (it->second.format == AdFormat::Banner)
            presenter_->removeBanner(h);
        else if (it->second.state == State::Showing)
            presenter_->dismissFullScreen(h);
    }
    ads_.erase(it);
    std::lock_guard lock(mutex_);
    ++generation_[h];
    // Drops every notification still waiting for this ad, not just load results, which the
    // generation alone would stop.
    destroyed_[h] = true;
}

void LocalAdNetwork::openMediationTestSuite(const std::string& appId) {
    if (presenter_) presenter_->presentTestSuite(appId);
}

// Handles a video that has played to its end. The Completed outcome sends the reward at once,
// ahead of Closed; any other outcome that gets this far only marks it earned and leaves sending to
// closePressed.
void LocalAdNetwork::countdownEnded(AdHandle h) {
    auto it = ads_.find(h);
    if (it == ads_.end() || it->second.state != State::Showing) return;
    Ad& ad = it->second;
    if (ad.format != AdFormat::RewardedVideo || settings_.outcome == VideoOutcome::Skipped) return;
    ad.earned = true;
    if (settings_.outcome == VideoOutcome::Completed) {
        ad.rewardSent = true;
        AdEvent e{h, AdEvent::Kind::Rewarded};
        e.amount = settings_.rewardAmount;
        e.type = settings_.rewardType;
        send(std::move(e));
    }
}

void LocalAdNetwork::closePressed(AdHandle h) {
    auto it = ads_.find(h);
    if (it == ads_.end() || it->second.state != State::Showing) return;
    Ad& ad = it->second;
    // Leaving Showing makes a second press do nothing and keeps the ad from being shown again
    // without a new load.
    ad.state = State::Used;
    if (presenter_) presenter_->dismissFullScreen(h);
    send({h, AdEvent::Kind::Closed});
    if (ad.earned && !ad.rewardSent) {
        // This network reports the reward a moment after the video closed.
        ad.rewardSent = true;
        AdEvent e{h, AdEvent::Kind::Rewarded};
        e.amount = settings_.rewardAmount;
        e.type = settings_.rewardType;
        // The 0.3-second delay falls within the manager's default grace of 1 second after closing.
        send(std::move(e), 0.3);
    }
}

void LocalAdNetwork::bannerPressed(AdHandle h) {
    auto it = ads_.find(h);
    if (it == ads_.end() || it->second.state != State::Loaded || it->second.hidden) return;
    send({h, AdEvent::Kind::Opening});
    send({h, AdEvent::Kind::LeftApplication});
}

void LocalAdNetwork::testSuiteClosed() {
    // Handle 0 stands for no particular ad, since this event concerns the test screen.
    send({0, AdEvent::Kind::MediationTestSuiteDismissed});
}

}  // namespace gv

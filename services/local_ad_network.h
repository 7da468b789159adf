#pragma once
// The game's own ad network: ads load after a latency and fill at a rate set per ad unit, fail
// with the unit's message, and show as full-screen overlays or banner strips. Every
// notification comes on the notification thread, as a real network's come on its own.
// Fill draws use the network's own seeded generator, so the game's random numbers are not
// disturbed and a run with the same seed fills the same way.
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <unordered_map>

#include "services/ad_network.h"
#include "services/ad_presenter.h"
#include "services/notification_thread.h"
#include "services/services_settings.h"

namespace gv {

class LocalAdNetwork final : public AdNetwork {
public:
    // `toMainThread` hands the network's own screen work to the main thread; it is called on
    // the notification thread just before the listener, so both arrive in order.
    LocalAdNetwork(const AdsSettings& settings, NotificationThread& thread,
                   std::function<void(std::function<void()>)> toMainThread, std::uint64_t seed);

    void setPresenter(AdPresenter* presenter) { presenter_ = presenter; }
    void setReachable(bool reachable) { reachable_ = reachable; }
    bool reachable() const { return reachable_; }

    // ---- AdNetwork ----
    void setListener(std::function<void(const AdEvent&)> listener) override;
    void initialize(const std::string& appId) override;
    AdHandle createBanner(const std::string& unitId, const BannerPlace& place) override;
    AdHandle createInterstitial(const std::string& unitId) override;
    AdHandle rewardedVideo() override;
    void load(AdHandle ad, const std::string& unitId) override;
    bool isLoaded(AdHandle ad) const override;
    void show(AdHandle ad) override;
    void hide(AdHandle ad) override;
    void destroy(AdHandle ad) override;
    void openMediationTestSuite(const std::string& appId) override;

    // ---- from the presenter (main thread) ----
    void countdownEnded(AdHandle ad);
    void closePressed(AdHandle ad);
    void bannerPressed(AdHandle ad);
    void testSuiteClosed();

    const std::string& appId() const { return appId_; }

private:
    enum class State : std::uint8_t { Empty, Loading, Loaded, Failed, Showing, Used };
    struct Ad {
        AdFormat format = AdFormat::Banner;
        std::string unit;
        BannerPlace place;
        State state = State::Empty;
        bool hidden = false;  // a banner asked to stay out of sight
        bool earned = false;  // a video played through
        bool rewardSent = false;
    };
    const UnitBehaviour& behaviourOf(const std::string& unit) const;
    // Sends `event` from the notification thread after `seconds`; `screen` runs on the main
    // thread first. Both are dropped when the ad was loaded again or destroyed meanwhile.
    void send(AdEvent event, double seconds = 0, std::function<void()> screen = {});
    void showBannerIfWanted(AdHandle h);

    const AdsSettings& settings_;
    NotificationThread& thread_;
    std::function<void(std::function<void()>)> toMainThread_;
    AdPresenter* presenter_ = nullptr;
    std::mt19937_64 random_;
    bool reachable_ = true;
    std::string appId_;
    std::unordered_map<AdHandle, Ad> ads_;  // main thread only
    AdHandle nextHandle_ = 1, video_ = 0;

    // Shared with the notification thread.
    mutable std::mutex mutex_;
    std::function<void(const AdEvent&)> listener_;
    // Bumped by load and destroy: a load's result is dropped when another load or a destroy
    // came after it. The ad's other notifications are dropped only once it is destroyed.
    std::unordered_map<AdHandle, std::uint64_t> generation_;
    std::unordered_map<AdHandle, bool> destroyed_;
};

}  // namespace gv

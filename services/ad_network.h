#pragma once
// What the game asks of an advertising network: banners at an anchor or a position,
// interstitials, one shared rewarded-video object, and the notifications each ad sends. A
// provider for a real network goes behind this interface; the game ships a local one.
#include <cstdint>
#include <functional>
#include <string>

namespace gv {

using AdHandle = std::uint32_t;  // 0 is no ad

enum class AdFormat : std::uint8_t { Banner, Interstitial, RewardedVideo };
enum class BannerAnchor : std::uint8_t { Top = 0, Bottom = 1 };

// Where a banner sits: at an anchor (centred across the screen), or with its top-left corner at
// a position; sizes and positions in the network's device-independent units.
struct BannerPlace {
    float width = 320, height = 50;
    bool anchored = true;
    BannerAnchor anchor = BannerAnchor::Bottom;
    float x = 0, y = 0;
};

struct AdEvent {
    enum class Kind : std::uint8_t {
        Loaded,
        FailedToLoad,
        Opening,
        Closed,
        LeftApplication,
        Started,   // rewarded video only
        Rewarded,  // rewarded video only
        MediationTestSuiteDismissed,
    };
    AdHandle ad = 0;
    Kind kind = Kind::Loaded;
    std::string message;  // FailedToLoad: the network's reason
    double amount = 0;    // Rewarded
    std::string type;     // Rewarded
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // Notifications arrive on the network's own thread; the listener must hand them on.
    virtual void setListener(std::function<void(const AdEvent&)> listener) = 0;
    virtual void initialize(const std::string& appId) = 0;
    // Ads are created empty, then loaded with an empty request.
    virtual AdHandle createBanner(const std::string& unitId, const BannerPlace& place) = 0;
    virtual AdHandle createInterstitial(const std::string& unitId) = 0;
    // The one shared rewarded-video object; loading it again replaces what it held.
    virtual AdHandle rewardedVideo() = 0;
    virtual void load(AdHandle ad, const std::string& unitId = {}) = 0;
    virtual bool isLoaded(AdHandle ad) const = 0;
    virtual void show(AdHandle ad) = 0;
    virtual void hide(AdHandle ad) = 0;  // banners
    virtual void destroy(AdHandle ad) = 0;
    virtual void openMediationTestSuite(const std::string& appId) = 0;
};

}  // namespace gv

#pragma once
// What the local ad network puts on screen. A phone's advertising SDK draws its own full-screen
// activity and banner views; here the game's engine draws them, in the window and headless alike.
#include <string>

#include "services/ad_network.h"

namespace gv {

struct FullScreenAd {
    AdHandle ad = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    double seconds = 3;  // the countdown; an interstitial can be closed once it ends
    // > 0: the viewer closes the ad this long after it opened (a skipped video).
    double viewerClosesAfter = 0;
};

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void presentFullScreen(const FullScreenAd& ad) = 0;
    virtual void dismissFullScreen(AdHandle ad) = 0;
    virtual void setBanner(AdHandle ad, const std::string& unit, const BannerPlace& place,
                           bool visible) = 0;
    virtual void removeBanner(AdHandle ad) = 0;
    virtual void presentTestSuite(const std::string& appId) = 0;
};

}  // namespace gv

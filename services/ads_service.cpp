#include "services/ads_service.h"

#include "platform/log.h"

namespace gv {

namespace {
LocalAds& localAds() {
    static LocalAds local;
    return local;
}
AdsService* gInstalled = nullptr;
}  // namespace

void LocalAds::record(const std::string& call) {
    calls_.push_back(call);
    log::write("ads (local): " + call);
}

void LocalAds::ShowRewardedVideoAd() {
    // No network here: the video is never available, so nothing is granted.
    record("ShowRewardedVideoAd: no video available");
}

void LocalAds::ShowInterstitialMediation() {
    record("ShowInterstitialMediation");
}
void LocalAds::ShowInterstitialLoading() {
    record("ShowInterstitialLoading");
}

AdsService& ads() {
    return gInstalled ? *gInstalled : localAds();
}
void setAds(AdsService* service) {
    gInstalled = service;
}

}  // namespace gv

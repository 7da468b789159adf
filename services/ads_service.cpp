/*
 * Routes advertising calls through one process-wide pointer, falling back to a service that logs
 * and remembers each call.
 */
#include "services/ads_service.h"

#include "platform/log.h"

namespace gv {

namespace {
OfflineAds& offlineAds() {
    static OfflineAds offline;
    return offline;
}
AdsService* gInstalled = nullptr;
}  // namespace

void OfflineAds::record(const std::string& call) {
    calls_.push_back(call);
    log::write("ads (offline): " + call);
}

void OfflineAds::ShowRewardedVideoAd() {
    // No network: the video is never available, so nothing is granted.
    record("ShowRewardedVideoAd: no video available");
}

void OfflineAds::ShowInterstitialMediation() {
    record("ShowInterstitialMediation");
}
void OfflineAds::ShowInterstitialLoading() {
    record("ShowInterstitialLoading");
}

AdsService& ads() {
    return gInstalled ? *gInstalled : offlineAds();
}
void setAds(AdsService* service) {
    // Only the pointer is kept, so a service must be uninstalled before it is destroyed, or ads()
    // would hand out a dangling reference.
    gInstalled = service;
}

}  // namespace gv

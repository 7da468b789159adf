/*
 * Turns an operation name into one call on the running ads manager, which is looked up again for
 * each call, so no pointer to it is kept here.
 */
#include "services/test.h"

#include "platform/log.h"
#include "services/ads_manager.h"

namespace gv {

namespace {
// Without the services (a tool that runs one scene) the buttons say so instead of failing.
AdsManager* manager() {
    if (!AdsManager::Instance) log::write("ads test: no AdsManager is running");
    return AdsManager::Instance;
}
}  // namespace

void test::bannerShow() {
    if (AdsManager* m = manager()) m->ShowBannerAd();
}
void test::bannerhide() {
    if (AdsManager* m = manager()) m->HideBannerAd();
}
// A press before the ad has loaded requests it and shows nothing; a press after loading shows it.
void test::interstitialshow() {
    if (AdsManager* m = manager()) m->ShowInterstitialMediation();
}
void test::rewardedVideo() {
    if (AdsManager* m = manager()) m->ShowRewardedVideoAd();
}
void test::ShowMediationTestSuite() {
    if (AdsManager* m = manager()) m->ShowMediationTestSuite();
}

// Matching is exact, case included: "bannerhide" runs, "bannerHide" returns false. True means only
// that the name is known, even when no manager was there to act.
bool test::invokeOperation(std::string_view name) {
    if (name == "bannerShow")
        bannerShow();
    else if (name == "bannerhide")
        bannerhide();
    else if (name == "interstitialshow")
        interstitialshow();
    else if (name == "rewardedVideo")
        rewardedVideo();
    else if (name == "ShowMediationTestSuite")
        ShowMediationTestSuite();
    else
        return false;
    return true;
}

}  // namespace gv

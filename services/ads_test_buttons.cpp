#include "services/ads_test_buttons.h"

#include "base/operations.h"
#include "platform/log.h"
#include "platform/operation_table.h"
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
void test::interstitialshow() {
    if (AdsManager* m = manager()) m->ShowInterstitialMediation();
}
void test::rewardedVideo() {
    if (AdsManager* m = manager()) m->ShowRewardedVideoAd();
}
void test::ShowMediationTestSuite() {
    if (AdsManager* m = manager()) m->ShowMediationTestSuite();
}

bool test::invokeOperation(std::string_view name) {
    static constexpr Operation<test> kOperations[] = {
        {ops::kBannerShow, &test::bannerShow},
        {ops::kBannerHide, &test::bannerhide},
        {ops::kInterstitialShow, &test::interstitialshow},
        {ops::kRewardedVideo, &test::rewardedVideo},
        {ops::kShowMediationTestSuite, &test::ShowMediationTestSuite}};
    return callOperation(kOperations, *this, name);
}

}  // namespace gv

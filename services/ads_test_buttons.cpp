/*
 * Forwards the ads test screen's five named operations to the running ads manager. A name passes
 * through the table in invokeOperation to a handler, and the handler looks the manager up afresh
 * on each call. No pointer is kept between presses, so a manager that appears or goes away later
 * is noticed at the next press.
 */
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

void AdsTestButtons::bannerShow() {
    if (AdsManager* m = manager()) m->ShowBannerAd();
}
void AdsTestButtons::bannerhide() {
    if (AdsManager* m = manager()) m->HideBannerAd();
}
void AdsTestButtons::interstitialshow() {
    if (AdsManager* m = manager()) m->ShowInterstitialMediation();
}
void AdsTestButtons::rewardedVideo() {
    if (AdsManager* m = manager()) m->ShowRewardedVideoAd();
}
void AdsTestButtons::ShowMediationTestSuite() {
    if (AdsManager* m = manager()) m->ShowMediationTestSuite();
}

bool AdsTestButtons::invokeOperation(std::string_view name) {
    // A handler missing from this table cannot be reached by name, so a new button needs its row
    // here as well.
    static constexpr Operation<AdsTestButtons> kOperations[] = {
        {ops::kBannerShow, &AdsTestButtons::bannerShow},
        {ops::kBannerHide, &AdsTestButtons::bannerhide},
        {ops::kInterstitialShow, &AdsTestButtons::interstitialshow},
        {ops::kRewardedVideo, &AdsTestButtons::rewardedVideo},
        {ops::kShowMediationTestSuite, &AdsTestButtons::ShowMediationTestSuite}};
    return callOperation(kOperations, *this, name);
}

}  // namespace gv

#pragma once
// The ads test screen's script: its five buttons drive the advertising operations by hand.
#include "platform/engine.h"

namespace gv {

class AdsTestButtons final : public Script<AdsTestButtons> {
public:
    void bannerShow();
    void bannerhide();
    void interstitialshow();
    void rewardedVideo();
    void ShowMediationTestSuite();

    bool invokeOperation(std::string_view name) override;
};

}  // namespace gv

#pragma once
// What the game asks of the advertising network. Until the advertising layer lands, a local
// stand-in records every call in the log and never has a rewarded video to show.
#include <string>
#include <vector>

namespace gv {

class AdsService {
public:
    virtual ~AdsService() = default;
    virtual void ShowRewardedVideoAd() = 0;
    virtual void ShowInterstitialMediation() = 0;
    virtual void ShowInterstitialLoading() = 0;
};

class LocalAds final : public AdsService {
public:
    void ShowRewardedVideoAd() override;
    void ShowInterstitialMediation() override;
    void ShowInterstitialLoading() override;
    const std::vector<std::string>& calls() const { return calls_; }

private:
    void record(const std::string& call);
    std::vector<std::string> calls_;
};

// The service in use (the local stand-in unless one was installed).
AdsService& ads();
// Installs `service` (not owned); nullptr goes back to the stand-in.
void setAds(AdsService* service);

}  // namespace gv

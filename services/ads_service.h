#pragma once
// The advertising operations the rest of the game calls. `AdsManager` provides them while it
// runs; without it (tests of one scene, tools) the offline service below records each call and
// shows nothing.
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

class OfflineAds final : public AdsService {
public:
    void ShowRewardedVideoAd() override;
    void ShowInterstitialMediation() override;
    void ShowInterstitialLoading() override;
    const std::vector<std::string>& calls() const { return calls_; }

private:
    void record(const std::string& call);
    std::vector<std::string> calls_;
};

// The service in use (the offline one unless one was installed).
AdsService& ads();
// Installs `service` (not owned); nullptr goes back to the offline one.
void setAds(AdsService* service);

}  // namespace gv

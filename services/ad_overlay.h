#pragma once
// The local ad network's screens, drawn over the game in screen space: the full-screen
// interstitial or rewarded video with its countdown and close button (an object named
// "AdClose"), banner strips at their places, the mediation test screen, and the store's two
// notices when no store panel is in the scene. While a full-screen ad shows it takes the input.
#include <string>
#include <unordered_map>

#include "platform/engine.h"
#include "platform/widgets.h"
#include "services/ad_presenter.h"
#include "services/store_notices.h"

namespace gv {

class LocalAdNetwork;

class AdOverlay final : public Script<AdOverlay>, public AdPresenter, public StoreNotices {
public:
    LocalAdNetwork* network = nullptr;
    double noticeSeconds = 2.5;

    // Lays the overlay out under `root` (a kept object with a Canvas) and attaches it.
    static AdOverlay& build(Engine& engine, SceneObject& root);

    // ---- AdPresenter ----
    void presentFullScreen(const FullScreenAd& ad) override;
    void dismissFullScreen(AdHandle ad) override;
    void setBanner(AdHandle ad, const std::string& unit, const BannerPlace& place,
                   bool visible) override;
    void removeBanner(AdHandle ad) override;
    void presentTestSuite(const std::string& appId) override;

    // ---- StoreNotices ----
    void ShowInternetNotAvailable() override;
    void ShowVideoNotAvailable() override;

    AdHandle showing() const { return shown_.ad; }
    bool bannerVisible(AdHandle ad) const;

    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;
    void writeTrace(nlohmann::json& state) const override;

    // Built by `build`.
    ObjectRef screen, closeButton, banners, internetNotice, videoNotice, testSuite;
    ComponentRef<Text> title, countdown, closeLabel, testSuiteText;

private:
    void closePressed();
    void showNotice(ObjectRef notice);
    FullScreenAd shown_;
    std::int64_t shownAt_ = 0;  // real microseconds
    bool ended_ = false;
    std::unordered_map<AdHandle, ObjectRef> bannerStrips_;
    ObjectRef noticeUp_;
    std::int64_t noticeUntil_ = 0;
};

}  // namespace gv

/*
 * Lays out a screen for trying ads by hand, with a column of buttons beside a status text. The
 * buttons share one target, the object carrying AdsTestButtons, and differ in the operation name
 * they pass to it.
 */
#include "scenes/ads_test_scene.h"

#include "base/operations.h"
#include "platform/engine.h"
#include "scenes/build_kit.h"
#include "services/ads_status_board.h"
#include "services/ads_test_buttons.h"

namespace gv {

void buildAdsTestScene(Engine& e) {
    e.camera().position = {0, 0, -10};
    e.camera().orthographicSize = 5;
    build::image(e, "Background", {}, {0, 0, 30}, {17.8f, 10}, Color::rgb(0x2d3436));
    SceneObject& c = e.create("Canvas");
    c.add<Canvas>();
    // Created before the buttons, since each one takes its reference as target.
    SceneObject& screen = build::object(e, "AdsTest", c.ref(), {});
    screen.add<AdsTestButtons>();
    build::text(e, "Title", c.ref(), {0, 3.7f, 0}, {12, 0.8f}, "Ads test", 0.6f);
    struct Row {
        const char* name;
        const char* label;
        std::string_view operation;
    };
    const Row rows[] = {
        {"BannerShow", "Show banner", ops::kBannerShow},
        {"BannerHide", "Hide banner", ops::kBannerHide},
        {"InterstitialShow", "Show interstitial", ops::kInterstitialShow},
        {"RewardedVideo", "Rewarded video", ops::kRewardedVideo},
        {"MediationTestSuite", "Mediation test suite", ops::kShowMediationTestSuite}};
    // Rows go down from 2.4 in steps of 1.1, so the fifth sits at -2.0; at 0.85 high, neighbours
    // stay 0.25 apart.
    float y = 2.4f;
    for (const Row& r : rows) {
        build::button(e, r.name, c.ref(), {-4.2f, y, 0}, {5.2f, 0.85f}, Color::rgb(0x0984e3),
                      r.label, screen.ref(), r.operation);
        y -= 1.1f;
    }
    // Starts empty, with AdsStatusBoard on the same object as the Text.
    SceneObject& board = build::text(e, "AdsStatus", c.ref(), {3.6f, 0.2f, 0}, {8, 5}, "", 0.3f);
    board.get<Text>()->align = TextAlign::Left;
    board.add<AdsStatusBoard>();
    build::pressFeedback(e, c.ref());
}

}  // namespace gv

/*
 * Settles the level when the panel is enabled, then plays out the result in routines that run side
 * by side: one counts the earnings, one the balance, and on a win a third lights the stars. They
 * work from the stored result and change the display, not the balance. The earnings routine also
 * closes the sequence: gift, interstitial, buttons, and last the counting flag.
 */
#include "career/result_panel.h"

#include <nlohmann/json.hpp>
#include <string>

#include "base/level_result.h"
#include "base/level_state.h"
#include "base/save_keys.h"
#include "services/ads_manager.h"
#include "services/ads_service.h"

namespace gv {

namespace {

constexpr double kStep = 0.002;  // real seconds between two counted steps: one a frame
constexpr double kAfterCount = 1.5;
constexpr double kBeforeStars = 1;

void show(const ComponentRef<Text>& t, int value) {
    if (Text* text = t.get()) text->text = std::to_string(value);
}

}  // namespace

void ResultPanel::onEnable() {
    if (AdsManager* ads = AdsManager::Instance) ads->ShowRectBannerAd();
    const LevelState& level = levelState(engine());
    // Saved when the level was decided; a panel shown again (after the store, an ad) pays
    // nothing more.
    result_ = settleLevel(engine(), IsWin);
    show(HappyCustomer, level.HappyCustomer);
    show(SadCustomer, level.SadCustomer);
    // Both counters are set again at each showing, because the loops count on from whatever these
    // hold.
    earnedShown_ = 0;
    totalShown_ = result_.balanceBefore;
    show(Earned, 0);
    show(Total, result_.balanceBefore);
    if (SceneObject* b = Buttons.get()) b->setActive(false);
    counting_ = true;
    startRoutine(earnedCount());
    startRoutine(totalCount());
    if (IsWin) startRoutine(starAward());
}

void ResultPanel::onDisable() {
    if (AdsManager* ads = AdsManager::Instance) ads->HideRectBannerAd();
    counting_ = false;
}

TimedRoutine ResultPanel::earnedCount() {
    // Each step adds 1, so 120 earned takes 120 waits; with nothing earned the loop is skipped and
    // only the pause below remains.
    while (earnedShown_ < result_.earned) {
        show(Earned, ++earnedShown_);
        co_await waitRealtime(kStep);
    }
    co_await waitRealtime(kAfterCount);
    if (IsWin) {
        // The box holds the reward the win already credited.
        if (result_.gift)
            if (SceneObject* g = Gift.get()) g->setActive(true);
        if (store().readInt(keys::kRemoveAds) != 1) ads().ShowInterstitialMediation();
    }
    // The loss panel shows its buttons too, or a lost level would be a dead end.
    if (SceneObject* b = Buttons.get()) b->setActive(true);
    counting_ = false;
}

TimedRoutine ResultPanel::totalCount() {
    while (totalShown_ < result_.balanceAfter) {
        show(Total, ++totalShown_);
        co_await waitRealtime(kStep);
    }
}

TimedRoutine ResultPanel::starAward() {
    co_await waitRealtime(kBeforeStars);
    // Bounded by both lists, so a panel with fewer star objects than the result has flags still
    // stays in range.
    for (std::size_t i = 0; i < Stars.size() && i < result_.lit.size(); ++i)
        if (result_.lit[i])
            if (SceneObject* star = Stars[i].get()) star->setActive(true);
    starCount_ = result_.stars;
    // The animator sits two parents above the first star, and a gap anywhere in that chain leaves
    // it as it was.
    if (!Stars.empty())
        if (SceneObject* first = Stars[0].get())
            if (SceneObject* row = first->parent().get())
                if (SceneObject* box = row->parent().get())
                    if (auto* anim = box->get<Animator>()) anim->setEnabled(true);
}

void ResultPanel::writeTrace(nlohmann::json& state) const {
    // The win and loss panels share the "results" entry, so a hidden one must leave it alone.
    if (!object().activeInHierarchy()) return;
    state["results"] = {{"panel", IsWin ? "Win" : "Lost"},
                        {"stars", starCount_},
                        {"earned", earnedShown_},
                        {"total", totalShown_},
                        {"banked", result_.earned},
                        {"gift", Gift && Gift->activeSelf()},
                        {"buttons", Buttons && Buttons->activeSelf()}};
}

}  // namespace gv

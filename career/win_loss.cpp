/*
 * Turns a finished level into saved money, stars and a gift. onEnable banks the earnings, then
 * starts two counters and, for a win, starAward; these run side by side and share the member
 * fields. earnedCount ends the sequence: after its count and a pause it reads the starCount_ left
 * by starAward, decides on the gift and the interstitial, and reveals the buttons. The counters
 * just replay money already in the purse, so closing the panel in mid-count loses none of it.
 */
#include "career/win_loss.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "career/star_award.h"
#include "core/level_state.h"
#include "core/save_keys.h"
#include "economy/wallet.h"
#include "services/ads_manager.h"
#include "services/ads_service.h"

namespace gv {

namespace {

constexpr double kStep = 0.002;  // real seconds between two counted steps: one a frame
// Must stay longer than kBeforeStars. With nothing earned the gift test comes 1.5 s after showing,
// and starAward sets starCount_ at 1 s; a shorter wait would test 0 stars and offer no gift.
constexpr double kAfterCount = 1.5;
constexpr double kBeforeStars = 1;

void show(const ComponentRef<Text>& t, int value) {
    if (Text* text = t.get()) text->text = std::to_string(value);
}

}  // namespace

int WinLoss::levelNumber() const {
    return store().readInt(keys::kCareerLevelId);
}

void WinLoss::onEnable() {
    if (AdsManager* ads = AdsManager::Instance) ads->ShowRectBannerAd();
    LevelState& level = levelState(engine());
    KeyValueStore& s = store();
    // Banked once per level result: a panel shown again (after the store, an ad) pays nothing
    // more. A negative earning (bad data) banks nothing.
    if (!level.earningsBanked) {
        earned_ = std::max(level.totalMoneyMade, 0);
        oldBalance_ = wallet::coins(s);
        wallet::credit(s, {earned_, 0});
        newBalance_ = wallet::coins(s);
        level.earningsBanked = true;
    }
    show(HappyCustomer, level.HappyCustomer);
    show(SadCustomer, level.SadCustomer);
    // A second showing replays the count from the kept figures: a balance of 500 with 120 earned
    // runs from 500 to 620 again, with no new credit.
    earnedShown_ = 0;
    totalShown_ = oldBalance_;
    show(Earned, 0);
    show(Total, oldBalance_);
    if (SceneObject* b = Buttons.get()) b->setActive(false);
    counting_ = true;
    startRoutine(earnedCount());
    startRoutine(totalCount());
    if (IsWin) startRoutine(starAward());
}

void WinLoss::onDisable() {
    if (AdsManager* ads = AdsManager::Instance) ads->HideRectBannerAd();
    counting_ = false;
}

TimedRoutine WinLoss::earnedCount() {
    while (earnedShown_ < earned_) {
        show(Earned, ++earnedShown_);
        co_await waitRealtime(kStep);
    }
    co_await waitRealtime(kAfterCount);
    if (IsWin) {
        const std::string gift = keys::dynamicKey(keys::kGiftPrefix, levelNumber());
        if (starCount_ == 3 && store().readInt(gift) == 0) {
            // Marked when the box is shown, not when it is claimed, so replaying the level does
            // not offer it again.
            store().writeInt(gift, 1);
            if (SceneObject* g = Gift.get()) g->setActive(true);
        }
        if (store().readInt(keys::kRemoveAds) != 1) ads().ShowInterstitialMediation();
    }
    // The loss panel shows its buttons too, or a lost level would be a dead end.
    if (SceneObject* b = Buttons.get()) b->setActive(true);
    counting_ = false;
}

TimedRoutine WinLoss::totalCount() {
    while (totalShown_ < newBalance_) {
        show(Total, ++totalShown_);
        co_await waitRealtime(kStep);
    }
}

TimedRoutine WinLoss::starAward() {
    co_await waitRealtime(kBeforeStars);
    const LevelState& level = levelState(engine());
    KeyValueStore& s = store();
    StarGoals goals;
    goals.money = level.isCoin;
    goals.plates = level.isPlate;
    goals.hearts = level.isHeart;
    // The money goal comes from the level state, the plate and heart goals from the saved level
    // settings.
    goals.moneyGoal = level.requiredBalance;
    goals.plateGoal = s.readInt(keys::kCareerPlates);
    goals.heartGoal = s.readInt(keys::kCareerHearts);
    const StarResult r =
        awardStars(goals, level.totalMoneyMade, level.PlateCount, level.HeartCount);
    for (std::size_t i = 0; i < Stars.size() && i < r.lit.size(); ++i)
        if (r.lit[i])
            if (SceneObject* star = Stars[i].get()) star->setActive(true);
    starCount_ = r.count;
    if (!Stars.empty())
        if (SceneObject* first = Stars[0].get())
            if (SceneObject* row = first->parent().get())
                if (SceneObject* box = row->parent().get())
                    if (auto* anim = box->get<Animator>()) anim->setEnabled(true);
    // Stars are a win's: the best result of the level is kept, a lower one never lowers it.
    const std::string best = keys::dynamicKey(keys::kStarsForLevelPrefix, levelNumber());
    // A saved 2 becomes 3 after a 3-star win and stays 2 after a 1-star one.
    if (s.readInt(best) < starCount_) s.writeInt(best, starCount_);
}

void WinLoss::writeTrace(nlohmann::json& state) const {
    // The win and loss panels write the same "results" entry, so a hidden one must leave it alone.
    if (!object().activeInHierarchy()) return;
    state["results"] = {{"panel", IsWin ? "Win" : "Lost"},
                        {"stars", starCount_},
                        {"earned", earnedShown_},
                        {"total", totalShown_},
                        {"banked", earned_},
                        {"gift", Gift && Gift->activeSelf()},
                        {"buttons", Buttons && Buttons->activeSelf()}};
}

}  // namespace gv

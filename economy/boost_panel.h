#pragma once
// The boosts of the level's target pop-up on the career map: which of the three are open (by
// career progress or a video unlock), how many of each the player owns, picking them for the
// level, buying three for 5 gems, and the video unlock of a locked one. It also shows the
// level's number and goals.
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class BoostPanel final : public Script<BoostPanel> {
public:
    enum Kind { kBurn, kProfit, kCook };
    // A boost opens without a video once "userLevelAdvance" is more than this.
    static constexpr std::array<int, 3> kOpensAfter = {4, 8, 13};
    static constexpr int kPackSize = 3, kPackGems = 5;
    static constexpr double kNoticeSeconds = 3;  // real time

    ObjectRef Purchases;  // the purchase panel, when gems are short
    ComponentRef<Text> LevelText;
    ComponentRef<Text> BurnBoost, ProfitBoost, CookBoost;  // the counts
    std::array<ObjectRef, 3> mainTarget;  // money, hearts, plates goals; child 0 is the text
    ObjectRef BurnBoostBtn, ProfitBoostBtn, CookBoostBtn;  // two children show when open
    ObjectRef BoostPurchase;  // children 0, 1, 2: the burn, profit and cook pages
    ObjectRef Store;
    ObjectRef BBLock, PBLock, CBLock;        // child 1 of each: its video offer
    ObjectRef BBCirlce, PBCircle, CBCircle;  // child 0 not picked, child 1 picked
    ObjectRef BoostNotification;             // children 1, 2, 3: burn, profit, cook pages

    void BurnBoostClick() { pick(kBurn); }
    void ProfitBoostClick() { pick(kProfit); }
    void CookBoostClick() { pick(kCook); }
    void PurchaseBurnBoost() { purchase(kBurn); }
    void PurchaseProfitBoost() { purchase(kProfit); }
    void PurchaseCookBoost() { purchase(kCook); }
    void HidePurchasedBoost();
    void ShowBurnNot() { showLockOffer(kBurn); }
    void ShowProfitNot() { showLockOffer(kProfit); }
    void ShowCookNot() { showLockOffer(kCook); }
    void HideBNot();
    void BurnBoostVideo() { askVideo(kBurn); }
    void ProfitBoostVideo() { askVideo(kProfit); }
    void CookBoostVideo() { askVideo(kCook); }
    void unlockBurnBoosts() { unlockedByVideo(kBurn); }
    void UnlockProfitBoost() { unlockedByVideo(kProfit); }
    void UnlockCookBoost() { unlockedByVideo(kCook); }
    void showStore();
    void HideStore();

    bool open(Kind kind) const;
    // Each boost's state for the runner's trace: open, owned count, picked.
    nlohmann::json traceState() const;

    void onEnable() override;
    void onDisable() override;
    bool invokeOperation(std::string_view name) override;

private:
    struct Parts {
        const ComponentRef<Text>& count;
        ObjectRef button, lock, circle;
    };
    Parts parts(Kind kind) const;
    void showOpen(Kind kind, bool open);
    void showCount(Kind kind);
    void pick(Kind kind);
    void purchase(Kind kind);
    void showLockOffer(Kind kind);
    void askVideo(Kind kind);
    void unlockedByVideo(Kind kind);
    TimedRoutine HideBoostNot();

    bool isCoin = false, isHeart = false, isPlate = false;
};

}  // namespace gv

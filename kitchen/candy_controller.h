#pragma once
// The candy jar. A press on the jar puts one candy in the hand (a CandyMover) that the player
// drags onto a waiting customer to refill their patience. Each level starts with five; when
// none are left the buy button shows and five more are bought from the level's earnings.
#include <string>

#include "base/level_state.h"
#include "platform/engine.h"

namespace gv {

class CandyController final : public Script<CandyController> {
public:
    static constexpr int kCandiesPerLevel = LevelState::kCandiesPerLevel;
    static constexpr int kCandiesPerPurchase = 5;
    // The earnings a purchase needs. Fixed: it matches the cost only at the default price.
    static constexpr int kPurchaseThreshold = 100;

    // ---- scene values ----
    ObjectRef CanPar;  // parent of the candy in hand
    int candyPrice = 20;
    ObjectRef candyGO;             // template of the candy in hand (CandyMover, box collider)
    ObjectRef ingameCandyIcon;     // half transparent while the jar is empty
    ObjectRef availableCandyText;  // "x" and the count
    ObjectRef buyMoreCandyBtn;     // tagged "buyMoreCandy"; shown only while the jar is empty
    // The candies left and the candy in hand are the level's: LevelState::availableCandy and
    // LevelState::canDeliverCandy.
    ObjectRef moneyText;   // floating-text template (FloatingText) for the cost
    std::string itemPick;  // a candy is taken
    std::string checkout;  // candies are bought

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void writeTrace(nlohmann::json& state) const override;

    void managePlayerDrag();
    void updateAvailableCandies();
    void createCandy();
    void playSfx(const std::string& clip);

private:
    void buyCandy();

    float delayTime = 0.25f;
    bool canCreate = true;
    bool canBuyCandy = false;  // the jar is empty; drives the buy button a frame later
};

}  // namespace gv

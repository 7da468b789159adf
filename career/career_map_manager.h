#pragma once
// The career map's controller (on "CareerController"): loads the progress, gives a first-time
// player the starting boosts, scrolls the map to the next level to play, turns taps on level
// buttons into an unlock offer or the level's target pop-up, writes the chosen level for the
// kitchen, spends the boosts picked for it and starts it. It also keeps the balances shown and
// handles the back key, the back button and the free-reward video.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class CareerMapManager final : public Script<CareerMapManager> {
public:
    static constexpr int kLevels = 30;

    ObjectRef masterHolder;  // its first child is the scrolling map content
    ObjectRef CenterPos;     // the point the map is centred on at start
    float centreReach = 5;   // the next level must lie this close to CenterPos in x
    std::string menuTap;     // tap sound
    ObjectRef TargetPopUp;   // the level's goals, the boosts and the play button
    ObjectRef BoostPopUp, Store, Upgrades, Purchases, StarterPack, Loading;
    ObjectRef Building;  // the store building on the map (its button opens the store)
    ObjectRef StoreButton;
    ComponentRef<Text> MoneyText, GemsText;

    void LevelButtonClick(ObjectRef objectHit);
    void HideUnlockNot();
    void Play();
    void CloseTargetPopUp();
    void BackButtonClick();
    void Reward();
    void UlockAllLevels();
    // Opens the store building and its shortcut button.
    void openStore();
    bool canTapLevels() const { return canTap; }
    // A level the win panel's Next asked for waits for the loading panel to close, then is
    // chosen as a tap on its button would choose it.
    bool choosingLevel() const { return levelAsked_ != 0; }

    void onCreate() override;
    void onFrame() override;
    void onFixedStep() override;
    void onQuit() override;
    bool invokeOperation(std::string_view name) override;
    void writeTrace(nlohmann::json& state) const override;

private:
    void centreOnNextLevel();
    // Registers what a finished video pays on the map: a level's unlock, a boost's.
    void payVideoUnlocks();
    bool popUpShowing() const;
    TimedRoutine SelectedLevel(ObjectRef objectHit);
    TimedRoutine Back();
    TimedRoutine animateButton(ObjectRef button);
    void playSfx(const std::string& clip);

    bool canTap = false;
    float buttonAnimationSpeed = 9;
    std::vector<ObjectRef> scratch_;
    int levelAsked_ = 0;
};

}  // namespace gv

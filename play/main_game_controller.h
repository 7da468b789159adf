#pragma once
// Runs one level in the kitchen: sets the stations up from the saved state, runs the clock,
// seats customers at the level's pace, keeps the goal counters and texts, and decides the level.
#include <functional>
#include <string>
#include <vector>

#include "base/level_state.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class MainGameController final : public Script<MainGameController> {
public:
    // The running level's state, shared with customers, stations and result panels.
    LevelState& level() const { return levelState(engine()); }

    // ---- scene fields ----
    std::vector<ObjectRef> customers;             // customer templates
    std::vector<bool> availableSeatForCustomers;  // true = free; its length is the seat count
    std::vector<Vec3> seatPositions;
    ObjectRef InstantPoint, CustPar;
    int freeplayGoalBallance = 10000;
    int OpenBurgerStove = 1, OpenHotDogStove = 1, OpenBurgerPlates = 1, openHotDogPlates = 1,
        OpenChipsPlates = 1, OpenSideIngredients = 1;
    std::vector<ObjectRef> BurgerStove, HotDogStove, DummyBurgStoveDhakn, DummyHotStoveDhakn;
    std::vector<ObjectRef> BurgerPlates, HotDogsPlates, ChipsPlates;
    std::vector<ObjectRef> DummyBurgerPlates, DummyHotDogsPlates, DummyChipsPlates;
    std::vector<ObjectRef> SideIngredients, CoffeeMakers, ChipsStove, Ingredients, additionalItems;
    ObjectRef DoubleCoffeMaker;
    ObjectRef ClockBar, CustomersBar, HeartsBar, MoneyBar, PlatesBar;
    ComponentRef<Text> Customers, CustomerBarText, PlateText, BarPlateText, HeartText, BarHeartText,
        BarClockText, BarMoneyText, BarMissionText;
    ObjectRef moneyText, missionText, timeText;
    ObjectRef Win, Lost, Failed, Purchases;
    std::vector<ObjectRef> FailedVidIcon;
    std::string timeEndSfx, winSfx, loseSfx;
    std::vector<ObjectRef> bgsounds;  // objects with an audio source each

    // ---- working state ----
    std::vector<int> freeSeatIndex;
    bool canCreateNewCustomer = false;
    int delay = 0;
    float availableTime = 0;
    int seconds = 0, minutes = 0;
    std::string remainingTime;
    bool timeGameStarted = false, timeStart = false;
    float prevSecond = 0, prevamount = 0;
    float ClockBarRat = 0, MoneyBarRat = 0;
    float timer = 0;
    bool iswin = false;

    // ---- operations ----
    void GiveReward();
    void RewardedGamePlay(bool isGem);
    void HideRewardGamePlay();
    void Reward();
    void UlockBurgerPlates();
    void UlockBurgerStove();
    void UlockHotDogsPlates();
    void UlockHotDogStove();
    void UlockchipsPlates();
    void UlockColaMachines();
    void WinPanelShow();
    void LossPanelShow();
    void playNormalSfx(const std::string& clip);
    void playSfx(const std::string& clip);
    void StartBgSounds();
    void StopBgSounds();
    int monitorAvailableSeats();
    ObjectRef nextCustomer();
    // What a customer seated by this level calls once it has walked off: frees its seat.
    std::function<void(int seat)> seatFreer() const;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onQuit() override;
    bool invokeOperation(std::string_view name) override;
    void writeTrace(nlohmann::json& state) const override;

private:
    TimedRoutine levelStart();
    TimedRoutine allowFirstCustomer();
    TimedRoutine pacing();
    void setup();
    void manageClock();
    void updateMoneyTexts();
    void checkGoals();
    void createCustomer(int seat);
    void fail();
    void setBarFill(ObjectRef bar, float fill);
    int levelNumber() const;
    int timeContinueSeconds = 31;
};

}  // namespace gv

#include "play/main_game_controller.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "base/game_manager.h"
#include "base/level_result.h"
#include "base/offer_panel.h"
#include "base/operations.h"
#include "base/save_keys.h"
#include "base/saved_values.h"
#include "base/tags.h"
#include "base/wallet.h"
#include "customers/customer_controller.h"
#include "customers/customer_rig.h"
#include "platform/log.h"
#include "platform/operation_table.h"
#include "services/ads_service.h"
#include "services/analytics.h"
#include "services/analytics_events.h"
#include "services/video_grants.h"
#include "sound/music_controller.h"
#include "sound/sfx_player.h"

namespace gv {

namespace {

constexpr int kContinueGems = 5;  // a continue bought with gems

// A count over a goal, as a bar fill; a goal of 0 leaves the bar empty rather than dividing.
float ratio(int count, int goal) {
    return goal > 0 ? static_cast<float>(count) / static_cast<float>(goal) : 0.f;
}

// Two digits, as the clock shows them ("-05" for a negative value).
// "07", "42", "123", "-05": the clock's fields, rebuilt every frame, so no printf here.
std::string twoDigits(int v) {
    std::string out = v < 0 ? "-" : "";
    const long long magnitude = v < 0 ? -static_cast<long long>(v) : v;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

// The fill image of a bar is on the parent of its text.
Image* fillOfTextParent(ObjectRef textObject) {
    SceneObject* t = textObject.get();
    SceneObject* p = t ? t->parent().get() : nullptr;
    return p ? p->get<Image>() : nullptr;
}

// Open counts come from saved upgrade levels; a value past the scene's stations opens them all.
int openCount(int wanted, const std::vector<ObjectRef>& stations) {
    return std::clamp(wanted, 0, static_cast<int>(stations.size()));
}

}  // namespace

int MainGameController::levelNumber() const {
    return readSavedInt(store(), keys::kCareerLevelId);
}

// ---- level start ----

void MainGameController::onCreate() {
    KeyValueStore& s = store();
    const int n = levelNumber();
    analytics().logEvent(events::levelStarted(n));
    s.writeInt(keys::kFromGamePlay, 1);
    // The whole level state, the boosts bought for it included, is set here at once, before
    // anything of the level runs.
    const SavedLevel saved = SavedLevel::read(s);
    level().reset(saved, freeplayGoalBallance);
    delay = saved.delay;
    if (saved.career()) availableTime = static_cast<float>(saved.careerAvailableTime);
    OpenBurgerStove = readSavedInt(s, keys::kBurgerStove) + 1;
    OpenBurgerPlates = readSavedInt(s, keys::kBurgerPlate) + 1;
    if (n > 2) {
        OpenHotDogStove = readSavedInt(s, keys::kHotDogStove) + 1;
        openHotDogPlates = readSavedInt(s, keys::kHotDogPlate) + 1;
    }
    OpenSideIngredients = readSavedInt(s, keys::kColaMachine) + 1;
    OpenChipsPlates = readSavedInt(s, keys::kChipsMachine) + 1;
    // A continue paid by a video reaches this level through the handler the advertising layer
    // calls.
    videoGrants(engine()).continueLevel = [self = objectRef()] {
        SceneObject* o = self.get();
        auto* level = o ? o->get<MainGameController>() : nullptr;
        if (!level) return false;
        level->GiveReward();
        return true;
    };
    startRoutine(levelStart());
}

TimedRoutine MainGameController::levelStart() {
    UlockBurgerPlates();
    UlockBurgerStove();
    UlockchipsPlates();
    UlockHotDogsPlates();
    UlockHotDogStove();
    UlockColaMachines();
    setup();
    co_await waitSeconds(10);
    timeGameStarted = true;
}

void MainGameController::onStart() {
    startRoutine(allowFirstCustomer());
}

TimedRoutine MainGameController::allowFirstCustomer() {
    co_await waitSeconds(7);
    canCreateNewCustomer = true;
}

void MainGameController::setup() {
    KeyValueStore& s = store();
    time().targetFrameRate = 50;  // customer patience is scaled by this
    time().timeScale = 1;
    seconds = minutes = 0;

    level().CustomerText = Customers;
    level().CustBarText = CustomerBarText;
    level().MissionText = missionText;
    setText(Customers, "0/" + std::to_string(level().RequiredCustomers));
    setText(CustomerBarText, "0/" + std::to_string(level().RequiredCustomers));

    canCreateNewCustomer = false;
    std::fill(availableSeatForCustomers.begin(), availableSeatForCustomers.end(), true);

    for (std::size_t i = 0; i < additionalItems.size(); ++i)
        setActive(additionalItems[i],
                  s.readInt(keys::dynamicKey(keys::kShopItemPrefix, static_cast<int>(i) + 1)) == 1);
    const int unlocked = readSavedInt(s, keys::kUnlockIngridents);
    for (std::size_t i = 0; i < Ingredients.size(); ++i)
        setActive(Ingredients[i], static_cast<int>(i) < unlocked);

    if (level().gameMode != keys::kModeFreeplay) {
        if (!level().isHeart) setActive(HeartsBar, false);
        if (!level().isTime) setActive(ClockBar, false);
        if (!level().isCoin) setActive(MoneyBar, false);
        if (!level().isCustomer) setActive(CustomersBar, false);
        if (!level().isPlate) setActive(PlatesBar, false);
    }
    if (!level().canMakeChips)
        for (ObjectRef& fryer : ChipsStove)
            setActive(fryer, false);
    ClockBarRat = availableTime > 0 ? 1.f / availableTime : 0.f;
    if (FailedVidIcon.size() >= 2) setActive(FailedVidIcon[level().isTime ? 0 : 1], true);
}

// ---- stations ----

void MainGameController::UlockBurgerPlates() {
    for (int i = 0; i < openCount(OpenBurgerPlates, BurgerPlates); ++i) {
        setActive(BurgerPlates[i], true);
        if (i >= static_cast<int>(DummyBurgerPlates.size())) continue;
        SceneObject* stand = DummyBurgerPlates[i].get();
        if (!stand) continue;
        stand->setActive(true);
        setActive(stand->child(0), true);
        setActive(stand->child(1), false);
        if (level().isProfitBoost) setActive(stand->child(2), true);
    }
}

void MainGameController::UlockHotDogsPlates() {
    for (int i = 0; i < openCount(openHotDogPlates, HotDogsPlates); ++i) {
        setActive(HotDogsPlates[i], true);
        if (i >= static_cast<int>(DummyHotDogsPlates.size())) continue;
        SceneObject* stand = DummyHotDogsPlates[i].get();
        if (!stand) continue;
        stand->setActive(true);
        setActive(stand->child(0), true);
        setActive(stand->child(1), false);
        if (level().isProfitBoost) setActive(stand->child(2), true);
    }
}

void MainGameController::UlockBurgerStove() {
    for (int i = 0; i < openCount(OpenBurgerStove, BurgerStove); ++i) {
        setActive(BurgerStove[i], true);
        if (i < static_cast<int>(DummyBurgStoveDhakn.size()))
            setActive(DummyBurgStoveDhakn[i], false);
        if (level().isTeflon)
            if (SceneObject* g = BurgerStove[i].get()) setActive(g->child(1), true);
    }
}

void MainGameController::UlockHotDogStove() {
    for (int i = 0; i < openCount(OpenHotDogStove, HotDogStove); ++i) {
        setActive(HotDogStove[i], true);
        if (i < static_cast<int>(DummyHotStoveDhakn.size()))
            setActive(DummyHotStoveDhakn[i], false);
        if (level().isTeflon)
            if (SceneObject* g = HotDogStove[i].get()) setActive(g->child(1), true);
    }
}

void MainGameController::UlockchipsPlates() {
    for (int i = 0; i < openCount(OpenChipsPlates, ChipsPlates); ++i) {
        setActive(ChipsPlates[i], true);
        if (i >= static_cast<int>(DummyChipsPlates.size())) continue;
        SceneObject* stand = DummyChipsPlates[i].get();
        if (!stand) continue;
        stand->setActive(true);
        if (level().isProfitBoost) setActive(stand->child(0), true);
    }
}

void MainGameController::UlockColaMachines() {
    const int n = std::min(openCount(OpenSideIngredients, SideIngredients),
                           static_cast<int>(CoffeeMakers.size()));
    for (int i = 0; i < n; ++i) {
        if (OpenSideIngredients == 2) {
            if (SceneObject* m = CoffeeMakers[i].get())
                if (Image* img = m->get<Image>()) img->setEnabled(false);
            setActive(DoubleCoffeMaker, true);
        }
        setActive(SideIngredients[i], true);
        setActive(CoffeeMakers[i], true);
    }
}

// ---- every frame ----

void MainGameController::onFrame() {
    updateMoneyTexts();
    if (level().gameIsFinished) {
        timer += time().deltaTime;
    } else {
        manageClock();
        if (!level().gameIsFinished) checkGoals();
    }
    if (canCreateNewCustomer && !level().gameIsFinished && monitorAvailableSeats() == -1) {
        if (!level().isCustomer) {
            createCustomer(
                freeSeatIndex[engine().random().range(0, static_cast<int>(freeSeatIndex.size()))]);
        } else if (level().TotalCustomers < level().RequiredCustomers) {
            const int seat =
                freeSeatIndex[engine().random().range(0, static_cast<int>(freeSeatIndex.size()))];
            createCustomer(seat);
        }
    }
}

void MainGameController::manageClock() {
    if (!timeGameStarted || level().gameIsFinished) return;
    const double t = time().timeSinceLevelLoad();
    const bool career = level().gameMode != keys::kModeFreeplay;
    bool running = true;
    double v = 0;
    if (!career) {
        log::write("FREEPLAY");
        level().gameTime = static_cast<int>(t);
        v = std::ceil(t);
    } else if (level().isTime) {
        const double left = availableTime - (t - 5);
        level().gameTime = static_cast<int>(std::trunc(left));
        v = std::ceil(left);
    } else {
        running = false;
    }
    if (running) {
        const int whole = static_cast<int>(v);
        seconds = whole % 60;  // keeps the sign of the dividend
        minutes = whole / 60;
        if (career && seconds < 0) seconds = 0;
        remainingTime = twoDigits(minutes) + " : " + twoDigits(seconds);
        setText(timeText, remainingTime);
        if (career && level().isTime) {
            setText(BarClockText, remainingTime);
            if (static_cast<float>(seconds) != prevSecond)
                if (Image* fill = fillOfTextParent(BarClockText.objectRef()))
                    fill->fillAmount += ClockBarRat;
            timeStart = true;
            prevSecond = static_cast<float>(seconds);
        }
    }
    const int hearts = readSavedInt(store(), keys::kCareerHearts);
    const int plates = readSavedInt(store(), keys::kCareerPlates);
    const std::string heartText = std::to_string(level().HeartCount) + "/" + std::to_string(hearts);
    setText(BarHeartText, heartText);
    setText(HeartText, heartText);
    if (Image* fill = fillOfTextParent(BarHeartText.objectRef()))
        fill->fillAmount = ratio(level().HeartCount, hearts);
    const std::string plateText = std::to_string(level().PlateCount) + "/" + std::to_string(plates);
    setText(BarPlateText, plateText);
    setText(PlateText, plateText);
    if (Image* fill = fillOfTextParent(BarPlateText.objectRef()))
        fill->fillAmount = ratio(level().PlateCount, plates);
}

void MainGameController::updateMoneyTexts() {
    const std::string money =
        std::to_string(level().totalMoneyMade) + "/" + std::to_string(level().requiredBalance);
    const std::string goal = "$" + std::to_string(level().requiredBalance);
    setText(moneyText, money);
    setText(BarMoneyText, money);
    setText(missionText, goal);
    setText(BarMissionText, goal);
    if (static_cast<float>(level().totalMoneyMade) != prevamount) {
        MoneyBarRat = ratio(level().totalMoneyMade, level().requiredBalance);
        if (Image* fill = fillOfTextParent(moneyText)) fill->fillAmount = MoneyBarRat;
    }
    if (Image* fill = fillOfTextParent(CustomerBarText.objectRef()); fill && fill->fillAmount < 1)
        fill->fillAmount = ratio(level().TotalCustomers, level().RequiredCustomers);
    prevamount = static_cast<float>(level().totalMoneyMade);
}

void MainGameController::checkGoals() {
    const int hearts = readSavedInt(store(), keys::kCareerHearts);
    const int plates = readSavedInt(store(), keys::kCareerPlates);
    const bool heartsReached = level().HeartCount >= hearts;
    const bool platesReached = level().PlateCount >= plates;
    const bool moneyReached = level().totalMoneyMade >= level().requiredBalance;
    const bool failedHidden = !(Failed && Failed->activeSelf());
    if (level().isTime && timeStart) {
        if (level().gameTime >= 0) return;
        if (!level().isHeart && !level().isPlate) {
            if (moneyReached)
                WinPanelShow();
            else if (failedHidden)
                fail();
        } else if (level().isHeart) {
            if (heartsReached)
                WinPanelShow();
            else if (failedHidden)
                fail();
        }
        return;  // a plates goal without a hearts goal is never decided by time
    }
    if (!level().isCustomer ||
        level().HappyCustomer + level().SadCustomer != level().RequiredCustomers)
        return;
    bool won;
    if (!level().isHeart && !level().isPlate)
        won = moneyReached;
    else if (level().isHeart)
        won = heartsReached;
    else
        won = platesReached;
    if (won)
        WinPanelShow();
    else if (failedHidden)
        fail();
}

void MainGameController::fail() {
    StopBgSounds();
    level().gameIsFinished = true;
    setActive(Failed, true);
    time().timeScale = 0;
}

// ---- customers ----

int MainGameController::monitorAvailableSeats() {
    freeSeatIndex.clear();
    for (std::size_t i = 0; i < availableSeatForCustomers.size(); ++i)
        if (availableSeatForCustomers[i]) freeSeatIndex.push_back(static_cast<int>(i));
    return freeSeatIndex.empty() ? 0 : -1;
}

ObjectRef MainGameController::nextCustomer() {
    std::vector<int> present;
    for (const ObjectRef& r : engine().findAllWithTag(tags::kCustomer))
        if (auto* c = r->get<CustomerController>()) present.push_back(c->customerId);
    bool duplicate = false;
    for (std::size_t i = 0; i < present.size() && !duplicate; ++i)
        for (std::size_t j = i + 1; j < present.size(); ++j)
            if (present[i] == present[j]) duplicate = true;
    if (!duplicate) {
        if (customers.empty()) return {};
        return customers[engine().random().range(0, static_cast<int>(customers.size()))];
    }
    for (const ObjectRef& t : customers) {
        const auto* c = t ? t->get<CustomerController>() : nullptr;
        if (c && std::find(present.begin(), present.end(), c->customerId) == present.end())
            return t;
    }
    return {};
}

void MainGameController::createCustomer(int seat) {
    // With every look already present twice over there is no template: skip this attempt and
    // leave the seat and the count as they were, so no seat is lost.
    ObjectRef tpl = nextCustomer();
    SceneObject* templ = tpl.get();
    if (!templ || !InstantPoint) return;
    if (level().isCustomer) {
        ++level().TotalCustomers;
        const std::string text = std::to_string(level().TotalCustomers) + "/" +
                                 std::to_string(level().RequiredCustomers);
        setText(level().CustomerText, text);
        setText(level().CustBarText, text);
    }
    canCreateNewCustomer = false;
    startRoutine(pacing());
    availableSeatForCustomers[seat] = false;
    const bool halfTurn = templ->rotation().y == 1.f;
    SceneObject& c = engine().instantiate(*templ, CustPar, InstantPoint->position(),
                                          Quat::fromEuler({0, halfTurn ? 180.f : 0.f, 0}));
    if (auto* cc = c.get<CustomerController>()) {
        cc->mySeat = seat;
        cc->destination =
            seat < static_cast<int>(seatPositions.size()) ? seatPositions[seat] : Vec3{};
        cc->onSeatFreed = seatFreer();
    }
}

std::function<void(int seat)> MainGameController::seatFreer() const {
    // Through a reference, so a customer leaving after the level is gone frees nothing.
    return [self = objectRef()](int seat) {
        SceneObject* o = self.get();
        auto* level = o ? o->get<MainGameController>() : nullptr;
        if (level && seat >= 0 &&
            static_cast<std::size_t>(seat) < level->availableSeatForCustomers.size())
            level->availableSeatForCustomers[static_cast<std::size_t>(seat)] = true;
    };
}

TimedRoutine MainGameController::pacing() {
    co_await waitSeconds(delay);
    canCreateNewCustomer = true;
}

// ---- continue, win, loss ----

void MainGameController::GiveReward() {
    GameManager::Instance().isGamePlay = false;
    if (level().isTime) {
        availableTime = availableTime + timeContinueSeconds + timer;
        timer = 0;
    } else if (level().isCustomer) {
        level().RequiredCustomers += 3;
        const std::string text = std::to_string(level().TotalCustomers) + "/" +
                                 std::to_string(level().RequiredCustomers);
        setText(level().CustomerText, text);
        setText(level().CustBarText, text);
    }
    level().gameIsFinished = false;
    setActive(Failed, false);
    StartBgSounds();
    time().timeScale = 1;
}

void MainGameController::RewardedGamePlay(bool isGem) {
    if (isGem) {
        if (!wallet::spend(store(), {0, kContinueGems})) {
            setActive(Purchases, true);
            return;
        }
        GiveReward();
        return;
    }
    GameManager::Instance().videoForContinue();
    ads().ShowRewardedVideoAd();
}

void MainGameController::HideRewardGamePlay() {
    setActive(Failed, false);
    if (store().readInt(keys::kRemoveAds) != 1) ads().ShowInterstitialMediation();
    LossPanelShow();
}

void MainGameController::Reward() {
    GameManager::Instance().videoForFreeReward();
    ads().ShowRewardedVideoAd();
}

void MainGameController::WinPanelShow() {
    analytics().logEvent(events::levelWon(levelNumber()));
    // The career step, the earnings, the stars and the gift are saved now, together; the panels
    // that follow only show them.
    settleLevel(engine(), true);
    iswin = true;
    log::write("Wow, You beat the level! :)");
    level().gameIsFinished = true;
    GameManager& gm = GameManager::Instance();
    // One win in three may bring a special offer in place of the win panel; closing the offer
    // shows the panel. Whenever no offer really shows, the panel shows at once.
    bool offered = false;
    if (gm.SpecialOfferCount == 0 && MusicController::offerReady() && specialOfferPanel())
        offered = specialOfferPanel()->ShowSpecialOffer();
    if (!offered) setActive(Win, true);
    gm.SpecialOfferCount += 1;
    if (gm.SpecialOfferCount == 3) gm.SpecialOfferCount = 0;
    playNormalSfx(winSfx);
    time().timeScale = 0;
}

void MainGameController::LossPanelShow() {
    analytics().logEvent(events::levelFailed(levelNumber()));
    settleLevel(engine(), false);  // a lost level's earnings stay in the wallet
    log::write("Time is up! You have failed :(");
    level().gameIsFinished = true;
    setActive(Lost, true);
    playNormalSfx(timeEndSfx);
    playNormalSfx(loseSfx);
    time().timeScale = 0;
}

// ---- sound ----

void MainGameController::playNormalSfx(const std::string& clip) {
    playOnSource(object(), clip);
}

void MainGameController::playSfx(const std::string& clip) {
    AudioSource* src = object().get<AudioSource>();
    if (clip.empty() || (src && src->mute())) return;
    engine().audio().play(clip, false, src ? src->volume : 1.f);
}

void MainGameController::StartBgSounds() {
    for (ObjectRef& o : bgsounds)
        if (SceneObject* obj = o.get())
            for (AudioSource* a : obj->getAll<AudioSource>())
                a->setEnabled(true);
}

void MainGameController::StopBgSounds() {
    for (ObjectRef& o : bgsounds)
        if (SceneObject* obj = o.get())
            for (AudioSource* a : obj->getAll<AudioSource>())
                a->setEnabled(false);
}

void MainGameController::onQuit() {
    store().writeInt(keys::kFromGamePlay, 0);
    analytics().release();
}

bool MainGameController::invokeOperation(std::string_view name) {
    static constexpr Operation<MainGameController> kOperations[] = {
        {ops::kGiveReward, &MainGameController::GiveReward},
        {ops::kHideRewardGamePlay, &MainGameController::HideRewardGamePlay},
        {ops::kReward, &MainGameController::Reward},
        {ops::kWinPanelShow, &MainGameController::WinPanelShow},
        {ops::kLossPanelShow, &MainGameController::LossPanelShow},
        {ops::kUlockBurgerPlates, &MainGameController::UlockBurgerPlates},
        {ops::kUlockBurgerStove, &MainGameController::UlockBurgerStove},
        {ops::kUlockHotDogsPlates, &MainGameController::UlockHotDogsPlates},
        {ops::kUlockHotDogStove, &MainGameController::UlockHotDogStove},
        {ops::kUlockchipsPlates, &MainGameController::UlockchipsPlates},
        {ops::kUlockColaMachines, &MainGameController::UlockColaMachines},
        {ops::kStartBgSounds, &MainGameController::StartBgSounds},
        {ops::kStopBgSounds, &MainGameController::StopBgSounds}};
    return callOperation(kOperations, *this, name);
}

// ---- trace ----

void MainGameController::writeTrace(nlohmann::json& state) const {
    level().writeTrace(state);
    const SceneObject* clock = timeText.get();
    const Text* clockText = clock ? clock->get<Text>() : nullptr;
    state["clock"] = clockText ? clockText->text : std::string();
    nlohmann::json panel = nullptr;
    if (Win && Win->activeSelf())
        panel = "Win";
    else if (Lost && Lost->activeSelf())
        panel = "Lost";
    else if (Failed && Failed->activeSelf())
        panel = "Failed";
    state["panel"] = panel;
    nlohmann::json list = nlohmann::json::array();
    for (const ObjectRef& r : engine().findAllWithTag(tags::kCustomer)) {
        const auto* c = r->get<CustomerController>();
        if (!c) continue;
        // The rig of the expression shown: its pose and the angles of the arms and the head.
        nlohmann::json rig = nullptr;
        if (const SceneObject* face = c->shownFace())
            if (const CustomerRig* r = rigOf(*face)) r->writeRig(rig);
        list.push_back(
            {{"name", r->name()},
             {"customerId", c->customerId},
             {"seat", c->mySeat},
             {"patience", c->currentCustomerPatience},
             {"order", c->IDList},
             {"sides", c->customerSideReq},
             {"state", c->isLeaving ? "leaving" : (c->isOnSeat ? "seated" : "walkingIn")},
             {"rig", std::move(rig)}});
    }
    state["customers"] = std::move(list);
}

}  // namespace gv

/*
 * Runs the career map from entry to the start of a level. Creation gives the first gift, shuts the
 * store for new players, centres the map and registers what a finished video refreshes. After that
 * a tap, or a level asked for before the map opened, goes through LevelButtonClick, which shows an
 * unlock bubble or starts SelectedLevel to save the choice and open the target pop-up. canTap is
 * the shared gate: SelectedLevel and Back close it, CloseTargetPopUp opens it again. Balances,
 * progress and the chosen level are kept in the store, not in fields here.
 */
#include "career/career_map_manager.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/boost_spending.h"
#include "base/career_progress.h"
#include "base/game_manager.h"
#include "base/operations.h"
#include "base/save_keys.h"
#include "base/tags.h"
#include "base/wallet.h"
#include "career/level_button.h"
#include "career/level_choice.h"
#include "economy/boost_panel.h"
#include "economy/store_panel.h"
#include "effects/button_pulse.h"
#include "platform/log.h"
#include "platform/operation_table.h"
#include "platform/scroll_view.h"
#include "services/ads_service.h"
#include "services/analytics.h"
#include "services/analytics_events.h"
#include "services/video_grants.h"

namespace gv {

namespace {
constexpr std::string_view kLevelTag = tags::kLevelSelectionItem;

// False for an empty reference, and also for an object that is active itself but sits under a
// hidden parent.
bool showing(ObjectRef o) {
    const SceneObject* obj = o.get();
    return obj && obj->activeInHierarchy();
}
constexpr std::string_view kBoostCounts[] = {keys::kBurnBoost, keys::kProfitBoost,
                                             keys::kCookBoost};
}  // namespace

void CareerMapManager::onCreate() {
    analytics().logEvent(std::string(events::kLevelSelection));
    KeyValueStore& s = store();
    if (s.readInt(keys::kFirstBoost) == 0) {
        // The first visit's gift; set, not added, and marked given in the same batch.
        KeyValueStore::Batch gift;
        for (std::string_view count : kBoostCounts)
            gift.writeInt(count, 3);
        gift.writeInt(keys::kFirstBoost, 1);
        s.write(gift);
    }
    canTap = true;
    // Asked for this visit of the map only.
    levelAsked_ = std::exchange(GameManager::Instance().LevelToChoose, 0);
    // Both tests must hold to shut the store: with 3 levels cleared and no unlock flag the
    // building's button is disabled and the shortcut hidden; a fourth cleared level or the saved
    // flag leaves both as the scene set them. openStore() undoes this.
    if (levelsCleared(s) <= 3 && s.readInt(keys::kStoreUnlocked) == 0) {
        if (SceneObject* b = Building.get())
            if (Button* button = b->get<Button>()) button->setEnabled(false);
        if (SceneObject* shortcut = StoreButton.get()) shortcut->setActive(false);
    }
    centreOnNextLevel();
    payVideoUnlocks();
}

// Each callback returns true if it refreshed something on the map and false if it found nothing to
// refresh.
void CareerMapManager::payVideoUnlocks() {
    VideoGrants& pay = videoGrants(engine());
    // Captures the engine, not this map, and looks the buttons up at the time of the call, so it
    // keeps no pointer to a button that may since have been destroyed.
    pay.unlockLevel = [&e = engine()](int id) {
        bool refreshed = false;
        // Every button is looked at, as the map may hold the level more than once.
        for (const ObjectRef& r : e.findAllWithTag(tags::kLevelSelectionItem))
            if (auto* level = r->get<LevelButton>(); level && level->levelID == id) {
                level->LevelUlocked();
                refreshed = true;
            }
        return refreshed;
    };
    // The boost panel is the target pop-up's; it is refreshed only while it shows.
    pay.unlockBoost = [self = objectRef()](GameManager::Boost boost) {
        // The map is resolved again from its reference at each call; a map that is gone gives null
        // here and the callback returns false instead of using a dead object.
        SceneObject* o = self.get();
        auto* map = o ? o->get<CareerMapManager>() : nullptr;
        SceneObject* popUp = map ? map->TargetPopUp.get() : nullptr;
        BoostPanel* panel =
            popUp && popUp->activeInHierarchy() ? popUp->get<BoostPanel>() : nullptr;
        if (!panel) return false;
        switch (boost) {
            case GameManager::Boost::Burn:
                panel->unlockBurnBoosts();
                break;
            case GameManager::Boost::Cook:
                panel->UnlockCookBoost();
                break;
            case GameManager::Boost::Profit:
                panel->UnlockProfitBoost();
                break;
        }
        return true;
    };
}

void CareerMapManager::centreOnNextLevel() {
    // One step, not a search: the content moves by what brings the button within reach of the
    // centre, then stays within the map's bounds.
    const int next = nextLevelToPlay(store());
    SceneObject* holder = masterHolder.get();
    SceneObject* content = holder && holder->childCount() > 0 ? holder->child(0).get() : nullptr;
    SceneObject* button = engine().find(std::to_string(next)).get();
    SceneObject* centre = CenterPos.get();
    // A button outside the content would not move with it, so the shift worked out below would be
    // meaningless; the map then stays where it is.
    if (!content || !button || !centre || !content->isAncestorOf(*button)) {
        log::write("career map: level " + std::to_string(next) +
                   " is not on the map content; the map is not centred");
        return;
    }
    const float x = button->position().x, cx = centre->position().x;
    // shift is in world units and stays 0 within reach. With cx = 0 and a reach of 5, a button at
    // x = 12 gives 0 + 5 - 12 = -7, which brings it to 5; one at x = -9 gives 0 - 5 + 9 = 4, which
    // brings it to -5.
    float shift = 0;
    if (x < cx - centreReach) shift = cx - centreReach - x;
    if (x > cx + centreReach) shift = cx + centreReach - x;
    // The content's position is local to the holder, so the world shift is divided by the holder's
    // scale: -7 under a scale of 2 becomes -3.5. A scale of 0 moves nothing rather than dividing
    // by zero.
    const Vec3 scale = holder->lossyScale();
    Vec3 p = content->localPosition();
    p.x += scale.x != 0 ? shift / scale.x : 0;
    if (ScrollView* scroll = holder->get<ScrollView>())
        scroll->moveContentTo(p);
    else
        content->setLocalPosition(p);
}

bool CareerMapManager::popUpShowing() const {
    for (ObjectRef o : {TargetPopUp, BoostPopUp, Store, Upgrades, Purchases, StarterPack, Loading})
        if (showing(o)) return true;
    return false;
}

void CareerMapManager::onFrame() {
    // The request is cleared before the button is looked up, so it is tried once: a number with no
    // level button on the map is dropped, not searched for again every frame. Buttons are found by
    // name, which is the level's number.
    if (levelAsked_ != 0 && !showing(Loading)) {
        const int n = std::exchange(levelAsked_, 0);
        if (ObjectRef button = engine().find(std::to_string(n));
            button && button->get<LevelButton>())
            LevelButtonClick(button);
    }
    if (!input().backPressed()) return;
    // A pop-up, a special offer or the level-unlocked notice holds the key.
    const bool offer = StorePanel::instance && StorePanel::instance->isSpecialOffer;
    // The key loads the menu at once, without the canTap check and the one-second wait of Back(),
    // so what may block it has to be tested here.
    if (popUpShowing() || offer || GameManager::Instance().isNot) return;
    engine().loadScene("MenuScene");
}

// Both balances are read from the store at every fixed step, so code that pays or spends need not
// tell the map.
void CareerMapManager::onFixedStep() {
    if (MoneyText) MoneyText->text = std::to_string(wallet::coins(store()));
    if (GemsText) GemsText->text = std::to_string(wallet::gems(store()));
}

// The flag is kept in the store, so if it were not reset here the next start of the game would
// still read the old value.
void CareerMapManager::onQuit() {
    store().writeInt(keys::kFromGamePlay, 0);
    analytics().release();
}

void CareerMapManager::LevelButtonClick(ObjectRef objectHit) {
    SceneObject* button = objectHit.get();
    if (!button) return;
    // Children are read by position: an active child 1 (the stars) marks the level as unlocked,
    // and child 2 is the unlock bubble. A button without child 1 counts as locked. Locked taps are
    // answered even while canTap is false.
    SceneObject* stars = button->childCount() > 1 ? button->child(1).get() : nullptr;
    if (!stars || !stars->activeSelf()) {
        // Locked: offer its video unlock, and only its own.
        HideUnlockNot();
        if (button->childCount() > 2) button->child(2)->setActive(true);
        return;
    }
    if (canTap) startRoutine(SelectedLevel(objectHit));
}

// Fills scratch_, a member kept between calls so its memory is reused; its contents mean nothing
// outside this method.
void CareerMapManager::HideUnlockNot() {
    engine().findAllWithTag(kLevelTag, scratch_);
    for (const ObjectRef& r : scratch_)
        if (r->childCount() > 2) r->child(2)->setActive(false);
}

// Leaves canTap false when it ends: further level taps and the back button stay blocked until
// CloseTargetPopUp. The choice is saved before the wait, so it is in the store by the time the
// pop-up and its play button appear. objectHit is taken by value because the coroutine can outlive
// the caller's variable.
TimedRoutine CareerMapManager::SelectedLevel(ObjectRef objectHit) {
    canTap = false;
    playSfx(menuTap);
    startRoutine(animateButton(objectHit));
    if (SceneObject* button = objectHit.get())
        if (auto* level = button->get<LevelButton>()) writeChosenLevel(store(), *level);
    co_await waitSeconds(0.25);
    if (SceneObject* popUp = TargetPopUp.get()) popUp->setActive(true);
}

void CareerMapManager::CloseTargetPopUp() {
    canTap = true;
    if (SceneObject* popUp = TargetPopUp.get()) popUp->setActive(false);
}

// The boosts are spent before the kitchen scene is asked for, while the picks made on this map
// still apply.
void CareerMapManager::Play() {
    spendPickedBoosts(store());
    engine().loadScene("GameScene");
}

void CareerMapManager::BackButtonClick() {
    if (canTap) startRoutine(Back());
}

// canTap is not set back, so a second press during the one-second wait cannot start another
// routine.
TimedRoutine CareerMapManager::Back() {
    canTap = false;
    playSfx(menuTap);
    startRoutine(animateButton(objectRef()));
    co_await waitSeconds(1);
    engine().loadScene("MenuScene");
}

// The gv:: is needed: inside the class the plain name would find this method, not the free
// function.
TimedRoutine CareerMapManager::animateButton(ObjectRef button) {
    return gv::animateButton(button, time(), buttonAnimationSpeed);
}

void CareerMapManager::Reward() {
    GameManager::Instance().videoForFreeReward();
    ads().ShowRewardedVideoAd();
}

// Stores 30 - 1 = 29. Just the saved progress changes; no button on the map is refreshed here.
void CareerMapManager::UlockAllLevels() {
    store().writeInt(keys::kUserLevelAdvance, kLevels - 1);
}

// Writes nothing to the store, so the next visit decides again in onCreate from the saved flag and
// the levels cleared.
void CareerMapManager::openStore() {
    if (SceneObject* b = Building.get())
        if (Button* button = b->get<Button>()) button->setEnabled(true);
    if (SceneObject* shortcut = StoreButton.get()) shortcut->setActive(true);
}

// A clip still playing on this object's source is left to finish and the new one is dropped, not
// queued.
void CareerMapManager::playSfx(const std::string& clip) {
    AudioSource* source = object().get<AudioSource>();
    if (!source || clip.empty() || source->isPlaying()) return;
    source->clip = clip;
    source->play();
}

// Maps operation names to methods without arguments; a new one needs a row here to be callable by
// name. LevelButtonClick takes the object hit, so it is not in the table.
bool CareerMapManager::invokeOperation(std::string_view name) {
    static constexpr Operation<CareerMapManager> kOperations[] = {
        {ops::kHideUnlockNot, &CareerMapManager::HideUnlockNot},
        {ops::kPlay, &CareerMapManager::Play},
        {ops::kCloseTargetPopUp, &CareerMapManager::CloseTargetPopUp},
        {ops::kBackButtonClick, &CareerMapManager::BackButtonClick},
        {ops::kReward, &CareerMapManager::Reward},
        {ops::kUlockAllLevels, &CareerMapManager::UlockAllLevels}};
    return callOperation(kOperations, *this, name);
}

void CareerMapManager::writeTrace(nlohmann::json& state) const {
    nlohmann::json map;
    nlohmann::json playable = nlohmann::json::array(), stars = nlohmann::json::object();
    nlohmann::json marker = nullptr, bubble = nullptr;
    for (const ObjectRef& r : engine().findAllWithTag(kLevelTag)) {
        const auto* level = r->get<LevelButton>();
        if (!level) continue;
        if (level->playable()) playable.push_back(level->levelID);
        if (int s = store().readInt(keys::dynamicKey(keys::kStarsForLevelPrefix, level->levelID));
            s > 0)
            stars[std::to_string(level->levelID)] = s;
        if (r->childCount() > 2 && r->child(2)->activeSelf()) bubble = level->levelID;
        // The position comes from the first button whose UserPoint resolves; it is recorded once,
        // then completed with the target below. Rounding keeps two decimals: 1.23456 becomes 123 /
        // 100 = 1.23.
        if (const SceneObject* m = level->UserPoint.get(); m && marker.is_null()) {
            const Vec3 p = m->position();
            marker = {{"x", std::round(p.x * 100) / 100}, {"y", std::round(p.y * 100) / 100}};
        }
        if (level->markerTarget() && !marker.is_null()) {
            marker["target"] = level->levelID;
            marker["moving"] = level->markerMoving();
        }
    }
    map["playable"] = std::move(playable);
    map["stars"] = std::move(stars);
    map["marker"] = std::move(marker);
    map["unlockBubble"] = std::move(bubble);
    map["canTap"] = canTap;
    nlohmann::json popUp = nullptr;
    const std::pair<const char*, ObjectRef> popUps[] = {
        {"TargetPopUp", TargetPopUp}, {"BoostPopUp", BoostPopUp}, {"Store", Store},
        {"Upgrades", Upgrades},       {"Purchases", Purchases},   {"StarterPack", StarterPack},
        {"Loading", Loading}};
    // The last match wins, so the order of the list is a priority: with both TargetPopUp and
    // Loading up, Loading is reported. With none showing the value stays null.
    for (const auto& [name, ref] : popUps)
        if (showing(ref)) popUp = name;
    map["popUp"] = std::move(popUp);
    map["notice"] = GameManager::Instance().isNot;
    if (const SceneObject* holder = masterHolder.get(); holder && holder->childCount() > 0)
        map["mapX"] = std::round(holder->child(0)->localPosition().x * 100) / 100;
    if (const SceneObject* t = TargetPopUp.get())
        if (const auto* panel = t->get<BoostPanel>(); panel && showing(TargetPopUp))
            map["boosts"] = panel->traceState();
    state["map"] = std::move(map);
}

}  // namespace gv

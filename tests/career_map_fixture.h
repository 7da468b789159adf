#pragma once
// The real career map scene, built from the shipped data, with presses at the screen positions
// of its objects and an advertising service whose rewarded video pays out when told.
#include <string>

#include "base/game_manager.h"
#include "base/save_keys.h"
#include "career/career_map_manager.h"
#include "career/level_button.h"
#include "economy/boost_panel.h"
#include "economy/store_panel.h"
#include "services/ads_service.h"
#include "tests/kitchen_fixture.h"

namespace gv::testing {

// Records each video asked for; pay() hands the reward to what the pending video was for, as
// the advertising layer does with the flags on GameManager.
class VideoAds final : public AdsService {
public:
    int videosAsked = 0;
    void ShowRewardedVideoAd() override { ++videosAsked; }
    void ShowInterstitialMediation() override {}
    void ShowInterstitialLoading() override {}
    void pay(Engine& engine) {
        GameManager& gm = GameManager::Instance();
        if (gm.isLevelUnlock) {
            for (const ObjectRef& r : engine.findAllWithTag("levelSelectionItem"))
                if (auto* level = r->get<LevelButton>(); level->levelID == gm.LevelId)
                    level->LevelUlocked();
            gm.isLevelUnlock = false;
        }
        if (gm.isBoostUnlock) {
            auto* panel = engine.find("TargetPopUp")->get<BoostPanel>();
            gm.isBoostUnlock = false;
            if (gm.isBurnBoost) panel->unlockBurnBoosts();
            if (gm.isCookBoost) panel->UnlockCookBoost();
            if (gm.isProfitBoost) panel->UnlockProfitBoost();
        }
    }
};

class CareerMapTest : public KitchenTest {
protected:
    CareerMapTest() { setAds(&videos); }
    ~CareerMapTest() override { setAds(nullptr); }

    // `pastLoading`: returns once the map's loading panel closed, as a player would wait.
    void openMap(int userLevelAdvance = -1, bool pastLoading = true) {
        if (userLevelAdvance >= 0) store.writeInt(keys::kUserLevelAdvance, userLevelAdvance);
        engine.loadScene("LevelSelectionScene");
        map = engine.find("CareerController")->get<CareerMapManager>();
        ASSERT_NE(map, nullptr);
        frame();  // the buttons start
        // The loading panel covers the map for its first 4 s of real time.
        while (pastLoading && map->Loading && map->Loading->activeSelf())
            frame();
        // As it closes, a special offer may show once the offer timer allows; the player
        // closes it.
        if (StorePanel* offers = StorePanel::instance; pastLoading && offers)
            if (offers->isSpecialOffer) offers->HideSpecialOffer();
    }
    SceneObject& button(int n) { return *engine.find(std::to_string(n)); }
    LevelButton& level(int n) { return *button(n).get<LevelButton>(); }
    bool showsStars(int n) { return button(n).child(1)->activeSelf(); }
    int starsShown(int n) {
        int shown = 0;
        for (const ObjectRef& s : button(n).child(1)->children())
            shown += s->activeInHierarchy();
        return shown;
    }
    bool bubbleOpen(int n) { return button(n).child(2)->activeSelf(); }
    bool active(const char* name) { return static_cast<bool>(engine.find(name)); }

    // A press and release at the object's place on the screen, then a frame for the click.
    void tap(SceneObject& o) {
        const Camera cam = o.inScreenSpace() ? engine.camera().screenSpace() : engine.camera();
        const Vec2 at = cam.worldToScreen(o.position());
        push(InputEvent::Kind::PointerDown, at.x, at.y);
        frame();
        push(InputEvent::Kind::PointerUp, at.x, at.y);
        frame();
    }
    void tap(const char* name) {
        ObjectRef r = engine.find(name);
        ASSERT_TRUE(r) << "no active object named " << name;
        tap(*r);
    }
    void tapLevel(int n) { tap(button(n)); }
    void key(Key k) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyDown;
        e.key = k;
        events.push_back(e);
        frame();
        e.kind = InputEvent::Kind::KeyUp;
        events.push_back(e);
        frame();
    }
    BoostPanel& panel() { return *engine.find("TargetPopUp")->get<BoostPanel>(); }

    VideoAds videos;
    CareerMapManager* map = nullptr;
};

}  // namespace gv::testing

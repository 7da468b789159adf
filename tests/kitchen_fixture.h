#pragma once
// The real kitchen scene, built from the shipped data, with a level record written the way the
// career map writes it.
#include <gtest/gtest.h>

#include "base/game_data.h"
#include "base/game_manager.h"
#include "base/save_keys.h"
#include "career/level_choice.h"
#include "play/main_game_controller.h"
#include "scenes/scene_list.h"
#include "tests/engine_fixture.h"

namespace gv::testing {

inline const GameData& shippedData() {
    static const GameData data = [] {
        GameDataResult r = loadGameData(defaultDataDir());
        if (!r.data) throw std::runtime_error(r.error);
        return *r.data;
    }();
    return data;
}

class KitchenTest : public EngineTest {
protected:
    // The level state comes with the scene: the level controller sets it from the record at
    // the scene's load.
    KitchenTest() { registerScenes(engine, shippedData()); }

    // A career level record to change field by field before starting.
    static LevelRecord level(int id = 1) { return *shippedData().level(id); }

    void start(const LevelRecord& record) {
        writeChosenLevel(store, record);
        startScene();
    }
    void startScene() {
        engine.loadScene("GameScene");
        controller = engine.find("GameController")->get<MainGameController>();
        ASSERT_NE(controller, nullptr);
        // The kitchen's behaviour is tested from its first frame: the loading panel that covers
        // it for the first 4 s goes away at once, handing over nothing (no goal panel, no
        // interstitial), unless a test is about that panel.
        if (!keepLoadingPanel)
            if (ObjectRef loading = engine.find("GameLoading")) loading->setActive(false);
    }
    bool keepLoadingPanel = false;
    // Seconds of game time since the scene loaded.
    double sceneTime() const { return engine.time().timeSinceLevelLoad(); }
    // Steps frames until the scene's game clock reaches t; a stopped clock ends the wait.
    void runUntil(double t) {
        while (sceneTime() + 1e-9 < t) {
            if (engine.time().timeScale == 0) {
                ADD_FAILURE() << "the game clock stopped at " << sceneTime() << " s";
                return;
            }
            frame();
        }
    }
    std::string textOf(const char* name) {
        ObjectRef r = engine.find(name);
        return r ? r->get<Text>()->text : std::string("<missing " + std::string(name) + ">");
    }
    bool showing(const char* name) {
        ObjectRef r = engine.find(name);
        return static_cast<bool>(r);
    }
    int activeCount(const std::vector<ObjectRef>& list) {
        int n = 0;
        for (const ObjectRef& r : list)
            if (r && r->activeSelf()) ++n;
        return n;
    }

    MainGameController* controller = nullptr;
};

}  // namespace gv::testing

#include "scenes/scene_list.h"

#include <functional>
#include <string_view>

#include "base/save_keys.h"
#include "platform/engine.h"
#include "scenes/ads_test_scene.h"
#include "scenes/career_map_scene.h"
#include "scenes/customer_poses_scene.h"
#include "scenes/demo_scene.h"
#include "scenes/game_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/shop_scenes.h"

namespace gv {

void registerScenes(Engine& engine, const GameData& data) {
    // Every scene starts with the saved fill setting: switched in the settings, it counts from
    // the next scene on.
    const auto scene = [&engine](std::string_view name, std::function<void(Engine&)> build) {
        engine.registerScene(std::string(name), [build = std::move(build)](Engine& e) {
            e.camera().fillScreen = e.store().readInt(keys::kLetterbox) != 1;
            build(e);
        });
    };
    // The first entry is where a run starts when no scene is asked for.
    scene(kSceneNames[0], buildMenuScene);
    scene(kSceneNames[1], [&data](Engine& e) { buildGameScene(e, data); });
    scene(kSceneNames[2], [&data](Engine& e) { buildCareerMapScene(e, data); });
    scene(kSceneNames[3], buildDemoScene);
    scene(kSceneNames[4], [&data](Engine& e) { buildCustomerPosesScene(e, data); });
    scene(kSceneNames[5], buildAdsTestScene);
    scene(kSceneNames[6], [&data](Engine& e) { buildCoinPackScene(e, data); });
    scene(kSceneNames[7], buildShopScene);
}

}  // namespace gv

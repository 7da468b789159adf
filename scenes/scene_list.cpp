#include "scenes/scene_list.h"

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
    // The first entry is where a run starts when no scene is asked for.
    engine.registerScene(std::string(kSceneNames[0]), buildMenuScene);
    engine.registerScene(std::string(kSceneNames[1]),
                         [&data](Engine& e) { buildCareerMapScene(e, data); });
    engine.registerScene(std::string(kSceneNames[2]),
                         [&data](Engine& e) { buildGameScene(e, data); });
    engine.registerScene(std::string(kSceneNames[3]), buildDemoScene);
    engine.registerScene(std::string(kSceneNames[4]),
                         [&data](Engine& e) { buildCustomerPosesScene(e, data); });
    engine.registerScene(std::string(kSceneNames[5]), buildAdsTestScene);
    engine.registerScene(std::string(kSceneNames[6]), buildCoinPackScene);
    engine.registerScene(std::string(kSceneNames[7]), buildShopScene);
}

}  // namespace gv

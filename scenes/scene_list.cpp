#include "scenes/scene_list.h"

#include "platform/engine.h"
#include "scenes/demo_scene.h"
#include "scenes/game_scene.h"
#include "scenes/level_list_scene.h"

namespace gv {

void registerScenes(Engine& engine, const GameData& data) {
    // The first entry is where a run starts when no scene is asked for.
    engine.registerScene("MenuScene", buildMenuScene);
    engine.registerScene("LevelSelectionScene",
                         [&data](Engine& e) { buildLevelListScene(e, data); });
    engine.registerScene("GameScene", [&data](Engine& e) { buildGameScene(e, data); });
    engine.registerScene("DemoScene", buildDemoScene);
}

}  // namespace gv

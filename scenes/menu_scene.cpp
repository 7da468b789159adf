#include "scenes/menu_scene.h"

#include "core/game_manager.h"
#include "core/save_keys.h"
#include "scenes/build_kit.h"

namespace gv {

namespace {

SceneObject& canvas(Engine& e, unsigned background) {
    e.camera().position = {0, 0, -10};
    e.camera().orthographicSize = 5;
    build::image(e, "Background", {}, {0, 0, 30}, {17.8f, 10}, Color::rgb(background));
    SceneObject& c = e.create("Canvas");
    c.add<Canvas>();
    return c;
}

}  // namespace

void buildMenuScene(Engine& e) {
    GameManager::Instance();
    e.store().writeString(keys::kGameMode, keys::kModeCareer);
    SceneObject& c = canvas(e, 0x2b3a55);
    build::text(e, "Title", c.ref(), {0, 2, 0}, {12, 1.5f}, "Grillvane", 1.2f);
    SceneObject& play = build::button(e, "PlayButton", c.ref(), {0, -0.5f, 0}, {4, 1.1f},
                                      Color::rgb(0x27ae60), "Play", {}, "");
    play.get<Button>()->onClick = [&e] { e.loadScene("LevelSelectionScene"); };
}

}  // namespace gv

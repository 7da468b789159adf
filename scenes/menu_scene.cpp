#include "scenes/menu_scene.h"

#include <memory>

#include "core/game_manager.h"
#include "core/save_keys.h"
#include "scenes/build_kit.h"
#include "scenes/sound_settings.h"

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
    SceneObject& packs = build::button(e, "CoinPacksButton", c.ref(), {-5.2f, -3.6f, 0},
                                       {3.4f, 0.9f}, Color::rgb(0xe8743b), "Coin packs", {}, "");
    packs.get<Button>()->onClick = [&e] { e.loadScene("CoinPackScene"); };
    SceneObject& shop = build::button(e, "ShopButton", c.ref(), {5.2f, -3.6f, 0}, {3.4f, 0.9f},
                                      Color::rgb(0x8e5bd6), "Kitchen shop", {}, "");
    shop.get<Button>()->onClick = [&e] { e.loadScene("ShopScene"); };
    build::musicPlayer(e, true);
    SceneObject& open = build::button(e, "SettingsButton", c.ref(), {0, -1.9f, 0}, {4, 0.9f},
                                      Color::rgb(0x636e72), "Settings", {}, "");
    // Built after the menu's buttons, so it is drawn over them and takes their presses.
    auto panel = std::make_shared<ObjectRef>();
    *panel = build::settingsPanel(e, c.ref(), {}, "", [panel] {
                 if (SceneObject* p = panel->get()) p->setActive(false);
             }).ref();
    open.get<Button>()->onClick = [panel] {
        if (SceneObject* p = panel->get()) p->setActive(true);
    };
    build::soundHandler(e);
}

}  // namespace gv

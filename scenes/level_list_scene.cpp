/*
 * Builds a start screen and a level picker, each with its own camera set-up, backdrop and canvas.
 * The key-value store links the scenes: the start screen writes the career mode, the picker reads
 * progress, unlocks and stars, and a press on a level writes the choice before the kitchen loads.
 * What is playable is worked out while the buttons are built, so a later change in the store shows
 * only when the scene is built again.
 */
#include "scenes/level_list_scene.h"

#include "career/level_choice.h"
#include "core/game_data.h"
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

void buildLevelListScene(Engine& e, const GameData& data) {
    GameManager::Instance();
    SceneObject& c = canvas(e, 0x3d6b45);
    build::text(e, "Title", c.ref(), {0, 4.2f, 0}, {12, 1}, "Choose a level", 0.7f);
    KeyValueStore& store = e.store();
    const int advance = store.readInt(keys::kUserLevelAdvance);
    for (const LevelRecord& level : data.levels) {
        const int n = level.levelID;
        // Rows of six fill from the top left, with levels counted from 1: level 8 gives row 1,
        // column 1, so its button sits at x -3.75, y 1.1.
        const int row = (n - 1) / 6, col = (n - 1) % 6;
        // Level n can be chosen once the levels before it are passed, or it was unlocked.
        const bool playable =
            n <= advance + 1 || store.readInt(keys::dynamicKey(keys::kLevelUnlockedPrefix, n)) == 1;
        const int stars = store.readInt(keys::dynamicKey(keys::kStarsForLevelPrefix, n));
        // Three stars on level 7 give "7 ***". The test above zero also keeps a negative count
        // from turning into a huge length in the cast.
        const std::string label =
            std::to_string(n) +
            (stars > 0 ? " " + std::string(static_cast<std::size_t>(stars), '*') : "");
        SceneObject& b = build::button(
            e, std::to_string(n), c.ref(),
            {-6.25f + 2.5f * static_cast<float>(col), 2.6f - 1.5f * static_cast<float>(row), 0},
            {2.1f, 1.1f}, playable ? Color::rgb(0xf39c12) : Color::rgb(0x7f8c8d), label, {}, "");
        b.get<Button>()->interactable = playable;
        // The handler keeps its own copy, so a press does not need data to outlive this function.
        const LevelRecord record = level;
        b.get<Button>()->onClick = [&e, record] {
            writeChosenLevel(e.store(), record);
            e.loadScene("GameScene");
        };
    }
    SceneObject& back = build::button(e, "BackButton", c.ref(), {-7.4f, -4.3f, 0}, {2.4f, 0.8f},
                                      Color::rgb(0x636e72), "Back", {}, "");
    back.get<Button>()->onClick = [&e] { e.loadScene("MenuScene"); };
}

}  // namespace gv

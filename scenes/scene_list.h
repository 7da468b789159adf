#pragma once
// Every scene of the game, registered by name in the order of the scene list.
#include <array>
#include <string_view>

namespace gv {
// The scene list in order; a run starts in the first unless told otherwise. The menu's Play
// loads the scene at position 2, the career map.
inline constexpr std::array<std::string_view, 8> kSceneNames = {
    "MenuScene",          "GameScene",    "LevelSelectionScene", "DemoScene",
    "CustomerPosesScene", "AdsTestScene", "CoinPackScene",       "ShopScene"};
class Engine;
struct GameData;
// `data` outlives the engine.
void registerScenes(Engine& engine, const GameData& data);
}  // namespace gv

#pragma once
// Lays out the kitchen (GameScene) from the game's data: stations, customers and their
// templates, the goal bars and texts, and the continue, win and loss panels.
namespace gv {
class Engine;
struct GameData;
void buildGameScene(Engine& engine, const GameData& data);
}  // namespace gv

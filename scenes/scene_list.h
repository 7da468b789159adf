#pragma once
// Every scene of the game, registered by name in the order of the scene list.
namespace gv {
class Engine;
struct GameData;
// `data` outlives the engine.
void registerScenes(Engine& engine, const GameData& data);
}  // namespace gv

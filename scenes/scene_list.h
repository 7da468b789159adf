#pragma once
// Every scene of the game, registered by name in the order of the scene list.
namespace gv {
class Engine;
void registerScenes(Engine& engine);
}  // namespace gv

#pragma once
// The two simple shop screens reached from the menu: coin packs, and the kitchen's permanent
// items. Both are 3D objects with colliders that taps find by name.
namespace gv {
class Engine;
struct GameData;
void buildCoinPackScene(Engine& e, const GameData& data);
void buildShopScene(Engine& e);
}  // namespace gv

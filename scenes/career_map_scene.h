#pragma once
// The career map (LevelSelectionScene): a meadow the player drags sideways, the thirty level
// buttons along its path, the player's marker, the store building, the balances, and the
// pop-ups: the level's targets with the boosts, buying boosts, the level-unlocked notice.
namespace gv {
class Engine;
struct GameData;
void buildCareerMapScene(Engine& engine, const GameData& data);
}  // namespace gv

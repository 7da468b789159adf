#pragma once
// The scenes a level is left for. Until the main menu and the career map are built, they are
// simple: the menu has one button to the level list; the list shows the thirty levels, the
// playable ones pressable, and starts the chosen one as the map will (its record saved first).
namespace gv {
class Engine;
struct GameData;
void buildMenuScene(Engine& engine);
void buildLevelListScene(Engine& engine, const GameData& data);
}  // namespace gv

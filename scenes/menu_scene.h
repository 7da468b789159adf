#pragma once
// The main menu, until its own screens are built: one button to the career map.
namespace gv {
class Engine;
void buildMenuScene(Engine& engine);
}  // namespace gv

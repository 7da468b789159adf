#pragma once
// The main menu: the consent panel on a first start, the loading panels, the menu's buttons
// (play, settings, rate, more games, share, privacy, the coin packs and the kitchen shop) and
// the exit pop-up.
namespace gv {
class Engine;
void buildMenuScene(Engine& engine);
}  // namespace gv

#pragma once
// What the coin pack screen and the shop screen share: taps read in the screen's frame where a
// touch or the mouse button is released, on the screen's 3D objects; the coin balance line; the
// reload after a purchase and the back button's way to the menu.
#include <string>

#include "platform/engine.h"

namespace gv {

// Where a tap ended this frame: the first touch lifting, else the primary button's release.
bool tapEnded(const Input& in, Vec2& point);

// The screen's object a tap at `point` lands on, or null.
ObjectRef objectAt(Engine& engine, Vec2 point);

// The coin balance line both shop screens show.
void showCoins(ObjectRef text, int coins);

// After `seconds` of game time, loads `scene`, or reloads the current scene when it is empty
// (the shop screens start again from the saved state after each purchase).
TimedRoutine loadAfter(Engine& engine, std::string scene, double seconds);

// The back button's press: its tap sound, its pulse at `speed`, and the menu a second later.
void backToMenu(SceneScript& screen, ObjectRef button, const std::string& tapSfx, float speed);

}  // namespace gv

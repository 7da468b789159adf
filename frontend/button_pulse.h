#pragma once
// The pulse a tapped button gives on the map and the shop screens: it grows to 1.1 times its
// size and shrinks back, smoothly, each half taking 1 / speed seconds of game time.
#include <string>

#include "platform/engine.h"

namespace gv {

TimedRoutine animateButton(ObjectRef button, const Time& time, float speed);

// After `seconds` of game time, loads `scene`, or reloads the current scene when it is empty
// (the shop screens start again from the saved state after each purchase).
TimedRoutine loadAfter(Engine& engine, std::string scene, double seconds);

// Where a tap ended this frame: the first touch lifting, else the primary button's release.
bool tapEnded(const Input& in, Vec2& point);

}  // namespace gv

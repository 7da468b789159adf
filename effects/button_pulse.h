#pragma once
// The pulse a tapped button gives on the map and the shop screens: it grows to 1.1 times its
// size and shrinks back, smoothly, each half taking 1 / speed seconds of game time.
#include "platform/engine.h"

namespace gv {

TimedRoutine animateButton(ObjectRef button, const Time& time, float speed);

}  // namespace gv

#pragma once
// The front end's picture, in the style of the map and the kitchen: the kitchen (or the career
// map's meadow) behind, the game's name on its sign under an awning, and the chef.
#include "platform/engine.h"

namespace gv::build {

enum class Backdrop { Kitchen, Meadow };

// Built under `parent` (screen space): the backdrop over the whole screen, whatever its shape,
// then the sign and the chef, clear of the rectangle banner's place at the left.
void titleArt(Engine& e, ObjectRef parent, Backdrop backdrop, const std::string& prefix);

}  // namespace gv::build

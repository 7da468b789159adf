#pragma once
// A customer template's figure: the body, the arms built as their look's rig turns them
// (shoulders, upper arms, forearms, hands), and the five expressions, each a head with its face
// hung from the neck, carrying the look's rig with the pose that expression shows.
#include <string>
#include <vector>

#include "base/game_data.h"
#include "platform/engine.h"

namespace gv::build {

// The pictures of the look's parts, beside its body picture (tools/make_customer_parts.py).
std::vector<std::string> customerPartPictures(const CustomerLook& look);

// Builds the figure under the template `root`; returns the five expressions, the first shown.
std::vector<ObjectRef> customerFigure(Engine& e, const CustomerLook& look, SceneObject& root);

}  // namespace gv::build

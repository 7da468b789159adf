#pragma once
// The loading panels of the menu, the career map and the kitchen: a backdrop over the whole
// screen (whatever its shape) that takes every press, with the front end's picture (the kitchen
// or the meadow, the game's name on its sign, the chef), and as children 1 and 2 the progress bar
// and the "Loading" line.
#include <string>

#include "platform/engine.h"
#include "platform/widgets.h"
#include "scenes/title_art.h"

namespace gv::build {

// A loading panel that closes itself after 4 s of game time and then shows `target`.
// `running`: its GamePlayLoading starts enabled (the menu's consent leaves one disabled, with its
// bar and line hidden, until the player accepts).
SceneObject& gamePlayLoading(Engine& e, const std::string& name, ObjectRef canvas, ObjectRef target,
                             bool running, Backdrop backdrop = Backdrop::Kitchen);

// The career map's loading panel, closing after 4 s of real time; `store` is the panel it may
// open as it closes.
SceneObject& mapLoading(Engine& e, ObjectRef canvas, ObjectRef store);

// The kitchen's level-loading panel over the whole kitchen, built last: the goal panel
// ("TargetPanel") waits hidden until the loading panel closes itself and shows it.
SceneObject& kitchenLoading(Engine& e);

}  // namespace gv::build

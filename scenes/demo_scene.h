#pragma once
// A small scene that shows the loop working before the kitchen exists: a pulsing tile, a
// blinking light driven by a routine, a crate that reacts to presses and a screen button.
namespace gv {
class Engine;
void buildDemoScene(Engine& engine);
}  // namespace gv

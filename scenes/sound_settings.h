#pragma once
// What every scene needs for music and sound: the music player, the sound handler that applies
// the saved switch, the marks on the sound effects, and the settings panel with its switches.
#include <functional>

#include "platform/engine.h"

namespace gv::build {

// The music player (a root object tagged "MusicController"). `appliesSwitch`: the menu's player,
// which applies the saved music switch each time the menu is built.
SceneObject& musicPlayer(Engine& e, bool appliesSwitch);
// The scene's sound handler; build it after the scene's sound effects are marked.
SceneObject& soundHandler(Engine& e);
// Marks every audio source of the scene built so far, except the music's, as a sound effect.
void markSoundEffects(Engine& e);
// A hidden screen-space settings panel under `canvas`: switches for the music, the sound, the
// first-level hints and filling the screen, and a close button calling `close`, or
// `closeOperation` on `closeTarget` when `close` is empty.
SceneObject& settingsPanel(Engine& e, ObjectRef canvas, ObjectRef closeTarget,
                           const std::string& closeOperation, std::function<void()> close = {});

}  // namespace gv::build

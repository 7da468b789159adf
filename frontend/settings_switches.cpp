/*
 * Shows, flips and saves four settings switches. onCreate sets the faces from the saved keys; a
 * press arrives by name through invokeOperation, which runs the matching method, and that calls
 * flip to change faces and key together. Music and sound then also update the audio.
 */
#include "frontend/settings_switches.h"

#include "base/operations.h"
#include "base/save_keys.h"
#include "platform/operation_table.h"
#include "sound/music_controller.h"
#include "sound/sound_handler.h"

namespace gv {

void SettingsSwitches::onCreate() {
    // The qualifier is needed: inside this class the plain name means the ObjectRef member, not
    // the type that has kTag.
    MusicController = engine().findWithTag(gv::MusicController::kTag);
    showFaces(MusicOn, MusicOff, store().readInt(keys::kMusic) != 0);
    showFaces(SoundOn, SoundOff, store().readInt(keys::kSound) != 0);
    showFaces(HintsOn, HintsOff, store().readInt(keys::kHints) != 0);
    showFaces(FillScreenOn, FillScreenOff, store().readInt(keys::kLetterbox) != 0);
}

// An unset face is skipped, so a switch may have only one.
void SettingsSwitches::showFaces(ObjectRef on, ObjectRef off, bool switchedOff) {
    if (SceneObject* o = on.get()) o->setActive(!switchedOff);
    if (SceneObject* o = off.get()) o->setActive(switchedOff);
}

void SettingsSwitches::flip(std::string_view key, ObjectRef on, ObjectRef off) {
    // Saved 0 makes wasOff false, so the off face shows and 1 is saved; saved 1 goes back to 0.
    const bool wasOff = store().readInt(key) == 1;
    showFaces(on, off, !wasOff);
    store().writeInt(key, wasOff ? 0 : 1);
}

// The audio switches are heard at once, in the menu and over a paused level alike: a player
// who switches the music on expects to hear it.
void SettingsSwitches::MusicOnOff() {
    // flip comes first: the call below gets only the engine, not the new setting.
    flip(keys::kMusic, MusicOn, MusicOff);
    SoundHandler::applyMusicSwitch(engine());
}

void SettingsSwitches::SoundOnOff() {
    flip(keys::kSound, SoundOn, SoundOff);
    SoundHandler::applySoundSwitch(engine());
}

void SettingsSwitches::HintsOnOff() {
    flip(keys::kHints, HintsOn, HintsOff);
}

void SettingsSwitches::FillScreenOnOff() {
    flip(keys::kLetterbox, FillScreenOn, FillScreenOff);
}

bool SettingsSwitches::invokeOperation(std::string_view name) {
    static constexpr Operation<SettingsSwitches> kOperations[] = {
        {ops::kMusicOnOff, &SettingsSwitches::MusicOnOff},
        {ops::kSoundOnOff, &SettingsSwitches::SoundOnOff},
        {ops::kHintsOnOff, &SettingsSwitches::HintsOnOff},
        {ops::kFillScreenOnOff, &SettingsSwitches::FillScreenOnOff}};
    return callOperation(kOperations, *this, name);
}

}  // namespace gv

#pragma once
// The settings panel's switches: music and sound, and two of our own, the first-level hints and
// filling a screen that is not 16:9. Each switch has two faces, one shown at a time; a press
// flips the saved key (0 = on, 1 = off) and the faces. Music, sound and the hints follow the
// switch at once; the screen's fill counts from the next scene.
#include <string_view>

#include "platform/engine.h"

namespace gv {

class SettingsSwitches final : public Script<SettingsSwitches> {
public:
    ObjectRef MusicOn, MusicOff, SoundOn, SoundOff;
    ObjectRef HintsOn, HintsOff;            // "Hints"
    ObjectRef FillScreenOn, FillScreenOff;  // "Letterbox": off keeps black bars
    ObjectRef MusicController;              // the object tagged "MusicController", found on create

    void MusicOnOff();
    void SoundOnOff();
    void HintsOnOff();
    void FillScreenOnOff();

    void onCreate() override;
    bool invokeOperation(std::string_view name) override;

private:
    void showFaces(ObjectRef on, ObjectRef off, bool switchedOff);
    void flip(std::string_view key, ObjectRef on, ObjectRef off);
};

}  // namespace gv

#pragma once
// The settings panel's two switches, music and sound. Each switch has two faces, one shown at a
// time; a press flips the saved key (0 = on, 1 = off) and the faces. The new setting reaches the
// audio when it is next applied: the menu's start, a pause or a resume, a scene's start.
#include <string_view>

#include "platform/engine.h"

namespace gv {

class settingScript final : public Script<settingScript> {
public:
    ObjectRef MusicOn, MusicOff, SoundOn, SoundOff;
    ObjectRef MusicController;  // the object tagged "MusicController", found on create

    void MusicOnOff();
    void SoundOnOff();

    void onCreate() override;
    bool invokeOperation(std::string_view name) override;

private:
    void showFaces(ObjectRef on, ObjectRef off, bool switchedOff);
    void flip(std::string_view key, ObjectRef on, ObjectRef off);
};

}  // namespace gv

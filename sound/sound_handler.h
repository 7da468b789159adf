#pragma once
// Applies the saved "Sound" switch when its scene is built: every sound effect (every object
// marked with SoundEffectSwitch) is muted when it is 1 and unmuted otherwise. It also writes the
// trace's `settings`: both switches and what the music and the effects are doing.
#include <vector>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class SoundHandler final : public Script<SoundHandler> {
public:
    void MuteSound();
    void UnmuteSound();
    // The audio sources of every marked object of the loaded scenes, inactive ones too.
    static std::vector<AudioSource*> soundEffectSources(const Engine& engine);
    // The music's source (on the object tagged "MusicController"), or null.
    static AudioSource* musicSource(const Engine& engine);
    // A pause silences the music and every sound effect, whatever the switches say; a resume
    // gives back what the switches leave on.
    static void muteForPause(Engine& engine);
    static void unmuteAfterPause(Engine& engine);
    // What a settings switch does the moment it is pressed: the music, or every sound effect,
    // falls silent or sounds again as its saved key now says.
    static void applyMusicSwitch(Engine& engine);
    static void applySoundSwitch(Engine& engine);

    void onCreate() override;
    bool invokeOperation(std::string_view name) override;
    void writeTrace(nlohmann::json& state) const override;

private:
    void setMuted(bool muted);
};

}  // namespace gv

#pragma once
// Sound through SDL_mixer, or a quiet stand-in when no sound device opens (as on a build
// server) so the game runs the same either way.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio_device.h"

namespace gv::sdl {

class SdlAudio : public AudioDevice {
public:
    // False for the quiet stand-in.
    virtual bool audible() const = 0;
    // Whether the voice is still sounding (always false when quiet).
    virtual bool playing(int voice) const = 0;
    // For the last teardown before the process exits: silences every voice and leaves the
    // device for the exit to close. Closing it waits for SDL's audio thread and, with ALSA, for
    // twice the buffer to drain: about 70 ms that nobody hears.
    virtual void leaveOpenForExit() {}
};

// Clips are files under `assetsDir` (WAV or OGG). `driver` picks an SDL audio driver by name,
// empty for SDL's choice. When no device opens, `problem` says why and a quiet device comes back.
std::unique_ptr<SdlAudio> openAudio(const std::filesystem::path& assetsDir,
                                    const std::string& driver, std::string& problem);

}  // namespace gv::sdl

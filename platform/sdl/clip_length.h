#pragma once
// Clip lengths straight from the file, for when no sound device is open and SDL_mixer cannot
// decode anything: WAV from its header, Ogg Vorbis from its sample rate and last granule.
#include <filesystem>

namespace gv::sdl {

// Seconds of audio in a WAV or Ogg Vorbis file; 0 when it cannot be read.
double clipFileSeconds(const std::filesystem::path& file);

}  // namespace gv::sdl

#pragma once
// Clip lengths straight from the file, without decoding it: WAV from its header, Ogg Vorbis from
// its sample rate and last granule. A run without sound (headless, or a window whose sound device
// would not open) and the browser time their clips by it, so they agree with the mixer.
#include <filesystem>

namespace gv {

// Seconds of audio in a WAV or Ogg Vorbis file; 0 when it cannot be read.
double clipFileSeconds(const std::filesystem::path& file);

}  // namespace gv

#include "platform/audio_device.h"

#include "platform/clip_length.h"
#include "platform/engine.h"

namespace gv {

double SilentAudio::clipSeconds(const std::string& clip) {
    if (auto it = lengths_.find(clip); it != lengths_.end()) return it->second;
    std::filesystem::path dir = Engine::hasCurrent()
                                    ? Engine::current().assetsDir()
                                    : std::filesystem::path(GRILLVANE_SOURCE_DIR) / "assets";
    // A clip we cannot measure still plays for a second, so "is playing" behaves sensibly.
    const double seconds = clipFileSeconds(dir / clip);
    return lengths_[clip] = seconds > 0 ? seconds : 1.0;
}

}  // namespace gv

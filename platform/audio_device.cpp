#include "platform/audio_device.h"

#include "platform/engine.h"
#include "platform/picture_info.h"

namespace gv {

double SilentAudio::clipSeconds(const std::string& clip) {
    if (auto it = lengths_.find(clip); it != lengths_.end()) return it->second;
    std::filesystem::path dir = Engine::hasCurrent()
                                    ? Engine::current().assetsDir()
                                    : std::filesystem::path(GRILLVANE_SOURCE_DIR) / "assets";
    // A clip we cannot measure still plays for a second, so "is playing" behaves sensibly.
    return lengths_[clip] = readWavSeconds(dir / clip).value_or(1.0);
}

}  // namespace gv

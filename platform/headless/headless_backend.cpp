/*
 * Steps a microsecond counter by one computed frame length per wait, hands queued events over
 * once, and passes screenshots to a borrowed writer.
 */
#include "platform/headless/headless_backend.h"

namespace gv {

HeadlessBackend::HeadlessBackend(int width, int height, ScreenshotWriter writer)
    : width_(width), height_(height), writer_(std::move(writer)) {}

void HeadlessBackend::pollEvents(std::vector<InputEvent>& out) {
    out.insert(out.end(), injected_.begin(), injected_.end());
    injected_.clear();
}

// Adding half the divisor rounds to the nearest microsecond: 60 gives 1000030 / 60 = 16667. Zero
// or less counts as 60.
std::int64_t HeadlessBackend::frameMicros(int targetFps) {
    if (targetFps <= 0) targetFps = 60;
    return (1000000 + targetFps / 2) / targetFps;
}

void HeadlessBackend::waitNextFrame(int targetFps) {
    micros_ += frameMicros(targetFps);
}

bool HeadlessBackend::saveScreenshot(const DrawList& frame, const std::string& path,
                                     std::string& error) {
    if (!writer_) {
        error = "no renderer is available for screenshots";
        return false;
    }
    return writer_(frame, path, error);
}

}  // namespace gv

#pragma once
// No window: a virtual clock that advances exactly one frame per frame, input that is injected,
// and audio that keeps time but makes no sound. Same seed and same input, same run.
#include <functional>

#include "platform/audio_device.h"
#include "platform/backend.h"

namespace gv {

class HeadlessBackend final : public Backend {
public:
    // Draws a frame into a PNG file; headless runs borrow one from a drawing backend.
    using ScreenshotWriter =
        std::function<bool(const DrawList&, const std::string& path, std::string& error)>;

    explicit HeadlessBackend(int width = 1280, int height = 720, ScreenshotWriter writer = {});

    bool headless() const override { return true; }
    double realSeconds() const override { return micros_ * 1e-6; }
    void pollEvents(std::vector<InputEvent>& out) override;
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void present(const DrawList&) override {}
    void waitNextFrame(int targetFps) override;
    bool saveScreenshot(const DrawList& frame, const std::string& path,
                        std::string& error) override;
    AudioDevice& audio() override { return audio_; }
    // No browser and no clipboard: the engine's log line is all there is.
    void openUrl(const std::string&) override {}
    void copyText(const std::string&) override {}

    void inject(const InputEvent& event) { injected_.push_back(event); }
    // Length of one frame at this rate, in whole microseconds.
    static std::int64_t frameMicros(int targetFps);

private:
    int width_, height_;
    ScreenshotWriter writer_;
    std::int64_t micros_ = 0;
    std::vector<InputEvent> injected_;
    SilentAudio audio_;
};

}  // namespace gv

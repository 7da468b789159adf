#pragma once
// Sound through the page's Web Audio. Clip lengths come from the file headers, as headless, so
// a clip's timing is known before the browser has decoded it.
#include <filesystem>

#include "platform/audio_device.h"

namespace gv {

class WebAudio final : public AudioDevice {
public:
    explicit WebAudio(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}
    double clipSeconds(const std::string& clip) override { return lengths_.clipSeconds(clip); }
    int play(const std::string& clip, bool loop, float volume) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    void setLoop(int voice, bool loop) override;
    void pause(int voice) override;
    void resume(int voice) override;

private:
    std::filesystem::path assetsDir_;
    SilentAudio lengths_;
    int next_ = 0;
};

}  // namespace gv

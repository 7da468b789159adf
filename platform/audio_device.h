#pragma once
// Sound output behind the audio-source widget. A voice is one clip playing; its handle is
// reused by the source that started it.
#include <string>
#include <unordered_map>

namespace gv {

// The share of full scale a sound at volume 1 plays at. The clips are mastered loud; left at full
// scale, two or three of them peaking together (a pour over the kitchen's hum and a pick) sum
// past it and crack. The devices that make sound scale every voice by this.
inline constexpr float kMixHeadroom = 0.6f;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Length of a clip in seconds (loaded on first use); 0 when it cannot be read.
    virtual double clipSeconds(const std::string& clip) = 0;
    // Starts the clip, returns a voice id (>= 0) or -1.
    virtual int play(const std::string& clip, bool loop, float volume) = 0;
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual void setLoop(int voice, bool loop) = 0;
    // A paused voice keeps its place and its channel until resumed or stopped.
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
};

// Keeps no sound at all: clip lengths come from the file (WAV or Ogg Vorbis) when it can be read.
class SilentAudio final : public AudioDevice {
public:
    double clipSeconds(const std::string& clip) override;
    int play(const std::string& clip, bool, float) override {
        ++starts_;
        lastStarted_ = clip;
        return next_++;
    }
    void stop(int) override {}
    void setVolume(int, float) override {}
    void setLoop(int, bool) override {}
    void pause(int) override {}
    void resume(int) override {}

    // What was started, so a run without sound can still tell which sound a player would hear.
    int starts() const { return starts_; }
    const std::string& lastStarted() const { return lastStarted_; }

private:
    int next_ = 0, starts_ = 0;
    std::string lastStarted_;
    std::unordered_map<std::string, double> lengths_;
};

}  // namespace gv

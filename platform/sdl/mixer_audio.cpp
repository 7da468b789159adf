/*
 * Opens SDL's audio and hands back a device that plays through SDL_mixer, or a silent one when the
 * subsystem or the mixer fails to start, so the caller always gets an object to use. In the
 * playing device a voice id names a channel and a generation, and calls that take an id resolve it
 * first, so a stale one does nothing. Clips load on first use and stay until the destructor.
 * Ending a loop is timed from the clip's byte length and the tick its channel started.
 */
#include "platform/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/clip_length.h"
#include "platform/math.h"
#include "platform/sdl/sdl_libraries.h"

namespace gv::sdl {

namespace {

// Must not exceed 1 << kChannelBits (64), or channel numbers would spill into the generation bits.
constexpr int kChannels = 32;
// A voice id is (generation << kChannelBits) | channel, so an id kept after its sound ended
// never reaches the next sound on that channel.
constexpr int kChannelBits = 6;
// With 24 generation bits above 6 channel bits an id fits in 30 bits, so it is never negative and
// cannot be mistaken for play's -1.
constexpr unsigned kGenerationMask = (1u << 24) - 1;

class MixerAudio final : public SdlAudio {
public:
    MixerAudio(std::filesystem::path assetsDir, int frequency, Uint16 format, int channels)
        : assetsDir_(std::move(assetsDir)),
          bytesPerSecond_(static_cast<double>(frequency) * channels *
                          (SDL_AUDIO_BITSIZE(format) / 8)),
          voices_(kChannels) {}

    ~MixerAudio() override {
        // Halts every channel, so nothing is still reading the chunks freed next; the device
        // closes only after that.
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        if (leftOpen_) return;  // the mixer goes on mixing silence until the process ends
        Mix_CloseAudio();
        Mix_Quit();
        stopSubsystems(SDL_INIT_AUDIO);
    }

    bool audible() const override { return true; }
    void leaveOpenForExit() override { leftOpen_ = true; }

    bool playing(int voice) const override {
        int ch = channelOf(voice);
        return ch >= 0 && Mix_Playing(ch) != 0;
    }

    double clipSeconds(const std::string& clip) override {
        Mix_Chunk* chunk = load(clip);
        // SDL_mixer converts a clip to the output format on loading, so alen counts output bytes:
        // at 44100 Hz, 16-bit stereo, 176400 bytes make a second and 88200 last 0.5.
        return chunk ? chunk->alen / bytesPerSecond_ : 0;
    }

    int play(const std::string& clip, bool loop, float volume) override {
        Mix_Chunk* chunk = load(clip);
        if (!chunk) return -1;
        int ch = 0;
        // Takes the lowest idle channel. A paused one still counts as playing, so its voice is not
        // overwritten.
        while (ch < kChannels && Mix_Playing(ch))
            ++ch;
        if (ch == kChannels) return -1;
        // Set before the start, so the first samples don't sound at the channel's previous volume.
        Mix_Volume(ch, mixerVolume(volume));
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return -1;
        Voice& v = voices_[ch];
        // Retires the id of the channel's previous sound. The first sound on channel 3 gets
        // generation 1 and so id 1 << 6 | 3 = 67.
        v.generation = (v.generation + 1) & kGenerationMask;
        v.chunk = chunk;
        v.looping = loop;
        v.started = SDL_GetTicks64();
        return static_cast<int>(v.generation << kChannelBits) | ch;
    }

    void stop(int voice) override {
        int ch = channelOf(voice);
        if (ch < 0) return;
        Mix_HaltChannel(ch);
        // The id goes stale at once, without waiting for another sound to take the channel.
        voices_[ch].generation = (voices_[ch].generation + 1) & kGenerationMask;
    }

    void setVolume(int voice, float volume) override {
        int ch = channelOf(voice);
        if (ch >= 0) Mix_Volume(ch, mixerVolume(volume));
    }

    // SDL_mixer cannot change a playing chunk's loop count. Ending a loop lets the current pass
    // finish (the channel expires when it ends); looping a one-shot restarts it from the top,
    // unless it is a loop still winding down, which simply carries on.
    void setLoop(int voice, bool loop) override {
        int ch = channelOf(voice);
        if (ch < 0 || !Mix_Playing(ch)) return;
        Voice& v = voices_[ch];
        if (loop) {
            if (v.looping) {
                // Cancels the scheduled end; the chunk itself was started with endless loops and
                // needs no restart.
                Mix_ExpireChannel(ch, -1);
            } else {
                // Replays on the same channel without a new generation, so the caller's id stays
                // valid.
                Mix_PlayChannel(ch, v.chunk, -1);
                v.started = SDL_GetTicks64();
                v.looping = true;
            }
            return;
        }
        if (!v.looping) return;
        double passMs = v.chunk->alen / bytesPerSecond_ * 1000.0;
        // An empty or tiny clip has no useful pass to finish, and fmod by zero would give NaN.
        if (passMs < 1) {
            Mix_HaltChannel(ch);
            return;
        }
        // With 500 ms passes and 1200 ms played, 200 ms of the current pass are gone and the
        // channel expires in 300. looping stays true, which lets a later setLoop(true) cancel
        // that.
        double into = std::fmod(static_cast<double>(SDL_GetTicks64() - v.started), passMs);
        Mix_ExpireChannel(ch, std::max(1, static_cast<int>(std::ceil(passMs - into))));
    }

    void pause(int voice) override {
        int ch = channelOf(voice);
        // Pausing twice must keep the first pausedAt, or resume would count part of the pause as
        // playing time.
        if (ch < 0 || !Mix_Playing(ch) || Mix_Paused(ch)) return;
        Mix_Pause(ch);
        voices_[ch].pausedAt = SDL_GetTicks64();
    }

    void resume(int voice) override {
        int ch = channelOf(voice);
        if (ch < 0 || !Mix_Paused(ch)) return;
        Mix_Resume(ch);
        // The pause does not count as time played, so a later loop end still lands on a pass end.
        voices_[ch].started += SDL_GetTicks64() - voices_[ch].pausedAt;
    }

private:
    struct Voice {
        unsigned generation = 0;
        Mix_Chunk* chunk = nullptr;
        bool looping = false;  // how SDL_mixer is playing it, whatever was asked later
        Uint64 started = 0, pausedAt = 0;
    };

    static int mixerVolume(float volume) {
        return static_cast<int>(std::lround(clamp01(volume) * kMixHeadroom * MIX_MAX_VOLUME));
    }

    // Splits an id: 67 gives channel 3 and generation 1, valid while voices_[3] still has
    // generation 1. Gives -1 for negative ids, channels out of range and stale generations.
    int channelOf(int voice) const {
        if (voice < 0) return -1;
        int ch = voice & ((1 << kChannelBits) - 1);
        unsigned generation = static_cast<unsigned>(voice) >> kChannelBits;
        if (ch >= kChannels || voices_[ch].generation != generation) return -1;
        return ch;
    }

    // A failed load is stored as null too, so a bad file is tried only once.
    Mix_Chunk* load(const std::string& clip) {
        auto found = chunks_.find(clip);
        if (found == chunks_.end())
            found = chunks_.emplace(clip, Mix_LoadWAV((assetsDir_ / clip).c_str())).first;
        return found->second;
    }

    std::filesystem::path assetsDir_;
    double bytesPerSecond_;
    std::vector<Voice> voices_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: tried and failed
    bool leftOpen_ = false;
};

class QuietAudio final : public SdlAudio {
public:
    explicit QuietAudio(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

    bool audible() const override { return false; }
    bool playing(int) const override { return false; }

    double clipSeconds(const std::string& clip) override {
        auto found = lengths_.find(clip);
        if (found == lengths_.end())
            found = lengths_.emplace(clip, clipFileSeconds(assetsDir_ / clip)).first;
        return found->second;
    }
    // Succeeds for every clip and hands out ids from 0 to kMaxId, then starts over, so they never
    // overflow or turn negative.
    int play(const std::string&, bool, float) override {
        int id = next_;
        next_ = next_ == kMaxId ? 0 : next_ + 1;
        return id;
    }
    void stop(int) override {}
    void setVolume(int, float) override {}
    void setLoop(int, bool) override {}
    void pause(int) override {}
    void resume(int) override {}

private:
    static constexpr int kMaxId = 1 << 30;
    std::filesystem::path assetsDir_;
    std::unordered_map<std::string, double> lengths_;
    int next_ = 0;
};

// Starts the audio subsystem, with `driver` chosen for this start only.
bool startAudio(const std::string& driver) {
    if (driver.empty()) return startSubsystems(SDL_INIT_AUDIO);
    const char* was = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    // Copied because SDL owns the string behind `was` and may free it when the hint is set.
    std::optional<std::string> previous;
    if (was) previous = was;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    bool started = startSubsystems(SDL_INIT_AUDIO);
    if (previous)
        SDL_SetHint(SDL_HINT_AUDIODRIVER, previous->c_str());
    else
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return started;
}

}  // namespace

std::unique_ptr<SdlAudio> openAudio(const std::filesystem::path& assetsDir,
                                    const std::string& driver, std::string& problem) {
    if (!startAudio(driver)) {
        problem = std::string("no sound device: ") + SDL_GetError();
        return std::make_unique<QuietAudio>(assetsDir);
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        problem = std::string("cannot open sound: ") + Mix_GetError();
        Mix_Quit();
        stopSubsystems(SDL_INIT_AUDIO);
        return std::make_unique<QuietAudio>(assetsDir);
    }
    Mix_AllocateChannels(kChannels);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with other settings than requested, and clip lengths depend on the real
    // ones. The fallback below keeps bytesPerSecond_ from being zero.
    Mix_QuerySpec(&frequency, &format, &channels);
    if (frequency <= 0 || channels <= 0 || SDL_AUDIO_BITSIZE(format) == 0) {
        frequency = 44100;
        channels = 2;
        format = MIX_DEFAULT_FORMAT;
    }
    return std::make_unique<MixerAudio>(assetsDir, frequency, format, channels);
}

}  // namespace gv::sdl

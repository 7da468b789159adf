/*
 * Forwards each sound call to the page's audio object, which does the playing. A voice is just a
 * number handed out by play, and the later calls pass it back so the page can find the sound. Both
 * play and setVolume scale by kMixHeadroom, so one volume means the same loudness through either.
 */
#if defined(__EMSCRIPTEN__)
#include "platform/web/web_audio.h"

#include <emscripten.h>

namespace gv {
namespace {

EM_JS(void, gvAudioPlay, (int voice, const char* path, int loop, float volume),
      { Module.grillvanePage.audio.play(voice, UTF8ToString(path), !!loop, volume); });
EM_JS(void, gvAudioStop, (int voice), { Module.grillvanePage.audio.stop(voice); });
EM_JS(void, gvAudioVolume, (int voice, float volume),
      { Module.grillvanePage.audio.setVolume(voice, volume); });
EM_JS(void, gvAudioLoop, (int voice, int loop),
      { Module.grillvanePage.audio.setLoop(voice, !!loop); });
EM_JS(void, gvAudioPause, (int voice, int paused),
      { Module.grillvanePage.audio.setPaused(voice, !!paused); });

}  // namespace

int WebAudio::play(const std::string& clip, bool loop, float volume) {
    const int voice = next_++;
    // The path is a temporary, which is enough because UTF8ToString copies it during the call.
    gvAudioPlay(voice, (assetsDir_ / clip).c_str(), loop, volume * kMixHeadroom);
    return voice;
}

void WebAudio::stop(int voice) {
    gvAudioStop(voice);
}

void WebAudio::setVolume(int voice, float volume) {
    gvAudioVolume(voice, volume * kMixHeadroom);
}

void WebAudio::setLoop(int voice, bool loop) {
    gvAudioLoop(voice, loop);
}

void WebAudio::pause(int voice) {
    gvAudioPause(voice, 1);
}

void WebAudio::resume(int voice) {
    gvAudioPause(voice, 0);
}

}  // namespace gv
#endif

#include "platform/widgets.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"

namespace gv {

void setActive(ObjectRef object, bool active) {
    setActive(object.get(), active);
}

void setActive(SceneObject* object, bool active) {
    if (object) object->setActive(active);
}

void setText(const ComponentRef<Text>& text, std::string_view content) {
    if (Text* t = text.get()) t->text.assign(content);
}

void setText(SceneObject* object, std::string_view content) {
    if (Text* t = object ? object->get<Text>() : nullptr) t->text.assign(content);
}

void Image::setNativeSize() {
    if (!picture.empty() && Engine::hasCurrent()) size = Engine::current().pictureSize(picture);
}

// The callback runs first, then the named operation goes to the target, or to the button's own
// object when no target is set. An empty operation ends the click after the callback; one that the
// target does not take is logged.
void Button::click() {
    if (onClick) onClick();
    if (operation.empty()) return;
    SceneObject* t = target ? target.get() : &object();
    if (!t) return;
    if (!t->sendMessage(operation))
        log::write("button '" + object().name() + "': no operation '" + operation + "' on '" +
                   t->name() + "'");
}

std::unique_ptr<Component> Button::clone() const {
    auto copy = std::make_unique<Button>(*this);
    copy->onClick = copy->onRefused = nullptr;  // they captured the original's world
    return copy;
}

void Animator::play(std::string state) {
    state_ = std::move(state);
    stateTime_ = 0;
}

// Only settings are copied. The copy starts without a voice, so its destructor or stop() cannot
// silence the source it came from.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      playOnEnable(other.playOnEnable),
      volume(other.volume),
      mute_(other.mute_) {}

AudioSource::~AudioSource() {
    if (voice_ >= 0 && Engine::hasCurrent()) Engine::current().audio().stop(voice_);
}

void AudioSource::play() {
    if (!Engine::hasCurrent() || clip.empty() || !enabled()) return;
    Engine& engine = Engine::current();
    AudioDevice& device = engine.audio();
    if (voice_ >= 0) device.stop(voice_);
    length_ = device.clipSeconds(clip);
    // A one-shot another source already started this frame plays along silently: heard twice
    // at once it would only be louder, past full scale. A loop always sounds, as it may outlast
    // the other one.
    echo_ = !loop && !engine.firstStartThisFrame(clip);
    voice_ = device.play(clip, loop, mute_ || echo_ ? 0.f : volume);
    played_ = 0;
    playing_ = true;
    paused_ = false;
}

void AudioSource::stop() {
    if (voice_ >= 0 && Engine::hasCurrent()) Engine::current().audio().stop(voice_);
    voice_ = -1;
    playing_ = paused_ = false;
}

bool AudioSource::isPlaying() const {
    return playing_ && !paused_;
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    if (voice_ >= 0 && Engine::hasCurrent())
        Engine::current().audio().setVolume(voice_, mute || echo_ ? 0.f : volume);
}

// Looping lets played_ run past the clip's length, so it is folded back first: 7 s into a 2 s clip
// becomes 1 s, and advance() ends the sound 1 s later, not at once.
void AudioSource::setLoop(bool on) {
    // The current pass of a looping clip plays to its end.
    if (loop && !on && length_ > 0) played_ = std::fmod(played_, length_);
    loop = on;
    if (voice_ >= 0 && Engine::hasCurrent()) Engine::current().audio().setLoop(voice_, on);
}

void AudioSource::advance(double seconds) {
    if (!playing_ || paused_) return;
    played_ += seconds;
    if (loop) return;
    if (played_ >= length_) {
        playing_ = false;
        voice_ = -1;
    }
}

void AudioSource::onEnabledChanged(bool enabled) {
    AudioDevice* device = Engine::hasCurrent() ? &Engine::current().audio() : nullptr;
    if (!enabled) {
        // Switching a source off holds its sound (a paused kitchen goes quiet and picks up
        // again where it was); deactivating its object stops it.
        if (playing_ && device && voice_ >= 0) device->pause(voice_);
        // A silent source is not marked paused, so enabling it later takes the playOnEnable
        // branch, not the resume one.
        paused_ = playing_;
    } else if (paused_) {
        paused_ = false;
        if (device && voice_ >= 0) device->resume(voice_);
    } else if (playOnEnable && object().activeInHierarchy()) {
        play();
    }
}

}  // namespace gv

/*
 * Sets the mute flag on the music's source and on the effects' sources, from the saved switches or
 * for a pause. Sources are looked up afresh on each call, so no pointer is kept between scenes.
 * The pause pair overrides the flags and then restores them, the two apply functions follow a
 * switch just pressed, and creation and the named operations touch effects only.
 */
#include "sound/sound_handler.h"

#include <nlohmann/json.hpp>

#include "base/operations.h"
#include "base/save_keys.h"
#include "platform/operation_table.h"
#include "sound/music_controller.h"
#include "sound/sound_effect_switch.h"

namespace gv {

std::vector<AudioSource*> SoundHandler::soundEffectSources(const Engine& engine) {
    // The scene order holds every object of the loaded scenes, active or not, and none of the
    // templates the engine keeps for copying.
    std::vector<AudioSource*> out;
    // A marked object without an AudioSource is passed over.
    for (const ObjectRef& r : engine.sceneOrder())
        if (const SceneObject* o = r.get(); o && o->get<SoundEffectSwitch>())
            if (auto* source = o->get<AudioSource>()) out.push_back(source);
    return out;
}

AudioSource* SoundHandler::musicSource(const Engine& engine) {
    // The result is null both without a tagged object and when that object has no AudioSource.
    SceneObject* music = engine.findWithTag(MusicController::kTag).get();
    return music ? music->get<AudioSource>() : nullptr;
}

// The saved switches are not written here, which lets unmuteAfterPause work out from them what to
// restore.
void SoundHandler::muteForPause(Engine& engine) {
    if (AudioSource* music = musicSource(engine)) music->setMute(true);
    for (AudioSource* sfx : soundEffectSources(engine))
        sfx->setMute(true);
}

// Only ever clears mutes: with Music 1 and Sound 0, the music stays muted and the effects sound
// again.
void SoundHandler::unmuteAfterPause(Engine& engine) {
    // What the player switched off in the settings stays off.
    if (engine.store().readInt(keys::kMusic) == 0)
        if (AudioSource* music = musicSource(engine)) music->setMute(false);
    if (engine.store().readInt(keys::kSound) == 0)
        for (AudioSource* sfx : soundEffectSources(engine))
            sfx->setMute(false);
}

void SoundHandler::applyMusicSwitch(Engine& engine) {
    // The run's player, not a duplicate a scene brought that is on its way out.
    const MusicController* player = MusicController::Instance();
    // A duplicate can carry the same tag, so the tag lookup serves only when the run has no
    // player.
    AudioSource* music = player ? player->object().get<AudioSource>() : musicSource(engine);
    if (music) music->setMute(engine.store().readInt(keys::kMusic) != 0);
}

void SoundHandler::applySoundSwitch(Engine& engine) {
    const bool off = engine.store().readInt(keys::kSound) == 1;
    for (AudioSource* sfx : soundEffectSources(engine))
        sfx->setMute(off);
}

void SoundHandler::onCreate() {
    if (store().readInt(keys::kSound) == 1)
        MuteSound();
    else
        UnmuteSound();
}

void SoundHandler::setMuted(bool muted) {
    for (AudioSource* source : soundEffectSources(engine()))
        source->setMute(muted);
}

void SoundHandler::MuteSound() {
    setMuted(true);
}

void SoundHandler::UnmuteSound() {
    setMuted(false);
}

bool SoundHandler::invokeOperation(std::string_view name) {
    static constexpr Operation<SoundHandler> kOperations[] = {
        {ops::kMuteSound, &SoundHandler::MuteSound},
        {ops::kUnmuteSound, &SoundHandler::UnmuteSound}};
    return callOperation(kOperations, *this, name);
}

void SoundHandler::writeTrace(nlohmann::json& state) const {
    // Stays null in the trace when no music source is found.
    nlohmann::json music = nullptr;
    if (const AudioSource* source = musicSource(engine()))
        music = {{"playing", source->isPlaying()}, {"muted", source->mute()}};
    // Three effects with one muted are written as effects 3 and effectsMuted 1.
    int effects = 0, muted = 0;
    for (const AudioSource* source : soundEffectSources(engine())) {
        ++effects;
        if (source->mute()) ++muted;
    }
    state["settings"] = {{"Music", store().readInt(keys::kMusic)},
                         {"Sound", store().readInt(keys::kSound)},
                         {"music", music},
                         {"effects", effects},
                         {"effectsMuted", muted}};
}

}  // namespace gv

#include "sound/sfx_player.h"

#include "base/tags.h"
#include "platform/widgets.h"

namespace gv {

void playOnSource(SceneObject& object, const std::string& clip) {
    AudioSource* source = object.get<AudioSource>();
    if (!source || clip.empty()) return;
    // The same clip still playing goes on; another one replaces it at once, or a refusal right
    // after an acceptance would never be heard.
    if (source->clip == clip && source->isPlaying()) return;
    source->clip = clip;
    source->play();
}

void SfxPlayer::playSfx(int index) {
    if (index < 0 || index >= static_cast<int>(Sfx.size())) return;
    playOnSource(object(), Sfx[static_cast<std::size_t>(index)]);
}

void SfxPlayer::play(Engine& engine, int index) {
    if (ObjectRef canvas = engine.find(tags::kCanvasName))
        if (auto* p = canvas->get<SfxPlayer>()) p->playSfx(index);
}

}  // namespace gv

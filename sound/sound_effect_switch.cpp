/*
 * At creation, mutes its object's audio source if the saved switch reads 1, otherwise unmutes it.
 */
#include "sound/sound_effect_switch.h"

#include "base/save_keys.h"
#include "platform/widgets.h"

namespace gv {

void SoundEffectSwitch::onCreate() {
    if (auto* source = object().get<AudioSource>())
        source->setMute(store().readInt(keys::kSound) == 1);
}

}  // namespace gv

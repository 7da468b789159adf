/*
 * On creation, its own object's source becomes muted exactly when kSound reads 1.
 */
#include "sound/sound_on_of.h"

#include "base/save_keys.h"
#include "platform/widgets.h"

namespace gv {

void SoundOnOf::onCreate() {
    if (auto* source = object().get<AudioSource>())
        source->setMute(store().readInt(keys::kSound) == 1);
}

}  // namespace gv

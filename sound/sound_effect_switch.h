#pragma once
// Marks its object's audio source as a sound effect: the saved "Sound" switch (1 = off) mutes
// it, and so does a pause.
#include "platform/engine.h"

namespace gv {

class SoundEffectSwitch final : public Script<SoundEffectSwitch> {
public:
    // An effect made after its scene was set up (a customer walking in, a coin) follows the
    // switch too, not only those the scene's sound handler found at its start.
    void onCreate() override;
};

}  // namespace gv

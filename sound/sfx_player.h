#pragma once
// The kitchen's jingle player (on the object named "Canvas"): 0 accepted, 1 refused.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace gv {

class SfxPlayer final : public Script<SfxPlayer> {
public:
    static constexpr int kAccepted = 0, kRefused = 1;
    std::vector<std::string> Sfx;
    void playSfx(int index);
    // The jingle player of the running kitchen, if there is one.
    static void play(Engine& engine, int index);
};

// The sound rule every station shares: put the clip on the object's audio source and start it,
// unless the source is already playing that very clip; a different clip replaces the old sound.
void playOnSource(SceneObject& object, const std::string& clip);

}  // namespace gv

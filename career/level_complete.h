#pragma once
// The banner shown first when a level is won: the kitchen's background sounds stop, and after
// 3 s of real time (the game is stopped) the banner gives way to the win panel.
#include <vector>

#include "platform/engine.h"

namespace gv {

class LevelComplete final : public Script<LevelComplete> {
public:
    ObjectRef Win;                    // the result panel
    std::vector<ObjectRef> bgsounds;  // objects whose audio sources play the background sounds

    void onStart() override;

private:
    TimedRoutine showWin();
};

}  // namespace gv

#pragma once
// Makes an object beat like a heart: it grows to `intensity` times its size and shrinks back,
// pausing 0.1 s of real time between beats. The growth steps by the fixed step length once per
// frame, so it also beats while the game is stopped (a level button, a reward box on a panel).
// Enabling the script starts beating; disabling it lets the current beat finish and starts no
// other.
#include <string_view>

#include "platform/engine.h"

namespace gv {

class HeartBeatAnimationEffect final : public Script<HeartBeatAnimationEffect> {
public:
    float intensity = 1.1f;  // scale factor at the top of a beat
    float animSpeed = 1;

    float startScaleX = 0, startScaleY = 0, endScaleX = 0, endScaleY = 0;
    bool animationFlag = false;  // a beat is asked for

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

    bool beating() const { return beating_; }

private:
    TimedRoutine beat();
    void setScale(float fromX, float fromY, float toX, float toY, float t);
    bool beating_ = false;
};

}  // namespace gv

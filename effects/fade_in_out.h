#pragma once
// Fades a text or an image: in once, out once, or blinking forever (hints, "tap to continue").
#include "platform/engine.h"

namespace gv {

class FadeInOut final : public Script<FadeInOut> {
public:
    float Speed = 0.5f;  // seconds of one fade; while blinking, also the wait after starting it
    bool isFadeIn = false, isFadeOut = false;  // both or neither: blink
    bool isText = false;                       // fade the Text on this object; otherwise its Image
    bool is3D = false;                         // a text mesh or a sprite; the same widgets here

    void onEnable() override;
    void onDisable() override;

    // Text keeps its colour; an image or sprite is drawn white at alpha `a`.
    void setAlpha(float a);

private:
    TimedRoutine fading();
    void fade(float from, float to);

    TweenId fadeTween_;
};

}  // namespace gv

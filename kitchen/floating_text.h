#pragma once
// A floating text (the money a customer paid, the cost of candy): shows one of its texts, drifts
// upwards for three seconds and goes away. It drifts a short way, so a customer's thanks stays on
// the screen and under the goal bars at the top. It sits on an object with a Text that someone else
// created; they may write the first text before the first frame.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace gv {

class FloatingText final : public Script<FloatingText> {
public:
    static constexpr float kRise = 1.4f;   // world units it drifts up
    static constexpr float kLifetime = 3;  // seconds of game time it is shown

    Vec3 startingSize;                // kept from the scene; nothing reads it
    std::vector<std::string> myText;  // the texts one is chosen from
    int id = 0;                       // index of the text shown

    void onStart() override;
};

}  // namespace gv

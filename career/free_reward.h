#pragma once
// The draw both reward pop-ups make each time they show: coins (50 to 150) or, 3 times in 11,
// gems (2 or 3); only the drawn display shows, its first child reading "X " and the amount.
#include "platform/engine.h"

namespace gv {

struct FreeReward {
    bool gem = false;
    int amount = 0;
};

FreeReward drawFreeReward(Random& random, ObjectRef coin, ObjectRef gem);

}  // namespace gv

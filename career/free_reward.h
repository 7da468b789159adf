#pragma once
// The draw both reward pop-ups make each time they show: coins (50 to 150) or, 3 times in 11,
// gems (2 or 3); only the drawn display shows, its first child reading "X " and the amount. The
// pop-ups show when the video pays out, and that is when the reward is credited, so leaving the
// game while one is up loses nothing.
#include "platform/engine.h"

namespace gv {

struct FreeReward {
    bool gem = false;
    int amount = 0;
};

FreeReward payFreeReward(Random& random, KeyValueStore& store, ObjectRef coin, ObjectRef gem);

}  // namespace gv

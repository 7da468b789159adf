#pragma once
// A pile of coins a served customer drops: three seconds later (or when pressed) a trail of
// coins flies from it to the money goal display, the level earns 3, and the pile goes away.
#include <string_view>

#include "platform/engine.h"

namespace gv {

class CoinsTrail final : public Script<CoinsTrail> {
public:
    static constexpr int kReward = 3;
    static constexpr double kDelay = 3;  // seconds of game time before the trail leaves

    ObjectRef TrailCoins;  // the flying coins (carries a HomingFlight), copied for each trail
    bool isTrailOn = false;

    void onStart() override;
    // Sends the trail once; later calls do nothing.
    void MoveTrail();
    bool invokeOperation(std::string_view name) override;
};

}  // namespace gv

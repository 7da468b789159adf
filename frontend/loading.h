#pragma once
// The career map's loading panel. It asks for the rectangle banner when it is created, fills its
// bar and closes itself 4 s of real time after its first start (so also while the game is
// stopped). As it closes it opens the store for a player back from a level who may use it (past
// level 3, or the store unlocked), clearing "FromGamePlay"; a panel named "TargetPanel" given as
// the store opens in any case, anything else stays shut. Then a special offer may show, when the
// offer timer allows.
//
// Only a panel that closes itself hands over: tearing the scene down opens nothing and leaves
// "FromGamePlay" as it was.
#include <nlohmann/json_fwd.hpp>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class Loading final : public Script<Loading> {
public:
    static constexpr double kCloseAfter = 4;  // real seconds after the first start
    static constexpr int kStoreFromLevel = 3;  // the store opens for a career past this level

    ComponentRef<Image> cooldown;
    bool coolingDown = false;
    float waitTime = 30;
    ObjectRef Store;  // opened (or kept shut) when the panel closes itself

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDisable() override;
    void writeTrace(nlohmann::json& state) const override;

    bool handedOver() const { return handedOver_; }

private:
    TimedRoutine closeLater();
    bool closingItself_ = false;
    bool handedOver_ = false;
};

}  // namespace gv

#pragma once
// A timed loading panel: while its bar fills it shows the rectangle banner (unless ads were
// removed), and 4 s of game time after its first start it closes itself, asks for an
// interstitial (the Loading slot the first time in the run, the Mediation slot after) and shows
// the panel that comes next. The menu's loading panels and the kitchen's are of this kind.
//
// The hand-over happens only when the panel closes itself: a panel torn down with its scene, or
// hidden by something else, shows no interstitial and opens nothing.
#include <nlohmann/json_fwd.hpp>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class GamePlayLoading final : public Script<GamePlayLoading> {
public:
    static constexpr double kCloseAfter = 4;  // seconds of game time after the first start

    ComponentRef<Image> cooldown;  // the bar; its fill amount runs 0..1
    bool coolingDown = false;
    float waitTime = 30;  // seconds the bar would take to fill
    ObjectRef TargetPanel;  // switched on when the panel closes itself

    void onStart() override;
    void onFrame() override;
    void onDisable() override;
    void writeTrace(nlohmann::json& state) const override;

    // Whether it closed itself at least once (and so handed over).
    bool handedOver() const { return handedOver_; }

private:
    TimedRoutine closeLater();
    bool closingItself_ = false;
    bool handedOver_ = false;
};

}  // namespace gv

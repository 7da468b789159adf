#pragma once
// What the game's loading panels share: a bar that fills by 1 / waitTime per second while the
// panel runs, a close routine started once, at the first start, that deactivates the panel 4 s
// later, and a hand-over to what comes next. The rectangle banner is hidden and the bar emptied
// whenever the panel goes; the hand-over happens only when the panel closed itself, so a panel
// torn down with its scene, or hidden by something else, opens nothing and shows no ad.
#include <nlohmann/json_fwd.hpp>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class LoadingPanel : public SceneScript {
public:
    static constexpr double kCloseAfter = 4;  // seconds after the first start

    ComponentRef<Image> cooldown;  // the bar; its fill amount runs 0..1
    bool coolingDown = false;      // the bar is filling
    float waitTime = 30;           // seconds the bar would take to fill

    void onFrame() override;
    void onDisable() override;
    void writeTrace(nlohmann::json& state) const override;

    // Whether it closed itself at least once (and so handed over).
    bool handedOver() const { return handedOver_; }

protected:
    // Sets the bar filling and starts the close routine, in game time or in real time.
    void startClosing(bool realTime);
    // What comes next, when the panel closed itself.
    virtual void handOver() = 0;

private:
    TimedRoutine closeLater(bool realTime);
    bool closingItself_ = false;
    bool handedOver_ = false;
};

}  // namespace gv

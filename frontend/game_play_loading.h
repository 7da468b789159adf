#pragma once
// A timed loading panel: while its bar fills it shows the rectangle banner (unless ads were
// removed), and 4 s of game time after its first start it closes itself, asks for an
// interstitial (the Loading slot the first time in the run, the Mediation slot after) and shows
// the panel that comes next. The menu's loading panels and the kitchen's are of this kind.
#include "frontend/loading_panel.h"

namespace gv {

class GamePlayLoading final : public Cloneable<GamePlayLoading, LoadingPanel> {
public:
    ObjectRef TargetPanel;  // switched on when the panel closes itself

    void onStart() override;

private:
    void handOver() override;
};

}  // namespace gv

#pragma once
// The career map's loading panel. It asks for the rectangle banner when it is created, fills its
// bar and closes itself 4 s of real time after its first start (so also while the game is
// stopped). As it closes it opens the store for a player back from a level who may use it (past
// level 3, or the store unlocked), clearing "FromGamePlay", unless the player came for the next
// level through the win panel's Next; a panel named "TargetPanel" given as the store opens in any
// case, anything else stays shut. Then a special offer may show, when the offer timer allows.
#include "frontend/loading_panel.h"

namespace gv {

class MapLoadingPanel final : public Cloneable<MapLoadingPanel, LoadingPanel> {
public:
    static constexpr int kStoreFromLevel = 3;  // the store opens for a career past this level

    ObjectRef Store;  // opened (or kept shut) when the panel closes itself

    void onCreate() override;
    void onStart() override;

private:
    void handOver() override;
};

}  // namespace gv

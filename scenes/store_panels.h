#pragma once
// The store as the career map and the kitchen show it: the pack panel with its coins, gems and
// boosts tabs, the starter pack, the special offers (unlock everything, unlock every level) and
// the two notices before a rewarded video, all driven by one `StorePanel` under `canvas`; and
// the simpler pack panel of the coin pack screen.
#include "base/game_data.h"
#include "platform/engine.h"

namespace gv {

class StorePanel;

struct StoreParts {
    StorePanel* store = nullptr;
    ObjectRef panel;        // the pack panel: what a store button shows
    ObjectRef starterPack;  // the starter pack offer
    ObjectRef close;        // the pack panel's X: the store's HidePanel, unless rewired
};

// Prices come from the price list, so each pack costs the same wherever it is sold.
StoreParts buildStore(Engine& e, ObjectRef canvas, bool isLevelSelection, const PriceList& prices);

// The simpler pack panel (`PackPanel`) and its starter pack reminder under `canvas`; the
// panel starts hidden.
SceneObject& buildPackPanel(Engine& e, ObjectRef canvas, const PriceList& prices);

}  // namespace gv

#pragma once
// Every play of a level pays for the boosts picked for it: starting it from the map's target
// pop-up, and restarting or replaying it from the kitchen, spends one of each picked boost. A
// pick with none left to pay for it is dropped, so no level runs a boost nobody paid for and a
// replay never reuses the boosts the last play spent.
#include "platform/key_value_store.h"

namespace gv {

void spendPickedBoosts(KeyValueStore& store);

}  // namespace gv

#pragma once
// The labels of one coin pack: its coins ("250 Coins") and its price ("Buy for $0.99").
#include "platform/engine.h"

namespace gv {

class CoinPackLabels final : public Script<CoinPackLabels> {
public:
    int itemIndex = 0;
    float itemPrice = 0;
    int itemValue = 0;
    ObjectRef nameGo, priceGo;

    void onStart() override;
};

}  // namespace gv

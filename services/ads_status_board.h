#pragma once
// Writes how each advertising placement stands into its object's text, every frame (the ads
// test screen).
#include "platform/engine.h"

namespace gv {

class AdsStatusBoard final : public Script<AdsStatusBoard> {
public:
    void onFrame() override;
};

}  // namespace gv

#pragma once
// Pops a panel or a reward open: it grows from 30 % past its size and settles back.
#include <string_view>

#include "platform/engine.h"

namespace gv {

class PopUpScale final : public Script<PopUpScale> {
public:
    // 0.3 -> 1.0 -> 0.85 instead of 0.3 -> 1.2 -> 1.0, for panels laid out at 85 %.
    bool isReset = false;

    void onEnable() override;
    void onDisable() override;
    // The settling half, run when the growth ends.
    void originalScale();
    bool invokeOperation(std::string_view name) override;

private:
    void stopTweens();
    TweenId grow_, settle_;
};

}  // namespace gv

#include "effects/pop_up_scale.h"

#include "base/operations.h"
#include "platform/operation_table.h"

namespace gv {

namespace {
// Depth is left at the starting 0.3: only the flat size pops.
constexpr float kStart = 0.3f;
}  // namespace

void PopUpScale::onEnable() {
    stopTweens();
    object().setLocalScale({kStart, kStart, kStart});
    const float peak = isReset ? 1.0f : 1.2f;
    grow_ =
        engine().tweens().scaleTo(objectRef(), {peak, peak, kStart},
                                  {.duration = 0.3f, .onComplete = [this] { originalScale(); }});
}

void PopUpScale::onDisable() {
    // Tweens outlive deactivation; a pop still running would finish on the hidden panel and
    // then fight the next one.
    stopTweens();
}

void PopUpScale::originalScale() {
    const float rest = isReset ? 0.85f : 1.0f;
    settle_ = engine().tweens().scaleTo(objectRef(), {rest, rest, kStart}, {.duration = 0.2f});
}

bool PopUpScale::invokeOperation(std::string_view name) {
    static constexpr Operation<PopUpScale> kOperations[] = {
        {ops::kOriginalScale, &PopUpScale::originalScale}};
    return callOperation(kOperations, *this, name);
}

void PopUpScale::stopTweens() {
    engine().tweens().stop(grow_);
    engine().tweens().stop(settle_);
    grow_ = settle_ = {};
}

}  // namespace gv

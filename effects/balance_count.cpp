#include "effects/balance_count.h"

#include <algorithm>
#include <string>

#include "base/wallet.h"
#include "platform/widgets.h"

namespace gv {

std::int32_t BalanceCount::target() const {
    return of == Of::Coins ? wallet::coins(store()) : wallet::gems(store());
}

void BalanceCount::onEnable() {
    // A count set up just as the text comes into view (by the pop-up it is part of) stands.
    if (!primed_) reset();
    primed_ = false;
}

void BalanceCount::reset() {
    countFrom(target());
    primed_ = false;
}

void BalanceCount::countFrom(std::int32_t shown) {
    from_ = to_ = shown_ = shown;
    t_ = 1;
    primed_ = true;
    write();
}

void BalanceCount::onFrame() {
    primed_ = false;
    const std::int32_t now = target();
    if (now != to_) {
        // A new amount: count on from what shows, also when the last count has not ended.
        from_ = shown_;
        to_ = now;
        t_ = 0;
    }
    if (t_ >= 1) return;
    // Real time: a paused kitchen's store counts too. It slows towards the end, as counters do.
    t_ = std::min(1.f, t_ + time().unscaledDeltaTime / kCountSeconds);
    const float eased = 1 - (1 - t_) * (1 - t_);
    const double span = static_cast<double>(static_cast<std::int64_t>(to_) - from_);
    shown_ = static_cast<std::int32_t>(from_ + static_cast<std::int64_t>(span * eased));
    if (t_ >= 1) shown_ = to_;
    write();
}

void BalanceCount::write() {
    setText(&object(), prefix + std::to_string(shown_));
}

}  // namespace gv

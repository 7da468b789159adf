#include "platform/random.h"

namespace gv {

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t x;
    do
        x = engine_();
    while (x >= limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(x % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    return static_cast<float>(engine_() >> 40) / 16777215.f;
}

}  // namespace gv

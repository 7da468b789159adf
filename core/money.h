#pragma once
// Amounts of money only ever add up: a sum too large for an int stays at the largest one
// instead of wrapping round to a debt.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace gv {

inline int addMoney(int total, int amount) {
    const std::int64_t sum = std::int64_t{total} + amount;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace gv

#pragma once
// The game's one seeded random generator. Its draws are computed here rather than through the
// standard distributions so that a seed gives the same game on every standard library.
#include <cstdint>
#include <random>

namespace gv {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t seed) { engine_.seed(seed); }
    // Uniform over lo .. hi - 1; returns lo when the range is empty.
    int range(int lo, int hi);
    // Uniform in [lo, hi].
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }
    // Uniform in [0, 1], both ends included.
    float value();

private:
    std::mt19937_64 engine_;
};

}  // namespace gv

#pragma once
// A balance that counts: a text showing the saved coins or gems, which runs up or down to the new
// amount over a moment whenever the balance changes, so a purchase or a reward is seen to land.
// It only shows; what is saved is the wallet's business.
#include <cstdint>
#include <string>

#include "platform/engine.h"

namespace gv {

class BalanceCount final : public Script<BalanceCount> {
public:
    enum class Of : std::uint8_t { Coins, Gems };
    Of of = Of::Coins;
    std::string prefix;  // written before the number ("Coins: ")

    static constexpr float kCountSeconds = 0.8f;

    void onEnable() override;  // reset()
    void onFrame() override;
    // Shows the saved balance at once.
    void reset();
    // Shows `shown` at once and counts from it to the saved balance: a reward already paid is
    // seen to come in.
    void countFrom(std::int32_t shown);

private:
    std::int32_t target() const;  // what the text counts towards
    void write();
    std::int32_t from_ = 0, to_ = 0, shown_ = 0;
    float t_ = 1;
    bool primed_ = false;  // countFrom came before the text's own showing
};

}  // namespace gv

#pragma once
// A simpler store panel with the same three tabs (coins, gems, boosts). Its pack buttons carry
// their goods as a text the scene gives them, "coins,gems" ("1500,0"), and its boost buttons a
// boost word; every pack is asked of the billing first. Its boost tab locks a boost by the
// career alone, whatever a video unlocked.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/wallet.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class PackPanel final : public Script<PackPanel> {
public:
    ObjectRef CoinsPanel, GemsPanel, BoostPanel;
    ObjectRef StarterPack;
    std::string PressedCoinsSprite, PressedGemsSprite, PressedBoostSprite;
    std::string CoinsSprite, GemsSprite, BoostSprite;
    ObjectRef CoinsBtn, GemBtn, BoostBtn;

    void Coins();
    void Gems();
    void Boost();
    // Adds the coins and gems of `items` ("coins,gems"); a text that is not two whole numbers
    // of at least 0 grants nothing and is logged. Hides the panel either way.
    void CoinGemPurchase(std::string_view items);
    // "Teflon", "Organic" or "Wrap" add three of that boost; any other word grants nothing.
    void BoostPurchase(std::string_view item);
    void HidePanel();
    void ShowStarterPack();
    void HideStarterPack();

    // What the scene's buttons call: the billing first, then the grant above.
    void buyCoinsGems(std::string items);
    void buyBoost(std::string item);

    // "1500,0" as coins and gems; nothing when it is not exactly two whole numbers >= 0.
    static std::optional<Purse> parseItems(std::string_view items);
    // The saved part of the two grants; false when nothing was granted.
    static bool saveCoinsGems(KeyValueStore& store, std::string_view items);
    static bool saveBoost(KeyValueStore& store, std::string_view item);
    std::string_view tab() const { return tab_; }

    void onEnable() override;
    bool invokeOperation(std::string_view name) override;

private:
    void showTab(std::string_view tab);
    using Save = bool (*)(KeyValueStore&, std::string_view);
    void buy(const std::string& product, Save save, std::string argument);
    // What a pack text or a boost word gives, in the player's words ("+1500 coins").
    static std::string grantWords(std::string_view item);
    // Once saved: the line that says so, and the panel's close once it has been seen.
    void granted(std::string_view item);

    std::string_view tab_ = "coins";
    bool pending_ = false;  // a payment is waiting for the billing's answer
    RoutineId closing_;
};

}  // namespace gv

#include "economy/coin_pack_screen.h"

#include "base/wallet.h"
#include "economy/shop_screen.h"
#include "economy/store_tabs.h"
#include "effects/button_pulse.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/widgets.h"
#include "services/purchases.h"
#include "sound/sfx_player.h"

namespace gv {

namespace {

// The packs by object name, the coins each adds and what the billing sells it as.
struct Pack {
    std::string_view name;
    int coins;
    const char* product;
};
constexpr Pack kPacks[] = {{"coinPack-1", 250, "coinpack_250"},
                           {"coinPack-2", 600, "coinpack_600"},
                           {"coinPack-3", 1500, "coinpack_1500"}};

}  // namespace

void CoinPackScreen::onCreate() {
    availableMoney = wallet::coins(store());
    showCoins(playerMoney, availableMoney);
}

void CoinPackScreen::onFrame() {
    // A press that began on a screen panel (the pack panel) is the panel's, also when the panel
    // closes before the finger lifts.
    const Input& in = input();
    if (in.touchCount() > 0 && in.touch(0).phase == TouchPhase::Began)
        pressOnPanel_ = engine().overScreenPanel(in.touch(0).position);
    else if (in.buttonDown())
        pressOnPanel_ = engine().overScreenPanel(in.pointerPosition());
    // Coins bought in the pack panel count here too (the balance text counts them in).
    availableMoney = wallet::coins(store());
    if (canTap) handleTap();
}

void CoinPackScreen::handleTap() {
    Vec2 point;
    if (!tapEnded(input(), point)) return;
    if (pressOnPanel_) {
        pressOnPanel_ = false;
        return;
    }
    const ObjectRef hit = objectAt(engine(), point);
    if (!hit) return;
    const std::string& name = hit->name();
    for (const Pack& pack : kPacks)
        if (name == pack.name) {
            // One payment at a time, and none after it until the screen is reloaded: the taps
            // before the billing's answer charge once.
            if (buying_) return;
            buying_ = true;
            startRoutine(animateButton(hit, time(), buttonAnimationSpeed));
            buy(pack.product, pack.coins);
            return;
        }
    if (name == "BackButton") backToMenu(*this, hit, tapSfx, buttonAnimationSpeed);
}

void CoinPackScreen::buy(const std::string& product, int coins) {
    purchases().purchase(product, [self = objectRef(), product, coins](PurchaseOutcome outcome) {
        SceneObject* o = self.get();
        CoinPackScreen* screen = o ? o->get<CoinPackScreen>() : nullptr;
        if (outcome != PurchaseOutcome::Approved) {
            if (screen) screen->buying_ = false;
            reportRefusedPurchase(product, outcome);
            return;
        }
        if (!Engine::hasCurrent()) return;
        // Paid is paid: the coins are saved even when the screen went meanwhile, and read again
        // at the credit, so whatever was credited since the screen opened stays.
        KeyValueStore& saved = Engine::current().store();
        wallet::credit(saved, {coins, 0});
        log::write("purchase: " + product + " approved");
        if (!screen) return;
        screen->availableMoney = wallet::coins(saved);
        playOnSource(screen->object(), screen->coinsCheckout);
        screen->startRoutine(loadAfter(screen->engine(), "", 1.5));
    });
}

}  // namespace gv

#include "economy/money_controller.h"

#include "economy/store_tabs.h"
#include "economy/wallet.h"
#include "frontend/button_pulse.h"
#include "kitchen/sfx_player.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/widgets.h"
#include "services/purchases.h"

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

void showCoins(ObjectRef text, int coins) {
    if (SceneObject* o = text.get())
        if (auto* t = o->get<Text>()) t->text = "Coins: " + std::to_string(coins);
}

void MoneyController::onCreate() {
    availableMoney = wallet::coins(store());
    showCoins(playerMoney, availableMoney);
}

void MoneyController::onFrame() {
    // A press that began on a screen panel (the pack panel) is the panel's, also when the panel
    // closes before the finger lifts.
    const Input& in = input();
    if (in.touchCount() > 0 && in.touch(0).phase == TouchPhase::Began)
        pressOnPanel_ = engine().overScreenPanel(in.touch(0).position);
    else if (in.buttonDown())
        pressOnPanel_ = engine().overScreenPanel(in.pointerPosition());
    // Coins bought in the pack panel count here too (the balance text counts them in).
    availableMoney = wallet::coins(store());
    if (canTap) startRoutine(tap());
}

void MoneyController::playSfx(const std::string& clip) {
    playOnSource(object(), clip);
}

TimedRoutine MoneyController::tap() {
    Vec2 point;
    if (!tapEnded(input(), point)) co_return;
    if (pressOnPanel_) {
        pressOnPanel_ = false;
        co_return;
    }
    auto hit = engine().picker().pickFirst(point);
    if (!hit || !hit->object) co_return;
    const std::string name = hit->object->name();
    for (const Pack& pack : kPacks)
        if (name == pack.name) {
            // One payment at a time, and none after it until the screen is reloaded: the taps
            // before the billing's answer charge once.
            if (buying_) co_return;
            buying_ = true;
            startRoutine(animateButton(hit->object, time(), buttonAnimationSpeed));
            buy(pack.product, pack.coins);
            co_return;
        }
    if (name == "BackButton") backToMenu(hit->object);
}

void MoneyController::buy(const std::string& product, int coins) {
    purchases().purchase(product, [self = objectRef(), product, coins](PurchaseOutcome outcome) {
        SceneObject* o = self.get();
        MoneyController* screen = o ? o->get<MoneyController>() : nullptr;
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
        screen->playSfx(screen->coinsCheckout);
        screen->startRoutine(loadAfter(screen->engine(), "", 1.5));
    });
}

void MoneyController::backToMenu(ObjectRef button) {
    playSfx(tapSfx);
    startRoutine(animateButton(button, time(), buttonAnimationSpeed));
    startRoutine(loadAfter(engine(), "MenuScene", 1));
}

}  // namespace gv

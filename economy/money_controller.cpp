#include "economy/money_controller.h"

#include "economy/wallet.h"
#include "frontend/button_pulse.h"
#include "kitchen/sfx_player.h"
#include "platform/input.h"
#include "platform/widgets.h"

namespace gv {

namespace {

// The packs by object name and the coins each adds.
struct Pack {
    std::string_view name;
    int coins;
};
constexpr Pack kPacks[] = {{"coinPack-1", 250}, {"coinPack-2", 600}, {"coinPack-3", 1500}};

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
    // Coins bought in the pack panel show in the balance at once.
    if (const int coins = wallet::coins(store()); coins != availableMoney) {
        availableMoney = coins;
        showCoins(playerMoney, coins);
    }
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
            startRoutine(animateButton(hit->object, time(), buttonAnimationSpeed));
            // Read again at the credit: whatever was credited since the screen opened stays.
            wallet::credit(store(), {pack.coins, 0});
            availableMoney = wallet::coins(store());
            playSfx(coinsCheckout);
            startRoutine(loadAfter(engine(), "", 1.5));
            co_return;
        }
    if (name == "BackButton") backToMenu(hit->object);
}

void MoneyController::backToMenu(ObjectRef button) {
    playSfx(tapSfx);
    startRoutine(animateButton(button, time(), buttonAnimationSpeed));
    startRoutine(loadAfter(engine(), "MenuScene", 1));
}

}  // namespace gv

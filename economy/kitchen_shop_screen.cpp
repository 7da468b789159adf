/*
 * Sells kitchen items for coins, with a saved flag per item as the record of ownership. onCreate
 * tints the owned items and turns off their colliders. A tap goes through handleTap to buy, which
 * checks the flag, saves price and flag together and schedules a reload; the bought item gets its
 * owned look from onCreate after that reload.
 */
#include "economy/kitchen_shop_screen.h"

#include "base/save_keys.h"
#include "base/wallet.h"
#include "economy/shop_item_properties.h"
#include "economy/shop_screen.h"
#include "effects/button_pulse.h"
#include "platform/widgets.h"
#include "sound/sfx_player.h"

namespace gv {

namespace {

const Color kOwned{0, 1, 0, 1};

// onCreate and buy both build the key here, so the flag that is written is the one looked up
// later.
std::string ownedKey(int index) {
    return keys::dynamicKey(keys::kShopItemPrefix, index);
}

}  // namespace

void KitchenShopScreen::onCreate() {
    availableMoney = wallet::coins(store());
    showCoins(playerMoney, availableMoney);
    for (const ObjectRef& r : totalItemsForSale) {
        SceneObject* item = r.get();
        const auto* props = item ? item->get<ShopItemProperties>() : nullptr;
        if (!props || store().readInt(ownedKey(props->itemIndex)) != 1) continue;
        if (auto* img = item->get<Image>()) img->color = kOwned;
        if (auto* box = item->get<BoxCollider>()) box->setEnabled(false);
    }
}

void KitchenShopScreen::onFrame() {
    if (canTap) handleTap();
}

void KitchenShopScreen::handleTap() {
    Vec2 point;
    if (!tapEnded(input(), point)) return;
    const ObjectRef hit = objectAt(engine(), point);
    if (!hit) return;
    const std::string& name = hit->name();
    // Tests that the name begins with the prefix. The name just routes the tap; number and price
    // come from the item's ShopItemProperties.
    if (name.rfind(keys::kShopItemPrefix, 0) == 0)
        buy(hit);
    else if (name == "BackButton")
        backToMenu(*this, hit, tapSfx, buttonAnimationSpeed);
}

void KitchenShopScreen::buy(ObjectRef item) {
    const auto* props = item->get<ShopItemProperties>();
    if (!props) return;
    const std::string key = ownedKey(props->itemIndex);
    // Owned already (a second tap before the reload): nothing more to pay for.
    if (store().readInt(key) == 1) {
        engine().showNotice("Already yours: it stands in the kitchen.", kNoticeSeconds);
        return;
    }
    KeyValueStore::Batch batch;
    if (!wallet::spend(store(), batch, {props->itemPrice, 0})) {
        // A tap that buys nothing still says why.
        engine().showNotice("Not enough coins: it costs " + std::to_string(props->itemPrice) +
                                ", you have " + std::to_string(wallet::coins(store())) + ".",
                            kNoticeSeconds);
        return;
    }
    // The flag joins the batch that holds the payment, so coins can't be taken without the item
    // being recorded as owned.
    batch.writeInt(key, 1);
    store().write(batch);
    saveName = key;
    availableMoney = wallet::coins(store());
    startRoutine(animateButton(item, time(), buttonAnimationSpeed));
    playOnSource(object(), coinsCheckout);
    startRoutine(loadAfter(engine(), "", 1));
}

}  // namespace gv

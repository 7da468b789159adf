#include "scenes/shop_scenes.h"

#include <string>

#include "base/game_manager.h"
#include "economy/coin_pack_labels.h"
#include "economy/coin_pack_screen.h"
#include "economy/kitchen_shop_screen.h"
#include "economy/shop_item_properties.h"
#include "effects/balance_count.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "scenes/build_kit.h"
#include "scenes/pictures.h"
#include "scenes/store_panels.h"

namespace gv {

namespace {

const Color kInk = Color::rgb(0x3b2a20);

// The backdrop, the board (its top under the banner at the top of the screen), the title and
// the balance line; returns the balance text.
ObjectRef frame(Engine& e, const std::string& title) {
    GameManager::Instance();
    e.camera().position = {0, 0, -10};
    e.camera().orthographicSize = 5;
    build::image(e, "Background", {}, {0, 0, 30}, {17.8f, 10}, Color::rgb(0x2b3a55));
    build::setPicture(build::image(e, "Board", {}, {0, -0.45f, 20}, {16.4f, 8.6f}, Color::white()),
                      pictures::kPanel);
    build::text(e, "Title", {}, {0, 3.1f, 10}, {12, 1}, title, 0.8f);
    SceneObject& balance =
        build::text(e, "PlayerMoney", {}, {0, 2.2f, 10}, {8, 0.6f}, "Coins: 0", 0.5f, kInk);
    balance.add<BalanceCount>().prefix = "Coins: ";  // a purchase counts the balance down or up
    return balance.ref();
}

// A world object the screens' rays can hit.
SceneObject& tappable(Engine& e, const std::string& name, Vec3 at, Vec2 size, Color color,
                      std::string_view picture) {
    SceneObject& o = build::image(e, name, {}, at, size, color);
    build::setPicture(o, picture, true);
    build::pictureCollider(o, 0.5f);
    return o;
}

// The buttons along the bottom of the board. Back is a thing in the world, pressed only on its
// picture, so it is drawn a fingertip high (44 CSS pixels of an 800x360 phone).
constexpr float kBottomButtonY = -3.55f, kBottomButtonX = 5.7f;
constexpr float kBottomButtonHeight = 1.25f;
static_assert(kBottomButtonHeight >= Engine::kFingertipUnits);

void backButton(Engine& e) {
    SceneObject& back =
        tappable(e, "BackButton", {-kBottomButtonX, kBottomButtonY, 5}, {2.6f, kBottomButtonHeight},
                 Color::rgb(0x636e72), pictures::kButton);
    build::text(e, "BackLabel", back.ref(), {0, 0, -0.1f}, {2.4f, 0.8f}, "Back", 0.4f);
}

// The audio source shares the object with the controller that the caller adds to it.
SceneObject& controllerObject(Engine& e) {
    SceneObject& o = e.create("ShopController");
    o.add<AudioSource>();
    return o;
}

}  // namespace

void buildCoinPackScene(Engine& e, const GameData& data) {
    const ObjectRef balance = frame(e, "Coin packs");
    constexpr int kCoins[] = {250, 600, 1500};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "coinPack-" + std::to_string(i + 1);
        SceneObject& pack = tappable(e, name, {(i - 1) * 4.8f, 0.1f, 5}, {3.6f, 3.2f},
                                     Color::rgb(0xfff3dc), pictures::kButton);
        build::setPicture(build::image(e, name + "Coins", pack.ref(), {0, 0.35f, -0.1f},
                                       {1.6f + 0.3f * i, 1.0f + 0.2f * i}, Color::white()),
                          pictures::kCoins);
        auto& props = pack.add<CoinPackLabels>();
        props.itemIndex = i + 1;
        // Priced as the store prices the same coins.
        props.itemPrice = static_cast<float>(data.prices.cents(kCoins[i], 0)) / 100;
        props.itemValue = kCoins[i];
        props.nameGo = build::text(e, name + "Name", pack.ref(), {0, -0.67f, -0.1f}, {3.4f, 0.5f},
                                   "", 0.42f, kInk)
                           .ref();
        props.priceGo = build::text(e, name + "Price", pack.ref(), {0, -1.15f, -0.1f},
                                    {3.4f, 0.45f}, "", 0.34f, Color::rgb(0x00895e))
                            .ref();
    }
    backButton(e);
    // More packs, in the pack panel over the screen.
    SceneObject& canvas = e.create("Canvas");
    canvas.add<Canvas>();
    SceneObject& more =
        build::button(e, "MorePacks", canvas.ref(), {kBottomButtonX, kBottomButtonY, 0},
                      {2.8f, kBottomButtonHeight}, Color::rgb(0xe8743b), "More packs", {}, {});
    more.child(0)->get<Text>()->fontSize = 0.4f;  // as Back's
    more.get<Button>()->onClick = [packs = buildPackPanel(e, canvas.ref(), data.prices).ref()] {
        setActive(packs, true);
    };
    auto& m = controllerObject(e).add<CoinPackScreen>();
    m.playerMoney = balance;
    m.coinsCheckout = "sounds/checkout.ogg";
    m.tapSfx = "sounds/menu_tap.ogg";
    build::pressFeedback(e, canvas.ref());
}

void buildShopScene(Engine& e) {
    const ObjectRef balance = frame(e, "Kitchen shop");
    constexpr int kPrices[] = {300, 600, 900};
    std::vector<ObjectRef> items;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "shopItem-" + std::to_string(i + 1);
        SceneObject& item = tappable(e, name, {(i - 1) * 4.8f, 0.1f, 5}, {3.0f, 3.0f},
                                     Color::white(), pictures::kShopItems[i]);
        auto& props = item.add<ShopItemProperties>();
        props.itemIndex = i + 1;
        props.itemPrice = kPrices[i];
        // Paid in coins: the coin beside the number, as every coin price shows.
        SceneObject& tag = build::object(e, name + "Tag", item.ref(), {0, -1.9f, -0.1f});
        build::setPicture(build::image(e, name + "Coin", tag.ref(), {-0.55f, 0, 0}, {0.45f, 0.45f},
                                       Color::white()),
                          pictures::kCoin);
        props.priceTag =
            build::text(e, name + "Price", tag.ref(), {0.3f, 0, 0}, {1.4f, 0.55f}, "", 0.45f, kInk)
                .ref();
        items.push_back(item.ref());
    }
    build::text(e, "ShopNote", {}, {0, -2.6f, 10}, {12, 0.5f},
                "Bought items stand in the kitchen from the next level on.", 0.34f, kInk);
    backButton(e);
    auto& s = controllerObject(e).add<KitchenShopScreen>();
    s.playerMoney = balance;
    s.totalItemsForSale = items;
    s.coinsCheckout = "sounds/checkout.ogg";
    s.tapSfx = "sounds/menu_tap.ogg";
    build::pressFeedback(e, {});
}

}  // namespace gv

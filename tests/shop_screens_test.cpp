// The coin pack and shop screens: taps on their 3D objects, the balance they save and show, and
// the reload after each purchase.
#include "base/wallet.h"
#include "economy/kitchen_shop_screen.h"
#include "economy/shop_item_properties.h"
#include "platform/log.h"
#include "services/notification_thread.h"
#include "services/purchases.h"
#include "tests/kitchen_fixture.h"

namespace gv {
namespace {

using testing::KitchenTest;
using K = InputEvent::Kind;

class ShopScreenTest : public KitchenTest {
protected:
    void open(const char* scene) {
        engine.loadScene(scene);
        frame();
    }
    // A press and its release on the object; the screens act on the release.
    void tap(const char* name) {
        ObjectRef o = engine.find(name);
        ASSERT_TRUE(o) << name;
        const Vec2 at = engine.camera().worldToScreen(o->position());
        push(K::TouchDown, at.x, at.y);
        frame();
        push(K::TouchUp, at.x, at.y);
        frame();
    }
};

TEST_F(ShopScreenTest, ACoinPackAddsItsCoinsAndTheReloadedScreenShowsTheBalance) {
    store.writeInt(keys::kPlayerMoney, 100);
    open("CoinPackScene");
    EXPECT_EQ(textOf("PlayerMoney"), "Coins: 100");
    EXPECT_EQ(textOf("coinPack-2Name"), "600 Coins");
    EXPECT_EQ(textOf("coinPack-2Price"), "Buy for $0.49");
    tap("coinPack-2");
    EXPECT_EQ(wallet::coins(store), 700);
    seconds(0.2);  // the balance counts up at once
    const int counting = std::stoi(textOf("PlayerMoney").substr(7));
    EXPECT_GT(counting, 100);
    EXPECT_LT(counting, 700);
    seconds(1.4);  // the screen reloads and reads the saved balance
    EXPECT_EQ(textOf("PlayerMoney"), "Coins: 700");
}

// Priced in money, a pack is asked of the billing like every store item, and its coins come
// only with the approval.
class CoinPackBillingTest : public ShopScreenTest,
                            public ::testing::WithParamInterface<PurchaseOutcome> {};

TEST_P(CoinPackBillingTest, APackIsAskedOfTheBillingAndGrantedOnlyWhenApproved) {
    LocalPurchases billing;
    billing.setOutcome(GetParam());
    setPurchases(&billing);
    store.writeInt(keys::kPlayerMoney, 100);
    open("CoinPackScene");
    log::Capture logs;
    tap("coinPack-3");
    EXPECT_EQ(billing.asked(), 1);
    EXPECT_TRUE(logs.contains("purchase: coinpack_1500 asked"));
    const bool approved = GetParam() == PurchaseOutcome::Approved;
    EXPECT_EQ(wallet::coins(store), approved ? 1600 : 100);
    if (!approved) {
        EXPECT_NE(engine.notice().find("nothing was charged"), std::string::npos);
        tap("coinPack-3");  // refused: the next tap asks again
        EXPECT_EQ(billing.asked(), 2);
    }
    setPurchases(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Billing, CoinPackBillingTest,
                         ::testing::Values(PurchaseOutcome::Approved, PurchaseOutcome::Declined,
                                           PurchaseOutcome::Cancelled),
                         [](const auto& info) { return std::string(outcomeName(info.param)); });

// The billing answers later, as a real store's would: the taps before its answer, and those
// after it until the screen reloads, buy nothing more.
TEST_F(ShopScreenTest, TapsBeforeTheBillingAnswersChargeOnce) {
    NotificationThread thread(NotificationThread::Clock::Virtual);
    LocalPurchases billing(
        {PurchaseOutcome::Approved, 1.0}, &thread,
        [this](std::function<void()> work) { engine.mainThread().post(std::move(work)); });
    setPurchases(&billing);
    open("CoinPackScene");
    for (int i = 0; i < 3; ++i)
        tap("coinPack-1");
    tap("coinPack-2");
    EXPECT_EQ(billing.asked(), 1);
    EXPECT_EQ(wallet::coins(store), 0);
    thread.advanceTo(thread.now() + 2'000'000);
    frame();
    EXPECT_EQ(wallet::coins(store), 250);
    tap("coinPack-1");  // answered, but the screen has not reloaded yet
    EXPECT_EQ(billing.asked(), 1);
    seconds(1.6);
    EXPECT_EQ(textOf("PlayerMoney"), "Coins: 250");
    tap("coinPack-1");  // a new screen: a new purchase
    EXPECT_EQ(billing.asked(), 2);
    thread.stop();
    setPurchases(nullptr);
}

// The same coins cost the same on the coin pack screen and in its "More packs" panel.
TEST_F(ShopScreenTest, ThePackScreenAndItsPackPanelPriceTheSameCoinsAlike) {
    open("CoinPackScene");
    engine.find("MorePacks")->get<Button>()->onClick();  // as its press does
    frame();
    ObjectRef card = engine.find("Pack-1500-0");
    ASSERT_TRUE(card);
    ASSERT_EQ(textOf("coinPack-3Name"), "1500 Coins");
    std::string cardPrice;
    for (const ObjectRef& c : card->children())
        if (c->name() == "Price") cardPrice = c->child(0)->get<Text>()->text;
    EXPECT_EQ(textOf("coinPack-3Price"), "Buy for " + cardPrice);
    EXPECT_EQ(cardPrice, "$0.99");
    // Fewer coins cost less.
    EXPECT_EQ(textOf("coinPack-1Price"), "Buy for $0.19");
}

TEST_F(ShopScreenTest, AnItemPricedAtTheBalanceIsBoughtOnceAndShowsOwnedAfterTheReload) {
    open("ShopScene");
    const int price = engine.find("shopItem-1")->get<ShopItemProperties>()->itemPrice;
    store.writeInt(keys::kPlayerMoney, price * 2);
    open("ShopScene");
    // Coins, not money: the number beside the coin.
    EXPECT_EQ(textOf("shopItem-1Price"), std::to_string(price));
    EXPECT_EQ(engine.find("shopItem-1Coin")->get<Image>()->picture, "pictures/ui/coin.svg");
    tap("shopItem-1");
    tap("shopItem-1");  // a second tap before the reload buys nothing more, and says so
    EXPECT_EQ(engine.notice(), "Already yours: it stands in the kitchen.");
    EXPECT_EQ(wallet::coins(store), price);
    EXPECT_EQ(store.readInt("shopItem-1"), 1);
    seconds(1.1);
    SceneObject& item = *engine.find("shopItem-1");
    EXPECT_EQ(item.get<Image>()->color.g, 1);
    EXPECT_EQ(item.get<Image>()->color.r, 0);
    EXPECT_FALSE(item.get<BoxCollider>()->enabled());
    store.writeInt(keys::kPlayerMoney, price - 1);
    tap("shopItem-2");  // cannot be afforded: nothing is bought, and the player is told why
    const int second = engine.find("shopItem-2")->get<ShopItemProperties>()->itemPrice;
    EXPECT_EQ(engine.notice(), "Not enough coins: it costs " + std::to_string(second) +
                                   ", you have " + std::to_string(price - 1) + ".");
    EXPECT_EQ(store.readInt("shopItem-2"), 0);
    EXPECT_EQ(wallet::coins(store), price - 1);
}

// Both screens read a tap in their frame, from a finger or the mouse, and their back button
// leads to the menu a second later.
TEST_F(ShopScreenTest, TheBackButtonOfEitherScreenReturnsToTheMenu) {
    for (const char* scene : {"ShopScene", "CoinPackScene"})
        for (const bool mouse : {false, true}) {
            open(scene);
            SceneObject& back = *engine.find("BackButton");
            if (mouse) {
                const Vec2 at = engine.camera().worldToScreen(back.position());
                push(K::PointerDown, at.x, at.y);
                frame();
                push(K::PointerUp, at.x, at.y);
                frame();
            } else {
                tap("BackButton");
            }
            seconds(0.8);
            EXPECT_EQ(engine.sceneName(), scene);
            seconds(0.3);
            EXPECT_EQ(engine.sceneName(), "MenuScene") << scene << (mouse ? " (mouse)" : "");
            EXPECT_TRUE(engine.find("MainMenu"));
        }
}

}  // namespace
}  // namespace gv

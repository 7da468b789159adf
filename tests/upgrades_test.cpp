// The map's kitchen upgrades screen: prices in coins and gems, locks, the confirm pop-up, the
// highest level, and what the kitchen opens afterwards.
#include "base/wallet.h"
#include "economy/kitchen_upgrades_screen.h"
#include "effects/balance_count.h"
#include "tests/career_map_fixture.h"

namespace gv {
namespace {

using testing::CareerMapTest;

class UpgradesTest : public CareerMapTest {
protected:
    void openUpgrades(int advance = 0) {
        openMap(advance);
        tap("UpgradesButton");
        screen = engine.find("Upgrades")->get<KitchenUpgradesScreen>();
        ASSERT_NE(screen, nullptr);
    }
    const UpgradeCard& item(const std::string& key) {
        for (const UpgradeCard& i : screen->AllItems)
            if (i.ObjectString == key) return i;
        throw std::runtime_error("no item " + key);
    }
    SceneObject& card(const std::string& key) { return *item(key).ItemImage; }
    std::string buyPicture(const std::string& key) {
        return card(key).child(0)->get<Image>()->picture;
    }
    int shownTag(const std::string& key) {
        int shown = -1, count = 0;
        const auto& tags = item(key).Prod_Price;
        for (std::size_t i = 0; i < tags.size(); ++i)
            if (tags[i]->activeSelf()) {
                shown = static_cast<int>(i);
                ++count;
            }
        return count == 1 ? shown : -2;  // -2: not exactly one
    }
    KitchenUpgradesScreen* screen = nullptr;
};

TEST_F(UpgradesTest, ExactlyTheFirstPricesBuyTheFirstStoveLevelAndTheKitchenOpensTwoGrills) {
    const UpgradeItem& stove = *testing::shippedData().upgrade("BurgerStove");
    // The balances are set to the exact price from the shipped data, so a comparison that demanded
    // more than the price would fail here.
    store.writeInt(keys::kPlayerMoney, stove.Prices[0]);
    store.writeInt(keys::kGems, stove.Gems[0]);
    openUpgrades();
    EXPECT_EQ(buyPicture("BurgerStove"), screen->EnablebBtn);
    tap(card("BurgerStove"));
    ASSERT_TRUE(active("UpgradePopUp"));
    EXPECT_EQ(textOf("UpgradeRowNow"), "1");  // a saved 0 reads as level 1
    EXPECT_EQ(textOf("UpgradeRowNext"), "2");
    // The confirm button now bears the item's key.
    SceneObject& confirm = *engine.find("UpgradeOneLine")->child(2);
    EXPECT_EQ(confirm.name(), "BurgerStove");
    tap(confirm);
    EXPECT_FALSE(active("UpgradePopUp"));
    EXPECT_EQ(wallet::coins(store), 0);
    EXPECT_EQ(wallet::gems(store), 0);
    EXPECT_EQ(store.readInt(keys::kBurgerStove), 1);
    EXPECT_EQ(shownTag("BurgerStove"), 1);
    // The card's picture is checked after another frame, which lets the screen catch up with the
    // emptied wallet.
    frame();
    EXPECT_EQ(buyPicture("BurgerStove"), screen->DisabelBtn);  // nothing left to pay with

    start(level(1));
    frame();
    // The saved level is one behind the number of open grills: 1 gives 2.
    EXPECT_EQ(activeCount(controller->BurgerStove), 2);
}

TEST_F(UpgradesTest, AShortBalanceOpensThePurchasePanelAndSpendsNothing) {
    store.writeInt(keys::kPlayerMoney, 5000);
    // The coins are more than enough, so the one missing gem alone must stop the purchase.
    store.writeInt(keys::kGems, 1);  // the stove's first step wants 2
    openUpgrades();
    EXPECT_EQ(buyPicture("BurgerStove"), screen->DisabelBtn);
    tap(card("BurgerStove"));
    EXPECT_FALSE(active("UpgradePopUp"));
    EXPECT_TRUE(active("UpgradePurchases"));
    EXPECT_EQ(wallet::coins(store), 5000);
    EXPECT_EQ(store.readInt(keys::kBurgerStove), 0);
}

TEST_F(UpgradesTest, ItemsUnlockWithTheNextLevelToPlayOrAVideoUnlock) {
    // "Fresher salad" opens at level 7.
    openUpgrades(5);  // next level 6
    EXPECT_TRUE(card("BurgerLeaf").child(1)->activeSelf());
    EXPECT_FALSE(card("BurgerLeaf").get<Button>()->interactable);
    openUpgrades(6);  // next level 7
    EXPECT_FALSE(card("BurgerLeaf").child(1)->activeSelf());
    EXPECT_TRUE(card("BurgerLeaf").get<Button>()->interactable);
    // With the career at 2 the next level is 3, too low for the salad, so the 9 from the video has
    // to be what opens it.
    store.writeInt(keys::kUnlockedLevel, 9);  // a video opened level 9
    openUpgrades(2);
    EXPECT_FALSE(card("BurgerLeaf").child(1)->activeSelf());
}

// A card counts its item's stages ("Stage 2 of 4") apart from the career's levels, which open
// a locked item ("Win level 6 to open"), and the confirm pop-up counts stages too.
TEST_F(UpgradesTest, CardsWordTheItemsStagesApartFromTheCareerLevelThatOpensThem) {
    store.writeInt("Burger", 1);
    openUpgrades(5);  // next level 6: "Fresher salad", from level 7, is locked
    EXPECT_EQ(item("Burger").LevelText->text, "Stage 2 of 4");
    EXPECT_EQ(item("BurgerLeaf").LevelText->text, "Win level 6 to open");
    for (const UpgradeCard& i : screen->AllItems)
        EXPECT_EQ(i.LevelText->text.find("Level"), std::string::npos) << i.ObjectString;
    openUpgrades(6);
    EXPECT_EQ(item("BurgerLeaf").LevelText->text, "Stage 1 of 4");
    EXPECT_EQ(textOf("UpgradeRowLevel"), "<missing UpgradeRowLevel>");  // the pop-up is shut
    store.writeInt(keys::kPlayerMoney, 100000);
    store.writeInt(keys::kGems, 100);
    tap(card("BurgerStove"));
    EXPECT_EQ(textOf("UpgradeRowLevel"), "Stage");
}

TEST_F(UpgradesTest, AtTheHighestLevelOnlyTheLastTagShowsAndTheItemTakesNoTaps) {
    store.writeInt(keys::kPlayerMoney, 100000);
    store.writeInt(keys::kGems, 100);
    store.writeInt(keys::kColaMachine, 1);   // its highest level
    store.writeInt(keys::kBurgerPlate, 99);  // an edited save: beyond the highest, taken as it
    openUpgrades(10);
    for (const char* key : {"ColaMachine", "BurgerPlate"}) {
        // The last tag's index equals MaxItems, so a saved 99 must show that tag and not reach
        // past the end of the list.
        EXPECT_EQ(shownTag(key), item(key).MaxItems) << key;
        EXPECT_FALSE(card(key).get<Button>()->interactable) << key;
    }
    // Skips the button, whose disabled state would otherwise hide whether these methods check the
    // highest level themselves.
    screen->ItemUpdate(item("BurgerPlate").ItemImage);  // even asked directly, nothing opens
    screen->ActiveUpgradePopUp(item("BurgerPlate").ItemImage);
    EXPECT_FALSE(active("UpgradePopUp"));
    EXPECT_EQ(wallet::coins(store), 100000);
}

TEST_F(UpgradesTest, ThePopUpShowsLevelsOrValuesByTheItemsLayout) {
    store.writeInt(keys::kPlayerMoney, 100000);
    store.writeInt(keys::kGems, 100);
    store.writeInt("Burger", 1);
    openUpgrades(10);
    tap(card("Burger"));  // "Better buns": the two-line layout with bun prices
    ASSERT_TRUE(active("UpgradeTwoLines"));
    EXPECT_FALSE(active("UpgradeOneLine"));
    EXPECT_EQ(textOf("UpgradeLevelsNow"), "2");
    EXPECT_EQ(textOf("UpgradeLevelsNext"), "3");
    // The saved 1 is the index of the current value and 2 that of the next, while the level labels
    // show one more than the index, 2 and 3.
    EXPECT_EQ(textOf("UpgradeValuesNow"), std::to_string(item("Burger").Upgrades[1]));
    EXPECT_EQ(textOf("UpgradeValuesNext"), std::to_string(item("Burger").Upgrades[2]));
    tap("UpgradeCancel");
    EXPECT_FALSE(active("UpgradePopUp"));
    // Opening the pop-up and cancelling it leaves the saved level alone; the purchase happens on
    // confirming.
    EXPECT_EQ(store.readInt("Burger"), 1);
}

// Every card's green "+" is its buy button: it opens the confirm pop-up, or the purchase panel
// when coins or gems fall short, as a press on the card's picture does.
TEST_F(UpgradesTest, ThePlusButtonOpensTheConfirmPopUpOrThePurchasePanel) {
    store.writeInt(keys::kPlayerMoney, 5000);
    store.writeInt(keys::kGems, 1);  // the stove's first step wants 2
    openUpgrades(10);
    SceneObject& plus = *card("BurgerPlate").child(0);
    EXPECT_EQ(plus.name(), "BuyBurgerPlate");
    tap(plus);
    ASSERT_TRUE(active("UpgradePopUp"));
    EXPECT_EQ(engine.find("UpgradeOneLine")->child(2)->name(), "BurgerPlate");
    tap("UpgradeCancel");
    EXPECT_FALSE(active("UpgradePopUp"));
    tap(*card("BurgerStove").child(0));
    EXPECT_FALSE(active("UpgradePopUp"));
    EXPECT_TRUE(active("UpgradePurchases"));
    EXPECT_EQ(wallet::coins(store), 5000);
    EXPECT_EQ(store.readInt(keys::kBurgerStove), 0);
}

// What cannot be bought still answers a press, on its "+" and on its picture alike.
TEST_F(UpgradesTest, ALockedOrFullItemAnswersAPressWithAShortWord) {
    store.writeInt(keys::kPlayerMoney, 100000);
    store.writeInt(keys::kGems, 100);
    store.writeInt(keys::kColaMachine, 1);  // its highest level
    openUpgrades(2);                        // "Fresher salad" opens at level 7
    for (SceneObject* pressed : {&card("BurgerLeaf"), card("BurgerLeaf").child(0).get()}) {
        engine.showNotice("", 0);
        tap(*pressed);
        EXPECT_EQ(engine.notice(), "Fresher salad: win level 6 to open it") << pressed->name();
        EXPECT_FALSE(active("UpgradePopUp"));
    }
    tap(card("ColaMachine"));
    EXPECT_EQ(engine.notice(), item("ColaMachine").ItemName + ": already at the highest level");
    EXPECT_FALSE(active("UpgradePopUp"));
    EXPECT_EQ(wallet::coins(store), 100000);
}

// A purchase is seen: the panel's balance counts down to what is left, the card shows its level.
TEST_F(UpgradesTest, AnUpgradeCountsTheBalanceDownAndTheCardShowsItsNewLevel) {
    store.writeInt(keys::kPlayerMoney, 1000);
    openUpgrades(10);
    const int price = item("BurgerPlate").Prices[0];
    EXPECT_EQ(textOf("UpgradesMoneyBalance"), "1000");
    tap(*card("BurgerPlate").child(0));
    tap(*engine.find("UpgradeOneLine")->child(2));
    EXPECT_EQ(wallet::coins(store), 1000 - price);
    EXPECT_EQ(textOf("LevelBurgerPlate"),
              "Stage 2 of " + std::to_string(item("BurgerPlate").MaxItems + 1));
    const int midway = std::stoi(textOf("UpgradesMoneyBalance"));
    EXPECT_LT(midway, 1000);
    EXPECT_GT(midway, 1000 - price);
    seconds(BalanceCount::kCountSeconds);
    EXPECT_EQ(textOf("UpgradesMoneyBalance"), std::to_string(1000 - price));
}

// The cards are drawn from the balances, the items' levels and the career: a frame in which none
// of them changed leaves the cards as they are, and a change of any of them draws them again.
TEST_F(UpgradesTest, TheCardsAreDrawnAgainWhenABalanceALevelOrTheCareerChangesAndOnlyThen) {
    const UpgradeItem& stove = *testing::shippedData().upgrade("BurgerStove");
    struct Case {
        const char* what;
        std::function<void(KeyValueStore&)> change;
    };
    const Case cases[] = {
        {"coins", [&](KeyValueStore& s) { s.writeInt(keys::kPlayerMoney, stove.Prices[0]); }},
        {"gems", [&](KeyValueStore& s) { s.writeInt(keys::kGems, stove.Gems[0] + 1); }},
        {"an item's level", [](KeyValueStore& s) { s.writeInt(keys::kBurgerStove, 1); }},
        {"the career", [](KeyValueStore& s) { s.writeInt(keys::kUserLevelAdvance, 14); }},
        {"a video unlock", [](KeyValueStore& s) { s.writeInt(keys::kUnlockedLevel, 20); }},
    };
    for (const Case& c : cases) {
        store.writeInt(keys::kPlayerMoney, 0);
        store.writeInt(keys::kGems, 0);
        store.writeInt(keys::kBurgerStove, 0);
        store.writeInt(keys::kUnlockedLevel, 0);
        openUpgrades(3);
        Text& stage = *item("BurgerStove").LevelText.get();
        stage.text = "scribbled";
        card("BurgerStove").child(0)->get<Image>()->picture = "scribbled.svg";
        frame(3);
        EXPECT_EQ(stage.text, "scribbled") << c.what;  // nothing changed: nothing is drawn
        c.change(store);
        frame();
        EXPECT_EQ(stage.text.rfind("Stage ", 0), 0u) << c.what << ": " << stage.text;
        EXPECT_NE(buyPicture("BurgerStove"), "scribbled.svg") << c.what;
        store.writeInt(keys::kUserLevelAdvance, 3);
    }
}

}  // namespace
}  // namespace gv

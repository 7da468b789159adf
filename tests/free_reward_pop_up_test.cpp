// The free-reward pop-up on the career map: shown when the video pays out, it draws and credits
// coins or gems at once, then flies them to the balance, in real time.
#include "career/free_reward_pop_up.h"
#include "base/wallet.h"
#include "tests/career_map_fixture.h"

namespace gv {
namespace {

using testing::CareerMapTest;

TEST_F(CareerMapTest, TheFreeRewardPaysWhatItDrewOnceAndClosesByItself) {
    openMap();
    SceneObject& popUp = *engine.find("RewardAnim")->child(0);
    int coinShowings = 0, gemShowings = 0;
    for (int showing = 0; showing < 12; ++showing) {
        const int coins = wallet::coins(store), gems = wallet::gems(store);
        popUp.setActive(true);  // as the advertising layer does when the video pays
        auto* anim = popUp.get<FreeRewardPopUp>();
        const bool gem = anim->gemsDrawn();
        (gem ? gemShowings : coinShowings)++;
        const int amount = gem ? anim->gemsAmount() : anim->coinsDrawn();
        if (gem) {
            EXPECT_TRUE(amount == 2 || amount == 3) << amount;
        } else {
            EXPECT_GE(amount, 50);
            EXPECT_LE(amount, 150);
        }
        EXPECT_EQ(textOf(gem ? "RewardGemAmount" : "RewardCoinAmount"),
                  "X " + std::to_string(amount));
        // Credited as the video pays out, so leaving meanwhile loses nothing.
        EXPECT_EQ(wallet::coins(store), coins + (gem ? 0 : amount));
        EXPECT_EQ(wallet::gems(store), gems + (gem ? amount : 0));
        seconds(2);
        ASSERT_FALSE(popUp.activeSelf()) << "showing " << showing;
        EXPECT_EQ(wallet::coins(store), coins + (gem ? 0 : amount));  // closing pays no more
        EXPECT_EQ(wallet::gems(store), gems + (gem ? amount : 0));
    }
    EXPECT_GT(coinShowings, 0);
}

TEST_F(CareerMapTest, TheFreeRewardLeavesAStoppedGameStoppedAndStillCloses) {
    openMap();
    engine.time().timeScale = 0;
    SceneObject& popUp = *engine.find("RewardAnim")->child(0);
    popUp.setActive(true);
    seconds(2);
    EXPECT_FALSE(popUp.activeSelf());
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_GT(wallet::coins(store) + wallet::gems(store), 0);
}

}  // namespace
}  // namespace gv

// Choosing a level on the map: its target pop-up with the goals and the boosts, picking and
// buying boosts, their video unlock, and what reaches the kitchen when play starts.
#include "play/main_game_controller.h"
#include "tests/career_map_fixture.h"

namespace gv {
namespace {

using testing::CareerMapTest;

class BoostPanelTest : public CareerMapTest {
protected:
    // Taps level n and waits for its pop-up.
    void choose(int n) {
        tapLevel(n);
        seconds(0.3);
        ASSERT_TRUE(active("TargetPopUp")) << "level " << n;
    }
    bool tileOpen(const char* name) {
        SceneObject& tile = *engine.find(name);
        return tile.get<Button>()->enabled() && tile.child(0)->activeSelf();
    }
    std::string count() { return engine.find("BurnCount")->child(0)->get<Text>()->text; }
};

TEST_F(BoostPanelTest, ChoosingALevelWritesItsRecordAndShowsItsGoals) {
    openMap(5);
    tapLevel(6);
    EXPECT_FALSE(map->canTapLevels());
    EXPECT_FALSE(active("TargetPopUp"));  // a quarter of a second later
    EXPECT_EQ(store.readInt(keys::kCareerLevelId), 6);
    EXPECT_EQ(store.readString(keys::kGameMode), keys::kModeCareer);
    seconds(0.3);
    ASSERT_TRUE(active("TargetPopUp"));
    const LevelRecord& six = *testing::shippedData().level(6);
    EXPECT_EQ(store.readInt(keys::kCareerGoalBallance), six.careerGoalBallance);
    EXPECT_EQ(panel().LevelText->text, "LEVEL 6");
    EXPECT_EQ(active("MoneyTarget"), six.isCoins);
    EXPECT_EQ(active("HeartsTarget"), six.isHeart);
    EXPECT_EQ(active("PlatesTarget"), six.isPlates);
    if (six.isCoins) {
        EXPECT_EQ(engine.find("MoneyTarget")->child(0)->get<Text>()->text,
                  "X " + std::to_string(six.careerGoalBallance));
    }
    // Taps on other levels wait for the pop-up to close.
    tapLevel(2);
    seconds(0.3);
    EXPECT_EQ(store.readInt(keys::kCareerLevelId), 6);
    tap("CloseButton");
    choose(2);
    EXPECT_EQ(store.readInt(keys::kCareerLevelId), 2);
}

TEST_F(BoostPanelTest, BoostsOpenWithProgressOrAVideoUnlock) {
    struct Case {
        int advance;
        bool burn, profit, cook;
    };
    // Each boost opens once the career is past its threshold (4, 8, 13), not at it.
    for (const Case c :
         {Case{0, false, false, false}, Case{4, false, false, false}, Case{5, true, false, false},
          Case{8, true, false, false}, Case{9, true, true, false}, Case{13, true, true, false},
          Case{14, true, true, true}}) {
        openMap(c.advance);
        choose(1);
        EXPECT_EQ(tileOpen("BurnBoostBtn"), c.burn) << c.advance;
        EXPECT_EQ(active("BurnLock"), !c.burn) << c.advance;
        EXPECT_EQ(tileOpen("ProfitBoostBtn"), c.profit) << c.advance;
        EXPECT_EQ(active("ProfitLock"), !c.profit) << c.advance;
        EXPECT_EQ(tileOpen("CookBoostBtn"), c.cook) << c.advance;
        EXPECT_EQ(active("CookLock"), !c.cook) << c.advance;
    }
    // Any non-zero unlock key opens its boost.
    store.writeInt(keys::kCookUnlocked, 2);
    openMap(0);
    choose(1);
    EXPECT_TRUE(tileOpen("CookBoostBtn"));
}

TEST_F(BoostPanelTest, APickedBurnBoostReachesTheKitchenAndCostsOne) {
    openMap(5);
    choose(6);
    EXPECT_EQ(count(), "3");
    tap("BurnBoostBtn");
    EXPECT_EQ(store.readInt(keys::kIsBurnBoost), 1);
    EXPECT_TRUE(engine.find("BurnCircle")->child(1)->activeSelf());
    EXPECT_FALSE(engine.find("BurnBoostBtn")->get<Button>()->enabled());  // no undo
    tap("BurnBoostBtn");
    EXPECT_EQ(store.readInt(keys::kIsBurnBoost), 1);
    tap("PlayButton");
    EXPECT_EQ(engine.sceneName(), "GameScene");
    EXPECT_EQ(store.readInt(keys::kBurnBoost), 2);
    EXPECT_EQ(store.readInt(keys::kProfitBoost), 3);
    EXPECT_EQ(store.readInt(keys::kCookBoost), 3);
    EXPECT_TRUE(levelState(engine).isTeflon);
    EXPECT_FALSE(levelState(engine).isProfitBoost);
    EXPECT_EQ(levelState(engine).gameMode, "CAREER");
}

TEST_F(BoostPanelTest, OpeningThePopUpClearsLastLevelsPicksAndAFreshStoreHasEveryBoostLocked) {
    store.writeInt(keys::kIsBurnBoost, 1);
    store.writeInt(keys::kIsCookBoost, 1);
    openMap();
    choose(1);
    for (auto k : {keys::kIsBurnBoost, keys::kIsProfitBoost, keys::kIsCookBoost})
        EXPECT_EQ(store.readInt(k), 0) << k;
    for (const char* tile : {"BurnBoostBtn", "ProfitBoostBtn", "CookBoostBtn"})
        EXPECT_FALSE(tileOpen(tile)) << tile;
    tap("BurnBoostBtn");  // under its lock: the lock's offer opens instead
    EXPECT_EQ(store.readInt(keys::kIsBurnBoost), 0);
    EXPECT_TRUE(engine.find("BurnLock")->child(1)->activeSelf());
    tap("PlayButton");
    EXPECT_FALSE(levelState(engine).isTeflon);
    EXPECT_EQ(store.readInt(keys::kBurnBoost), 3);
}

TEST_F(BoostPanelTest, PlayNeverSpendsABoostThatIsNotOwned) {
    openMap(14);
    choose(1);
    store.writeInt(keys::kCookBoost, 0);
    store.writeInt(keys::kIsCookBoost, 1);  // picked, but none left to pay for it
    store.writeInt(keys::kIsProfitBoost, 1);
    tap("PlayButton");
    EXPECT_EQ(store.readInt(keys::kCookBoost), 0);
    EXPECT_EQ(store.readInt(keys::kIsCookBoost), 0);
    EXPECT_EQ(store.readInt(keys::kProfitBoost), 2);
    EXPECT_TRUE(levelState(engine).isProfitBoost);
}

TEST_F(BoostPanelTest, AnEmptyBoostShowsPlusAndFiveGemsBuyThree) {
    store.writeInt(keys::kFirstBoost, 1);  // the gift was given long ago and spent
    store.writeInt(keys::kGems, 9);
    openMap(5);
    choose(6);
    EXPECT_EQ(count(), "+");
    tap("BurnBoostBtn");
    EXPECT_EQ(store.readInt(keys::kIsBurnBoost), 0);
    ASSERT_TRUE(active("BoostPurchase"));
    EXPECT_TRUE(active("BurnPage"));
    EXPECT_FALSE(active("ProfitPage"));
    tap(*engine.find("BurnPage")->findChild("Buy"));
    EXPECT_EQ(store.readInt(keys::kGems), 4);
    EXPECT_EQ(store.readInt(keys::kBurnBoost), 3);
    EXPECT_FALSE(active("BoostPurchase"));
    EXPECT_EQ(count(), "3");
    EXPECT_EQ(store.readInt(keys::kIsBurnBoost), 0);  // bought, not picked
    // Four gems are not enough: the purchase panel opens and nothing is spent.
    panel().PurchaseBurnBoost();
    EXPECT_TRUE(active("Purchases"));
    EXPECT_EQ(store.readInt(keys::kGems), 4);
    EXPECT_EQ(store.readInt(keys::kBurnBoost), 3);
}

// An edited save's negative count is none: it shows "+", cannot be picked, and a pack brings
// the count to three, never leaving it below 0.
TEST_F(BoostPanelTest, ANegativeSavedCountReadsAsNoneAndAPackBringsThree) {
    store.writeInt(keys::kFirstBoost, 1);
    store.writeInt(keys::kBurnBoost, -10);
    store.writeInt(keys::kGems, 10);
    openMap(5);
    choose(6);
    EXPECT_EQ(count(), "+");
    tap("BurnBoostBtn");
    EXPECT_EQ(store.readInt(keys::kIsBurnBoost), 0);
    ASSERT_TRUE(active("BurnPage"));
    tap(*engine.find("BurnPage")->findChild("Buy"));
    EXPECT_EQ(store.readInt(keys::kBurnBoost), 3);
    EXPECT_EQ(count(), "3");
    panel().PurchaseBurnBoost();
    EXPECT_EQ(store.readInt(keys::kBurnBoost), 6);
    EXPECT_EQ(store.readInt(keys::kGems), 0);
}

TEST_F(BoostPanelTest, AVideoUnlocksALockedBoostAndPicksItWhenOwned) {
    openMap();
    choose(1);
    tap("ProfitLock");
    EXPECT_TRUE(engine.find("ProfitLock")->child(1)->activeSelf());
    EXPECT_FALSE(engine.find("BurnLock")->child(1)->activeSelf());
    tap(*engine.find("ProfitLock")->child(1)->findChild("Video"));
    EXPECT_EQ(videos.videosAsked, 1);
    EXPECT_TRUE(GameManager::Instance().isBoostUnlock);
    EXPECT_TRUE(GameManager::Instance().isProfitBoost);
    videos.pay(engine);
    EXPECT_FALSE(GameManager::Instance().isProfitBoost);
    EXPECT_EQ(store.readInt(keys::kProfitUnlocked), 1);
    EXPECT_FALSE(active("ProfitLock"));
    EXPECT_EQ(store.readInt(keys::kIsProfitBoost), 1);  // owned, so picked at once
    EXPECT_TRUE(active("ProfitUnlocked"));
    EXPECT_FALSE(active("BurnUnlocked"));
    engine.time().timeScale = 0;  // the notice counts real time
    seconds(3.1);
    EXPECT_FALSE(active("BoostNotification"));
    engine.time().timeScale = 1;

    // Unlocked with none owned: the purchase page opens instead of a pick.
    store.writeInt(keys::kCookBoost, 0);
    panel().CookBoostVideo();
    videos.pay(engine);
    EXPECT_EQ(store.readInt(keys::kIsCookBoost), 0);
    EXPECT_TRUE(active("CookPage"));
}

// The ways the kitchen plays its level again.
enum class Replay { RKey, PauseRestart, LossPlayAgain, WinPlayAgain };

class ReplayTest : public BoostPanelTest, public ::testing::WithParamInterface<Replay> {
protected:
    // The kitchen as the player has it once its loading panel has gone.
    void kitchenShows() {
        ASSERT_EQ(engine.sceneName(), "GameScene");
        if (ObjectRef loading = engine.find("GameLoading")) loading->setActive(false);
        frame();
    }
    MainGameController& controller() {
        return *engine.find("GameController")->get<MainGameController>();
    }
    void replay(Replay way) {
        switch (way) {
            case Replay::RKey:
                key(Key::R);
                break;
            case Replay::PauseRestart:
                tap("PauseBtn");
                tap("Btn-Restart");
                break;
            case Replay::LossPlayAgain:
            case Replay::WinPlayAgain:
                GameManager::Instance().SpecialOfferCount = 1;  // the win panel at once
                way == Replay::WinPlayAgain ? controller().WinPanelShow()
                                            : controller().LossPanelShow();
                // Its buttons show once the banner and the count are over (real time).
                for (int i = 0; i < 50 * 8 && !engine.find("End-Again"); ++i)
                    frame();
                tap("End-Again");
                break;
        }
        kitchenShows();
    }
};

TEST_P(ReplayTest, EachPlayPaysForItsBoostsAndOneNoLongerOwnedIsLeftOut) {
    openMap(5);
    choose(6);
    tap("BurnBoostBtn");
    tap("PlayButton");  // 3 owned: one paid for this play
    kitchenShows();
    EXPECT_EQ(store.readInt(keys::kBurnBoost), 2);
    EXPECT_TRUE(levelState(engine).isTeflon);

    replay(GetParam());  // the next play pays too
    EXPECT_EQ(store.readInt(keys::kBurnBoost), 1);
    EXPECT_TRUE(levelState(engine).isTeflon);
    replay(GetParam());
    EXPECT_EQ(store.readInt(keys::kBurnBoost), 0);
    EXPECT_TRUE(levelState(engine).isTeflon);
    EXPECT_EQ(store.readInt(keys::kIsBurnBoost), 1);
    // None left: this play runs without it, and so do the ones after it.
    replay(GetParam());
    EXPECT_EQ(store.readInt(keys::kBurnBoost), 0);
    EXPECT_EQ(store.readInt(keys::kIsBurnBoost), 0);
    EXPECT_FALSE(levelState(engine).isTeflon);
    EXPECT_FALSE(engine.find("BurgerGrill1")->child(1)->activeSelf());  // no boost mark
    store.writeInt(keys::kBurnBoost, 3);  // bought meanwhile: still not picked
    replay(GetParam());
    EXPECT_EQ(store.readInt(keys::kBurnBoost), 3);
    EXPECT_FALSE(levelState(engine).isTeflon);
    // Boosts never picked are never spent.
    EXPECT_EQ(store.readInt(keys::kProfitBoost), 3);
    EXPECT_EQ(store.readInt(keys::kCookBoost), 3);
}

std::string replayName(const ::testing::TestParamInfo<Replay>& info) {
    const char* names[] = {"RKey", "PauseRestart", "LossPlayAgain", "WinPlayAgain"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, ReplayTest,
                         ::testing::Values(Replay::RKey, Replay::PauseRestart,
                                           Replay::LossPlayAgain, Replay::WinPlayAgain),
                         replayName);

// The tile's count badge and its selection ring sit on its corners, and the padlock over the
// lock's middle: a press on any of them is the tile's or the lock's.
TEST_F(BoostPanelTest, APressOnABadgeRingOrPadlockReachesTheTileOrLockUnderIt) {
    openMap(14);
    choose(1);
    tap(*engine.find("ProfitBoostBtn")->findChild("ProfitCount"));
    EXPECT_EQ(store.readInt(keys::kIsProfitBoost), 1);
    tap(*engine.find("CookCircle")->findChild("NotPicked"));
    EXPECT_EQ(store.readInt(keys::kIsCookBoost), 1);
    tap("CloseButton");

    openMap(0);
    choose(1);
    tap(*engine.find("BurnLock")->findChild("Padlock"));
    EXPECT_TRUE(engine.find("BurnLock")->child(1)->activeSelf());
    EXPECT_EQ(store.readInt(keys::kIsBurnBoost), 0);
}

// The pop-up's words give the numbers the panel plays by: the win that opens each boost, the
// boosts a pack brings and its price.
TEST_F(BoostPanelTest, ThePopUpsWordsGiveTheNumbersThePanelPlaysBy) {
    openMap(0);
    choose(1);
    const char* boosts[] = {"Burn", "Profit", "Cook"};
    const char* titles[] = {"No burning", "Double profit", "Fast cooking"};
    for (std::size_t k = 0; k < 3; ++k) {
        SceneObject& lock = *engine.find(std::string(boosts[k]) + "Lock");
        EXPECT_EQ(lock.child(1)->findChild("Text")->get<Text>()->text,
                  "Win level " + std::to_string(BoostPanel::kOpensAfter[k] + 1) +
                      " to open it\nor watch a video")
            << boosts[k];
        // The pages and the notice are hidden until asked for.
        SceneObject& page = *panel().BoostPurchase->child(static_cast<int>(k));
        EXPECT_EQ(page.name(), std::string(boosts[k]) + "Page");
        EXPECT_EQ(page.findChild("Title")->get<Text>()->text,
                  std::to_string(BoostPanel::kPackSize) + " x " + titles[k]);
        EXPECT_EQ(page.findChild("Price")->get<Text>()->text,
                  "X " + std::to_string(BoostPanel::kPackGems));
        EXPECT_EQ(panel().BoostNotification->child(static_cast<int>(k) + 1)->get<Text>()->text,
                  std::string(titles[k]) + " is open!");
    }
}

}  // namespace
}  // namespace gv

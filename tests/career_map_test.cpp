// The career map as a player meets it: which levels are open, the marker, video unlocks, the
// back key, choosing a level and starting it.
#include "base/career_progress.h"
#include "base/level_unlock.h"
#include "platform/scroll_view.h"
#include "scenes/career_map_scene.h"
#include "tests/career_map_fixture.h"

namespace gv {
namespace {

using testing::CareerMapTest;

// Passing -1 writes no progress, so the map meets a store without any. Waiting for the loading
// panel would take 4 s, and the marker arrives well within that, so the walk could no longer be
// watched.
TEST_F(CareerMapTest, AFreshStoreOpensLevelOneWithTheMarkerTravellingToItAndGivesBoostsOnce) {
    openMap(-1, false);  // the marker sets off behind the loading panel
    for (int n = 1; n <= 30; ++n)
        EXPECT_EQ(level(n).playable(), n == 1) << "level " << n;
    EXPECT_TRUE(showsStars(1));
    EXPECT_FALSE(showsStars(2));
    EXPECT_EQ(button(1).get<Image>()->picture, level(1).Unlocked);
    EXPECT_NE(button(2).get<Image>()->picture, level(2).Unlocked);
    EXPECT_EQ(level(2).label->text, "2");
    SceneObject& marker = *engine.find("UserPoint");
    EXPECT_TRUE(level(1).markerMoving());
    // Only the distance is compared here, before and after three frames, so the check needs
    // neither the marker's speed nor its starting point. The exact resting place, 1.2 units above
    // the button, is checked once the walk is over.
    const float before = distance(marker.position(), button(1).position());
    frame(3);
    EXPECT_LT(distance(marker.position(), button(1).position()), before);
    seconds(1);
    EXPECT_FALSE(level(1).markerMoving());
    EXPECT_NEAR(distance(marker.position(), button(1).position() + Vec3{0, 1.2f, 0}), 0, 1e-4);
    for (auto k : {keys::kBurnBoost, keys::kProfitBoost, keys::kCookBoost})
        EXPECT_EQ(store.readInt(k), 3) << k;
    EXPECT_EQ(store.readInt(keys::kFirstBoost), 1);
    // The store stays shut this early.
    EXPECT_FALSE(engine.find("Building")->get<Button>()->enabled());
    EXPECT_FALSE(active("StoreButton"));

    // A later visit with the boosts spent gives none.
    for (auto k : {keys::kBurnBoost, keys::kProfitBoost, keys::kCookBoost})
        store.writeInt(k, 0);
    // The store is not cleared between the visits, so kFirstBoost is still 1 and counts of zero
    // must not be taken for a first visit.
    openMap();
    EXPECT_EQ(store.readInt(keys::kBurnBoost), 0);
}

// Progress is the number of the last level passed, so levels 1 to advance + 1 are open: with 5
// saved, level 6 plays and level 7 does not. With 40 saved the next level would be 41, past the
// last button, so all 30 are open and the map centres on level 30.
TEST_F(CareerMapTest, ProgressOpensLevelsAndTheMapStartsWithTheNextOneNearTheCentre) {
    struct Case {
        int advance;
        int next;
    };
    for (const Case c :
         {Case{0, 1}, Case{5, 6}, Case{12, 13}, Case{22, 23}, Case{29, 30}, Case{40, 30}}) {
        openMap(c.advance);
        for (int n = 1; n <= 30; ++n)
            EXPECT_EQ(level(n).playable(), n <= c.advance + 1) << c.advance << ": level " << n;
        const float x = button(c.next).position().x;
        // The map stops scrolling once the button is within centreReach of the centre, so the
        // check allows that distance instead of asking for an exact match.
        EXPECT_LE(std::abs(x - engine.find("CenterPos")->position().x), map->centreReach + 1e-3)
            << "advance " << c.advance;
        // Within the map's bounds, so no edge of the meadow shows.
        const ScrollView& scroll = *engine.find("MapHolder")->get<ScrollView>();
        const float mapX = engine.find("MapContent")->localPosition().x;
        EXPECT_GE(mapX, scroll.minX - 1e-4);
        EXPECT_LE(mapX, scroll.maxX + 1e-4);
    }
}

// The map, its level buttons and the built-in player read the career from the saved game, each
// time: a saved value outside the career counts as its nearest end, and a career that moves while
// the map is up (every level bought open) shows at once.
TEST_F(CareerMapTest, TheCareerIsReadFromTheSavedGameInsideItsLevels) {
    struct Case {
        int saved;  // -1: nothing saved
        int cleared, next;
    };
    for (const Case c : {Case{-1, 0, 1}, Case{0, 0, 1}, Case{5, 5, 6}, Case{29, 29, 30},
                         Case{30, 30, 30}, Case{31, 30, 30}, Case{-4, 0, 1}}) {
        MemoryStore saved;
        if (c.saved != -1) saved.writeInt(keys::kUserLevelAdvance, c.saved);
        EXPECT_EQ(levelsCleared(saved), c.cleared) << c.saved;
        EXPECT_EQ(nextLevelToPlay(saved), c.next) << c.saved;
    }
    openMap(3);
    EXPECT_FALSE(level(10).playable());
    map->UlockAllLevels();
    EXPECT_TRUE(level(10).playable());
    EXPECT_TRUE(level(30).playable());
}

TEST_F(CareerMapTest, AMapWithoutTheNextLevelsButtonStartsUncentredInsteadOfHanging) {
    GameData few = testing::shippedData();
    few.levels.resize(3);
    engine.registerScene("ShortMap", [&few](Engine& e) { buildCareerMapScene(e, few); });
    store.writeInt(keys::kUserLevelAdvance, 9);  // level 10 has no button here
    engine.loadScene("ShortMap");
    frame(2);
    EXPECT_FLOAT_EQ(engine.find("MapContent")->localPosition().x, 0);
    EXPECT_TRUE(engine.find("3")->get<LevelButton>()->playable());
}

TEST_F(CareerMapTest, AVideoUnlockOpensThatLevelAloneWithItsNoticeAndFromLevelFiveTheStore) {
    openMap(5);
    // With 5 saved, levels 1 to 6 are open, so 9 and 8 are both locked and each tap shows a
    // bubble.
    tapLevel(9);
    EXPECT_TRUE(bubbleOpen(9));
    EXPECT_FALSE(engine.find("TargetPopUp"));  // a locked level opens no pop-up
    tapLevel(8);                               // another locked level: only its own bubble shows
    EXPECT_TRUE(bubbleOpen(8));
    EXPECT_FALSE(bubbleOpen(9));
    // Opening the bubble of level 8 closed this one, so it has to be opened again before its video
    // button can be tapped.
    tapLevel(9);
    tap(*button(9).child(2)->findChild("UnlockVideo"));
    EXPECT_EQ(videos.videosAsked, 1);
    // These two fields carry the request: pay() looks for the button whose levelID equals LevelId,
    // unlocks it and then clears the flag.
    EXPECT_TRUE(GameManager::Instance().isLevelUnlock);
    EXPECT_EQ(GameManager::Instance().LevelId, 9);
    EXPECT_FALSE(level(9).playable());  // nothing until the video pays

    videos.pay(engine);
    EXPECT_TRUE(level(9).playable());
    EXPECT_TRUE(showsStars(9));
    EXPECT_FALSE(bubbleOpen(9));
    // The unlock is saved under the level's own key and leaves kUserLevelAdvance at 5, so the
    // levels between 6 and 9 gain nothing from it.
    EXPECT_FALSE(level(7).playable());
    EXPECT_FALSE(level(8).playable());
    EXPECT_EQ(store.readInt("levelUnlocked9"), 1);
    EXPECT_EQ(store.readInt(keys::kUnlockedLevel), 9);
    EXPECT_EQ(store.readInt(keys::kStoreUnlocked), 1);
    EXPECT_TRUE(engine.find("Building")->get<Button>()->enabled());
    EXPECT_TRUE(active("StoreButton"));
    SceneObject& notice = *engine.find("LevelUnlockNot");
    EXPECT_EQ(notice.child(1)->child(0)->get<Text>()->text, "LEVEL 9");
    EXPECT_EQ(notice.child(1)->child(3)->child(1)->get<Text>()->text, "09");
    // No frame has run since the video paid, so the marker must have been placed on level 9 at
    // once instead of walking there.
    EXPECT_NEAR(
        distance(engine.find("UserPoint")->position(), button(9).position() + Vec3{0, 1.2f, 0}), 0,
        1e-4);
    // The back key waits for the notice, which stays 3 s of real time, game stopped or not.
    key(Key::Back);
    EXPECT_EQ(engine.sceneName(), "LevelSelectionScene");
    engine.time().timeScale = 0;
    // The two frames of the key press and these 2.5 s together stay under 3 s; the 0.6 s that
    // follow take the notice past it.
    seconds(2.5);
    EXPECT_TRUE(active("LevelUnlockNot"));
    seconds(0.6);
    EXPECT_FALSE(active("LevelUnlockNot"));
    EXPECT_FALSE(GameManager::Instance().isNot);
    engine.time().timeScale = 1;

    // The marker taps as the level it stands on.
    tap("UserPoint");
    seconds(0.3);
    EXPECT_TRUE(active("TargetPopUp"));
    EXPECT_EQ(store.readInt(keys::kCareerLevelId), 9);

    // Reloaded, the level stays open and the ones before it stay shut.
    openMap();
    // Saved progress is still 5, which opens only levels 1 to 6, so level 9 can be open only
    // through its own saved key.
    EXPECT_TRUE(level(9).playable());
    EXPECT_FALSE(level(8).playable());
}

TEST_F(CareerMapTest, AVideoUnlockOfLevelFiveItselfOpensTheStoreNowAndOnEveryLaterVisit) {
    openMap(3);  // the store is shut until level 5 is playable
    ASSERT_FALSE(engine.find("Building")->get<Button>()->enabled());
    ASSERT_FALSE(active("StoreButton"));
    tapLevel(5);
    tap(*button(5).child(2)->findChild("UnlockVideo"));
    videos.pay(engine);
    EXPECT_TRUE(level(5).playable());
    EXPECT_EQ(store.readInt(keys::kStoreUnlocked), 1);
    EXPECT_TRUE(engine.find("Building")->get<Button>()->enabled());
    EXPECT_TRUE(active("StoreButton"));
    seconds(3.1);  // the notice goes
    tap("StoreButton");
    EXPECT_TRUE(active("Store"));
    // The career has not moved, yet the map opens with the store.
    openMap();
    EXPECT_EQ(levelsCleared(store), 3);
    EXPECT_TRUE(engine.find("Building")->get<Button>()->enabled());
    EXPECT_TRUE(active("StoreButton"));
}

TEST_F(CareerMapTest, AVideoUnlockBelowLevelFiveLeavesTheStoreShutAndTenReadsTen) {
    openMap();
    tapLevel(4);
    tap(*button(4).child(2)->findChild("UnlockVideo"));
    videos.pay(engine);
    EXPECT_TRUE(level(4).playable());
    EXPECT_EQ(store.readInt(keys::kStoreUnlocked), 0);
    EXPECT_FALSE(active("StoreButton"));
    EXPECT_EQ(engine.find("LevelUnlockNot")->child(1)->child(3)->child(1)->get<Text>()->text, "04");
    // This outlasts the 3 s notice of level 4, so the next unlock starts with no notice showing.
    seconds(3.1);
    level(10).UnlockLevel();
    videos.pay(engine);
    // The number is padded to two digits, not given a fixed leading zero: 4 reads "04" and 10
    // stays "10".
    EXPECT_EQ(engine.find("LevelUnlockNot")->child(1)->child(3)->child(1)->get<Text>()->text, "10");
    EXPECT_EQ(store.readInt(keys::kUnlockedLevel), 10);
    // A lower level unlocked later keeps the highest.
    seconds(3.1);
    level(7).UnlockLevel();
    videos.pay(engine);
    EXPECT_EQ(store.readInt(keys::kUnlockedLevel), 10);
}

TEST_F(CareerMapTest, AnUnlockSavedAwayFromTheMapIsThereWhenTheMapLoads) {
    // The reward came after the player left the map: the keys are saved all the same.
    saveLevelUnlock(store, 12);
    // saveLevelUnlock is given only the store, and no map is loaded yet, so all three keys are
    // written without a level button. Level 12 is past the fifth, so the store opens too.
    EXPECT_EQ(store.readInt("levelUnlocked12"), 1);
    EXPECT_EQ(store.readInt(keys::kUnlockedLevel), 12);
    EXPECT_EQ(store.readInt(keys::kStoreUnlocked), 1);
    openMap();
    EXPECT_TRUE(level(12).playable());
    EXPECT_TRUE(active("StoreButton"));
}

TEST_F(CareerMapTest, TheBackKeyLeavesForTheMenuUnlessAPopUpIsShowing) {
    openMap(5);
    tapLevel(3);
    seconds(0.3);
    ASSERT_TRUE(active("TargetPopUp"));
    // The press has no effect on the scene while the pop-up is up, nor does it close the pop-up:
    // the close button is still there to tap next.
    key(Key::Back);
    EXPECT_EQ(engine.sceneName(), "LevelSelectionScene");
    tap("CloseButton");
    EXPECT_FALSE(active("TargetPopUp"));
    EXPECT_TRUE(map->canTapLevels());
    key(Key::Back);
    EXPECT_EQ(engine.sceneName(), "MenuScene");
}

TEST_F(CareerMapTest, TheBackButtonLeavesASecondLaterAndTakesNoSecondTap) {
    openMap();
    tap("BackButton");
    // Taps are refused from the moment the button is clicked, not from the scene change, which
    // covers the whole second of waiting.
    EXPECT_FALSE(map->canTapLevels());
    tapLevel(1);  // dropped while leaving
    // The wait gives a pop-up time to open, so its absence shows that the tap was dropped and not
    // merely slow.
    seconds(0.5);
    EXPECT_FALSE(active("TargetPopUp"));
    EXPECT_EQ(engine.sceneName(), "LevelSelectionScene");
    seconds(0.6);
    EXPECT_EQ(engine.sceneName(), "MenuScene");
}

TEST_F(CareerMapTest, StarsOfAWonLevelShowWhenTheKitchenGoesBackToTheMap) {
    // The kitchen wins level 3 and stops the game; the result panels save the stars.
    store.writeInt(keys::kUserLevelAdvance, 2);
    // The qualified name is needed because the map fixture has its own level(), which returns a
    // button's component; the kitchen's version supplies the level to play.
    start(testing::KitchenTest::level(3));
    controller->WinPanelShow();
    ASSERT_EQ(engine.time().timeScale, 0);
    ASSERT_EQ(store.readInt(keys::kUserLevelAdvance), 3);
    store.writeInt("StarsForLevel3", 2);
    // openMap() would wait out the loading panel, and by then the marker would have left level 3.
    // The kitchen also left the time scale at 0, and the walk to level 4 must still run.
    engine.loadScene("LevelSelectionScene");
    frame();
    EXPECT_EQ(starsShown(3), 2);
    EXPECT_EQ(starsShown(2), 0);
    EXPECT_TRUE(level(4).playable());
    // The marker starts on level 3 and walks on to level 4.
    SceneObject& marker = *engine.find("UserPoint");
    // One frame has passed since loading, so the marker may already be slightly on its way; hence
    // the half unit of slack.
    EXPECT_LT(distance(marker.position(), button(3).position() + Vec3{0, 1.2f, 0}), 0.5f);
    seconds(1);
    EXPECT_NEAR(distance(marker.position(), button(4).position() + Vec3{0, 1.2f, 0}), 0, 1e-4);
    // More stars saved than the holder has shows them all.
    store.writeInt("StarsForLevel1", 7);
    openMap();
    EXPECT_EQ(starsShown(1), 3);
}

// The win panel's Next leads through the map, which chooses the next level as a tap on its
// button does.
class NextLevelTest : public CareerMapTest {
protected:
    // Wins `record` in the kitchen and presses Next once the panel's buttons show, then waits
    // on the map for its loading panel, as a player would.
    void winAndPressNext(const LevelRecord& record) {
        start(record);
        GameManager::Instance().SpecialOfferCount = 1;  // the win panel at once
        controller->WinPanelShow();
        for (int i = 0; i < 50 * 8 && !active("End-Next"); ++i)
            frame();
        tap("End-Next");
        ASSERT_EQ(engine.sceneName(), "LevelSelectionScene");
        map = engine.find("CareerController")->get<CareerMapManager>();
        frame();
        while (map->Loading && map->Loading->activeSelf())
            frame();
        if (StorePanel* offers = StorePanel::instance; offers && offers->isSpecialOffer)
            offers->HideSpecialOffer();
        seconds(0.3);  // the choice's quarter of a second
    }
};

TEST_F(NextLevelTest, NextOpensTheNextLevelsGoalsAndAFreshBoostChoiceOnTheMap) {
    store.writeInt(keys::kUserLevelAdvance, 5);
    store.writeInt(keys::kIsBurnBoost, 1);  // spent on level 6
    ASSERT_NO_FATAL_FAILURE(winAndPressNext(testing::KitchenTest::level(6)));
    EXPECT_EQ(store.readInt(keys::kUserLevelAdvance), 6);
    ASSERT_TRUE(active("TargetPopUp"));
    EXPECT_FALSE(active("Store"));  // the player came for the level, not the store
    EXPECT_EQ(store.readInt(keys::kCareerLevelId), 7);
    EXPECT_EQ(panel().LevelText->text, "LEVEL 7");
    EXPECT_EQ(store.readInt(keys::kIsBurnBoost), 0);  // last level's boost is not carried over
    const int burn = store.readInt(keys::kBurnBoost);
    tap("PlayButton");
    EXPECT_EQ(engine.sceneName(), "GameScene");
    EXPECT_EQ(store.readInt(keys::kBurnBoost), burn);
    EXPECT_FALSE(levelState(engine).isTeflon);
}

TEST_F(NextLevelTest, NextNeverStartsALevelTheCareerHasNotOpened) {
    // Level 5 was opened by a video with the career at 3; winning it moves the career to 4, so
    // level 6 stays locked.
    store.writeInt(keys::kUserLevelAdvance, 3);
    store.writeInt("levelUnlocked5", 1);
    ASSERT_NO_FATAL_FAILURE(winAndPressNext(testing::KitchenTest::level(5)));
    EXPECT_EQ(store.readInt(keys::kUserLevelAdvance), 4);
    EXPECT_EQ(engine.sceneName(), "LevelSelectionScene");
    EXPECT_FALSE(active("TargetPopUp"));
    EXPECT_TRUE(bubbleOpen(6));  // its unlock offer instead
    EXPECT_EQ(store.readInt(keys::kCareerLevelId), 5);
    seconds(2);
    EXPECT_EQ(engine.sceneName(), "LevelSelectionScene");
}

TEST_F(NextLevelTest, AfterTheLastLevelNextIsTheMap) {
    store.writeInt(keys::kUserLevelAdvance, 29);
    ASSERT_NO_FATAL_FAILURE(winAndPressNext(testing::KitchenTest::level(30)));
    EXPECT_EQ(store.readInt(keys::kUserLevelAdvance), 30);
    EXPECT_FALSE(active("TargetPopUp"));
    EXPECT_TRUE(map->canTapLevels());
}

TEST_F(NextLevelTest, TheCareerMapButtonOpensNoLevel) {
    store.writeInt(keys::kUserLevelAdvance, 5);
    start(testing::KitchenTest::level(6));
    GameManager::Instance().SpecialOfferCount = 1;
    controller->WinPanelShow();
    for (int i = 0; i < 50 * 8 && !active("End-Map"); ++i)
        frame();
    tap("End-Map");
    ASSERT_EQ(engine.sceneName(), "LevelSelectionScene");
    seconds(4.5);
    EXPECT_FALSE(active("TargetPopUp"));
}

// The drag begins on level 1, which is playable, so a release taken for a tap would open the
// target pop-up.
TEST_F(CareerMapTest, DraggingTheMapScrollsItAndATapAfterADragOpensNothing) {
    openMap();
    const Vec2 from = engine.camera().worldToScreen(button(1).position());
    push(InputEvent::Kind::TouchDown, from.x, from.y);
    frame();
    for (int i = 1; i <= 5; ++i) {
        // Five steps of 80 pixels add up to the 400 at which the finger lifts, so the release
        // itself adds no further movement.
        push(InputEvent::Kind::TouchMove, from.x - 80.f * static_cast<float>(i), from.y);
        frame();
    }
    push(InputEvent::Kind::TouchUp, from.x - 400, from.y);
    frame();
    EXPECT_LT(engine.find("MapContent")->localPosition().x, -4);
    seconds(0.3);
    EXPECT_FALSE(active("TargetPopUp"));
}

TEST_F(CareerMapTest, ABubbleClosesWhenTappedBesideItsVideo) {
    openMap();
    tapLevel(3);
    ASSERT_TRUE(bubbleOpen(3));
    SceneObject& bubble = *button(3).child(2);
    SceneObject& video = *bubble.findChild("UnlockVideo");
    // tap() aims at an object's own position, so the press is built by hand for a point 1.3 units
    // right of the bubble's centre, clear of the video button.
    const Vec3 beside = bubble.position() + Vec3{1.3f, 0, 0};
    const Vec2 at = engine.camera().worldToScreen(beside);
    push(InputEvent::Kind::PointerDown, at.x, at.y);
    frame();
    push(InputEvent::Kind::PointerUp, at.x, at.y);
    frame();
    EXPECT_FALSE(bubbleOpen(3));
    EXPECT_FALSE(video.activeInHierarchy());
    EXPECT_EQ(videos.videosAsked, 0);
}

TEST_F(CareerMapTest, TheBalancesFollowTheSavedWalletAndQuittingForgetsTheKitchen) {
    store.writeInt(keys::kPlayerMoney, 1250);
    store.writeInt(keys::kGems, 7);
    store.writeInt(keys::kFromGamePlay, 1);
    openMap();
    frame(2);
    EXPECT_EQ(engine.find("MoneyText")->get<Text>()->text, "1250");
    EXPECT_EQ(engine.find("GemsText")->get<Text>()->text, "7");
    // Changing the saved gems while the map is open shows that the text follows the store and is
    // not read just once at loading.
    store.writeInt(keys::kGems, 12);
    frame(2);
    EXPECT_EQ(engine.find("GemsText")->get<Text>()->text, "12");
    engine.runQuitHooks();
    EXPECT_EQ(store.readInt(keys::kFromGamePlay), 0);
}

TEST_F(CareerMapTest, UnlockingAllLevelsOpensThemAtTheNextVisit) {
    openMap(2);
    map->UlockAllLevels();
    // 29 is enough for all 30 levels, since the level after the last one passed is open as well.
    EXPECT_EQ(store.readInt(keys::kUserLevelAdvance), 29);
    EXPECT_FALSE(showsStars(20));  // the map on screen stays as it was
    openMap();
    for (int n = 1; n <= 30; ++n)
        EXPECT_TRUE(level(n).playable()) << n;
}

TEST_F(CareerMapTest, PlayableButtonsBeatAndLockedOnesStandStillUntilUnlocked) {
    openMap(2);
    // Indexed by level number, so slot 0 stays empty. Each slot keeps the largest scale seen,
    // because a beating button may be back at its normal size on the last frame.
    float grew[5] = {};
    for (int f = 0; f < 50; ++f) {
        frame();
        for (int n = 1; n <= 4; ++n)
            grew[n] = std::max(grew[n], button(n).localScale().x);
    }
    for (int n = 1; n <= 3; ++n)
        EXPECT_GT(grew[n], 1.05f) << "level " << n;
    EXPECT_FLOAT_EQ(grew[4], 1) << "a locked level";
    level(4).UnlockLevel();
    videos.pay(engine);
    // Starting from the resting scale of 1 means that only growth after the unlock can pass the
    // 1.05 check.
    float after = 1;
    for (int f = 0; f < 50; ++f) {
        frame();
        after = std::max(after, button(4).localScale().x);
    }
    EXPECT_GT(after, 1.05f);
}

}  // namespace
}  // namespace gv

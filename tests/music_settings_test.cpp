// Music, sound and the other settings in the real scenes: the one music player of a run, the
// special-offer timer, the settings panels of the menu and the pause panel, and the switches that
// every scene starts with, also after a restart.
#include <memory>

#include "base/save_keys.h"
#include "frontend/first_level_hints.h"
#include "play/dialogue_manager.h"
#include "sound/music_controller.h"
#include "sound/sound_effect_switch.h"
#include "sound/sound_handler.h"
#include "tests/kitchen_fixture.h"

namespace gv {
namespace {

using K = InputEvent::Kind;

class MusicSettingsTest : public testing::KitchenTest {
protected:
    Vec2 onScreen(const std::string& name) {
        SceneObject& o = *engine.find(name);
        const Camera cam = o.inScreenSpace() ? engine.camera().screenSpace() : engine.camera();
        return cam.worldToScreen(o.position());
    }
    void tap(const std::string& name) {
        ASSERT_TRUE(engine.find(name)) << name << " is not showing";
        const Vec2 p = onScreen(name);
        push(K::TouchDown, p.x, p.y);
        frame();
        push(K::TouchUp, p.x, p.y);
        frame(2);
    }
    void pressKey(Key key) {
        push(K::KeyDown);
        events.back().key = key;
        frame();
        push(K::KeyUp);
        events.back().key = key;
        frame();
    }
    // `pastLoading`: the menu is used past its loading panel, with the player's buttons up.
    void load(const char* scene, bool pastLoading = false) {
        store.writeInt(keys::kGdpr, 1);
        engine.loadScene(scene);
        frame();
        for (int f = 0; pastLoading && f < 50 * 5; ++f)
            if (engine.find("MainButtons"))
                break;
            else
                frame();
    }
    AudioSource* music() { return SoundHandler::musicSource(engine); }
    // The kitchen's sound effects, and how many of them are muted.
    std::pair<std::size_t, std::size_t> effects() {
        std::size_t muted = 0;
        const auto list = SoundHandler::soundEffectSources(engine);
        for (const AudioSource* s : list)
            if (s->mute()) ++muted;
        return {list.size(), muted};
    }
    bool allEffectsMuted() {
        auto [n, muted] = effects();
        return n > 0 && muted == n;
    }
    bool noEffectMuted() {
        auto [n, muted] = effects();
        return n > 0 && muted == 0;
    }
};

TEST_F(MusicSettingsTest, OnePlayerLivesAcrossScenesAndDuplicatesLeaveIt) {
    load("MenuScene");
    MusicController* player = MusicController::Instance();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(music(), nullptr);
    EXPECT_TRUE(music()->isPlaying());
    // The map holds a player of its own; it is a duplicate and goes, leaving the run's player.
    load("LevelSelectionScene");
    EXPECT_EQ(MusicController::_instance, player);
    EXPECT_EQ(engine.findAllWithTag("MusicController").size(), 1u);
    writeChosenLevel(store, level(1));
    load("GameScene");
    EXPECT_EQ(MusicController::Instance(), player);
    EXPECT_TRUE(music()->isPlaying());
    load("MenuScene");
    EXPECT_EQ(MusicController::Instance(), player);
    EXPECT_EQ(engine.findAllWithTag("MusicController").size(), 1u);
}

TEST_F(MusicSettingsTest, AKitchenStartedStraightHasNoPlayerAndNothingFailsForIt) {
    start(level(1));
    frame();
    EXPECT_EQ(MusicController::Instance(), nullptr);
    EXPECT_FALSE(MusicController::offerReady());
    engine.find("Dialogs")->get<DialogueManager>()->PauseGame();
    EXPECT_TRUE(allEffectsMuted());
    engine.find("Dialogs")->get<DialogueManager>()->UnPauseGame();
    EXPECT_TRUE(noEffectMuted());
}

TEST_F(MusicSettingsTest,
       TheOfferIsPossibleTenSecondsAfterStartInRealTimeAndOneWaitRunsAfterResets) {
    load("MenuScene");
    MusicController& player = *MusicController::Instance();
    engine.time().timeScale = 0;  // a paused level: the timer runs on
    seconds(9.9);
    EXPECT_FALSE(player.CanShowOffer);
    EXPECT_FALSE(MusicController::offerReady());
    seconds(0.2);
    EXPECT_TRUE(player.CanShowOffer);
    player.CanShowOffer = false;  // a store panel took it
    const int before = engine.routineCount();
    player.ResetAgain();
    player.ResetAgain();
    EXPECT_EQ(engine.routineCount(), before + 1);
    EXPECT_TRUE(player.offerWaitRunning());
    frame(2);
    EXPECT_TRUE(player.CanShowOffer);
    EXPECT_FALSE(player.offerWaitRunning());
}

TEST_F(MusicSettingsTest, AResetDuringTheStartLeadLeavesOneWait) {
    load("MenuScene");
    MusicController& player = *MusicController::Instance();
    const int before = engine.routineCount();
    player.ResetAgain();
    EXPECT_EQ(engine.routineCount(), before);  // the lead gave way to the wait
}

TEST_F(MusicSettingsTest, TheMenuSwitchFlipsTheKeyAndFacesAndTheMusicFollowsAtOnce) {
    load("MenuScene", true);
    EXPECT_FALSE(music()->mute());  // a first start: both switches read 0
    tap("SettingsButton");
    EXPECT_TRUE(engine.find("MusicSwitchOn"));
    EXPECT_FALSE(engine.find("MusicSwitchOff"));
    tap("MusicSwitch");
    EXPECT_EQ(store.readInt(keys::kMusic), 1);
    EXPECT_FALSE(engine.find("MusicSwitchOn"));
    EXPECT_TRUE(engine.find("MusicSwitchOff"));
    EXPECT_TRUE(music()->mute());       // silent at once
    EXPECT_TRUE(music()->isPlaying());  // it goes on underneath, to come back where it is
    tap("MusicSwitch");
    EXPECT_EQ(store.readInt(keys::kMusic), 0);
    EXPECT_FALSE(music()->mute());  // heard again at once
    tap("MusicSwitch");
    tap("CloseSetting");
    EXPECT_FALSE(engine.find("SettingPanel"));
    load("MenuScene", true);
    EXPECT_TRUE(music()->mute());  // the saved key holds for the next menu
    tap("SettingsButton");
    EXPECT_TRUE(engine.find("MusicSwitchOff"));
    tap("MusicSwitch");
    EXPECT_EQ(store.readInt(keys::kMusic), 0);
    EXPECT_FALSE(music()->mute());
}

// A restart: a new engine on the same saved game; nothing of the last run is left in memory.
class RestartTest : public ::testing::Test {
protected:
    MemoryStore store;
    SilentAudio audio;
    std::vector<InputEvent> events;

    struct Run {
        std::unique_ptr<Engine> engine;
        void frame() { engine->runFrame(events, 20000); }
        std::vector<InputEvent> events;
    };
    Run start() {
        Run r{std::make_unique<Engine>(store, audio), {}};
        registerScenes(*r.engine, testing::shippedData());
        return r;
    }
    // Every scene of a run from the menu: whether music is heard in it.
    std::vector<bool> musicHeardPerScene() {
        Run run = start();
        std::vector<bool> heard;
        for (const char* scene : {"MenuScene", "LevelSelectionScene", "GameScene", "MenuScene"}) {
            if (std::string_view(scene) == "GameScene")
                writeChosenLevel(store, *testing::shippedData().level(1));
            run.engine->loadScene(scene);
            for (int i = 0; i < 25; ++i)
                run.frame();
            const AudioSource* m = SoundHandler::musicSource(*run.engine);
            heard.push_back(m && m->isPlaying() && !m->mute());
        }
        return heard;
    }
};

TEST_F(RestartTest, WithMusicOffNoSceneHasMusicAfterARestart) {
    EXPECT_EQ(musicHeardPerScene(), (std::vector<bool>{true, true, true, true}));
    store.writeInt(keys::kMusic, 1);
    EXPECT_EQ(MusicController::_instance, nullptr);
    EXPECT_EQ(musicHeardPerScene(), (std::vector<bool>{false, false, false, false}));
    store.writeInt(keys::kMusic, 0);
    EXPECT_EQ(musicHeardPerScene(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(MusicSettingsTest, EveryEffectStartsWithTheSoundSwitchAlsoThoseMadeLater) {
    for (int off : {0, 1}) {
        store.writeInt(keys::kSound, off);
        start(level(1));
        frame();
        EXPECT_EQ(off ? allEffectsMuted() : noEffectMuted(), true) << "Sound " << off;
        // Customers walk in after the scene's start.
        while (engine.findAllWithTag("customer").empty())
            frame();
        for (const ObjectRef& c : engine.findAllWithTag("customer")) {
            ASSERT_NE(c->get<SoundEffectSwitch>(), nullptr);
            EXPECT_EQ(c->get<AudioSource>()->mute(), off == 1) << "Sound " << off;
        }
    }
}

// In the pause panel's settings the switches act at once too, over the pause's own silence: the
// music switched on there is heard while the level stays paused.
TEST_F(MusicSettingsTest, ThePausePanelsSettingsSwitchTheEffectsOffAndOnAgain) {
    start(level(1));
    frame();
    pressKey(Key::P);
    ASSERT_TRUE(engine.find("PausePanel"));
    EXPECT_TRUE(allEffectsMuted());  // a pause is silent
    tap("Btn-Settings");
    EXPECT_FALSE(engine.find("PausePanel"));
    ASSERT_TRUE(engine.find("SettingPanel"));
    tap("SoundSwitch");
    EXPECT_EQ(store.readInt(keys::kSound), 1);
    EXPECT_TRUE(allEffectsMuted());
    tap("CloseSetting");
    EXPECT_FALSE(engine.find("SettingPanel"));
    tap("Btn-Resume");
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_TRUE(allEffectsMuted());  // switched off stays off
    pressKey(Key::P);
    tap("Btn-Settings");
    tap("SoundSwitch");
    EXPECT_EQ(store.readInt(keys::kSound), 0);
    EXPECT_TRUE(noEffectMuted());  // at once, still paused
    EXPECT_EQ(engine.time().timeScale, 0);
    tap("CloseSetting");
    tap("Btn-Resume");
    EXPECT_TRUE(noEffectMuted());
}

TEST_F(MusicSettingsTest, ThePausePanelsMusicSwitchActsAtOnceOverThePause) {
    load("MenuScene");  // the run's music player comes from the menu
    writeChosenLevel(store, level(1));
    load("GameScene");
    engine.find("GameLoading")->setActive(false);
    ASSERT_NE(music(), nullptr);
    EXPECT_FALSE(music()->mute());
    pressKey(Key::P);
    EXPECT_TRUE(music()->mute());  // a pause is silent
    tap("Btn-Settings");
    tap("MusicSwitch");
    EXPECT_EQ(store.readInt(keys::kMusic), 1);
    EXPECT_TRUE(music()->mute());
    tap("MusicSwitch");
    EXPECT_EQ(store.readInt(keys::kMusic), 0);
    EXPECT_FALSE(music()->mute());  // heard at once, the level still paused
    tap("MusicSwitch");
    EXPECT_TRUE(music()->mute());  // and silent again at once
    tap("CloseSetting");
    tap("Btn-Resume");
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_TRUE(music()->mute());  // switched off stays off after the pause
}

// The hints switch, pressed in the pause panel's settings of level 1: the key is written, the
// hand goes at once and stays away, also in the next level; switched on again, it comes back.
TEST_F(MusicSettingsTest, TheHintsSwitchOfThePausePanelTakesTheHintsAwayAndBack) {
    start(level(1));
    const auto hand = [this] { return static_cast<bool>(engine.find("HintHand")); };
    for (int f = 0; f < 50 * 20 && !hand(); ++f)
        frame();
    ASSERT_TRUE(hand()) << "no hint in level 1";
    const auto switchHints = [this](int expected) {
        pressKey(Key::P);
        tap("Btn-Settings");
        ASSERT_TRUE(engine.find(expected ? "HintsSwitchOn" : "HintsSwitchOff"));
        tap("HintsSwitch");
        EXPECT_EQ(store.readInt(keys::kHints), expected);
        EXPECT_TRUE(engine.find(expected ? "HintsSwitchOff" : "HintsSwitchOn"));
        tap("CloseSetting");
        tap("Btn-Resume");
        ASSERT_EQ(engine.time().timeScale, 1);
    };
    switchHints(1);
    for (int f = 0; f < 50 * 10; ++f) {
        frame();
        ASSERT_FALSE(hand()) << "a hint after the switch, at frame " << f;
    }
    start(level(1));
    frame(50 * 15);
    EXPECT_FALSE(hand());
    switchHints(0);
    for (int f = 0; f < 50 * 5 && !hand(); ++f)
        frame();
    EXPECT_TRUE(hand());
}

// The fill switch in the menu's settings: the key is written at once, and the screen keeps black
// bars from the next scene on, until it is switched back.
TEST_F(MusicSettingsTest, TheFillScreenSwitchCountsFromTheNextScene) {
    load("MenuScene", true);
    EXPECT_TRUE(engine.camera().fillScreen);
    tap("SettingsButton");
    EXPECT_TRUE(engine.find("FillScreenSwitchOn"));
    tap("FillScreenSwitch");
    EXPECT_EQ(store.readInt(keys::kLetterbox), 1);
    EXPECT_TRUE(engine.find("FillScreenSwitchOff"));
    EXPECT_TRUE(engine.camera().fillScreen);  // this scene stays as it started
    tap("CloseSetting");
    load("LevelSelectionScene");
    EXPECT_FALSE(engine.camera().fillScreen);
    load("MenuScene", true);
    EXPECT_FALSE(engine.camera().fillScreen);
    tap("SettingsButton");
    EXPECT_TRUE(engine.find("FillScreenSwitchOff"));  // the faces follow the saved key
    tap("FillScreenSwitch");
    EXPECT_EQ(store.readInt(keys::kLetterbox), 0);
    writeChosenLevel(store, level(1));
    load("GameScene");
    EXPECT_TRUE(engine.camera().fillScreen);
}
}  // namespace
}  // namespace gv

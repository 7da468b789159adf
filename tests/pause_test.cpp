// Pausing and the in-game dialogs: the key and tap driven pause, and the operations the pause
// and end screens' buttons call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/save_keys.h"
#include "platform/log.h"
#include "play/dialogue_manager.h"
#include "play/main_game_controller.h"
#include "play/pause_manager.h"
#include "services/ads_service.h"
#include "tests/engine_fixture.h"

namespace gv {
namespace {

using testing::EngineTest;
using K = InputEvent::Kind;
using Page = PauseManager::Page;

// Waits one second of game time from its first frame.
class WaitProbe final : public Script<WaitProbe> {
public:
    // Turns true only once the wait has run out, so a test can read from it whether a second of
    // game time has gone by.
    bool done = false;
    void onStart() override { startRoutine(wait()); }

private:
    TimedRoutine wait() {
        co_await waitSeconds(1);
        done = true;
    }
};

// Scenes to leave for; they only need to exist.
void registerExits(Engine& engine) {
    engine.registerScene("MenuScene", [](Engine& e) { e.create("Menu"); });
    engine.registerScene("LevelSelectionScene", [](Engine& e) { e.create("Map"); });
}

// ---- the pause manager ----

const char* const kButtons[] = {"PauseBtn", "Btn-Resume", "Btn-Menu",    "Btn-Restart",
                                "End-Menu", "End-Next",   "End-Restart", "Crate"};

// A kitchen with the pause manager, its panel, a row of named button objects with colliders, the
// level controller (switched off: only its background sounds are used) and a waiting routine.
class PauseTest : public EngineTest {
protected:
    // The scene function runs again on each load or reload of "Kitchen" and makes new objects, so
    // references taken before a load go empty.
    PauseTest() {
        registerExits(engine);
        engine.registerScene("Kitchen", [](Engine& e) {
            SceneObject& panel = e.create("PausePanel");  // left shown: the manager hides it
            e.create("PauseManager").add<PauseManager>().pausePlane = panel.ref();
            // Eight buttons from x = -7 to x = 7, two units apart, give each its own place to
            // press.
            float x = -7;
            for (const char* name : kButtons) {
                SceneObject& b = e.create(name);
                b.setPosition({x, -4, 0});
                b.add<BoxCollider>();
                x += 2;
            }
            SceneObject& sizzle = e.create("Sizzle");
            sizzle.add<AudioSource>();
            // It is switched off before being added, so the component begins disabled and serves
            // only as the holder of bgsounds.
            MainGameController off;
            off.setEnabled(false);
            off.bgsounds = {sizzle.ref()};
            e.create("GameController").add<MainGameController>(off);
            e.create("Probe").add<WaitProbe>();
        });
        engine.loadScene("Kitchen");
    }

    // Looked up on every call, because loading a scene replaces the manager; don't keep the
    // returned reference across a load.
    PauseManager& manager() const { return *engine.findScript<PauseManager>(); }
    SceneObject& panel() const { return *manager().pausePlane; }
    bool sizzling() const { return engine.find("Sizzle")->get<AudioSource>()->enabled(); }
    float timeScale() { return engine.time().timeScale; }

    // Queues one event and runs one frame, so a press and its release are handled in separate
    // frames.
    void key(K kind, Key k) {
        InputEvent e;
        e.kind = kind;
        e.key = k;
        events.push_back(e);
        frame();
    }
    // These buttons are plain world objects, so the ordinary camera projects them. The name must
    // exist in the current scene, since the result of find is used unchecked.
    void press(const char* button) {
        const Vec2 p = engine.camera().worldToScreen(engine.find(button)->position());
        push(K::PointerDown, p.x, p.y);
        frame();
    }
    void lift(const char* button) {
        const Vec2 p = engine.camera().worldToScreen(engine.find(button)->position());
        push(K::PointerUp, p.x, p.y);
        frame();
    }
    void tap(const char* button) {
        press(button);
        lift(button);
    }
    // Page, time scale, panel and background sound must all agree. Running means a time scale of
    // exactly 1 here, so this doesn't suit a game resumed at another scale.
    void expectPaused(bool paused) {
        EXPECT_EQ(manager().currentPage, paused ? Page::PAUSE : Page::PLAY);
        EXPECT_EQ(timeScale(), paused ? 0.f : 1.f);
        EXPECT_EQ(panel().activeSelf(), paused);
        EXPECT_EQ(sizzling(), !paused);
    }
};

TEST_F(PauseTest, TheKitchenStartsRunningWithThePanelHidden) {
    // The reload has to clear this 0, or the new kitchen would begin frozen.
    engine.time().timeScale = 0;  // as a finished level leaves it
    engine.reloadScene();
    expectPaused(false);
}

TEST_F(PauseTest, TenSecondsPausedMoveNeitherTheClockNorAWaitingRoutine) {
    frame(10);
    key(K::KeyDown, Key::Pause);
    expectPaused(true);
    // Both clocks are read after the frame that took the key, so only paused frames lie between
    // the two readings.
    const double clock = engine.time().timeSinceLevelLoad();
    const double real = engine.time().realtimeSinceStartup();
    // 500 frames make the 10 seconds checked next, or 0.02 s a frame.
    frame(500);
    EXPECT_NEAR(engine.time().realtimeSinceStartup() - real, 10, 1e-6);
    // Compared exactly: at a time scale of 0 no frame may add even a rounding error.
    EXPECT_EQ(engine.time().timeSinceLevelLoad(), clock);
    EXPECT_FALSE(engine.findScript<WaitProbe>()->done);

    // The release changes nothing; it is the second press that ends the pause.
    key(K::KeyUp, Key::Pause);
    key(K::KeyDown, Key::Pause);
    expectPaused(false);
    seconds(0.6);  // about 0.85 s of game time since the probe started
    EXPECT_FALSE(engine.findScript<WaitProbe>()->done);
    // About 0.85 s plus 0.3 s is 1.15 s, past the probe's one second.
    seconds(0.3);
    EXPECT_TRUE(engine.findScript<WaitProbe>()->done);
}

TEST_F(PauseTest, ResumingGivesBackTheTimeScaleInForceWhenPausing) {
    // The 0 case is the odd one: resuming puts the page and the sounds back to playing while time
    // still stands.
    for (float scale : {1.f, 0.5f, 0.f}) {
        engine.time().timeScale = scale;
        // A new capture each round, so a message from the round before can't satisfy the checks.
        log::Capture log;
        manager().PauseGame();
        EXPECT_TRUE(log.contains("Game in Paused..."));
        EXPECT_EQ(manager().savedTimeScale, scale);
        EXPECT_EQ(timeScale(), 0.f);
        EXPECT_FALSE(sizzling());
        manager().UnPauseGame();
        EXPECT_TRUE(log.contains("Unpause"));
        EXPECT_EQ(timeScale(), scale) << scale;  // a level end stays stopped
        EXPECT_EQ(manager().currentPage, Page::PLAY);
        EXPECT_TRUE(sizzling());
    }
}

TEST_F(PauseTest, ThePauseKeyActsWhenPressedAndTheBackKeyWhenReleased) {
    const struct {
        Key key;
        bool onPress, onRelease;
    } cases[] = {{Key::P, true, false},
                 {Key::Pause, true, false},
                 {Key::Back, false, true},
                 {Key::Space, false, false}};
    for (const auto& k : cases) {
        bool paused = false;
        // The first round pauses and the second resumes, so each key leaves the game running for
        // the next. Back, for example, stays unpaused on its first press, pauses on release, and
        // resumes on the second release.
        for (int round = 0; round < 2; ++round) {
            key(K::KeyDown, k.key);
            if (k.onPress) paused = !paused;
            EXPECT_EQ(manager().currentPage == Page::PAUSE, paused) << keyName(k.key);
            key(K::KeyUp, k.key);
            if (k.onRelease) paused = !paused;
            EXPECT_EQ(manager().currentPage == Page::PAUSE, paused) << keyName(k.key);
            EXPECT_EQ(timeScale(), paused ? 0.f : 1.f) << keyName(k.key);
        }
    }
}

TEST_F(PauseTest, ThePauseButtonActsOnReleaseAndNotOnceTheLevelHasEnded) {
    press("PauseBtn");
    expectPaused(false);
    lift("PauseBtn");
    expectPaused(true);
    tap("PauseBtn");
    expectPaused(false);

    // The same tap that just worked must now be ignored, and the flag is put back afterwards.
    levelState(engine).gameIsFinished = true;
    tap("PauseBtn");
    expectPaused(false);
    levelState(engine).gameIsFinished = false;
}

TEST_F(PauseTest, TheResumeButtonToggles) {
    // Pressed while the game is running, it pauses: the button switches either way rather than
    // only resuming.
    tap("Btn-Resume");
    expectPaused(true);
    tap("Btn-Resume");
    expectPaused(false);
}

TEST_F(PauseTest, TheLeavingButtonsLoadTheirScenes) {
    const struct {
        const char* button;
        const char* scene;
        // Checked only when the scene afterwards is still the kitchen; for the other scenes it has
        // no effect.
        bool reloaded;
        float timeScale;  // after pausing first
    } cases[] = {
        {"Btn-Menu", "MenuScene", false, 1},
        {"Btn-Restart", "Kitchen", true, 1},
        // The end buttons leave the time scale alone; the scene they load runs at full speed.
        {"End-Menu", "MenuScene", false, 1},
        {"End-Next", "LevelSelectionScene", false, 1},
        {"End-Restart", "Kitchen", true, 1},  // the new kitchen starts running
        {"Crate", "Kitchen", false, 0},
    };
    for (const auto& k : cases) {
        // The case before may have left for another scene, so each one begins in a new kitchen.
        engine.loadScene("Kitchen");
        key(K::KeyDown, Key::Pause);
        key(K::KeyUp, Key::Pause);
        // A reference goes empty once its object is gone. That tells a restarted kitchen from an
        // untouched one, which the scene name alone can't.
        const ObjectRef before = manager().objectRef();
        log::Capture log;
        tap(k.button);
        EXPECT_EQ(engine.sceneName(), k.scene) << k.button;
        EXPECT_EQ(timeScale(), k.timeScale) << k.button;
        if (engine.sceneName() == "Kitchen") {
            EXPECT_EQ(before.get() == nullptr, k.reloaded) << k.button;
        }
        // The "Btn-" buttons end the pause before they load, which logs "Unpause"; the "End-"
        // buttons and the crate don't.
        const bool resumedFirst = std::string(k.button).starts_with("Btn-");
        EXPECT_EQ(log.contains("Unpause"), resumedFirst) << k.button;
    }
}

TEST_F(PauseTest, TheRKeyRestartsTheLevelWhenItGoesDown) {
    frame(10);
    const ObjectRef before = manager().objectRef();
    key(K::KeyDown, Key::R);
    EXPECT_EQ(engine.sceneName(), "Kitchen");
    EXPECT_EQ(before.get(), nullptr);  // a new kitchen
    // Taken after the restart, so it would go empty if the release loaded the kitchen a second
    // time.
    const ObjectRef fresh = manager().objectRef();
    key(K::KeyUp, Key::R);
    EXPECT_NE(fresh.get(), nullptr);  // releasing it does not restart again
    expectPaused(false);
}

// ---- the dialog operations ----

// A screen-space row of buttons bound by name to the dialog manager's operations, its pause,
// store and settings panels and the music.
class DialogueTest : public EngineTest {
protected:
    OfflineAds localAds;
    // Each entry is both the operation a button calls and the start of its object's name, as in
    // "PauseGameBtn".
    std::vector<std::string> operations{"PauseGame", "UnPauseGame", "MainMenu",
                                        "Restart",   "Next",        "ShowStore",
                                        "HideStore", "ShowSetting", "HideSetting"};

    DialogueTest() {
        // The ads are in place before the first scene loads, so nothing in the kitchen runs
        // without them.
        setAds(&localAds);
        registerExits(engine);
        engine.registerScene("Kitchen", [this](Engine& e) {
            SceneObject& dialogs = e.create("Dialogs");
            auto& dm = dialogs.add<DialogueManager>();
            dm.pausePlane = e.create("PausePanel").ref();
            dm.Store = e.create("StorePanel").ref();
            dm.SettingPanel = e.create("SettingsPanel").ref();
            // All start hidden, so a panel found shown was opened by an operation.
            for (ObjectRef panel : {dm.pausePlane, dm.Store, dm.SettingPanel})
                panel->setActive(false);
            SceneObject& music = e.create("Music");
            music.setTag("MusicController");
            music.add<AudioSource>();

            SceneObject& canvas = e.create("Canvas");
            canvas.add<Canvas>();
            // Nine buttons from x = -6 to x = 6, each 1 wide and 1.5 apart, leave half a unit
            // between neighbours.
            float x = -6;
            for (const std::string& op : operations) {
                SceneObject& b = e.create(op + "Btn", canvas.ref());
                b.setPosition({x, -4, 0});
                auto& button = b.add<Button>();
                button.size = {1, 1};
                button.target = dialogs.ref();
                button.operation = op;
                x += 1.5f;
            }
        });
        engine.loadScene("Kitchen");
    }
    // localAds dies with the fixture, so the global pointer must be cleared first or it would
    // dangle.
    ~DialogueTest() override { setAds(nullptr); }

    DialogueManager& dialogs() const { return *engine.findScript<DialogueManager>(); }
    bool shown(ObjectRef panel) const { return panel->activeSelf(); }
    AudioSource& music() const {
        return *engine.findWithTag("MusicController")->get<AudioSource>();
    }
    // Counts over all calls recorded so far and never resets, so a test compares with a count
    // taken earlier.
    int interstitials() const {
        int n = 0;
        for (const std::string& c : localAds.calls())
            n += c == "ShowInterstitialMediation";
        return n;
    }

    // Presses the button bound to `operation`.
    void click(const std::string& operation) {
        // Unlike PauseTest's buttons these lie under a Canvas, hence the screen-space camera. The
        // button is found by its object name, whatever operation it is bound to.
        const Vec2 p =
            engine.camera().screenSpace().worldToScreen(engine.find(operation + "Btn")->position());
        push(K::PointerDown, p.x, p.y);
        frame();
        push(K::PointerUp, p.x, p.y);
        frame();
    }
};

TEST_F(DialogueTest, PausingShowsAnInterstitialUnlessAdsWereRemoved) {
    for (int removed : {0, 1}) {
        store.writeInt(keys::kRemoveAds, removed);
        // The second round starts with the first round's interstitial already recorded, so only
        // the difference counts.
        const int before = interstitials();
        log::Capture log;
        click("PauseGame");
        EXPECT_EQ(interstitials() - before, removed ? 0 : 1) << removed;
        EXPECT_TRUE(log.contains("Game in Paused..."));
        EXPECT_EQ(engine.time().timeScale, 0.f);
        EXPECT_TRUE(shown(dialogs().pausePlane));
        EXPECT_TRUE(music().mute());
        click("UnPauseGame");
        EXPECT_TRUE(log.contains("Unpause"));
        EXPECT_EQ(engine.time().timeScale, 1.f);
        EXPECT_FALSE(shown(dialogs().pausePlane));
    }
}

TEST_F(DialogueTest, ResumingLeavesTheMusicMutedWhenTheSettingsTurnedItOff) {
    for (int musicOff : {0, 1}) {
        // The stored 1 means music off: with 0 resuming unmutes, with 1 the music stays silent.
        store.writeInt(keys::kMusic, musicOff);
        click("PauseGame");
        // Pausing mutes under either setting, so the check after resuming shows what resuming did.
        ASSERT_TRUE(music().mute());
        click("UnPauseGame");
        EXPECT_EQ(music().mute(), musicOff == 1) << musicOff;
        // Clears any mute left over, so that in the next round it is pausing that mutes the music.
        music().setMute(false);
    }
}

TEST_F(DialogueTest, PausingWithoutAPanelOrMusicStillStopsTheGame) {
    // Both things the pause would act on are taken away: the panel reference is empty and no
    // object carries the music's tag.
    dialogs().pausePlane = {};
    engine.destroy(engine.findWithTag("MusicController"));
    frame();
    click("PauseGame");
    EXPECT_EQ(engine.time().timeScale, 0.f);
    click("UnPauseGame");
    EXPECT_EQ(engine.time().timeScale, 1.f);
}

TEST_F(DialogueTest, LeavingForTheMenuOrTheMapRunsTheGameAndMarksTheWayBack) {
    const struct {
        const char* operation;
        const char* scene;
        // Whether kFromGamePlay should read 1 after the operation.
        bool marksWayBack;
    } cases[] = {{"MainMenu", "MenuScene", true},
                 {"Next", "LevelSelectionScene", true},
                 {"Restart", "Kitchen", false}};
    for (const auto& k : cases) {
        engine.loadScene("Kitchen");
        // Without this reset the 1 written by "Next" would still be there when "Restart" is
        // checked for 0.
        store.writeInt(keys::kFromGamePlay, 0);
        // Pausing first brings the time scale to 0, so the 1 expected later shows that leaving set
        // the game running.
        click("PauseGame");
        const ObjectRef before = dialogs().objectRef();
        click(k.operation);
        EXPECT_EQ(engine.sceneName(), k.scene) << k.operation;
        EXPECT_EQ(before.get(), nullptr) << k.operation;  // the kitchen was left or loaded afresh
        EXPECT_EQ(engine.time().timeScale, 1.f) << k.operation;
        EXPECT_EQ(store.readInt(keys::kFromGamePlay), k.marksWayBack ? 1 : 0) << k.operation;
    }
}

TEST_F(DialogueTest, TheStoreAndSettingsPanelsOpenAndClose) {
    // The settings checks need the pause panel open, to see it give way and come back.
    click("PauseGame");
    click("ShowStore");
    EXPECT_TRUE(shown(dialogs().Store));
    click("HideStore");
    EXPECT_FALSE(shown(dialogs().Store));

    click("ShowSetting");
    EXPECT_TRUE(shown(dialogs().SettingPanel));
    // Settings takes the pause panel's place, and HideSetting has to show that panel again or the
    // player would face a stopped game with no way to resume.
    EXPECT_FALSE(shown(dialogs().pausePlane));
    click("HideSetting");
    EXPECT_FALSE(shown(dialogs().SettingPanel));
    EXPECT_TRUE(shown(dialogs().pausePlane));
    EXPECT_EQ(engine.time().timeScale, 0.f);  // still paused underneath
}

TEST_F(DialogueTest, AButtonBoundToAnUnknownNameDoesNothingAndSaysSo) {
    // Only the case of one letter differs from "PauseGame", so operation names must match exactly.
    // The object keeps its name, so click still finds it.
    engine.find("PauseGameBtn")->get<Button>()->operation = "Pausegame";
    log::Capture log;
    click("PauseGame");
    EXPECT_TRUE(log.contains("button 'PauseGameBtn': no operation 'Pausegame' on 'Dialogs'"));
    EXPECT_EQ(engine.time().timeScale, 1.f);
    // No part of the pause may have run, neither the stop nor the advert.
    EXPECT_EQ(interstitials(), 0);
}

}  // namespace
}  // namespace gv

#include "play/pause_manager.h"

#include "base/operations.h"
#include "base/tags.h"
#include "platform/log.h"
#include "platform/operation_table.h"
#include "play/main_game_controller.h"
#include "play/replay_level.h"
#include "sound/sound_handler.h"

namespace gv {

namespace {
MainGameController* levelController(const Engine& e) {
    SceneObject* gc = e.find(tags::kGameControllerName).get();
    return gc ? gc->get<MainGameController>() : nullptr;
}
}  // namespace

void PauseManager::onCreate() {
    time().timeScale = 1;
    setActive(pausePlane, false);
    setActive(awayNote, false);
}

void PauseManager::PauseGame() {
    log::write("Game in Paused...");
    // A pause over a stopped game (a level end) saves 0, so resuming keeps it stopped.
    savedTimeScale = time().timeScale;
    time().timeScale = 0;
    setActive(pausePlane, true);
    setActive(awayNote, false);
    currentPage = Page::PAUSE;
    if (MainGameController* level = levelController(engine())) level->StopBgSounds();
    // The music and the sound effects fall silent with the game, as with the pause dialog.
    SoundHandler::muteForPause(engine());
}

void PauseManager::UnPauseGame() {
    log::write("Unpause");
    time().timeScale = savedTimeScale;
    setActive(pausePlane, false);
    currentPage = Page::PLAY;
    if (MainGameController* level = levelController(engine())) level->StartBgSounds();
    SoundHandler::unmuteAfterPause(engine());
}

void PauseManager::toggle() {
    switch (currentPage) {
        case Page::PAUSE:
            UnPauseGame();
            break;
        case Page::PLAY:
            PauseGame();
            break;
        default:
            currentPage = Page::PLAY;  // a page value from a bad cast
            break;
    }
}

void PauseManager::onFrame() {
    touchManager();
    // The keyboard's Pause key does what P does; the back key acts on release, as a phone's
    // back button does.
    if (input().keyDown(Key::P) || input().keyDown(Key::Pause) || input().keyUp(Key::Back))
        toggle();
    if (input().keyDown(Key::R)) replayLevel(engine());
}

void PauseManager::touchManager() {
    if (!input().buttonUp()) return;
    auto hit = engine().picker().pickFirst(input().pointerPosition());
    if (!hit) return;
    if (const SceneObject* o = hit->object.get()) pressed(o->name());
}

void PauseManager::pressed(std::string_view name) {
    if (name == ops::kPauseBtn) {
        // The end panels sit over a finished level; pausing over them would hide their buttons.
        if (!levelState(engine()).gameIsFinished) toggle();
    } else if (name == ops::kBtnResume) {
        toggle();
    } else if (name == ops::kBtnMenu) {
        UnPauseGame();
        engine().loadScene(kMenuScene);
    } else if (name == ops::kBtnRestart) {
        UnPauseGame();
        replayLevel(engine());
    } else if (name == ops::kEndMenu) {
        // The end buttons leave the time scale alone: the next level's setup resets it.
        engine().loadScene(kMenuScene);
    } else if (name == ops::kEndNext) {
        engine().loadScene(kLevelSelectionScene);
    } else if (name == ops::kEndRestart) {
        replayLevel(engine());
    }
}

void PauseManager::onApplicationFocus(bool focused) {
    if (focused || currentPage == Page::PAUSE || levelState(engine()).gameIsFinished) return;
    PauseGame();
    setActive(awayNote, true);
}

bool PauseManager::invokeOperation(std::string_view name) {
    static constexpr Operation<PauseManager> kOperations[] = {
        {ops::kPauseGame, &PauseManager::PauseGame},
        {ops::kUnPauseGame, &PauseManager::UnPauseGame},
        {ops::kToggle, &PauseManager::toggle}};
    return callOperation(kOperations, *this, name);
}

}  // namespace gv

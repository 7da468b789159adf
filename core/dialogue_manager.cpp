/*
 * Carries out the pause, menu, restart, next, store and settings buttons of a running game.
 * Presses arrive as operation names in invokeOperation, which calls the matching method. Pausing
 * sets the time scale to 0, and each method here that loads a scene first sets it back to 1, so
 * that the new scene does not begin frozen.
 */
#include "core/dialogue_manager.h"

#include "core/save_keys.h"
#include "frontend/sound_handler.h"
#include "platform/log.h"
#include "services/ads_service.h"

namespace gv {

namespace {
void show(ObjectRef o, bool on) {
    if (SceneObject* obj = o.get()) obj->setActive(on);
}
}  // namespace

void DialogueManager::PauseGame() {
    if (store().readInt(keys::kRemoveAds) != 1) ads().ShowInterstitialMediation();
    log::write("Game in Paused...");
    time().timeScale = 0;
    show(pausePlane, true);
    SoundHandler::muteForPause(engine());
}

void DialogueManager::UnPauseGame() {
    log::write("Unpause");
    time().timeScale = 1;
    show(pausePlane, false);
    SoundHandler::unmuteAfterPause(engine());
}

void DialogueManager::MainMenu() {
    // Written before the scene load, so the flag is already saved when the menu scene starts.
    store().writeInt(keys::kFromGamePlay, 1);
    UnPauseGame();
    engine().loadScene(kMenuScene);
}

void DialogueManager::Restart() {
    UnPauseGame();
    engine().reloadScene();
}

void DialogueManager::Next() {
    time().timeScale = 1;
    store().writeInt(keys::kFromGamePlay, 1);
    engine().loadScene(kLevelSelectionScene);
}

void DialogueManager::ShowStore() {
    // The rectangle banner is hidden here once the ads service has one.
    show(Store, true);
}

void DialogueManager::HideStore() {
    // Unless "Removeads" is 1, the rectangle banner comes back here once the ads service has one.
    show(Store, false);
}

// Only the two panels change places; the time scale is left alone, so a paused game stays paused
// behind the settings.
void DialogueManager::ShowSetting() {
    show(pausePlane, false);
    show(SettingPanel, true);
}

void DialogueManager::HideSetting() {
    show(pausePlane, true);
    show(SettingPanel, false);
}

// Names must match exactly, case included. An unknown name does nothing and returns false.
bool DialogueManager::invokeOperation(std::string_view name) {
    if (name == "PauseGame")
        PauseGame();
    else if (name == "UnPauseGame")
        UnPauseGame();
    else if (name == "MainMenu")
        MainMenu();
    else if (name == "Restart")
        Restart();
    else if (name == "Next")
        Next();
    else if (name == "ShowStore")
        ShowStore();
    else if (name == "HideStore")
        HideStore();
    else if (name == "ShowSetting")
        ShowSetting();
    else if (name == "HideSetting")
        HideSetting();
    else
        return false;
    return true;
}

}  // namespace gv

#include "play/dialogue_manager.h"

#include "base/game_data_checks.h"
#include "base/game_manager.h"
#include "base/operations.h"
#include "base/save_keys.h"
#include "base/saved_values.h"
#include "platform/log.h"
#include "platform/operation_table.h"
#include "play/replay_level.h"
#include "services/ads_manager.h"
#include "services/ads_service.h"
#include "sound/sound_handler.h"

namespace gv {

void DialogueManager::PauseGame() {
    if (store().readInt(keys::kRemoveAds) != 1) ads().ShowInterstitialMediation();
    log::write("Game in Paused...");
    time().timeScale = 0;
    setActive(pausePlane, true);
    SoundHandler::muteForPause(engine());
}

void DialogueManager::UnPauseGame() {
    log::write("Unpause");
    time().timeScale = 1;
    setActive(pausePlane, false);
    SoundHandler::unmuteAfterPause(engine());
}

void DialogueManager::MainMenu() {
    store().writeInt(keys::kFromGamePlay, 1);
    UnPauseGame();
    engine().loadScene(kMenuScene);
}

void DialogueManager::Restart() {
    UnPauseGame();
    replayLevel(engine());
}

void DialogueManager::Next() {
    time().timeScale = 1;
    store().writeInt(keys::kFromGamePlay, 1);
    engine().loadScene(kLevelSelectionScene);
}

void DialogueManager::NextLevel() {
    const int next = readSavedInt(store(), keys::kCareerLevelId) + 1;
    if (next <= data::kLevelCount) GameManager::Instance().LevelToChoose = next;
    Next();  // after the last level, just the map
}

void DialogueManager::ShowStore() {
    // The rectangle banner would stand over the store.
    if (AdsManager* a = AdsManager::Instance) a->HideRectBannerAd();
    setActive(Store, true);
}

void DialogueManager::HideStore() {
    if (store().readInt(keys::kRemoveAds) != 1)
        if (AdsManager* a = AdsManager::Instance) a->ShowRectBannerAd();
    setActive(Store, false);
}

void DialogueManager::ShowSetting() {
    setActive(pausePlane, false);
    setActive(SettingPanel, true);
}

void DialogueManager::HideSetting() {
    setActive(pausePlane, true);
    setActive(SettingPanel, false);
}

bool DialogueManager::invokeOperation(std::string_view name) {
    static constexpr Operation<DialogueManager> kOperations[] = {
        {ops::kPauseGame, &DialogueManager::PauseGame},
        {ops::kUnPauseGame, &DialogueManager::UnPauseGame},
        {ops::kMainMenu, &DialogueManager::MainMenu},
        {ops::kRestart, &DialogueManager::Restart},
        {ops::kNext, &DialogueManager::Next},
        {ops::kNextLevel, &DialogueManager::NextLevel},
        {ops::kShowStore, &DialogueManager::ShowStore},
        {ops::kHideStore, &DialogueManager::HideStore},
        {ops::kShowSetting, &DialogueManager::ShowSetting},
        {ops::kHideSetting, &DialogueManager::HideSetting}};
    return callOperation(kOperations, *this, name);
}

}  // namespace gv

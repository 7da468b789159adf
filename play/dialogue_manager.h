#pragma once
// The operations the pause and end screens' buttons call by name: pause and resume, leave for
// the menu or the career map (there to choose the next level), restart, and open or close the
// store and the settings panel.
// It keeps no pause state: its pause stops the game and its resume runs it at normal speed.
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class DialogueManager final : public Script<DialogueManager> {
public:
    static constexpr std::string_view kMenuScene = "MenuScene";
    static constexpr std::string_view kLevelSelectionScene = "LevelSelectionScene";

    ObjectRef pausePlane;  // may be unset
    ObjectRef Store;
    ObjectRef SettingPanel;

    void PauseGame();
    void UnPauseGame();
    void MainMenu();
    void Restart();
    void Next();
    // The win panel's way on: the career map, which then chooses the level after this one as a
    // tap on its button does, so only a level the career has opened is started, with a fresh
    // choice of boosts; a locked one offers its unlock instead.
    void NextLevel();
    void ShowStore();
    void HideStore();
    void ShowSetting();
    void HideSetting();

    bool invokeOperation(std::string_view name) override;
};

}  // namespace gv

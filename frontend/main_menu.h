#pragma once
// The main menu. On a first start the consent panel asks the player to accept the privacy
// notice; accepting saves "GDPR" = 1 and starts the loading panel. Later starts skip the consent
// and show the other loading panel at once. After consent the back key opens and closes the exit
// pop-up (before it, the back key does nothing). The menu's buttons open the store page, the
// developer's page and the privacy policy in the browser, share the store page and go on to the
// career map. Leaving the application from here clears "FromGamePlay".
//
// The back key is read here alone: the exit pop-up does not read it too, so one press toggles the
// pop-up exactly once.
#include <nlohmann/json_fwd.hpp>

#include "platform/engine.h"

namespace gv {

class MainMenu final : public Script<MainMenu> {
public:
    static constexpr int kNextScene = 2;  // the career map's place in the scene list

    ObjectRef PrivacyPanel;     // the consent panel
    ObjectRef Exit;             // the exit pop-up (carries ExitPanel)
    ObjectRef Loading;          // shown after consent; carries a disabled GamePlayLoading
    ObjectRef AdLoading;        // shown at once when consent is already recorded
    ObjectRef MusicController;  // the object tagged "MusicController", found on create

    void onCreate() override;
    void onFrame() override;
    void onQuit() override;

    void StartClick();
    void PrivacyClick();
    void nextScene();
    void rate();
    void moreGames();
    void share();

    bool invokeOperation(std::string_view name) override;
    void writeTrace(nlohmann::json& state) const override;
};

}  // namespace gv

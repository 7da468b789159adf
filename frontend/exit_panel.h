#pragma once
// The pop-up shown on leaving: five stars to rate the game, a button that either invites a
// rating on the store (four or five stars, or none chosen) or thanks the player (one to three),
// the quit button and a close button. Each showing starts with no star and the invitation.
//
// The back key that opens and closes it is read by the menu alone (MainMenu), so one press
// cannot close the pop-up here and open it again there.
#include <string>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class ExitPanel final : public Script<ExitPanel> {
public:
    ObjectRef Stars;               // the five star images are its children 0 to 4
    ComponentRef<Image> RateBtn;   // shows `Rate` or `Thanks`
    std::string Rate, Thanks;      // the button's two pictures
    ComponentRef<Text> RateLabel;  // the word on the button, following its face
    std::string RateText = "Rate us", ThanksText = "Thank you!";

    void onEnable() override;
    void StarClick(int id);
    void OnRateClick();
    void ExitClick();
    void HidePopUp();
    bool invokeOperation(std::string_view name) override;

    int starsShown() const;
    bool showsThanks() const;

private:
    void showFace(bool thanks);
};

}  // namespace gv

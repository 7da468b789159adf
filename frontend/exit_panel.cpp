/*
 * Runs a rating pop-up whose state lives in its widgets: StarClick lights the stars and picks the
 * button's face, and OnRateClick reads that face back to decide whether to open the store page.
 * Either way the pop-up then hides, and the next onEnable resets it.
 */
#include "frontend/exit_panel.h"

#include "base/operations.h"
#include "base/save_keys.h"
#include "platform/operation_table.h"
#include "services/analytics.h"
#include "services/store_links.h"

namespace gv {

namespace {
constexpr int kStarCount = 5;
constexpr int kFirstRatingForTheStore = 3;  // star index 3: four stars
}  // namespace

void ExitPanel::onEnable() {
    // -1 lights no star and skips the face change, so the invitation is restored separately.
    StarClick(-1);
    showFace(false);
}

void ExitPanel::showFace(bool thanks) {
    if (Image* b = RateBtn.get()) b->picture = thanks ? Thanks : Rate;
    if (Text* t = RateLabel.get()) t->text = thanks ? ThanksText : RateText;
}

void ExitPanel::StarClick(int id) {
    if (SceneObject* row = Stars.get())
        for (int i = 0; i < kStarCount; ++i)
            if (ObjectRef star = row->child(i)) star->setActive(i <= id);
    // Index 2, three stars, gives the thanks; index 3 gives the store invitation.
    if (id >= 0) showFace(id < kFirstRatingForTheStore);
}

bool ExitPanel::showsThanks() const {
    const Image* b = RateBtn.get();
    // Without a thanks picture, an empty button picture must not pass for thanks, so the tap still
    // opens the store.
    return b && !Thanks.empty() && b->picture == Thanks;
}

int ExitPanel::starsShown() const {
    int n = 0;
    if (const SceneObject* row = Stars.get())
        for (const ObjectRef& star : row->children())
            n += star && star->activeSelf();
    return n;
}

void ExitPanel::OnRateClick() {
    if (!showsThanks()) engine().openUrl(storeLinks().storePage);
    HidePopUp();
}

void ExitPanel::ExitClick() {
    store().writeInt(keys::kFromGamePlay, 0);
    engine().quit();
    analytics().release();
}

void ExitPanel::HidePopUp() {
    object().setActive(false);
}

bool ExitPanel::invokeOperation(std::string_view name) {
    static constexpr Operation<ExitPanel> kOperations[] = {
        {ops::kOnRateClick, &ExitPanel::OnRateClick},
        {ops::kExitClick, &ExitPanel::ExitClick},
        {ops::kHidePopUp, &ExitPanel::HidePopUp}};
    return callOperation(kOperations, *this, name);
}

}  // namespace gv

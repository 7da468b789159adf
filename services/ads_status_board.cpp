/*
 * Rebuilds its object's text each frame from the running manager's placement statuses, or puts a
 * plain notice there when no manager exists.
 */
#include "services/ads_status_board.h"

#include "platform/widgets.h"
#include "services/ads_manager.h"

namespace gv {

void AdsStatusBoard::onFrame() {
    Text* text = object().get<Text>();
    if (!text) return;
    const AdsManager* m = AdsManager::Instance;
    if (!m) {
        text->text = "No AdsManager is running";
        return;
    }
    // Both tables are indexed by enum value, so their order must follow Placement and
    // Status::State; a new enumerator needs an entry here.
    static constexpr const char* kNames[] = {"Banner",  "Rectangle banner", "Mediation",
                                             "Loading", "Delayed",          "Rewarded video"};
    static constexpr const char* kStates[] = {"not requested", "loading", "loaded", "failed",
                                              "shown"};
    std::string lines;
    for (int p = 0; p < AdsManager::kPlacementCount; ++p) {
        const AdsManager::Status& s = m->status(static_cast<AdsManager::Placement>(p));
        lines += std::string(kNames[p]) + ": " + kStates[static_cast<int>(s.state)];
        if (s.retryPending) lines += ", retry waiting";
        // A loaded Loading slot shown twice before reads "Loading: loaded, shown 2x".
        if (s.shows) lines += ", shown " + std::to_string(s.shows) + "x";
        lines += '\n';
    }
    text->text = lines;
}

}  // namespace gv

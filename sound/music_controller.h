#pragma once
// The music player: one for the whole run. The first scene that holds one keeps it across scene
// loads (its object is tagged "MusicController" and carries the music's audio source); a player
// in a scene loaded later is a duplicate and removes itself. It also times the special offer:
// `CanShowOffer` turns true 10 s after start-up plus the remote wait, and again the remote wait
// after each `ResetAgain()` (an offer was closed). The store panels consume the flag.
#include <string_view>

#include "base/tags.h"
#include "platform/engine.h"

namespace gv {

class MusicController final : public Script<MusicController> {
public:
    static constexpr std::string_view kTag = tags::kMusicController;
    static constexpr double kStartLead = 10;  // real seconds before the first offer wait
    static constexpr double kLongestOfferWait = 24 * 3600;

    // The player of the run, taking the one in a loaded scene when none is set yet. Null when no
    // loaded scene holds a player (a run started straight in a level): callers must check.
    static MusicController* Instance();
    static MusicController* _instance;
    // The offer flag of the run's player; false when there is none.
    static bool offerReady() { return Instance() && Instance()->CanShowOffer; }

    bool CanShowOffer = false;
    // The menu's player: each time the menu is built the saved "Music" switch is applied to the
    // run's player, whichever object that is.
    bool applySwitchOnCreate = false;

    // Restarts the special-offer wait: whatever wait is running stops and a new one starts.
    void ResetAgain();
    // Mutes or unmutes the music by the saved "Music" switch (1 = off).
    void applyMusicSwitch();
    // Real seconds the special offer waits for, as the remote configuration says, held between 0
    // and kLongestOfferWait.
    static double offerWaitSeconds();
    bool offerWaitRunning() const { return static_cast<bool>(wait_); }

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onQuit() override;
    bool invokeOperation(std::string_view name) override;
    void writeTrace(nlohmann::json& state) const override;

private:
    TimedRoutine startLead();
    TimedRoutine specialOfferWait();
    void startWait();
    RoutineId lead_, wait_;
};

}  // namespace gv

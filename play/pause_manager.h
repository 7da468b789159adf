#pragma once
// The kitchen's pause: keys and taps on named button objects (found by a ray from the camera)
// pause, resume, restart or leave the level. Pausing stops game time, so every routine waiting
// in game time stands still until play resumes.
#include <string_view>

#include "platform/engine.h"

namespace gv {

class PauseManager final : public Script<PauseManager> {
public:
    enum class Page { PLAY = 0, PAUSE = 1 };

    static constexpr std::string_view kMenuScene = "MenuScene";
    static constexpr std::string_view kLevelSelectionScene = "LevelSelectionScene";

    float savedTimeScale = 1;  // in force when pausing; given back on resume
    ObjectRef pausePlane;      // may be unset
    ObjectRef awayNote;        // a line on the panel, shown when the pause came from a focus loss
    Page currentPage = Page::PLAY;

    void PauseGame();
    void UnPauseGame();
    // Resumes when paused, pauses when playing.
    void toggle();

    void onCreate() override;
    void onFrame() override;
    bool invokeOperation(std::string_view name) override;
    // A phone game stops when the player looks away; it waits paused for them to come back.
    void onApplicationFocus(bool focused) override;

private:
    void touchManager();
    void pressed(std::string_view name);
};

}  // namespace gv

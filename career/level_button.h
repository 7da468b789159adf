#pragma once
// One level button of the career map. Its fields are the level's record (saved for the kitchen
// when the level is chosen); it also draws the button's state (locked, playable, its stars),
// sends the player's marker to the next level to play, and unlocks a locked level through a
// rewarded video.
//
// The button's children, by position: 0 the label, 1 the star holder (its children are the
// stars, in order), 2 the unlock bubble, whose button calls UnlockLevel.
#include <string>

#include "base/game_data.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class LevelButton final : public Script<LevelButton>, public LevelRecord {
public:
    // The marker sits this far above the button it stands on.
    static constexpr float kMarkerLift = 1.2f;
    static constexpr float kMarkerSpeed = 15;    // units per second of game time
    static constexpr double kNoticeSeconds = 3;  // real time

    ComponentRef<Text> label;
    std::string Unlocked;      // the button's picture once the level is playable
    ObjectRef UserPoint;       // the marker, shared by every button
    ObjectRef LevelUnlockNot;  // the level-unlocked notice, shared too

    // Level N is playable once the levels before it are cleared, or it was unlocked by video.
    bool playable() const;
    bool markerMoving() const { return move; }
    ObjectRef markerTarget() const { return target; }

    void UnlockLevel();
    void LevelUlocked();

    void onStart() override;
    void onFrame() override;
    bool invokeOperation(std::string_view name) override;

private:
    void showPlayable();
    void giveMarkerClickOf(const SceneObject& button);
    TimedRoutine HideLevelNot();

    ObjectRef target;
    bool move = false;
};

}  // namespace gv

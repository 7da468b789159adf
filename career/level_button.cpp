/*
 * Draws and runs a numbered button of the career map from saved progress. At start it works out
 * whether its level can be played and sets stars, label and pulse to match; the button of the
 * first uncleared level also puts the shared marker over the previous button and lets the frame
 * update slide it across. The unlock operation passes the level to the game manager and asks for a
 * rewarded video. LevelUlocked is the other half: it saves the unlock and brings the button,
 * marker and notice up to date in place.
 */
#include "career/level_button.h"

#include "base/career_progress.h"
#include "base/game_manager.h"
#include "base/level_unlock.h"
#include "base/operations.h"
#include "base/save_keys.h"
#include "base/tags.h"
#include "career/career_map_manager.h"
#include "effects/heart_beat_animation_effect.h"
#include "platform/log.h"
#include "services/ads_service.h"

namespace gv {

namespace {
// Gives null for a null object or a missing child, so calls can be nested without checks between
// them, as in childAt(childAt(body, 3), 1).
SceneObject* childAt(const SceneObject* o, int index) {
    return o && index < o->childCount() ? o->child(index).get() : nullptr;
}
// Playable buttons beat; locked ones stand still.
void setPulse(SceneObject& button, bool on) {
    if (auto* pulse = button.get<HeartBeatAnimationEffect>()) pulse->setEnabled(on);
}
Vec3 above(const SceneObject& o) {
    return o.position() + Vec3{0, LevelButton::kMarkerLift, 0};
}
}  // namespace

// With 4 levels cleared, levels 1 to 5 pass the first test, while level 9 needs its own unlock key
// to be 1.
bool LevelButton::playable() const {
    return levelID <= levelsCleared(store()) + 1 ||
           store().readInt(keys::dynamicKey(keys::kLevelUnlockedPrefix, levelID)) == 1;
}

void LevelButton::onStart() {
    const int n = levelID, advance = levelsCleared(store());
    SceneObject* stars = childAt(&object(), 1);
    const int earned = store().readInt(keys::dynamicKey(keys::kStarsForLevelPrefix, n));
    for (int i = 0; stars && i < stars->childCount(); ++i)
        setActive(stars->child(i).get(), i < earned);
    if (!playable()) {
        // Locked: the button stays pressable, so a tap reaches the map and opens the bubble.
        setActive(stars, false);
        if (label) label->text = std::to_string(n);
        setPulse(object(), false);
        return;
    }
    showPlayable();
    // A level that is cleared or was unlocked by video is playable too but stops here, so with 4
    // cleared only level 5 sends the marker.
    if (n != advance + 1) return;
    // The next level to play: the marker comes from the previous level's button.
    SceneObject* marker = UserPoint.get();
    SceneObject* self = engine().find(std::to_string(n)).get();
    if (!marker || !self) {
        log::write("level " + std::to_string(n) + ": no marker or no button named " +
                   std::to_string(n) + "; the marker stays where it is");
        return;
    }
    // Level 1 has no previous button, so the marker sets out from wherever it stands.
    if (n != 1) {
        if (SceneObject* previous = engine().find(std::to_string(n - 1)).get())
            marker->setPosition(above(*previous));
    }
    target = self->ref();
    move = true;
}

void LevelButton::showPlayable() {
    if (Button* b = object().get<Button>()) b->setEnabled(true);
    if (label) label->text = std::to_string(levelID);
    if (Image* img = object().get<Image>(); img && !Unlocked.empty()) img->picture = Unlocked;
}

// Callback, target and operation are copied together, so a press on the marker does what a press
// on the button would.
void LevelButton::giveMarkerClickOf(const SceneObject& button) {
    SceneObject* marker = UserPoint.get();
    Button* from = button.get<Button>();
    Button* to = marker ? marker->get<Button>() : nullptr;
    if (!from || !to) return;
    to->onClick = from->onClick;
    to->target = from->target;
    to->operation = from->operation;
}

void LevelButton::onFrame() {
    if (!move) return;
    SceneObject* marker = UserPoint.get();
    SceneObject* to = target.get();
    if (!marker || !to) {
        move = false;
        return;
    }
    const Vec3 goal = above(*to), at = marker->position();
    const Vec3 left = goal - at;
    const float distance = left.length(), step = time().deltaTime * kMarkerSpeed;
    // At 15 units a second a frame of 0.02 s covers 0.3 units, so with 0.2 left the marker lands
    // exactly on the goal instead of passing it. A distance of zero counts as arrived, which keeps
    // the division below from dividing by zero.
    const bool arrived = distance <= step;
    marker->setPosition(arrived ? goal : at + left * (step / distance));
    giveMarkerClickOf(*to);
    if (arrived) move = false;
}

void LevelButton::UnlockLevel() {
    GameManager::Instance().videoForLevelUnlock(levelID);
    ads().ShowRewardedVideoAd();
}

void LevelButton::LevelUlocked() {
    const int n = levelID;
    setActive(childAt(&object(), 2), false);
    GameManager::Instance().isLevelUnlock = false;
    saveLevelUnlock(store(), n);
    setActive(childAt(&object(), 1), true);
    showPlayable();
    setPulse(object(), true);
    if (SceneObject* marker = UserPoint.get()) {
        marker->setPosition(above(object()));
        giveMarkerClickOf(object());
    }
    if (n >= kStoreOpensFromLevel) {
        if (SceneObject* controller = engine().find(tags::kCareerControllerName).get())
            if (auto* map = controller->get<CareerMapManager>()) map->openStore();
    }
    if (SceneObject* notice = LevelUnlockNot.get()) {
        SceneObject* body = childAt(notice, 1);
        setText(childAt(body, 0), "LEVEL " + std::to_string(n));
        setText(childAt(childAt(body, 3), 1), (n <= 9 ? "0" : "") + std::to_string(n));
        notice->setActive(true);
    }
    GameManager::Instance().isNot = true;
    startRoutine(HideLevelNot());
}

TimedRoutine LevelButton::HideLevelNot() {
    co_await waitRealtime(kNoticeSeconds);
    setActive(LevelUnlockNot.get(), false);
    GameManager::Instance().isNot = false;
}

bool LevelButton::invokeOperation(std::string_view name) {
    if (name != ops::kUnlockLevel) return false;
    UnlockLevel();
    return true;
}

}  // namespace gv

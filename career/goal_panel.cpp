#include "career/goal_panel.h"

#include <algorithm>
#include <cmath>

#include "base/save_keys.h"

namespace gv {

namespace {

constexpr float kGoalSpacing = 2.8f;

std::string twoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// Shows a goal object with "X " and the amount on its first child.
void showGoal(const std::vector<ObjectRef>& goals, std::size_t index, const std::string& text) {
    if (index >= goals.size()) return;
    SceneObject* goal = goals[index].get();
    if (!goal) return;
    goal->setActive(true);
    if (SceneObject* label = goal->child(0).get())
        if (auto* t = label->get<Text>()) t->text = text;
}

}  // namespace

void GoalPanel::onStart() {
    const KeyValueStore& s = store();
    // Free play has no goals to show.
    if (s.readString(keys::kGameMode) != keys::kModeCareer) {
        engine().destroy(objectRef());
        return;
    }
    isCustomer = s.readInt(keys::kIsCustomers) == 1;
    isCoin = s.readInt(keys::kIsCoins) == 1;
    isTime = s.readInt(keys::kIsTime) == 1;
    isHeart = s.readInt(keys::kIsHeart) == 1;
    isPlate = s.readInt(keys::kIsPlates) == 1;
    if (Text* t = LevelTxt.get())
        t->text = "LEVEL " + std::to_string(s.readInt(keys::kCareerLevelId));
    auto amount = [&](std::string_view key) { return "X " + std::to_string(s.readInt(key)); };
    if (isCustomer) showGoal(Objectives, 0, amount(keys::kCareerAvailableCustomers));
    if (isCoin) showGoal(MainTask, 0, amount(keys::kCareerGoalBallance));
    if (isHeart) showGoal(MainTask, 1, amount(keys::kCareerHearts));
    if (isPlate) showGoal(MainTask, 2, amount(keys::kCareerPlates));
    if (isTime) {
        // Shown late (a long loading screen), the time left stops at zero rather than going
        // below it.
        const double left = s.readInt(keys::kCareerAvailableTime) - time().timeSinceLevelLoad();
        const int whole = std::max(0, static_cast<int>(std::ceil(left)));
        seconds = static_cast<float>(whole % 60);
        minutes = static_cast<float>(whole / 60);
        remainingTime = twoDigits(whole / 60) + " : " + twoDigits(whole % 60);
        showGoal(Objectives, 1, remainingTime);
    }
    // The shown goals stand side by side, centred, whichever of them the level has.
    std::vector<SceneObject*> shown;
    for (const auto* list : {&MainTask, &Objectives})
        for (const ObjectRef& r : *list)
            if (SceneObject* g = r.get(); g && g->activeSelf()) shown.push_back(g);
    const float n = static_cast<float>(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->setLocalPosition({(static_cast<float>(i) - (n - 1) / 2) * kGoalSpacing, -0.3f,
                                    shown[i]->localPosition().z});
    startRoutine(closeLater());
}

TimedRoutine GoalPanel::closeLater() {
    co_await waitSeconds(5);
    engine().destroy(objectRef());
}

}  // namespace gv

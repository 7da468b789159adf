#include "effects/cooking_dial.h"

#include <algorithm>
#include <cmath>

#include "base/operations.h"
#include "base/save_keys.h"
#include "platform/operation_table.h"
#include "platform/widgets.h"

namespace gv {

namespace {
// The burn phase always lasts 10 s of dial time: it runs t from 10 to 20 of a 20-second dial,
// which keeps t / D at one half when it begins, so the dial does not jump.
constexpr float kBurnStart = 10, kBurnDial = 20;

Image* ring(const ObjectRef& holder) {
    SceneObject* o = holder.get();
    return o ? o->get<Image>() : nullptr;
}

void setFill(const ObjectRef& holder, float amount) {
    if (Image* i = ring(holder)) i->fillAmount = amount;
}

void addFill(const ObjectRef& holder, float amount) {
    if (Image* i = ring(holder)) i->fillAmount = std::min(1.f, i->fillAmount + amount);
}
}  // namespace

void CookingDial::onCreate() {
    if (isOnlyRotat) return;
    // Guards against bad scene data: an empty table keeps the scene's duration, and a level
    // beyond the table uses its last entry.
    if (Times.empty()) return;
    const int last = static_cast<int>(Times.size()) - 1;
    const int level = std::clamp(store().readInt(PrefString), 0, last);
    duration = Times[static_cast<std::size_t>(level)];
}

void CookingDial::onEnable() {
    newDuration = duration;
    if (!isOnlyRotat) {
        // The cook boost halves the cooking half only; the burn phase is fixed.
        if (store().readInt(keys::kIsCookBoost) == 1) newDuration = duration * 0.5f;
        setFill(cookImage, 0);
        setFill(BurnImage, 0);
        initialRotation = object().localEulerAngles();
        invoke(std::string(ops::kSetCookedImageTrue), newDuration * 0.5);
    }
    const float d = isOnlyRotat ? duration : newDuration;
    // A dial of no time would restart itself forever within one frame; bad scene data.
    if (d > 0) startRoutine(dial(d));
}

void CookingDial::onDisable() {
    if (!isOnlyRotat) {
        Change = false;
        setFill(cookImage, 0);
        setFill(BurnImage, 0);
    }
    // A plain spin remembered nothing, so it goes back to upright.
    object().setLocalEulerAngles(initialRotation);
}

void CookingDial::SetCookedImageTrue() {
    setActive(cookImage, true);
}

bool CookingDial::invokeOperation(std::string_view name) {
    static constexpr Operation<CookingDial> kOperations[] = {
        {ops::kSetCookedImageTrue, &CookingDial::SetCookedImageTrue}};
    return callOperation(kOperations, *this, name);
}

TimedRoutine CookingDial::dial(float d) {
    const float start = object().localEulerAngles().z;
    const float end = start - 720;
    float t = 0;
    for (;;) {
        if (t >= d) {
            if (isOnlyRotat)
                startRoutine(dial(d));
            else
                setActive(BurnImage, true);
            co_return;
        }
        // The dial's clock is one fixed step per rendered frame. With isDeltaTime it stops
        // while the game is paused or slowed, so the food does not burn behind a menu.
        const float step = time().fixedDeltaTime;
        const bool running = !isDeltaTime || time().timeScale == 1;
        if (running) t += step;
        if (!isOnlyRotat) {
            if (running) addFill(cookImage, step / (d * 0.5f));
            if (t >= d * 0.5f) {
                if (!Change) {
                    t = kBurnStart;
                    d = kBurnDial;
                    Change = true;
                }
                if (running) addFill(BurnImage, step / (d * 0.5f));
            }
        }
        Vec3 e = object().localEulerAngles();
        e.z = std::fmod(lerp(start, end, t / d), 720.f);
        object().setLocalEulerAngles(e);
        co_await nextFrame();
    }
}

}  // namespace gv

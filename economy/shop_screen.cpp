/*
 * Turns a released tap into a picked object, and answers it with balance text or a delayed scene
 * load run as a routine.
 */
#include "economy/shop_screen.h"

#include "effects/button_pulse.h"
#include "platform/input.h"
#include "platform/touch_picker.h"
#include "platform/widgets.h"
#include "sound/sfx_player.h"

namespace gv {

// `point` is written only when this returns true, so callers must check the result first.
bool tapEnded(const Input& in, Vec2& point) {
    if (in.touchCount() > 0 && in.touch(0).phase == TouchPhase::Ended) {
        point = in.touch(0).position;
        return true;
    }
    if (in.buttonUp()) {
        point = in.pointerPosition();
        return true;
    }
    return false;
}

ObjectRef objectAt(Engine& engine, Vec2 point) {
    const auto hit = engine.picker().pickFirst(point);
    return hit ? hit->object : ObjectRef();
}

void showCoins(ObjectRef text, int coins) {
    if (SceneObject* o = text.get())
        if (auto* t = o->get<Text>()) t->text = "Coins: " + std::to_string(coins);
}

// `scene` is taken by value because it is read after the wait, when the caller's string may be
// gone; `engine` is a reference and must outlive the wait.
TimedRoutine loadAfter(Engine& engine, std::string scene, double seconds) {
    co_await waitSeconds(seconds);
    if (scene.empty())
        engine.reloadScene();
    else
        engine.loadScene(scene);
}

void backToMenu(SceneScript& screen, ObjectRef button, const std::string& tapSfx, float speed) {
    playOnSource(screen.object(), tapSfx);
    screen.startRoutine(animateButton(button, screen.engine().time(), speed));
    // Runs beside the pulse, so `speed` does not change the one-second delay.
    screen.startRoutine(loadAfter(screen.engine(), "MenuScene", 1));
}

}  // namespace gv

/*
 * Silences the kitchen, waits, then swaps the banner for the win panel.
 */
#include "career/level_complete.h"

#include "platform/widgets.h"

namespace gv {

void LevelComplete::onStart() {
    // Entries whose object is gone or has no audio source are skipped.
    for (const ObjectRef& r : bgsounds)
        if (SceneObject* o = r.get())
            if (auto* a = o->get<AudioSource>()) a->setEnabled(false);
    startRoutine(showWin());
}

TimedRoutine LevelComplete::showWin() {
    co_await waitRealtime(3);
    if (SceneObject* w = Win.get()) w->setActive(true);
    object().setActive(false);
}

}  // namespace gv

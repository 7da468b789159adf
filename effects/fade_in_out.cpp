#include "effects/fade_in_out.h"

#include "platform/widgets.h"

namespace gv {

void FadeInOut::onEnable() {
    // Every showing starts fully visible, whatever alpha the last one was left at.
    setAlpha(1);
    stopAllRoutines();
    engine().tweens().stop(fadeTween_);
    startRoutine(fading());
}

void FadeInOut::onDisable() {
    // Tweens outlive deactivation; a leftover fade would fight the next showing's.
    engine().tweens().stop(fadeTween_);
    fadeTween_ = {};
}

void FadeInOut::setAlpha(float a) {
    if (isText) {
        if (auto* text = object().get<Text>()) text->color.a = a;
    } else if (auto* image = object().get<Image>()) {
        image->color = {1, 1, 1, a};
    }
}

void FadeInOut::fade(float from, float to) {
    fadeTween_ = engine().tweens().value(objectRef(), from, to, [this](float a) { setAlpha(a); },
                                         {.duration = Speed});
}

TimedRoutine FadeInOut::fading() {
    if (isFadeIn && !isFadeOut) {
        fade(0, 1);
        co_return;
    }
    if (isFadeOut && !isFadeIn) {
        fade(1, 0);
        co_return;
    }
    // Blink. The wait runs alongside the fade it follows, so the alpha goes down over Speed and
    // straight back up over Speed.
    fade(1, 0);
    co_await waitSeconds(Speed);
    fade(0, 1);
    co_await waitSeconds(Speed);
    startRoutine(fading());
}

}  // namespace gv

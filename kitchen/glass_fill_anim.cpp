/*
 * Adds the elapsed share of waitTime to the picture's fill each frame and, once full, switches off
 * the parent's picture; a waitTime of zero or less fills it in one frame.
 */
#include "kitchen/glass_fill_anim.h"

#include <algorithm>

#include "platform/widgets.h"

namespace gv {

void GlassFillAnim::onFrame() {
    Image* img = object().get<Image>();
    if (!img) return;
    if (img->fillAmount < 1) {
        const float step = waitTime > 0 ? time().deltaTime / waitTime : 1.f;
        img->fillAmount = std::min(1.f, img->fillAmount + step);
    }
    if (img->fillAmount >= 1)
        if (SceneObject* glass = object().parent().get())
            if (Image* empty = glass->get<Image>()) empty->setEnabled(false);
}

}  // namespace gv

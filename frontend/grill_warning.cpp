#include "frontend/grill_warning.h"

#include <cmath>
#include <numbers>

#include "effects/cooking_dial.h"
#include "kitchen/grill_controller.h"
#include "platform/widgets.h"

namespace gv {

namespace {
// The burn phase lasts 10 s; the throb goes from twice to six times a second over it.
constexpr float kBurnPhase = 10;
const Color kRingRed = Color::rgb(0xc0392b), kRingFlash = Color::rgb(0xffd32a);
}  // namespace

void GrillWarning::onFrame() {
    const GrillController* grill = object().get<GrillController>();
    if (!grill) return;
    const float dt = time().deltaTime;
    SceneObject* d = dial.get();
    const CookingDial* rs = d ? d->get<CookingDial>() : nullptr;
    const bool warning = rs && rs->Change && d->activeInHierarchy() && !grill->isOverburned;
    warmSeconds_ = warning ? warmSeconds_ + dt : 0;
    if (d) {
        float scale = 1;
        Color ring = kRingRed;
        if (warning) {
            const float near = std::min(warmSeconds_ / kBurnPhase, 1.f);
            const float hz = 2 + 4 * near;
            const float wave =
                0.5f + 0.5f * std::sin(warmSeconds_ * hz * 2 * std::numbers::pi_v<float>);
            scale = 1 + (0.12f + 0.18f * near) * wave;
            ring = wave > 0.5f ? kRingFlash : kRingRed;
        }
        // Only a change of scale is written, so an idle grill costs the transform cache nothing.
        if (d->localScale().x != scale) d->setLocalScale({scale, scale, 1});
        if (const CookingDial* r = rs; r)
            if (SceneObject* burn = r->BurnImage.get())
                if (Image* img = burn->get<Image>()) img->color = ring;
    }
    SceneObject* s = smoke.get();
    if (!s) return;
    if (s->activeSelf() != grill->isOverburned) s->setActive(grill->isOverburned);
    if (!grill->isOverburned) return;
    // Each puff rises, grows and fades in turn, then starts again at the bottom.
    const float t = static_cast<float>(time().timeSinceLevelLoad());
    const int n = s->childCount();
    for (int i = 0; i < n; ++i) {
        SceneObject* puff = s->child(i).get();
        if (!puff) continue;
        const float phase =
            std::fmod(t * 0.7f + static_cast<float>(i) / static_cast<float>(n), 1.f);
        puff->setLocalPosition({0.12f * std::sin(phase * 6 + static_cast<float>(i)), 0.9f * phase,
                                -0.01f * static_cast<float>(i)});
        const float size = 0.6f + 0.8f * phase;
        puff->setLocalScale({size, size, 1});
        if (Image* img = puff->get<Image>()) img->color.a = 0.85f * (1 - phase);
    }
}

}  // namespace gv

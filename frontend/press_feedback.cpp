#include "frontend/press_feedback.h"

#include <cmath>

#include "core/save_keys.h"
#include "core/tags.h"
#include "platform/audio_device.h"
#include "platform/widgets.h"

namespace gv {

namespace {
constexpr float kSquashSeconds = 0.09f;
const Vec3 kSquash{1.08f, 0.9f, 1};

bool sameScale(Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
}

// What lights up: anything with a collider that a press can act on, not the customers (a candy
// is dropped on them, they are not pressed) nor the pause panel's own backdrop.
bool pressable(const SceneObject& o) {
    return o.tag() != tags::kCustomer && o.name() != "PausePanel";
}
}  // namespace

ObjectRef PressFeedback::pressableAt(Vec2 p, bool& screen) const {
    screen = false;
    if (engine().overScreenPanel(p)) {
        screen = true;
        // A button of a panel: the hit is the top-most screen item, which may be its label.
        return engine().screenButtonAt(p);
    }
    if (auto hit = engine().picker().pickFirst(p))
        if (SceneObject* o = hit->object.get(); o && pressable(*o)) return hit->object;
    return {};
}

void PressFeedback::place(SceneObject& highlight, const SceneObject& target, Vec2 size) const {
    const Vec3 s = target.lossyScale();
    const Vec3 at = target.position();
    highlight.setPosition({at.x, at.y, at.z - 0.01f});
    if (Image* img = highlight.get<Image>())
        img->size = {std::fabs(size.x * s.x) + 0.12f, std::fabs(size.y * s.y) + 0.12f};
}

void PressFeedback::onFrame() {
    const Input& in = input();
    const Vec2 p = in.pointerPosition();
    bool screen = false;
    const ObjectRef under = pressableAt(p, screen);
    SceneObject* target = under.get();

    // The glow follows a mouse only: a finger lifted leaves nothing to hover over.
    SceneObject* world = glow.get();
    SceneObject* ui = uiGlow.get();
    const bool hover = target && in.hasMouse() && in.touchCount() == 0;
    if (world) {
        const bool on = hover && !screen;
        if (on)
            if (const BoxCollider* box = target->get<BoxCollider>())
                place(*world, *target, {box->size.x, box->size.y});
        if (world->activeSelf() != on) world->setActive(on);
    }
    if (ui) {
        const bool on = hover && screen;
        if (on)
            if (const Button* b = target->get<Button>()) place(*ui, *target, b->size);
        if (ui->activeSelf() != on) ui->setActive(on);
    }

    // A press: the tap sound, and a squash that springs back unless a script moved it meanwhile.
    if (in.buttonDown() && target) {
        if (!tapSfx.empty() && store().readInt(keys::kSound) != 1)
            engine().audio().play(tapSfx, false, 0.6f);
        if (SceneObject* was = squashed_.get(); was && sameScale(was->localScale(), squashedScale_))
            was->setLocalScale(restScale_);
        restScale_ = target->localScale();
        squashedScale_ = {restScale_.x * kSquash.x, restScale_.y * kSquash.y, restScale_.z};
        target->setLocalScale(squashedScale_);
        squashed_ = under;
        squashLeft_ = kSquashSeconds;
    }
    if (SceneObject* s = squashed_.get()) {
        squashLeft_ -= time().unscaledDeltaTime;
        if (squashLeft_ <= 0) {
            if (sameScale(s->localScale(), squashedScale_)) s->setLocalScale(restScale_);
            squashed_ = {};
        }
    }
}

}  // namespace gv

#include "frontend/press_feedback.h"

#include <cmath>

#include "base/save_keys.h"
#include "base/tags.h"
#include "platform/audio_device.h"
#include "platform/touch_picker.h"
#include "platform/widgets.h"

namespace gv {

namespace {
constexpr float kPressSeconds = 0.09f;
// A swell, not a squash: what was pressed never draws in from under the finger, so a release
// near its edge still lands on it.
const Vec3 kSwell{1.07f, 1.07f, 1};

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

void PressFeedback::place(SceneObject& highlight, Vec2 center, float z, Vec2 size) const {
    highlight.setPosition({center.x, center.y, z - 0.01f});
    if (Image* img = highlight.get<Image>()) img->size = {size.x + 0.12f, size.y + 0.12f};
}

void PressFeedback::onFrame() {
    const Input& in = input();
    // The glow follows a mouse only: a finger lifted leaves nothing to hover over. Without a
    // mouse to follow or a press to answer, nothing under the pointer matters (a phone's frames
    // look for nothing).
    const bool mouseRests = in.hasMouse() && in.touchCount() == 0;
    bool screen = false;
    const ObjectRef under =
        mouseRests || in.buttonDown() ? pressableAt(in.pointerPosition(), screen) : ObjectRef();
    SceneObject* target = under.get();
    SceneObject* world = glow.get();
    SceneObject* ui = uiGlow.get();
    const bool hover = target && mouseRests;
    if (world) {
        const bool on = hover && !screen;
        if (on)
            if (const auto area = pressArea(*target))
                place(*world, area->center, target->position().z, area->size);
        if (world->activeSelf() != on) world->setActive(on);
    }
    if (ui) {
        const bool on = hover && screen;
        if (on) {
            // A button's area is its own size, or its image's when it has none.
            Vec2 size;
            if (const Button* b = target->get<Button>()) size = b->size;
            if (const Image* img = target->get<Image>(); img && (size.x == 0 || size.y == 0))
                size = img->size;
            const Vec3 s = target->lossyScale(), at = target->position();
            place(*ui, {at.x, at.y}, at.z, {std::fabs(size.x * s.x), std::fabs(size.y * s.y)});
        }
        if (ui->activeSelf() != on) ui->setActive(on);
    }

    // A press: the tap sound, and a swell that springs back unless a script moved it meanwhile.
    if (in.buttonDown() && target) {
        if (!tapSfx.empty() && store().readInt(keys::kSound) != 1)
            engine().audio().play(tapSfx, false, 0.6f);
        if (SceneObject* was = swollen_.get(); was && sameScale(was->localScale(), swollenScale_))
            was->setLocalScale(restScale_);
        restScale_ = target->localScale();
        swollenScale_ = {restScale_.x * kSwell.x, restScale_.y * kSwell.y, restScale_.z};
        target->setLocalScale(swollenScale_);
        swollen_ = under;
        swellLeft_ = kPressSeconds;
    }
    if (SceneObject* s = swollen_.get()) {
        swellLeft_ -= time().unscaledDeltaTime;
        if (swellLeft_ <= 0) {
            if (sameScale(s->localScale(), swollenScale_)) s->setLocalScale(restScale_);
            swollen_ = {};
        }
    }
}

}  // namespace gv

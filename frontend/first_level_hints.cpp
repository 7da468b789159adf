#include "frontend/first_level_hints.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/level_state.h"
#include "core/save_keys.h"
#include "core/tags.h"
#include "customers/customer_controller.h"
#include "frontend/player_words.h"
#include "kitchen/grill_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/plate_controller.h"
#include "kitchen/product_mover.h"
#include "kitchen/side_request_mover.h"
#include "platform/touch_picker.h"
#include "platform/widgets.h"

namespace gv {

namespace {

const std::string kDonePrefix = "hintDone-";
constexpr float kImpatient = 0.35f;  // of full patience: time for a candy

std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Words for the middle of a sentence: "the hot dog bun".
std::string spoken(std::string_view name) {
    std::string words = playerWords(name);
    if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z')
        words[0] = static_cast<char>(words[0] - 'A' + 'a');
    return words;
}

// The seated customers, in scene order, with what they still wait for.
std::vector<const CustomerController*> seated(const Engine& e) {
    std::vector<const CustomerController*> out;
    for (const ObjectRef& r : e.findAllWithTag(tags::kCustomer))
        if (const auto* c = r->get<CustomerController>(); c && c->isOnSeat && !c->isLeaving)
            out.push_back(c);
    return out;
}

}  // namespace

void FirstLevelHints::onStart() {
    off_ = switchedOff;
    show({});
}

bool FirstLevelHints::wants(const std::string& item, const std::string& key,
                            bool evenLearnt) const {
    if (!teachesEverything && std::find(teaches.begin(), teaches.end(), item) == teaches.end())
        return false;
    return evenLearnt || store().readInt(kDonePrefix + key) != 1;
}

FirstLevelHints::Hint FirstLevelHints::next(bool evenLearnt) const {
    const Engine& e = engine();
    const std::vector<const CustomerController*> waiting = seated(e);
    // Something burnt blocks its grill: into the bin with it.
    for (const ObjectRef& r : e.findAllWithTag(tags::kOverburnedIngredient))
        if (wants("Burnt", "burnt", evenLearnt))
            return {r, "burnt", "Tap the burnt food to throw it away"};
    // Cooked and waiting on its grill: onto a plate before it burns.
    for (const ObjectRef& r : e.findAllWithTag(tags::kIngredient)) {
        const auto* m = r->get<ProductMover>();
        if (!m || !m->needsProcess || !m->isProcessed || m->isOverburned) continue;
        const std::string name = r->name();
        if (wants(name, "cooked-" + name, evenLearnt))
            return {r, "cooked-" + name,
                    "Tap the cooked " + spoken(name) + " to put it on a plate"};
    }
    // A plate that matches an open order: serve it.
    for (std::string_view tag :
         {tags::kServerPlate, tags::kServerPlateHotDog, tags::kServerPlateChips})
        for (const ObjectRef& r : e.findAllWithTag(tag)) {
            const auto* p = r->get<PlateController>();
            if (!p || p->flying() || p->deliveryQueueItemsContent.empty()) continue;
            const std::vector<int> have = sorted(p->deliveryQueueItemsContent);
            for (const CustomerController* c : waiting)
                for (const std::vector<int>& order : c->IDList)
                    if (sorted(order) == have) {
                        const std::string line = tag == tags::kServerPlateChips    ? "Chips"
                                                 : tag == tags::kServerPlateHotDog ? "HotDog"
                                                                                   : "Burger";
                        if (wants("Serve" + line, "serve-" + line, evenLearnt))
                            return {r, "serve-" + line, "Tap the plate to serve it"};
                    }
        }
    // A drink or a bag someone waits for, ready to hand over.
    for (const ObjectRef& r : e.findAllWithTag(tags::kSideRequest)) {
        const auto* s = r->get<SideRequestMover>();
        if (!s || !s->enabled() || (s->needsProcess && !s->isProcessed)) continue;
        for (const CustomerController* c : waiting)
            for (int side : c->customerSideReq)
                if (side + 1 == s->sideReqID) {
                    const std::string name = r->name();
                    if (wants(name, "side-" + name, evenLearnt))
                        return {r, "side-" + name, "Tap the " + spoken(name) + " to hand it over"};
                }
    }
    // An impatient customer: a candy buys time.
    if (levelState(engine()).availableCandy > 0)
        for (const CustomerController* c : waiting)
            if (c->customerPatience > 0 &&
                c->currentCustomerPatience < kImpatient * c->customerPatience)
                if (ObjectRef jar = e.findWithTag(tags::kCandy);
                    jar && wants("Candy", "candy", evenLearnt))
                    return {jar, "candy", "Drag a candy onto a customer who runs out of patience"};
    // The ingredient the oldest open order needs next.
    for (const CustomerController* c : waiting)
        for (const std::vector<int>& order : c->IDList) {
            if (order.empty() || order.front() < 0) continue;  // served
            const auto* first = [&]() -> const IngredientsController* {
                for (const ObjectRef& r : e.findAllWithTag(tags::kIngredient))
                    if (const auto* d = r->get<IngredientsController>();
                        d && d->factoryID == order.front())
                        return d;
                return nullptr;
            }();
            if (!first) continue;
            // The plate of its line holding a part of this order, or an empty one.
            std::vector<int> onPlate;
            bool found = false;
            for (std::string_view tag :
                 {tags::kServerPlate, tags::kServerPlateHotDog, tags::kServerPlateChips})
                for (const ObjectRef& r : e.findAllWithTag(tag)) {
                    const auto* p = r->get<PlateController>();
                    if (!p || p->flying() || found) continue;
                    const std::vector<int>& have = p->deliveryQueueItemsContent;
                    if (have.size() <= order.size() &&
                        std::equal(have.begin(), have.end(), order.begin())) {
                        onPlate = have;
                        found = !have.empty();
                    }
                }
            if (onPlate.size() >= order.size()) continue;
            const int need = order[onPlate.size()];
            // Cooking already: nothing to press but wait.
            bool cooking = false;
            for (const ObjectRef& r : e.findAllWithTag(tags::kRawIngredient))
                if (const auto* m = r->get<ProductMover>(); m && m->factoryID == need)
                    cooking = true;
            for (const ObjectRef& r : e.findAllWithTag(tags::kIngredient))
                if (const auto* m = r->get<ProductMover>();
                    m && m->factoryID == need && m->needsProcess && m->isProcessed)
                    cooking = true;
            if (cooking) return {};
            for (const ObjectRef& r : e.findAllWithTag(tags::kIngredient)) {
                const auto* d = r->get<IngredientsController>();
                if (!d || d->factoryID != need) continue;
                const std::string name = r->name();
                if (!wants(name, "dispense-" + name, evenLearnt)) return {};
                return {r, "dispense-" + name,
                        d->needsProcess ? "Tap the " + spoken(name) + " to put one on the grill"
                                        : "Tap the " + spoken(name) + " to put it on a plate"};
            }
            return {};
        }
    return {};
}

void FirstLevelHints::show(const Hint& h) {
    shown_ = h;
    SceneObject* t = h.target.get();
    if (SceneObject* hd = hand.get()) {
        if (hd->activeSelf() != (t != nullptr)) hd->setActive(t != nullptr);
        if (t) {
            // The hand taps towards the target's centre, once a second, its finger on the
            // target and its palm on the target's lower right: clear of the dispensers' names
            // below them.
            const float beat = static_cast<float>(time().realtimeSinceStartup());
            const float dip = 0.12f * std::fabs(std::sin(beat * std::numbers::pi_v<float>));
            const Vec3 at = t->position();
            hd->setPosition({at.x + 0.3f, at.y - 0.04f - dip, -7});
        }
    }
    if (SceneObject* b = band.get()) {
        if (b->activeSelf() != (t != nullptr)) b->setActive(t != nullptr);
        if (SceneObject* text = b->child(0).get())
            if (Text* tx = text->get<Text>()) tx->text = h.text;
    }
    if (t) {
        const Camera& cam = engine().camera();
        // Where the target takes presses; a target without a collider counts a small square.
        PressArea area{{t->position().x, t->position().y}, {0.6f, 0.6f}};
        if (const auto a = pressArea(*t)) area = *a;
        targetAt_ = cam.worldToScreen({area.center.x, area.center.y, 0});
        targetHalf_ = {area.size.x * cam.pixelsPerUnit() / 2,
                       area.size.y * cam.pixelsPerUnit() / 2};
    }
}

void FirstLevelHints::onFrame() {
    if (off_) return;
    // The settings' switch counts at once: the hand goes the moment it is switched off, also
    // from the pause panel, and comes back when it is switched on again.
    if (store().readInt(keys::kHints) == 1) {
        if (shown_.target) show({});
        return;
    }
    // A press on what the hand showed last frame: that hint has been learnt.
    if (input().buttonDown() && shown_.target) {
        const Vec2 p = input().pointerPosition();
        if (std::fabs(p.x - targetAt_.x) <= targetHalf_.x &&
            std::fabs(p.y - targetAt_.y) <= targetHalf_.y)
            store().writeInt(kDonePrefix + shown_.key, 1);
    }
    if (levelState(engine()).gameIsFinished || time().timeScale == 0) {
        show({});
        return;
    }
    show(next());
}

}  // namespace gv

#include "frontend/first_level_hints.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/level_state.h"
#include "base/save_keys.h"
#include "base/tags.h"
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

constexpr std::string_view kDonePrefix = "hintDone-";
// With a full patience of 20, the candy hint needs less than 7 left.
constexpr float kImpatient = 0.35f;  // of full patience: time for a candy

// Words for the middle of a sentence: "the hot dog bun".
std::string spoken(std::string_view name) {
    std::string words = playerWords(name);
    if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z')
        words[0] = static_cast<char>(words[0] - 'A' + 'a');
    return words;
}

// The names that make up a hint's saved key and the item a level teaches, by kind: "cooked-"
// and the name, "Serve" and the line, or a fixed word.
struct KindNames {
    std::string_view keyPrefix, itemPrefix;
    bool named;  // the name follows the prefixes
};
constexpr KindNames kindNames[] = {
    {"", "", false},            // None
    {"burnt", "Burnt", false},  // Burnt
    {"cooked-", "", true},      // Cooked
    {"serve-", "Serve", true},  // Serve
    {"side-", "", true},        // Side
    {"candy", "Candy", false},  // Candy
    {"dispense-", "", true},    // Dispense
};

constexpr std::string_view kPlateTags[] = {tags::kServerPlate, tags::kServerPlateHotDog,
                                           tags::kServerPlateChips};
constexpr std::string_view kPlateLines[] = {"Burger", "HotDog", "Chips"};

// The same items in any order.
bool sameItems(const std::vector<int>& a, const std::vector<int>& b) {
    return std::is_permutation(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace

void FirstLevelHints::onStart() {
    off_ = switchedOff;
    show({});
}

void FirstLevelHints::refreshFinds() const {
    const Engine& e = engine();
    if (e.findsVersion() == findsVersion_) return;
    findsVersion_ = e.findsVersion();
    e.findAllWithTag(tags::kCustomer, customers_);
    e.findAllWithTag(tags::kOverburnedIngredient, burnt_);
    e.findAllWithTag(tags::kIngredient, ingredients_);
    e.findAllWithTag(tags::kRawIngredient, raw_);
    e.findAllWithTag(tags::kSideRequest, sides_);
    for (std::size_t line = 0; line < std::size(kPlateTags); ++line)
        e.findAllWithTag(kPlateTags[line], plates_[line]);
}

bool FirstLevelHints::wants(Kind kind, std::string_view name, bool evenLearnt) const {
    const KindNames& n = kindNames[static_cast<int>(kind)];
    const std::string_view rest = n.named ? name : std::string_view();
    if (!teachesEverything &&
        std::none_of(teaches.begin(), teaches.end(), [&](const std::string& t) {
            return t.size() == n.itemPrefix.size() + rest.size() && t.starts_with(n.itemPrefix) &&
                   t.ends_with(rest);
        }))
        return false;
    if (evenLearnt) return true;
    key_.assign(kDonePrefix);
    key_ += n.keyPrefix;
    key_ += rest;
    return store().readInt(key_) != 1;
}

FirstLevelHints::Hint FirstLevelHints::words(const Pick& p) {
    if (p.kind == Kind::None) return {};
    const KindNames& n = kindNames[static_cast<int>(p.kind)];
    Hint h{p.target, std::string(n.keyPrefix), {}};
    if (n.named) h.key += p.name;
    switch (p.kind) {
        case Kind::Burnt:
            h.text = "Tap the burnt food to throw it away";
            break;
        case Kind::Cooked:
            h.text = "Tap the cooked " + spoken(p.name) + " to put it on a plate";
            break;
        case Kind::Serve:
            h.text = "Tap the plate to serve it";
            break;
        case Kind::Side:
            h.text = "Tap the " + spoken(p.name) + " to hand it over";
            break;
        case Kind::Candy:
            h.text = "Drag a candy onto a customer who runs out of patience";
            break;
        case Kind::Dispense:
            h.text = "Tap the " + spoken(p.name) +
                     (p.onGrill ? " to put one on the grill" : " to put it on a plate");
            break;
        case Kind::None:
            break;
    }
    return h;
}

FirstLevelHints::Pick FirstLevelHints::pick(bool evenLearnt) const {
    // Most levels teach nothing new: then there is nothing to look for.
    if (!teachesEverything && teaches.empty()) return {};
    refreshFinds();
    // The seated customers, in scene order, with what they still wait for.
    waiting_.clear();
    for (const ObjectRef& r : customers_)
        if (const SceneObject* o = r.get())
            if (const auto* c = o->get<CustomerController>(); c && c->isOnSeat && !c->isLeaving)
                waiting_.push_back(c);
    // Something burnt blocks its grill: into the bin with it.
    for (const ObjectRef& r : burnt_)
        if (r.get() && wants(Kind::Burnt, {}, evenLearnt)) return {r, Kind::Burnt};
    // Cooked and waiting on its grill: onto a plate before it burns.
    for (const ObjectRef& r : ingredients_) {
        const SceneObject* o = r.get();
        const auto* m = o ? o->get<ProductMover>() : nullptr;
        if (!m || !m->needsProcess || !m->isProcessed || m->isOverburned) continue;
        if (wants(Kind::Cooked, o->name(), evenLearnt)) return {r, Kind::Cooked, o->name()};
    }
    // A plate that matches an open order: serve it.
    for (std::size_t line = 0; line < std::size(kPlateTags); ++line)
        for (const ObjectRef& r : plates_[line]) {
            const SceneObject* o = r.get();
            const auto* p = o ? o->get<PlateController>() : nullptr;
            if (!p || p->flying() || p->deliveryQueueItemsContent.empty()) continue;
            for (const CustomerController* c : waiting_)
                for (const std::vector<int>& order : c->IDList)
                    if (sameItems(order, p->deliveryQueueItemsContent) &&
                        wants(Kind::Serve, kPlateLines[line], evenLearnt))
                        return {r, Kind::Serve, kPlateLines[line]};
        }
    // A drink or a bag someone waits for, ready to hand over.
    for (const ObjectRef& r : sides_) {
        const SceneObject* o = r.get();
        const auto* s = o ? o->get<SideRequestMover>() : nullptr;
        if (!s || !s->enabled() || (s->needsProcess && !s->isProcessed)) continue;
        for (const CustomerController* c : waiting_)
            for (int side : c->customerSideReq)
                if (side + 1 == s->sideReqID && wants(Kind::Side, o->name(), evenLearnt))
                    return {r, Kind::Side, o->name()};
    }
    // An impatient customer: a candy buys time.
    if (levelState(engine()).availableCandy > 0)
        for (const CustomerController* c : waiting_)
            if (c->customerPatience > 0 &&
                c->currentCustomerPatience < kImpatient * c->customerPatience)
                if (ObjectRef jar = engine().findWithTag(tags::kCandy);
                    jar && wants(Kind::Candy, {}, evenLearnt))
                    return {jar, Kind::Candy};
    // The dispenser of an ingredient, if the kitchen has one.
    auto dispenser = [&](int factoryID) -> const SceneObject* {
        for (const ObjectRef& r : ingredients_)
            if (const SceneObject* o = r.get())
                if (const auto* d = o->get<IngredientsController>(); d && d->factoryID == factoryID)
                    return o;
        return nullptr;
    };
    // The ingredient the oldest open order needs next.
    for (const CustomerController* c : waiting_)
        for (const std::vector<int>& order : c->IDList) {
            if (order.empty() || order.front() < 0) continue;  // served
            if (!dispenser(order.front())) continue;
            // The plate of its line holding a part of this order, or an empty one.
            std::size_t onPlate = 0;
            bool found = false;
            for (const std::vector<ObjectRef>& plates : plates_)
                for (const ObjectRef& r : plates) {
                    const SceneObject* o = r.get();
                    const auto* p = o ? o->get<PlateController>() : nullptr;
                    if (!p || p->flying() || found) continue;
                    const std::vector<int>& have = p->deliveryQueueItemsContent;
                    if (have.size() <= order.size() &&
                        std::equal(have.begin(), have.end(), order.begin())) {
                        onPlate = have.size();
                        found = !have.empty();
                    }
                }
            if (onPlate >= order.size()) continue;
            const int need = order[onPlate];
            // Cooking already: nothing to press but wait.
            for (const ObjectRef& r : raw_)
                if (const SceneObject* o = r.get())
                    if (const auto* m = o->get<ProductMover>(); m && m->factoryID == need)
                        return {};
            for (const ObjectRef& r : ingredients_)
                if (const SceneObject* o = r.get())
                    if (const auto* m = o->get<ProductMover>();
                        m && m->factoryID == need && m->needsProcess && m->isProcessed)
                        return {};
            const SceneObject* o = dispenser(need);
            if (!o || !wants(Kind::Dispense, o->name(), evenLearnt)) return {};
            return {o->ref(), Kind::Dispense, o->name(),
                    o->get<IngredientsController>()->needsProcess};
        }
    return {};
}

void FirstLevelHints::show(const Pick& p) {
    // The words are made only when the hint changes.
    if (p.target != shown_.target || p.kind != shownKind_) {
        shown_ = words(p);
        shownKind_ = p.kind;
        if (SceneObject* b = band.get())
            if (SceneObject* text = b->child(0).get())
                if (Text* tx = text->get<Text>()) tx->text = shown_.text;
    }
    SceneObject* t = shown_.target.get();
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
    if (SceneObject* b = band.get())
        if (b->activeSelf() != (t != nullptr)) b->setActive(t != nullptr);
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
            store().writeInt(std::string(kDonePrefix) + shown_.key, 1);
    }
    if (levelState(engine()).gameIsFinished || time().timeScale == 0) {
        show({});
        return;
    }
    show(pick(false));
}

}  // namespace gv

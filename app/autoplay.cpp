/*
 * Plays the game through touch input alone: emit carries on the gesture under way or, after a
 * short pause, lets decide choose the next one from what the scene shows. decide asks its steps in
 * a fixed order, from whatever covers the screen down to the kitchen, and the first to return true
 * ends the turn. The kitchen steps share one Kitchen, a snapshot built for that turn in which
 * waiting orders are matched to plates. No step sends input itself: press and drag store a path in
 * gesture_, and advanceGesture sends it one event at a time.
 */
#include "app/autoplay.h"

#include "career/stars_reward.h"

#include <algorithm>
#include <string>

#include "career/career_map_manager.h"
#include "frontend/game_play_loading.h"
#include "frontend/loading.h"

#include "core/main_game_controller.h"
#include "core/save_keys.h"
#include "core/tags.h"
#include "customers/customer_controller.h"
#include "kitchen/candy_controller.h"
#include "kitchen/grill_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/plate_controller.h"
#include "kitchen/product_mover.h"
#include "kitchen/side_request_mover.h"
#include "platform/log.h"

namespace gv {

namespace autoplay {

using Kinds = std::vector<int>;

bool contains(const Kinds& v, int k) {
    return std::find(v.begin(), v.end(), k) != v.end();
}

// Every kind on the plate is in the recipe (kinds never repeat within a recipe).
bool partOf(const Kinds& content, const Kinds& recipe) {
    return std::all_of(content.begin(), content.end(), [&](int k) { return contains(recipe, k); });
}

// Order does not matter here. Equal sizes plus every recipe kind being present is enough because
// kinds don't repeat: {3,1,2} matches {1,2,3}, while {1,2} fails on size.
bool sameKinds(const Kinds& content, const Kinds& recipe) {
    return content.size() == recipe.size() && partOf(recipe, content);
}

// What a person learns by looking at the dispensers: which kind each makes, its line, whether
// it must be cooked, and which kinds it stacks on.
struct KindInfo {
    int factoryID = 0;
    Product line = Product::Burger;
    bool raw = false;
    bool inSequence = false;
    // A ready kind may start an empty plate only when this equals its own factoryID; see
    // landingOf.
    int base = 0;
    // Kinds that may be on top of the plate when this one is added. Looked at only when inSequence
    // is set.
    Kinds below;
    SceneObject* dispenser = nullptr;  // nullptr while its dispenser is closed
};

// One plate of the snapshot. Both object pointers are borrowed from the scene, not owned.
struct Plate {
    SceneObject* object;
    PlateController* plate;
    // Points into Kitchen::orders_, so that vector must not grow or be sorted once claims are
    // made. Null for a flying plate and for one that no free order suits.
    struct Order* claim = nullptr;
};

// One dish a seated customer waits for. A customer with several entries in IDList gives several
// orders, and each is claimed by at most one plate.
struct Order {
    CustomerController* customer;
    Kinds recipe;
    Product line;
    bool claimed = false;
};

class Kitchen {
public:
    // The stages depend on each other: dispensers come first because an order's line is looked up
    // through kind(), and claimPlates comes last because it needs the plates and keeps pointers to
    // orders in their final, sorted places.
    explicit Kitchen(Engine& e) {
        std::vector<IngredientsController*> dispensers;
        e.findAllScripts(dispensers);
        for (IngredientsController* d : dispensers)
            addKind(*d, &d->object());
        for (Product line : {Product::Burger, Product::HotDogs, Product::Chips}) {
            auto& list = plates_[static_cast<int>(line)];
            for (const ObjectRef& r : e.findAllWithTag(plateTag(line)))
                if (auto* pc = r->get<PlateController>()) list.push_back({r.get(), pc});
            // The landing searches take the first plate that fits, so this order by name decides
            // which plate they return.
            std::stable_sort(list.begin(), list.end(), [](const Plate& a, const Plate& b) {
                return a.object->name() < b.object->name();
            });
        }
        for (const ObjectRef& r : e.findAllWithTag(tags::kCustomer)) {
            auto* c = r->get<CustomerController>();
            if (!c || !c->isOnSeat || c->isLeaving) continue;
            // Listed before the main order is checked, because serveSides also looks at customers
            // whose main order is done.
            seated_.push_back(c);
            if (c->mainOrderIsFulfilled) continue;
            for (const Kinds& entry : c->IDList) {
                // The empty check has to come first, since back() and front() need at least one
                // kind.
                if (entry.empty() || entry.back() == -5) continue;
                // The first kind settles the line of the whole order; Burger stands in when no
                // dispenser for it was recorded.
                const KindInfo* first = kind(entry.front());
                orders_.push_back({c, entry, first ? first->line : Product::Burger});
            }
        }
        for (std::string_view tag :
             {tags::kRawIngredient, tags::kIngredient, tags::kOverburnedIngredient})
            for (const ObjectRef& r : e.findAllWithTag(tag))
                if (auto* m = r->get<ProductMover>();
                    m && m->needsProcess && m->isFinished && m->enabled())
                    onGrills_.push_back({r.get(), m});
        // One empty grill marks the whole line as free. How many are empty is not kept.
        for (Product line : {Product::Burger, Product::HotDogs, Product::Chips})
            for (const ObjectRef& r : e.findAllWithTag(grillTag(line)))
                if (auto* g = r->get<GrillController>(); g && g->isEmpty)
                    freeGrill_[static_cast<int>(line)] = true;
        // The least patient first: they are served first.
        std::stable_sort(orders_.begin(), orders_.end(), [](const Order& a, const Order& b) {
            return a.customer->currentCustomerPatience < b.customer->currentCustomerPatience;
        });
        claimPlates();
    }

    // Null means no dispenser was recorded for this kind, which callers must check. The pointer
    // leads into kinds_, which is filled only during construction, so it stays valid as long as
    // the Kitchen does.
    const KindInfo* kind(int id) const {
        for (const KindInfo& k : kinds_)
            if (k.factoryID == id) return &k;
        return nullptr;
    }
    std::vector<Plate>& plates(Product line) { return plates_[static_cast<int>(line)]; }
    std::vector<Order>& orders() { return orders_; }
    const std::vector<CustomerController*>& seated() const { return seated_; }

    // Where a ready ingredient of this kind would land now.
    Plate* landingOf(const KindInfo& k) {
        // A started plate refuses a kind it already holds and, for a kind in sequence, needs its
        // top kind, c.back(), to be in below. With below {2}, a plate holding {1,2} takes the kind
        // and one holding {2,1} doesn't.
        for (Plate& p : plates(k.line)) {
            const Kinds& c = p.plate->deliveryQueueItemsContent;
            if (!c.empty()) {
                if (contains(c, k.factoryID)) continue;
                if (k.inSequence && !contains(k.below, c.back())) continue;
                return &p;
            }
            if (k.factoryID == k.base) return &p;
        }
        return nullptr;
    }
    // Where a cooked ingredient of this kind would go when pressed.
    Plate* cookedLandingOf(const KindInfo& k) {
        for (Plate& p : plates(k.line)) {
            const Kinds& c = p.plate->deliveryQueueItemsContent;
            // Chips may go onto an empty plate, while on the other lines a cooked item needs
            // something under it. Unlike landingOf, this doesn't check which kind is on top.
            const bool holds = !c.empty() || k.line == Product::Chips;
            if (holds && !contains(c, k.factoryID)) return &p;
        }
        return nullptr;
    }

    // Ingredients of a kind on the grills, cooking or cooked.
    struct OnGrill {
        SceneObject* item;
        ProductMover* mover;
    };
    // Burnt items are not filtered out, so a caller that wants a usable one has to check
    // isProcessed and isOverburned itself.
    std::vector<OnGrill> onGrills(int id) const {
        std::vector<OnGrill> out;
        for (const OnGrill& g : onGrills_)
            if (g.mover->factoryID == id) out.push_back(g);
        return out;
    }
    bool freeGrill(Product line) const { return freeGrill_[static_cast<int>(line)]; }

private:
    void addKind(IngredientsController& d, SceneObject* o) {
        // Factory IDs count from 1 and the array from 0, so ID 3 reads element 2. A dispenser
        // whose ID falls outside the array, or whose template has no ProductMover, adds no kind.
        const int index = d.factoryID - 1;
        if (index < 0 || index >= static_cast<int>(d.ingredientsArray.size())) return;
        const SceneObject* tpl = d.ingredientsArray[static_cast<std::size_t>(index)].get();
        const ProductMover* m = tpl ? tpl->get<ProductMover>() : nullptr;
        if (!m) return;
        // The values are matched to KindInfo's members by position, so the two must change
        // together.
        kinds_.push_back({d.factoryID, m->ActiveState, d.needsProcess, m->isInSequence,
                          m->factoryCheckID, m->PrevObjId, o});
    }
    // Each plate takes the first unclaimed order of its line that its content still fits. As
    // orders_ is already sorted, that is the least patient one. An empty plate fits them all,
    // because partOf holds when there is nothing to check.
    void claimPlates() {
        for (auto& list : plates_) {
            // A plate under way keeps the order it suits; empty plates take the next ones.
            for (int pass = 0; pass < 2; ++pass)
                for (Plate& p : list) {
                    const Kinds& c = p.plate->deliveryQueueItemsContent;
                    // Pass 0 takes the started plates and pass 1 the empty ones. Say the orders
                    // are {1,2} and then {1,3}, and a plate already holds {2}: it claims {1,2} and
                    // an empty plate gets {1,3}. In a single pass an empty plate listed earlier
                    // would take {1,2} and leave the started one with no order.
                    if (p.claim || p.plate->flying() || c.empty() != (pass == 1)) continue;
                    for (Order& o : orders_)
                        if (!o.claimed && o.line == lineOf(list) && partOf(c, o.recipe)) {
                            o.claimed = true;
                            p.claim = &o;
                            break;
                        }
                }
        }
    }
    Product lineOf(const std::vector<Plate>& list) const {
        // The line is worked out from the list's place in the array, so the argument must be an
        // element of plates_ itself and not a copy. It also relies on the three Product values
        // being 0 to 2.
        return static_cast<Product>(&list - &plates_[0]);
    }

    std::vector<KindInfo> kinds_;
    std::vector<Plate> plates_[3];
    std::vector<Order> orders_;
    std::vector<CustomerController*> seated_;
    std::vector<OnGrill> onGrills_;  // cooking or cooked, in tag and scene order
    bool freeGrill_[3] = {false, false, false};
};

}  // namespace autoplay

namespace {

using namespace autoplay;

}  // namespace

// ---- gestures ----

std::optional<Vec2> AutoPlayer::screenOf(const SceneObject& o) const {
    // Interface objects and world objects are projected differently, so the position and the
    // bounds check below both use the camera that matches the object.
    const Camera cam = o.inScreenSpace() ? engine_.camera().screenSpace() : engine_.camera();
    Vec2 p = cam.worldToScreen(o.position());
    // A point outside the screen can't be touched, so it is reported as no position. Points
    // exactly on the edge still count.
    if (p.x < 0 || p.y < 0 || p.x > cam.screenWidth() || p.y > cam.screenHeight())
        return std::nullopt;
    return p;
}

// Gives no position both when the name isn't found and when the object is off screen, so callers
// can treat the two alike.
std::optional<Vec2> AutoPlayer::screenOf(const std::string& name) const {
    ObjectRef r = engine_.find(name);
    return r ? screenOf(*r) : std::nullopt;
}

// Stores a path of one point, which advanceGesture turns into a touch-down and, on its next call,
// a touch-up. It overwrites gesture_, so it must run only when no gesture is under way; emit
// ensures that by calling decide only then.
void AutoPlayer::press(Vec2 at, std::string what) {
    gesture_ = Gesture{{at}};
    actions_.push_back(std::move(what));
}

void AutoPlayer::drag(Vec2 from, Vec2 to, std::string what) {
    Gesture g;
    // About a third of a second across, then a short hold where it lands.
    constexpr int kSteps = 16;
    // This gives 17 points, from i = 0 at the start to i = 16 at the end; i = 4 lies a quarter of
    // the way. Without the cast, whole-number division would give 0 for each point but the last.
    for (int i = 0; i <= kSteps; ++i)
        g.path.push_back(from + (to - from) * (static_cast<float>(i) / kSteps));
    // The two repeats bring the path to 19 points, so a drag takes 20 events: one touch-down, 18
    // moves and one touch-up.
    g.path.push_back(to);
    g.path.push_back(to);
    gesture_ = std::move(g);
    actions_.push_back(std::move(what));
}

// Sends exactly one event per call and needs gesture_ to be set. The gesture itself remembers
// whether the finger is down and which point comes next, so the following call picks up where this
// one stopped.
void AutoPlayer::advanceGesture(std::vector<InputEvent>& out) {
    Gesture& g = *gesture_;
    InputEvent e;
    e.finger = 0;
    if (!g.down) {
        e.kind = InputEvent::Kind::TouchDown;
        e.x = g.path.front().x;
        e.y = g.path.front().y;
        g.down = true;
        g.step = 1;
        out.push_back(e);
        return;
    }
    if (g.step < g.path.size()) {
        e.kind = InputEvent::Kind::TouchMove;
        e.x = g.path[g.step].x;
        e.y = g.path[g.step].y;
        ++g.step;
        out.push_back(e);
        return;
    }
    e.kind = InputEvent::Kind::TouchUp;
    e.x = g.path.back().x;
    e.y = g.path.back().y;
    out.push_back(e);
    // This destroys what g refers to, so g must not be read afterwards. The pause runs from the
    // release, not from the start of the gesture.
    gesture_.reset();
    nextActionAt_ = engine_.time().realtimeSinceStartup() + kReaction;
}

// Adds at most one event per call. The pauses are in real seconds, so they keep their length when
// timeScale slows or stops the game.
void AutoPlayer::emit(std::vector<InputEvent>& out) {
    if (gesture_) {
        advanceGesture(out);
        return;
    }
    if (engine_.time().realtimeSinceStartup() < nextActionAt_) return;
    decide();
    // A gesture chosen in this call also starts in it, rather than losing a frame.
    if (gesture_)
        advanceGesture(out);
    else  // nothing to do: look again in a moment, as a person glancing over the kitchen would
        nextActionAt_ = engine_.time().realtimeSinceStartup() + kGlance;
}

// ---- deciding ----

void AutoPlayer::decide() {
    // A step that returns true ends the turn even if it pressed nothing. That is how an
    // advertisement or loading panel keeps the later steps from pressing what lies behind it.
    if (closeAd() || closeStoreOffers() || waitForLoading() || frontEnd()) return;
    // Asked before the timeScale check, so the result and continue panels are answered even while
    // game time is stopped.
    if (handlePanels()) return;
    if (engine_.time().timeScale != 1 || levelState(engine_).gameIsFinished) return;
    if (levelState(engine_).itemIsInHand) return;  // the last press still counts as held
    if (discardBurnt()) return;
    // One look at the kitchen serves every choice below: none of them changes it.
    Kitchen k(engine_);
    // The order is the priority: finished dishes go out before new work starts, and plates are
    // cleared only when nothing else could be done. Evaluation stops at the first step that stored
    // a gesture, so a turn never holds two.
    if (serveReadyPlates(k) || serveSides(k) || giveCandy(k) || buildOrders(k) ||
        clearUselessPlates(k))
        return;
}

bool AutoPlayer::panelUp(Panel& panel) {
    if (!panel.object) {
        const double now = engine_.time().realtimeSinceStartup();
        if (now < panel.searchAgainAt) return false;
        for (const ObjectRef& r : engine_.sceneOrder())
            if (r->name() == panel.name) {
                panel.object = r;
                break;
            }
        if (!panel.object) {
            panel.searchAgainAt = now + 1;
            return false;
        }
    }
    // The search accepts inactive objects too, so whether the panel is showing has to be asked
    // afresh on each call.
    return panel.object->activeInHierarchy();
}

// True for as long as the button is up, whether or not it was pressed this time.
bool AutoPlayer::closeAd() {
    if (!panelUp(adClose_)) return false;
    // A video is watched to its end, when its button stops saying "Skip".
    const SceneObject& button = *adClose_.object;
    for (const ObjectRef& c : button.children())
        if (const Text* t = c.get() ? c->get<Text>() : nullptr; t && t->text == "Skip") return true;
    if (auto p = screenOf(button)) press(*p, "close the advertisement");
    return true;
}

// The button to press is found by name: the active offer's own name with "Close" added. If several
// offers are active, the last child is used. The starter pack is tried only when no offer is
// showing.
bool AutoPlayer::closeStoreOffers() {
    std::string close, what;
    if (panelUp(offers_))
        for (const ObjectRef& offer : offers_.object->children())
            if (offer->activeSelf()) {
                close = offer->name() + "Close";
                what = "close the special offer";
            }
    if (close.empty() && panelUp(starterPack_)) {
        close = "StarterPackClose";
        what = "close the starter pack";
    }
    if (close.empty()) return false;
    if (auto p = screenOf(close)) press(*p, what);
    return true;
}

// A loading panel covers the screen until it closes by itself; a player waits.
// (The menu's first one is only a backdrop until the privacy notice is accepted.)
bool AutoPlayer::waitForLoading() {
    // Taking the shared LoadingPanel type lets one test serve both lists of scripts.
    const auto running = [](const LoadingPanel* p) { return p->enabled() && p->coolingDown; };
    engine_.findAllScripts(gamePlayLoadings_);
    if (std::any_of(gamePlayLoadings_.begin(), gamePlayLoadings_.end(), running)) return true;
    engine_.findAllScripts(mapLoadings_);
    return std::any_of(mapLoadings_.begin(), mapLoadings_.end(), running);
}

// The menu and the career map on the way into a level: accept the privacy notice, press Play,
// choose the next level of the career and start it.
bool AutoPlayer::frontEnd() {
    const std::string& scene = engine_.sceneName();
    if (scene == "MenuScene") {
        // The privacy notice goes first: Play is tried only when no AcceptButton is found on
        // screen.
        if (auto p = screenOf("AcceptButton"))
            press(*p, "accept the privacy notice");
        else if (auto play = screenOf("PlayButton"))
            press(*play, "play");
        // True even without a press, because the steps after this one are meant for a running
        // level.
        return true;
    }
    if (scene != "LevelSelectionScene") return false;
    // Checked before the map, so that a level isn't chosen again while its pop-up is open.
    if (ObjectRef popUp = engine_.find("TargetPopUp")) {
        if (auto p = screenOf("PlayButton")) press(*p, "start the level");
        return true;
    }
    const auto* map = engine_.findScript<CareerMapManager>();
    if (!map || !map->canTapLevels()) return true;
    // The level's object is named by its number. With userLevelAdvance at 6 the one named "7" is
    // pressed, and at kLevels the cap keeps choosing the last level.
    const int next = std::min(CareerMapManager::userLevelAdvance + 1, CareerMapManager::kLevels);
    if (auto p = screenOf(std::to_string(next))) press(*p, "choose level " + std::to_string(next));
    return true;
}

bool AutoPlayer::handlePanels() {
    const double now = engine_.time().realtimeSinceStartup();
    if (panelUp(win_) || panelUp(lost_)) {
        // A player opens and claims a gift box, waits for the results to be counted and leaves
        // a second after the panel's buttons show.
        if (ObjectRef gift = engine_.find("GiftBox"))
            if (const auto* reward = gift->get<StarsReward>(); reward && !reward->claimed()) {
                // Takes two turns: the closed box is pressed first, and the claim button once
                // opened() is true. Until claimed() holds, the code below isn't reached, so the
                // wait before leaving can't begin.
                const char* target = reward->opened() ? "GiftClaim" : "GiftBoxClosed";
                if (auto p = screenOf(target))
                    press(*p, reward->opened() ? "claim the gift" : "open the gift box");
                return true;
            }
        if (!engine_.find("EndButtons")) {
            panelSince_ = -1;
            return true;
        }
        // The first look that finds the buttons starts the clock. If that is at 50.0, the first
        // look after 51.0 sets finished_, which is never set back. Nothing is pressed to leave.
        if (panelSince_ < 0) panelSince_ = now;
        if (now - panelSince_ > 1.0) finished_ = true;
        return true;
    }
    // No result panel is up, so the next one gets its full second.
    panelSince_ = -1;
    if (panelUp(failed_)) {
        // Gems buy a continue; without them the level is over.
        const bool gems = engine_.store().readInt(keys::kGems) >= 5;
        if (auto p = screenOf(gems ? "GemContinue" : "DeclineContinue"))
            press(*p, gems ? "continue with gems" : "decline the continue");
        return true;
    }
    return false;
}

bool AutoPlayer::discardBurnt() {
    // Burnt items off screen are passed over, so one of them can't hold up the others.
    for (const ObjectRef& r : engine_.findAllWithTag(tags::kOverburnedIngredient))
        if (auto p = screenOf(*r)) {
            press(*p, "throw away burnt " + r->name());
            return true;
        }
    return false;
}

// Goes by orders rather than claims: any plate of the line that holds exactly the recipe will do,
// whichever order it was started for.
bool AutoPlayer::serveReadyPlates(Kitchen& k) {
    for (Order& o : k.orders())
        for (Plate& p : k.plates(o.line))
            if (!p.plate->flying() && sameKinds(p.plate->deliveryQueueItemsContent, o.recipe))
                if (auto at = screenOf(*p.object)) {
                    press(*at, "serve " + p.object->name() + " to " + o.customer->customerName);
                    return true;
                }
    return false;
}

bool AutoPlayer::serveSides(Kitchen& k) {
    // Side items count from 1 and the customers' lists from 0, so an item with sideReqID 3 is
    // wanted by a customer whose list holds 2.
    auto wanted = [&](int sideReqID) {
        for (CustomerController* c : k.seated())
            if (!c->sideRequestIsFulfilled && contains(c->customerSideReq, sideReqID - 1))
                return true;
        return false;
    };
    for (std::string_view tag : {tags::kSideRequest, tags::kDeliverySideRequest})
        for (const ObjectRef& r : engine_.findAllWithTag(tag)) {
            auto* m = r->get<SideRequestMover>();
            if (!m || m->GIVE || !wanted(m->sideReqID)) continue;
            if (auto at = screenOf(*r)) {
                press(*at, "hand over " + r->name());
                return true;
            }
        }
    return false;
}

bool AutoPlayer::giveCandy(Kitchen& k) {
    ObjectRef jar = engine_.findWithTag(tags::kCandy);
    if (!jar || levelState(engine_).availableCandy <= 0) return false;
    // The sort goes by patience left, not by its share of the full amount, so the first order need
    // not qualify. A customer with 10 of 20 is over the limit of 6 and is passed over, while one
    // with 12 of 50 is under the limit of 15.
    for (Order& o : k.orders()) {
        CustomerController* c = o.customer;
        // Worth a candy only when patience runs low and the order is far from done.
        if (c->currentCustomerPatience > 0.3f * c->customerPatience) continue;
        auto from = screenOf(*jar);
        auto to = screenOf(c->object());
        // A drag needs both ends on screen. Returning false lets the turn go on to buildOrders.
        if (!from || !to) return false;
        drag(*from, *to, "give a candy to " + c->customerName);
        return true;
    }
    return false;
}

// Stores one press per turn and works out the next from the plate's new content. Take recipe
// {1,2,3}, with 1 a ready base, 2 raw and 3 in sequence on 2. On an empty plate 1 is taken first,
// then 2 is put on a grill. While 2 cooks, 3 has to wait because 1 is on top. Once 2 has been
// moved over, 3 can land.
bool AutoPlayer::buildOrders(Kitchen& k) {
    auto pressDispenser = [&](const KindInfo& kind, const std::string& why) {
        if (!kind.dispenser) return false;
        auto at = screenOf(*kind.dispenser);
        if (!at) return false;
        press(*at, "take " + kind.dispenser->name() + " " + why);
        return true;
    };
    // First the plates that serve the least patient customers.
    std::vector<Plate*> plates;
    // The sort below reads each plate's claim, so only plates that have one may enter the list.
    for (Product line : {Product::Burger, Product::HotDogs, Product::Chips})
        for (Plate& p : k.plates(line))
            if (p.claim) plates.push_back(&p);
    std::stable_sort(plates.begin(), plates.end(), [](const Plate* a, const Plate* b) {
        return a->claim->customer->currentCustomerPatience <
               b->claim->customer->currentCustomerPatience;
    });
    for (Plate* p : plates) {
        const Kinds& content = p->plate->deliveryQueueItemsContent;
        for (int id : p->claim->recipe) {
            if (contains(content, id)) continue;
            const KindInfo* kind = k.kind(id);
            if (!kind) break;  // its dispenser is closed: nothing to be done for this order
            if (kind->raw) {
                // A press doesn't say which plate the item goes to, so it is made only when
                // cookedLandingOf returns this very plate. Otherwise the item could land on a
                // plate meant for another order.
                for (auto& g : k.onGrills(id))
                    if (g.mover->isProcessed && !g.mover->isOverburned &&
                        k.cookedLandingOf(*kind) == p)
                        if (auto at = screenOf(*g.item)) {
                            press(*at,
                                  "move cooked " + g.item->name() + " to " + p->object->name());
                            return true;
                        }
                // Cooks only when none of this kind is on a grill, or each look during the cooking
                // would add another. Chips also need their plate to be empty.
                if (k.onGrills(id).empty() && k.freeGrill(kind->line) &&
                    (kind->line != Product::Chips || content.empty()) &&
                    pressDispenser(*kind, "to cook"))
                    return true;
                if (kind->line == Product::Chips) break;
                continue;  // cooking: the next kind may go on meanwhile
            }
            // The same rule as for cooked items: press only if the ingredient would land on this
            // plate.
            if (k.landingOf(*kind) == p) {
                if (pressDispenser(*kind, "for " + p->object->name())) return true;
            }
            // Later kinds may overtake this one only if it isn't in sequence and the plate has
            // been started.
            if (kind->inSequence || content.empty()) break;  // must wait for what goes below
        }
    }
    // Keep the grills busy for orders no plate has started yet.
    for (Order& o : k.orders()) {
        if (o.claimed) continue;
        for (int id : o.recipe) {
            const KindInfo* kind = k.kind(id);
            if (!kind || !kind->raw || kind->line == Product::Chips) continue;
            // needed is the number of orders with this kind, claimed or not, less the plates that
            // already hold it. With three orders and one such plate it is 2, so with one item on
            // the grills another is started, provided the line has at least two plates and a free
            // grill.
            int ready = static_cast<int>(k.onGrills(id).size());
            int needed = 0;
            for (Order& other : k.orders())
                if (contains(other.recipe, id)) ++needed;
            for (Plate& p : k.plates(kind->line))
                if (contains(p.plate->deliveryQueueItemsContent, id)) --needed;
            if (ready < needed && ready < static_cast<int>(k.plates(kind->line).size()) &&
                k.freeGrill(kind->line) && pressDispenser(*kind, "ahead of time"))
                return true;
        }
    }
    return false;
}

// The times are kept in uselessSince_ under the object's id, because the Kitchen and its plates
// last for a single turn. They are updated only on turns in which no earlier step stored a
// gesture.
bool AutoPlayer::clearUselessPlates(Kitchen& k) {
    const double now = engine_.time().realtimeSinceStartup();
    for (Product line : {Product::Burger, Product::HotDogs, Product::Chips})
        for (Plate& p : k.plates(line)) {
            const Kinds& c = p.plate->deliveryQueueItemsContent;
            const std::uint64_t id = p.object->id().packed();
            auto it = std::find_if(uselessSince_.begin(), uselessSince_.end(),
                                   [&](const auto& u) { return u.first == id; });
            // An empty plate has nothing to clear, and a flying one is left alone.
            bool useful = c.empty() || p.plate->flying();
            for (Order& o : k.orders())
                if (o.line == line && partOf(c, o.recipe)) useful = true;
            if (useful) {
                // Wanted again, so the time is forgotten and a later useless spell starts from
                // zero.
                if (it != uselessSince_.end()) uselessSince_.erase(it);
                continue;
            }
            if (it == uselessSince_.end()) {
                // The first sight only starts the clock. A plate noted at 20.0 is pressed on the
                // first look after 24.0, unless an order it fits turns up before.
                uselessSince_.push_back({id, now});
                continue;
            }
            // Nobody waiting wants what is on it: clear it for the next order.
            if (now - it->second > 4.0)
                if (auto at = screenOf(*p.object)) {
                    // Dropped with the press, so a plate that is still useless afterwards gets a
                    // new four seconds. If the plate is off screen the entry stays, and the next
                    // look tries again.
                    uselessSince_.erase(it);
                    press(*at, "clear " + p.object->name());
                    return true;
                }
        }
    return false;
}

}  // namespace gv

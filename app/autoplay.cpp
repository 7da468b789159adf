/*
 * Plays the game by itself, turning what is on screen into touch events. Each call of emit()
 * either sends the next event of the gesture under way or, once the pause after the last one is
 * over, runs decide(), which tries its handlers in a fixed order and stops at the first that takes
 * the look. Screens, offers and panels come before the kitchen; for cooking, a Kitchen is built as
 * a fresh snapshot, its plates are matched to orders, and at most one press or drag results. What
 * must outlast a look, such as noticed customers, forgotten items, tries and the current map
 * visit, is kept in AutoPlayer.
 */
#include "app/autoplay.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "base/wallet.h"
#include "career/career_map_manager.h"
#include "career/gift_box.h"
#include "career/result_panel.h"
#include "economy/boost_panel.h"
#include "economy/kitchen_upgrades_screen.h"
#include "frontend/game_play_loading.h"
#include "frontend/map_loading_panel.h"

#include "base/career_progress.h"
#include "base/save_keys.h"
#include "base/tags.h"
#include "customers/customer_controller.h"
#include "kitchen/candy_controller.h"
#include "kitchen/grill_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/plate_controller.h"
#include "kitchen/product_mover.h"
#include "kitchen/side_request_mover.h"
#include "platform/log.h"
#include "play/main_game_controller.h"

namespace gv {

namespace autoplay {

using Kinds = std::vector<int>;

bool contains(const Kinds& v, int k) {
    return std::find(v.begin(), v.end(), k) != v.end();
}

// Every kind on the plate is in the recipe (kinds never repeat within a recipe).
bool partOf(const Kinds& content, const Kinds& recipe) {
    // Empty content is part of any recipe, which is what lets an empty plate claim any order of
    // its line.
    return std::all_of(content.begin(), content.end(), [&](int k) { return contains(recipe, k); });
}

bool sameKinds(const Kinds& content, const Kinds& recipe) {
    // Stacking order does not matter: 1, 3, 2 equals 1, 2, 3. The equal size plus the one-way
    // check is enough only because a recipe has no repeated kinds.
    return content.size() == recipe.size() && partOf(recipe, content);
}

// What a person learns by looking at the dispensers: which kind each makes, its line, whether
// it must be cooked, and which kinds it stacks on.
struct KindInfo {
    // The id that recipes and plate contents use; as an index into the dispenser's ingredient
    // array it counts from 1.
    int factoryID = 0;
    Product line = Product::Burger;
    bool raw = false;
    // When set, the kind goes only onto a plate whose last item is listed in `below`.
    bool inSequence = false;
    // An empty plate accepts the kind only when this equals its own factoryID.
    int base = 0;
    Kinds below;
    SceneObject* dispenser = nullptr;  // nullptr while its dispenser is closed
};

struct Plate {
    SceneObject* object;
    PlateController* plate;
    // Points into Kitchen's orders_, so that vector must not grow or be reordered once claims are
    // made. Stays nullptr when no order suits the plate.
    struct Order* claim = nullptr;
};

// One entry of a customer's IDList; a customer with several entries gives several orders.
struct Order {
    CustomerController* customer;
    Kinds recipe;
    Product line;
    // Keeps two plates from building the same order. Orders left unclaimed are the ones
    // buildOrders cooks ahead for.
    bool claimed = false;
};

// A snapshot of the kitchen for a single look. It holds raw pointers to scene objects and claims
// that point into its own vector, so it is rebuilt for each look and should be neither kept nor
// copied.
class Kitchen {
public:
    // `sees(customer)`: whether the player has noticed that customer's order yet.
    template <class Sees>
    Kitchen(Engine& e, Sees sees) {
        // The kinds have to be known first, because the orders below find their line through
        // kind().
        std::vector<IngredientsController*> dispensers;
        e.findAllScripts(dispensers);
        for (IngredientsController* d : dispensers)
            addKind(*d, &d->object());
        for (Product line : {Product::Burger, Product::HotDogs, Product::Chips}) {
            auto& list = plates_[static_cast<int>(line)];
            for (const ObjectRef& r : e.findAllWithTag(plateTag(line)))
                if (auto* pc = r->get<PlateController>()) list.push_back({r.get(), pc});
            // landingOf and cookedLandingOf return the first plate that fits, so the list needs an
            // order that does not depend on how the scene yields its objects.
            std::stable_sort(list.begin(), list.end(), [](const Plate& a, const Plate& b) {
                return a.object->name() < b.object->name();
            });
        }
        for (const ObjectRef& r : e.findAllWithTag(tags::kCustomer)) {
            auto* c = r->get<CustomerController>();
            // `sees` is asked last on purpose: it starts the notice delay of a customer it has not
            // met, and that must not happen for one who is still walking in or already leaving.
            if (!c || !c->isOnSeat || c->isLeaving || !sees(*c)) continue;
            // Added before the main order is checked, since a customer whose main order is done
            // may still be waiting for a side.
            seated_.push_back(c);
            if (c->mainOrderIsFulfilled) continue;
            for (const Kinds& entry : c->IDList) {
                // The empty test has to come first, as back() on an empty vector is undefined.
                if (entry.empty() || entry.back() == -5) continue;
                const KindInfo* first = kind(entry.front());
                // The first kind decides the line. If that kind has no entry the order falls back
                // to Burger, and buildOrders gives up on it when it reaches the same unknown id.
                orders_.push_back({c, entry, first ? first->line : Product::Burger});
            }
        }
        // Burnt items are listed as well, so they still count as lying on a grill; code that moves
        // items to plates must test isOverburned itself.
        for (std::string_view tag :
             {tags::kRawIngredient, tags::kIngredient, tags::kOverburnedIngredient})
            for (const ObjectRef& r : e.findAllWithTag(tag))
                if (auto* m = r->get<ProductMover>();
                    m && m->needsProcess && m->isFinished && m->enabled())
                    onGrills_.push_back({r.get(), m});
        // Only whether a line has at least one empty grill is kept, not which grill or how many.
        for (Product line : {Product::Burger, Product::HotDogs, Product::Chips})
            for (const ObjectRef& r : e.findAllWithTag(grillTag(line)))
                if (auto* g = r->get<GrillController>(); g && g->isEmpty)
                    freeGrill_[static_cast<int>(line)] = true;
        // The least patient first: they are served first.
        std::stable_sort(orders_.begin(), orders_.end(), [](const Order& a, const Order& b) {
            // Equal patience keeps the order in which customers and their entries were found.
            return a.customer->currentCustomerPatience < b.customer->currentCustomerPatience;
        });
        // Must stay last: each claim stores the address of an element of orders_, and the sort
        // above would leave it pointing at a different order.
        claimPlates();
    }

    const KindInfo* kind(int id) const {
        // If two dispensers make the same kind, the first one found answers for both. Callers must
        // be ready for nullptr.
        for (const KindInfo& k : kinds_)
            if (k.factoryID == id) return &k;
        return nullptr;
    }
    const std::vector<KindInfo>& kinds() const { return kinds_; }
    std::vector<Plate>& plates(Product line) { return plates_[static_cast<int>(line)]; }
    std::vector<Order>& orders() { return orders_; }
    const std::vector<CustomerController*>& seated() const { return seated_; }

    // Where a ready ingredient of this kind would land now.
    Plate* landingOf(const KindInfo& k) {
        // Pressing a dispenser does not name a plate, so buildOrders uses this to predict the
        // target and presses only when it is the plate it means to fill. With plate one holding 1,
        // 2 and plate two empty, base kind 1 skips the first as a duplicate and lands on the
        // second.
        for (Plate& p : plates(k.line)) {
            const Kinds& c = p.plate->deliveryQueueItemsContent;
            if (!c.empty()) {
                if (contains(c, k.factoryID)) continue;
                // Only the last item counts. A kind whose `below` is just 1 is refused by a plate
                // holding 1, 2, because 2 is on top.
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
            // A cooked item needs something already on the plate, except on the Chips line, where
            // an empty plate will do. `below` is not consulted here.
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
    std::vector<OnGrill> onGrills(int id) const {
        std::vector<OnGrill> out;
        for (const OnGrill& g : onGrills_)
            if (g.mover->factoryID == id) out.push_back(g);
        return out;
    }
    bool freeGrill(Product line) const { return freeGrill_[static_cast<int>(line)]; }

private:
    void addKind(IngredientsController& d, SceneObject* o) {
        // Ids count from 1, so an id of 0 gives -1 and is rejected. The check has to precede the
        // cast to size_t, which would turn -1 into a huge index.
        const int index = d.factoryID - 1;
        if (index < 0 || index >= static_cast<int>(d.ingredientsArray.size())) return;
        const SceneObject* tpl = d.ingredientsArray[static_cast<std::size_t>(index)].get();
        // The facts are read from the template the dispenser makes its items from, so a kind is
        // known even when none of it is in the kitchen.
        const ProductMover* m = tpl ? tpl->get<ProductMover>() : nullptr;
        if (!m) return;
        // The values follow the declaration order of KindInfo; a field inserted there must be
        // inserted here at the same place.
        kinds_.push_back({d.factoryID, m->ActiveState, d.needsProcess, m->isInSequence,
                          m->factoryCheckID, m->PrevObjId, o});
    }
    void claimPlates() {
        for (auto& list : plates_) {
            // A plate under way keeps the order it suits; empty plates take the next ones.
            for (int pass = 0; pass < 2; ++pass)
                for (Plate& p : list) {
                    const Kinds& c = p.plate->deliveryQueueItemsContent;
                    // Pass 0 handles plates with content, pass 1 the empty ones. Say the orders
                    // are 1, 2 and then 1, 3, plate A is empty and plate B holds 1, 2. B claims
                    // the first order and A the second. In a single pass A would take the first
                    // and B would be left without any. Flying plates claim nothing.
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
        // The index is found by pointer difference, so `list` must be an element of plates_ itself
        // and not a copy.
        return static_cast<Product>(&list - &plates_[0]);
    }

    std::vector<KindInfo> kinds_;
    // Indexed by the numeric value of Product, as is freeGrill_; a fourth line would need both
    // arrays enlarged and the loops over the lines extended.
    std::vector<Plate> plates_[3];
    std::vector<Order> orders_;
    std::vector<CustomerController*> seated_;
    std::vector<OnGrill> onGrills_;  // cooking or cooked, in tag and scene order
    bool freeGrill_[3] = {false, false, false};
};

}  // namespace autoplay

namespace {

using namespace autoplay;

const SceneObject* activeDescendant(const SceneObject& root, std::string_view name) {
    // Depth first. An inactive object is skipped with everything under it, so a match is active
    // all the way up to the root. The root itself is tested for neither name nor activity.
    for (const ObjectRef& c : root.children()) {
        const SceneObject* o = c.get();
        if (!o || !o->activeSelf()) continue;
        if (o->name() == name) return o;
        if (const SceneObject* found = activeDescendant(*o, name)) return found;
    }
    return nullptr;
}

}  // namespace

// Without a career plan the player stops after the result of one level; with one it goes on until
// the last level is won or a level has used up its tries.
AutoPlayer::AutoPlayer(Engine& engine, PlayerProfile profile, std::uint64_t seed,
                       std::optional<CareerPlan> career)
    // The player's numbers come from the run's seed but not from the game's own sequence: the
    // game draws the same orders whichever player plays.
    : engine_(engine),
      profile_(std::move(profile)),
      random_(seed ^ 0x9e3779b97f4a7c15ull),
      career_(career) {}

// ---- the profile's delays and slips ----

double AutoPlayer::draw(SecondsRange r) {
    // A range with no width returns without drawing a number, so changing a profile from a fixed
    // to a varying delay shifts all later random choices of the run.
    if (r.least >= r.most) return r.least;
    return r.least + (r.most - r.least) * static_cast<double>(random_.value());
}

bool AutoPlayer::chance(double p) {
    return p > 0 && static_cast<double>(random_.value()) < p;
}

// A customer's order counts once the player has had time to take it in.
bool AutoPlayer::noticed(const CustomerController& c, double now) {
    // The delay is drawn once, on first sight, and kept as a point in time. A customer first seen
    // at 10.0 with a delay of 1.2 is ignored until 11.2, however many looks fall in between.
    const SceneObject& o = c.object();
    for (const auto& [ref, at] : noticeAt_)
        if (ref.get() == &o) return now >= at;
    // Entries whose reference has become empty are dropped only when a new customer is added,
    // which is enough to keep the list short.
    std::erase_if(noticeAt_, [](const auto& n) { return !n.first; });
    noticeAt_.push_back({o.ref(), now + draw(profile_.noticeDelay)});
    return now >= noticeAt_.back().second;
}

// Whether a cooked item is one the player, hurried when it came off, has lost sight of.
bool AutoPlayer::forgotten(const SceneObject& cooked, bool hurried) {
    // The verdict is given once per item and then stands; rolling again on each look would sooner
    // or later lose nearly every item. A forgotten item stays on its grill and blocks cooking
    // another of its kind for a claimed plate, until discardBurnt picks it up under the burnt tag.
    for (const auto& [ref, lost] : cooked_)
        if (ref.get() == &cooked) return lost;
    std::erase_if(cooked_, [](const auto& c) { return !c.first; });
    cooked_.push_back({cooked.ref(), hurried && chance(profile_.forgetCooked)});
    return cooked_.back().second;
}

// ---- gestures ----

std::optional<Vec2> AutoPlayer::screenOf(const SceneObject& o) const {
    // Objects in screen space need a different projection from those in the world.
    const Camera cam = o.inScreenSpace() ? engine_.camera().screenSpace() : engine_.camera();
    Vec2 p = cam.worldToScreen(o.position());
    // A point outside the screen cannot be touched, so callers get nothing and treat the object as
    // out of reach.
    if (p.x < 0 || p.y < 0 || p.x > cam.screenWidth() || p.y > cam.screenHeight())
        return std::nullopt;
    return p;
}

std::optional<Vec2> AutoPlayer::screenOf(const std::string& name) const {
    ObjectRef r = engine_.find(name);
    return r ? screenOf(*r) : std::nullopt;
}

void AutoPlayer::press(Vec2 at, std::string what) {
    // A path of one point: the touch goes down on one call of emit() and up on the next.
    gesture_ = Gesture{{at}};
    actions_.push_back(std::move(what));
}

void AutoPlayer::drag(Vec2 from, Vec2 to, std::string what) {
    Gesture g;
    // About a third of a second across, then a short hold where it lands.
    constexpr int kSteps = 16;
    // Both ends are included, which makes 17 points. With the two repeats below, the drag is one
    // touch down, 18 moves and one touch up, sent over 20 calls of emit().
    for (int i = 0; i <= kSteps; ++i)
        g.path.push_back(from + (to - from) * (static_cast<float>(i) / kSteps));
    g.path.push_back(to);
    g.path.push_back(to);
    gesture_ = std::move(g);
    actions_.push_back(std::move(what));
}

void AutoPlayer::advanceGesture(std::vector<InputEvent>& out) {
    // Needs a gesture with at least one point. Exactly one event is sent per call, so the game
    // sees the finger down, moving and up at separate moments.
    Gesture& g = *gesture_;
    InputEvent e;
    e.finger = 0;
    if (!g.down) {
        e.kind = InputEvent::Kind::TouchDown;
        e.x = g.path.front().x;
        e.y = g.path.front().y;
        g.down = true;
        // Point 0 was used by the touch down, so the moves start at point 1.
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
    // `g` refers into gesture_, so nothing may read it after this. The pause before the next look
    // is counted from the release, not from the press.
    gesture_.reset();
    nextActionAt_ = engine_.time().realtimeSinceStartup() + draw(profile_.pressGap);
}

void AutoPlayer::emit(std::vector<InputEvent>& out) {
    // No decision is made while a finger is down; a new press would overwrite the gesture and its
    // touch would not be released.
    if (gesture_) {
        advanceGesture(out);
        return;
    }
    if (engine_.time().realtimeSinceStartup() < nextActionAt_) return;
    decide();
    if (gesture_)
        advanceGesture(out);
    else  // nothing to do: look again in a moment, as a person glancing over the kitchen would
        nextActionAt_ = engine_.time().realtimeSinceStartup() + profile_.glance;
}

// ---- deciding ----

void AutoPlayer::decide() {
    // A handler that returns true has claimed the look, even if it pressed nothing and is merely
    // waiting. That keeps the later steps from pressing things while a screen is still in the way.
    if (closeAd() || closeStoreOffers() || waitForLoading() || frontEnd()) return;
    if (handlePanels()) return;
    if (engine_.time().timeScale != 1 || levelState(engine_).gameIsFinished) return;
    if (levelState(engine_).itemIsInHand) return;  // the last press still counts as held
    if (discardBurnt()) return;
    // One look at the kitchen serves every choice below: none of them changes it.
    const double now = engine_.time().realtimeSinceStartup();
    Kitchen k(engine_, [this, now](const CustomerController& c) { return noticed(c, now); });
    // Finished work goes out before new work is started, and clearing a plate is the last resort.
    // The short circuit also ensures that only one gesture is set per look.
    if (serveReadyPlates(k) || serveSides(k) || giveCandy(k) || buildOrders(k) ||
        clearUselessPlates(k))
        return;
}

bool AutoPlayer::panelUp(Panel& panel) {
    // The object is searched for by name and then remembered, so the walk over the whole scene
    // stops once it is found. A failed search at 20.0 is not repeated before 21.0, and panelUp
    // answers false in between.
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
    return panel.object->activeInHierarchy();
}

bool AutoPlayer::closeAd() {
    if (!panelUp(adClose_)) return false;
    // A video is watched to its end, when its button stops saying "Skip".
    const SceneObject& button = *adClose_.object;
    // While the label says "Skip" the look is claimed without a press, so nothing else is touched
    // during the video.
    for (const ObjectRef& c : button.children())
        if (const Text* t = c.get() ? c->get<Text>() : nullptr; t && t->text == "Skip") return true;
    if (auto p = screenOf(button)) press(*p, "close the advertisement");
    return true;
}

bool AutoPlayer::closeStoreOffers() {
    std::string close, what;
    // Each offer's close button is named after the offer with "Close" added. If several offers are
    // active, the last one in the list is closed first and the others on later looks.
    if (panelUp(offers_))
        for (const ObjectRef& offer : offers_.object->children())
            if (offer->activeSelf()) {
                close = offer->name() + "Close";
                what = "close the special offer";
            }
    // Considered only when no special offer is open, so one thing is closed at a time.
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
    // A panel that exists but is disabled or not counting down does not hold the player up.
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
        // While the accept button can be reached it goes before Play. In the menu the look is
        // claimed whether or not either button is found, so the kitchen logic does not run there.
        if (auto p = screenOf("AcceptButton"))
            press(*p, "accept the privacy notice");
        else if (auto play = screenOf("PlayButton"))
            press(*play, "play");
        return true;
    }
    if (scene != "LevelSelectionScene") return false;
    if (career_) return careerMap();
    if (ObjectRef popUp = engine_.find("TargetPopUp")) {
        if (auto p = screenOf("PlayButton")) press(*p, "start the level");
        return true;
    }
    const auto* map = engine_.findScript<CareerMapManager>();
    // Taps on levels are held back until the map says it accepts them.
    if (!map || !map->canTapLevels()) return true;
    const int next = nextLevelToPlay(engine_.store());
    // Level buttons are named by their number, so level 7 is the object called "7".
    if (auto p = screenOf(std::to_string(next))) press(*p, "choose level " + std::to_string(next));
    return true;
}

// Between two levels of a career: the store that greets a player back from a level is closed,
// upgrades are bought, the next level is chosen, its boosts taken, and it starts.
bool AutoPlayer::careerMap() {
    if (engine_.find("Store")) {
        if (auto p = screenOf("StoreClose")) press(*p, "close the store");
        return true;
    }
    auto* map = engine_.findScript<CareerMapManager>();
    if (!map) return true;
    KeyValueStore& store = engine_.store();
    // The coins are noted once per visit, before any upgrade is bought. handlePanels resets visit_
    // when it leaves for the map, which makes the next visit count afresh.
    if (!visit_.arrived) {
        visit_.arrived = true;
        visit_.coinsOnArrival = wallet::coins(store);
    }
    // buyUpgrade returns true on every path, so choosing and starting a level waits until it has
    // set `shopped`.
    if (career_->spending && !visit_.shopped && buyUpgrade()) return true;
    if (ObjectRef popUp = engine_.find("TargetPopUp")) {
        // One boost is taken per look; the level is started only when pickBoosts has nothing left
        // to press.
        if (pickBoosts()) return true;
        auto p = screenOf("PlayButton");
        if (!p) return true;
        const int level = store.readInt(keys::kCareerLevelId);
        // Choosing the same level again keeps the count going, while a different level starts from
        // zero. After one loss on level 4, starting it again makes this try 2.
        if (level != triesLevel_) triesLevel_ = level, tries_ = 0;
        ++tries_;
        // Only coins are compared: 500 on arrival and 300 now gives 200 spent.
        spentBeforeLevel_ = visit_.coinsOnArrival - wallet::coins(store);
        boostsTaken_.clear();
        for (auto [flag, word] :
             {std::pair{keys::kIsBurnBoost, "burn"}, std::pair{keys::kIsProfitBoost, "profit"},
              std::pair{keys::kIsCookBoost, "cook"}})
            if (store.readInt(flag) == 1)
                boostsTaken_ += (boostsTaken_.empty() ? "" : " ") + std::string(word);
        // Lets handlePanels record one result for the level about to start.
        resultRecorded_ = false;
        press(*p, "start the level");
        return true;
    }
    if (!map->canTapLevels()) return true;
    const int next = nextLevelToPlay(store);
    if (auto p = screenOf(std::to_string(next))) press(*p, "choose level " + std::to_string(next));
    return true;
}

// The upgrades screen: the cheapest item that is open and affordable, keeping the profile's
// reserve of coins, one at a time until nothing more fits; then the screen is closed.
bool AutoPlayer::buyUpgrade() {
    auto* map = engine_.findScript<CareerMapManager>();
    // careerMap has already made sure the map exists; that check must stay ahead of this call.
    SceneObject* panel = map->Upgrades.get();
    if (!panel || !panel->activeInHierarchy()) {
        if (auto p = screenOf("UpgradesButton")) press(*p, "open the upgrades");
        return true;
    }
    const auto* screen = panel->get<KitchenUpgradesScreen>();
    // An open pop-up is settled before the price list is looked at again, so a second item cannot
    // be chosen over the first.
    if (SceneObject* popUp = screen->UpgradePopUp.get(); popUp && popUp->activeInHierarchy()) {
        // The pop-up's confirm button takes the name of the item it buys.
        if (const SceneObject* confirm = activeDescendant(*popUp, upgrading_))
            if (auto p = screenOf(*confirm)) press(*p, "confirm the upgrade");
        return true;
    }
    const KeyValueStore& store = engine_.store();
    const int coins = wallet::coins(store);
    const int gems = wallet::gems(store);
    const UpgradeCard* best = nullptr;
    int bestPrice = 0;
    for (const UpgradeCard& item : screen->AllItems) {
        const SceneObject* button = item.ItemImage.get();
        // The lock is the button's second child; a button without one counts as open.
        const SceneObject* lock =
            button && button->childCount() > 1 ? button->child(1).get() : nullptr;
        if (!button || (lock && lock->activeSelf())) continue;  // not open yet
        const int level = store.readInt(item.ObjectString);
        // `level` is the number of steps already bought and also the index of the next step's
        // price, so a full item must be skipped before Prices and Gems are read.
        if (level < 0 || level >= item.MaxItems) continue;
        const int price = item.Prices[static_cast<std::size_t>(level)];
        // With 500 coins and a reserve of 100, a price of 400 is accepted and 450 is not. Gems
        // have no reserve.
        if (coins - price < profile_.reserve || gems < item.Gems[static_cast<std::size_t>(level)])
            continue;
        if (!best || price < bestPrice) best = &item, bestPrice = price;
    }
    if (best) {
        if (auto p = screenOf(*best->ItemImage.get())) {
            // Remembered so that the next look can find the confirm button, which bears this name.
            upgrading_ = best->ObjectString;
            press(*p, "buy " + best->ItemName + " for " + std::to_string(bestPrice) + " coins");
            return true;
        }
    }
    // Reached when nothing fits, or when the best item is off the screen. Either way the shopping
    // is over for this visit, even if the close button cannot be pressed.
    visit_.shopped = true;
    if (auto p = screenOf("UpgradesClose")) press(*p, "close the upgrades");
    return true;
}

// In the target pop-up: every open boost it owns, when its habit says this try needs them.
bool AutoPlayer::pickBoosts() {
    if (!career_->spending || profile_.boosts == BoostHabit::Never) return false;
    KeyValueStore& store = engine_.store();
    // triesLevel_ still names the last level started, because careerMap updates it only after this
    // method has returned false. So the comparison really asks whether this level was just played.
    const bool retry = store.readInt(keys::kCareerLevelId) == triesLevel_ && tries_ > 0;
    if (profile_.boosts == BoostHabit::OnRetry && !retry) return false;
    const auto* panel = engine_.find("TargetPopUp")->get<BoostPanel>();
    if (!panel) return false;
    struct Boost {
        BoostPanel::Kind kind;
        std::string_view count, flag;
        const char *button, *word;
    };
    for (const Boost& b : {Boost{BoostPanel::kBurn, keys::kBurnBoost, keys::kIsBurnBoost,
                                 "BurnBoostBtn", "no burning"},
                           Boost{BoostPanel::kProfit, keys::kProfitBoost, keys::kIsProfitBoost,
                                 "ProfitBoostBtn", "double profit"},
                           Boost{BoostPanel::kCook, keys::kCookBoost, keys::kIsCookBoost,
                                 "CookBoostBtn", "fast cooking"}}) {
        // A flag of 1 means the boost is already taken. That is how successive looks move from one
        // boost to the next and finally return false.
        if (!panel->open(b.kind) || store.readInt(b.count) <= 0 || store.readInt(b.flag) == 1)
            continue;
        if (auto p = screenOf(b.button)) {
            press(*p, std::string("take the ") + b.word + " boost");
            return true;
        }
    }
    return false;
}

void AutoPlayer::recordResult(bool won) {
    const KeyValueStore& store = engine_.store();
    const LevelState& level = levelState(engine_);
    // A lost level keeps 0 stars, and so does a win whose panel is not active.
    int stars = 0;
    std::vector<ResultPanel*> panels;
    engine_.findAllScripts(panels);
    for (const ResultPanel* p : panels)
        if (won && p->IsWin && p->object().activeInHierarchy()) stars = p->starCount();
    // The goal that decides the stars: hearts, else plates, else money.
    const char* goal = level.isHeart ? "hearts" : level.isPlate ? "plates" : "money";
    // The goal, the target and the reached amount must all use the same precedence, hearts before
    // plates before money, or the record would compare different things.
    const int target = level.isHeart   ? store.readInt(keys::kCareerHearts)
                       : level.isPlate ? store.readInt(keys::kCareerPlates)
                                       : level.requiredBalance;
    const int reached = level.isHeart   ? level.HeartCount
                        : level.isPlate ? level.PlateCount
                                        : level.totalMoneyMade;
    // tries_, spentBeforeLevel_ and boostsTaken_ are set only on the career map; the floor of 1
    // gives a level played outside a career a sensible try number.
    nlohmann::json line = {{"level", store.readInt(keys::kCareerLevelId)},
                           {"try", std::max(tries_, 1)},
                           {"won", won},
                           {"stars", stars},
                           {"goal", goal},
                           {"target", target},
                           {"reached", reached},
                           {"earned", level.totalMoneyMade},
                           {"coins", wallet::coins(store)},
                           {"gems", wallet::gems(store)},
                           {"spent", spentBeforeLevel_},
                           {"boosts", boostsTaken_},
                           {"seconds", engine_.time().timeSinceLevelLoad()}};
    results_.push_back(line.dump());
}

bool AutoPlayer::handlePanels() {
    const double now = engine_.time().realtimeSinceStartup();
    if (panelUp(win_) || panelUp(lost_)) {
        // A player opens and claims a gift box, waits for the results to be counted and leaves
        // a second after the panel's buttons show.
        if (ObjectRef gift = engine_.find("GiftBox"))
            if (const auto* reward = gift->get<GiftBox>(); reward && !reward->claimed()) {
                const char* target = reward->opened() ? "GiftClaim" : "GiftBoxClosed";
                if (auto p = screenOf(target))
                    press(*p, reward->opened() ? "claim the gift" : "open the gift box");
                // An unclaimed gift holds back everything below, so the result is recorded only
                // after the gift has been claimed.
                return true;
            }
        if (!engine_.find("EndButtons")) {
            // -1 means the wait has not begun. If the buttons show at 50.0, the first look after
            // 51.0 goes on.
            panelSince_ = -1;
            return true;
        }
        if (panelSince_ < 0) panelSince_ = now;
        if (now - panelSince_ <= 1.0) return true;
        const bool won = panelUp(win_);
        // This branch runs again on each look while the panel stays up, so the flag keeps the same
        // result from being written twice.
        if (!resultRecorded_) {
            recordResult(won);
            resultRecorded_ = true;
        }
        if (!career_) {
            finished_ = true;
            return true;
        }
        const int level = engine_.store().readInt(keys::kCareerLevelId);
        // A lost level below the limit also goes back to the map, where it can be started again as
        // the next try.
        if ((won && level >= CareerMapManager::kLevels) || (!won && tries_ >= CareerPlan::kTries)) {
            finished_ = true;
        } else if (auto p = screenOf("End-Map")) {
            visit_ = {};
            press(*p, "back to the map");
        }
        return true;
    }
    panelSince_ = -1;
    if (panelUp(failed_)) {
        // Gems buy a continue; without them the level is over. A career keeps its gems for
        // upgrades and plays a lost level again instead.
        const bool gems = !career_ && wallet::gems(engine_.store()) >= 5;
        if (auto p = screenOf(gems ? "GemContinue" : "DeclineContinue"))
            press(*p, gems ? "continue with gems" : "decline the continue");
        return true;
    }
    return false;
}

bool AutoPlayer::discardBurnt() {
    // One burnt item is thrown away per look, and before any serving, because it occupies a place
    // the cooking needs.
    for (const ObjectRef& r : engine_.findAllWithTag(tags::kOverburnedIngredient))
        if (auto p = screenOf(*r)) {
            press(*p, "throw away burnt " + r->name());
            return true;
        }
    return false;
}

bool AutoPlayer::serveReadyPlates(Kitchen& k) {
    // Orders come least patient first, and any matching plate of the line will do, not just the
    // one that claimed the order.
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
    auto wanted = [&](int sideReqID) {
        // The mover's id counts from 1 and the customer's list from 0, so side 3 is wanted by a
        // customer whose list holds 2.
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
    // The limit is 30 percent of the customer's own full patience: with a full value of 40, a
    // customer at 10 gets a candy and one at 15 does not. Only orders still open are considered.
    for (Order& o : k.orders()) {
        CustomerController* c = o.customer;
        // Worth a candy only when patience runs low and the order is far from done.
        if (c->currentCustomerPatience > 0.3f * c->customerPatience) continue;
        auto from = screenOf(*jar);
        auto to = screenOf(c->object());
        // Gives up for this look rather than trying the next customer.
        if (!from || !to) return false;
        drag(*from, *to, "give a candy to " + c->customerName);
        return true;
    }
    return false;
}

bool AutoPlayer::buildOrders(Kitchen& k) {
    // Returns true only when a press was made, so callers can go on to another ingredient when the
    // dispenser is out of reach.
    auto pressDispenser = [&](const KindInfo& kind, const std::string& why) {
        if (!kind.dispenser) return false;
        const KindInfo* pressed = &kind;
        // Now and then the finger lands on the dispenser beside the one meant.
        if (chance(profile_.wrongDispenser)) {
            // The intended dispenser is left out, so a slip always hits a different one. If there
            // is no other, the right one is pressed after all.
            std::vector<const KindInfo*> others;
            for (const KindInfo& other : k.kinds())
                if (other.dispenser && &other != &kind) others.push_back(&other);
            if (!others.empty())
                pressed = others[static_cast<std::size_t>(
                    random_.range(0, static_cast<int>(others.size())))];
        }
        auto at = screenOf(*pressed->dispenser);
        if (!at) return false;
        press(*at,
              "take " + pressed->dispenser->name() + " " + (pressed == &kind ? why : "by mistake"));
        return true;
    };
    // Counts all noticed open orders, whether or not a plate has claimed them; it only affects
    // whether a cooked item gets forgotten.
    const bool hurried = static_cast<int>(k.orders().size()) >= profile_.busyOrders;
    // First the plates that serve the least patient customers.
    std::vector<Plate*> plates;
    for (Product line : {Product::Burger, Product::HotDogs, Product::Chips})
        for (Plate& p : k.plates(line))
            if (p.claim) plates.push_back(&p);
    // The plates were gathered line by line, so they have to be sorted again to put the most
    // urgent customer first across all lines.
    std::stable_sort(plates.begin(), plates.end(), [](const Plate* a, const Plate* b) {
        return a->claim->customer->currentCustomerPatience <
               b->claim->customer->currentCustomerPatience;
    });
    for (Plate* p : plates) {
        const Kinds& content = p->plate->deliveryQueueItemsContent;
        // The recipe is walked from front to back, and the first missing kind that can be acted on
        // wins. `break` gives up on this plate, `continue` tries the kind after it.
        for (int id : p->claim->recipe) {
            if (contains(content, id)) continue;
            const KindInfo* kind = k.kind(id);
            if (!kind) break;  // its dispenser is closed: nothing to be done for this order
            if (kind->raw) {
                // A press on a cooked item cannot choose its plate, so it is made only when the
                // predicted landing is this one. forgotten() is asked last, so its one roll is
                // spent only on an item that could really be moved.
                for (auto& g : k.onGrills(id))
                    if (g.mover->isProcessed && !g.mover->isOverburned &&
                        k.cookedLandingOf(*kind) == p && !forgotten(*g.item, hurried))
                        if (auto at = screenOf(*g.item)) {
                            press(*at,
                                  "move cooked " + g.item->name() + " to " + p->object->name());
                            return true;
                        }
                // A claimed plate starts cooking only if none of the kind is on a grill, so one
                // item is not ordered again on each look while it cooks.
                if (k.onGrills(id).empty() && k.freeGrill(kind->line) &&
                    (kind->line != Product::Chips || content.empty()) &&
                    pressDispenser(*kind, "to cook"))
                    return true;
                if (kind->line == Product::Chips) break;
                // With recipe 1, 5, 2 and kind 5 still cooking, the loop goes on to 2; landingOf
                // then refuses it if 2 is in sequence and may not lie directly on 1.
                continue;  // cooking: the next kind may go on meanwhile
            }
            if (k.landingOf(*kind) == p) {
                if (pressDispenser(*kind, "for " + p->object->name())) return true;
            }
            // A kind that is free of the sequence and merely cannot land here now does not hold up
            // the kinds after it, once the plate has something on it.
            if (kind->inSequence || content.empty()) break;  // must wait for what goes below
        }
    }
    // Keep the grills busy for orders no plate has started yet.
    for (Order& o : k.orders()) {
        if (o.claimed) continue;
        for (int id : o.recipe) {
            const KindInfo* kind = k.kind(id);
            if (!kind || !kind->raw || kind->line == Product::Chips) continue;
            // Everything of this kind on the grills counts, cooking, cooked or burnt.
            int ready = static_cast<int>(k.onGrills(id).size());
            // Three orders want kind 5, one plate already holds it and one piece is on a grill:
            // needed is 2 and ready is 1, so another is cooked if a grill is free. Claimed orders
            // count too, as their plates draw on the same grills.
            int needed = 0;
            for (Order& other : k.orders())
                if (contains(other.recipe, id)) ++needed;
            for (Plate& p : k.plates(kind->line))
                if (contains(p.plate->deliveryQueueItemsContent, id)) --needed;
            // Never more pieces of a kind than the line has plates, since the rest would have
            // nowhere to go and burn.
            if (ready < needed && ready < static_cast<int>(k.plates(kind->line).size()) &&
                k.freeGrill(kind->line) && pressDispenser(*kind, "ahead of time"))
                return true;
        }
    }
    return false;
}

bool AutoPlayer::clearUselessPlates(Kitchen& k) {
    const double now = engine_.time().realtimeSinceStartup();
    for (Product line : {Product::Burger, Product::HotDogs, Product::Chips})
        for (Plate& p : k.plates(line)) {
            const Kinds& c = p.plate->deliveryQueueItemsContent;
            // The id is kept rather than a pointer to the Plate, because the Plate entries are
            // rebuilt with each look while this list lives on.
            const std::uint64_t id = p.object->id().packed();
            auto it = std::find_if(uselessSince_.begin(), uselessSince_.end(),
                                   [&](const auto& u) { return u.first == id; });
            bool useful = c.empty() || p.plate->flying();
            // All orders are checked, not just the plate's claim, so a plate is spared if it would
            // suit an order that another plate has taken. Orders the player has not noticed yet do
            // not count.
            for (Order& o : k.orders())
                if (o.line == line && partOf(c, o.recipe)) useful = true;
            if (useful) {
                // Being useful at any look restarts the count: a plate first found useless at 30.0
                // is cleared at a look after 34.0 only if no look in between found a use for it.
                if (it != uselessSince_.end()) uselessSince_.erase(it);
                continue;
            }
            if (it == uselessSince_.end()) {
                uselessSince_.push_back({id, now});
                continue;
            }
            // Nobody waiting wants what is on it: clear it for the next order.
            if (now - it->second > 4.0)
                if (auto at = screenOf(*p.object)) {
                    // The entry is removed only along with a press, so a plate that is out of
                    // reach stays due for clearing.
                    uselessSince_.erase(it);
                    press(*at, "clear " + p.object->name());
                    return true;
                }
        }
    return false;
}

}  // namespace gv

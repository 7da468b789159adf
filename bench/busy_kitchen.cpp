/*
 * Sets up a game scene by writing progress and a chosen level into the store, loading the scene,
 * then working its scripts and touch queue frame by frame until the wanted state is reached. All
 * progress goes through the engine's virtual clock, so waits are counted in 20 ms frames and not
 * in real time. The order is strict: store before scene, first round cooked and plated before the
 * timers are stretched, counts taken last. Those counts are the baseline that the later steadiness
 * check compares with fresh ones.
 */
#include "bench/busy_kitchen.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "base/save_keys.h"
#include "career/level_choice.h"
#include "customers/customer_controller.h"
#include "kitchen/coffee_maker_controller.h"
#include "kitchen/grill_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/plate_controller.h"
#include "kitchen/product_mover.h"
#include "platform/log.h"
#include "play/main_game_controller.h"
#include "scenes/scene_list.h"

namespace gv::bench {

namespace {

using MGC = MainGameController;
using K = InputEvent::Kind;

// Longer than any benchmark runs: what cooks or fills now is still at it at the end.
constexpr float kForever = 1e7f;

// Skips dead references, inactive objects and objects without a T. The pointers are raw and
// collected anew on each call, so use them before running another frame, which may destroy their
// objects.
template <class T>
std::vector<T*> scriptsOf(Engine& engine) {
    std::vector<T*> out;
    for (const ObjectRef& r : engine.sceneOrder())
        if (SceneObject* o = r.get(); o && o->activeInHierarchy())
            if (T* t = o->get<T>()) out.push_back(t);
    return out;
}

}  // namespace

// Loaded on the first call. If loading throws, the static stays uninitialised and the next call
// tries again.
const GameData& shippedData() {
    static const GameData data = [] {
        GameDataResult r = loadGameData(defaultDataDir());
        if (!r.data) throw std::runtime_error(r.error);
        return *r.data;
    }();
    return data;
}

// A variable that is set but empty counts as unset.
std::filesystem::path assetsDir() {
    if (const char* env = std::getenv("GRILLVANE_ASSETS"); env && *env) return env;
    return std::filesystem::path(GRILLVANE_SOURCE_DIR) / "assets";
}

// The engine works on the caller's store, which must outlive this object.
BusyKitchen::BusyKitchen(KeyValueStore& store, bool busy, int levelId)
    : store_(store), engine_(store_, audio_) {
    log::setSink([](std::string_view) {});
    engine_.setAssetsDir(assetsDir());
    // Matches kFrameMicros: 1,000,000 / 50 = 20,000 microseconds a frame.
    engine_.time().targetFrameRate = 50;
    engine_.camera().setScreen(1280, 720);
    // A fixed seed makes the random draws repeat from run to run.
    engine_.random().seed(7);
    registerScenes(engine_, shippedData());

    // Every station the kitchen has: three grills and plates per line, both drinks machines.
    store_.writeInt(keys::kBurgerPlate, 2);
    store_.writeInt(keys::kBurgerStove, 2);
    store_.writeInt(keys::kHotDogPlate, 2);
    store_.writeInt(keys::kHotDogStove, 2);
    store_.writeInt(keys::kChipsMachine, 2);
    store_.writeInt(keys::kColaMachine, 1);
    // The last career level, with every dispenser, product and side open and no end in sight.
    const GameData& data = shippedData();
    LevelRecord level = data.levels.back();
    level.UnlockIngridents = static_cast<int>(data.kitchen.dispensers.size());
    level.canMakeChips = true;
    level.availableProducts.clear();
    for (const ProductRecipe& p : data.products)
        level.availableProducts.push_back(p.number);
    level.sideReqId.clear();
    // Sides are listed by their index in the table, not by a number from the record as products
    // are: three sides give 0, 1, 2.
    for (std::size_t s = 0; s < data.sides.size(); ++s)
        level.sideReqId.push_back(static_cast<int>(s));
    level.numberOfOrders = 3;
    level.isTime = level.isHeart = level.isPlates = false;
    level.isCustomers = true;
    level.careerAvailableCustomers = 1000;
    // Only the number changes; everything opened above still comes from the last level's record.
    if (levelId > 0) level.levelID = levelId;
    writeChosenLevel(store_, level);

    // Comes after all the store writes, so the scene starts from the stations and level chosen
    // above.
    engine_.loadScene("GameScene");
    ObjectRef gc = engine_.find("GameController");
    controller_ = gc ? gc->get<MGC>() : nullptr;
    if (!controller_) throw std::runtime_error("the kitchen scene has no GameController");
    // The level seats nobody: the benchmark decides who sits where.
    std::fill(controller_->availableSeatForCustomers.begin(),
              controller_->availableSeatForCustomers.end(), false);
    frame();

    if (busy) {
        // Drinks: the machines took their filling time on the first frame; the cups they get
        // from the second frame on fill for good.
        levelState(engine_).processTimer = kForever;

        // Plates half full: bun, patty, cheese on the burger plates; bun, sausage, ketchup on
        // the hot-dog plates; a portion of chips on each chips plate.
        const int burgerPlates = static_cast<int>(controller_->BurgerPlates.size());
        const int hotDogPlates = static_cast<int>(controller_->HotDogsPlates.size());
        // Runs to the larger of the two counts, and the checks inside stop the shorter line early.
        // With both kinds due, a round is 1 + 1 + 50 = 52 frames, or 1.04 s, just over the
        // dispenser's second.
        for (int i = 0; i < std::max(burgerPlates, hotDogPlates); ++i) {
            if (i < burgerPlates) dispense("Bun");
            if (i < hotDogPlates) dispense("HotDogBun");
            frame(50);  // a dispenser makes one item a second
        }
        // Kept so that each piece can be pressed once it is done; an entry is empty if its
        // dispenser made nothing.
        std::vector<ObjectRef> cooking;
        for (int i = 0; i < std::max(burgerPlates, hotDogPlates); ++i) {
            if (i < burgerPlates) cooking.push_back(dispense("Patty"));
            if (i < hotDogPlates) cooking.push_back(dispense("Sausage"));
            frame(50);
        }
        // Not added to the list, since chips need no press. They cook during the steps below, and
        // the last wait gives them up to 500 more frames, 10 s.
        dispense("RawChips");
        // This wait has no frame limit and counts on ordinary cooking times, so the grill timers
        // may be raised only after it. The second check covers an item that vanished while frames
        // ran.
        for (ObjectRef& item : cooking) {
            while (item && !item->get<ProductMover>()->isProcessed)
                frame();
            if (item) press(item);
        }
        for (int i = 0; i < std::max(burgerPlates, hotDogPlates); ++i) {
            if (i < burgerPlates) dispense("Cheese");
            if (i < hotDogPlates) dispense("Ketchup");
            frame(50);
        }
        // Chips portion themselves once cooked.
        for (int i = 0; i < 500 && !engine_.findAllWithTag("rawIngredient").empty(); ++i)
            frame();

        // Every grill cooking, for good.
        for (GrillController* g : scriptsOf<GrillController>(engine_))
            g->grillTimer = kForever;
        // A second round for the grills that the presses emptied. Nobody takes these off, so their
        // references are dropped.
        for (int i = 0; i < std::max(burgerPlates, hotDogPlates); ++i) {
            if (i < burgerPlates) dispense("Patty");
            if (i < hotDogPlates) dispense("Sausage");
            frame(50);
        }
        dispense("RawChips");
        frame(2);

        // Every seat taken.
        for (int s = 0; s < static_cast<int>(controller_->seatPositions.size()); ++s)
            seatCustomer(s);
    }
    // Past the level's opening routines (10 s), then settled.
    while (engine_.time().timeSinceLevelLoad() < 12)
        frame();
    refill();
    frame(10);
    refill();

    // Must stay last: whatever changes the scene after this is reported as unsteady.
    builtObjects_ = engine_.objectCount();
    builtCooking_ = cookingGrills();
    builtFilling_ = fillingMachines();
    builtPlateItems_ = plateItems();
}

BusyKitchen::~BusyKitchen() {
    log::resetSink();
}

void BusyKitchen::frame(int n) {
    for (int i = 0; i < n; ++i)
        engine_.runFrame(events_, kFrameMicros);
}

void BusyKitchen::refill() {
    for (const ObjectRef& r : customers_)
        if (SceneObject* o = r.get())
            if (auto* c = o->get<CustomerController>()) c->fillCustomerPatience();
}

// Compares totals, not identities. Six cooking grills falling to five gives "cooking grills 6 ->
// 5; ", and several changes are joined in one string.
std::string BusyKitchen::steadyProblem() const {
    std::string why;
    if (engine_.objectCount() != builtObjects_)
        why += "objects " + std::to_string(builtObjects_) + " -> " +
               std::to_string(engine_.objectCount()) + "; ";
    if (cookingGrills() != builtCooking_)
        why += "cooking grills " + std::to_string(builtCooking_) + " -> " +
               std::to_string(cookingGrills()) + "; ";
    if (fillingMachines() != builtFilling_)
        why += "filling machines " + std::to_string(builtFilling_) + " -> " +
               std::to_string(fillingMachines()) + "; ";
    if (plateItems() != builtPlateItems_)
        why += "plate items " + std::to_string(builtPlateItems_) + " -> " +
               std::to_string(plateItems()) + "; ";
    // The baseline is the list itself, so an empty kitchen compares 0 with 0.
    if (seatedCustomers() != static_cast<int>(customers_.size()))
        why += "seated customers " + std::to_string(customers_.size()) + " -> " +
               std::to_string(seatedCustomers()) + "; ";
    return why;
}

// A customer on the way out still exists but no longer counts.
int BusyKitchen::seatedCustomers() const {
    int n = 0;
    for (const ObjectRef& r : customers_)
        if (const SceneObject* o = r.get())
            if (const auto* c = o->get<CustomerController>(); c && c->isOnSeat && !c->isLeaving)
                ++n;
    return n;
}

// The cast is there because scriptsOf takes a non-const engine; the scripts are only read.
int BusyKitchen::cookingGrills() const {
    int n = 0;
    for (GrillController* g : scriptsOf<GrillController>(const_cast<Engine&>(engine_)))
        if (g->isOn && !g->isEmpty && !g->isWarm && !g->isOverburned) ++n;
    return n;
}

int BusyKitchen::fillingMachines() const {
    int n = 0;
    for (CoffeeMakerController* m : scriptsOf<CoffeeMakerController>(const_cast<Engine&>(engine_)))
        if (m->isOn) ++n;
    return n;
}

// Adds up items, not plates: two plates holding 3 and 2 give 5.
int BusyKitchen::plateItems() const {
    int n = 0;
    for (PlateController* p : scriptsOf<PlateController>(const_cast<Engine&>(engine_)))
        n += p->deliveryQueueItems;
    return n;
}

// Calls the dispenser's script directly, without a touch. The in-hand flag is cleared before and
// after, so one call leaves nothing held that could affect the next.
ObjectRef BusyKitchen::dispense(const std::string& kind) {
    // By its can: once an ingredient sits on a plate it shares the dispenser's name.
    ObjectRef can = engine_.find(kind + "Can");
    ObjectRef disp = can ? can->findChild(kind) : ObjectRef();
    auto* d = disp ? disp->get<IngredientsController>() : nullptr;
    if (!d) throw std::runtime_error("no open dispenser for " + kind);
    levelState(engine_).itemIsInHand = false;
    SceneObject* holder = d->MyCan.get();
    // The new item is recognised by the holder gaining a child: going from 1 to 2 children, it is
    // child 1. It is looked up before the frame runs, as the item may move elsewhere then. No gain
    // returns an empty reference.
    const int before = holder->childCount();
    d->needsProcess ? d->createRawIngredient() : d->createIngredient();
    ObjectRef made =
        holder->childCount() > before ? holder->child(holder->childCount() - 1) : ObjectRef();
    frame();
    levelState(engine_).itemIsInHand = false;
    return made;
}

// Only queues the event; it reaches the engine with the next frame.
void BusyKitchen::pushTouch(InputEvent::Kind kind, Vec2 at) {
    InputEvent e;
    e.kind = kind;
    e.x = at.x;
    e.y = at.y;
    events_.push_back(e);
}

// The object must be alive. Its screen point is taken once, so down and up land on the same spot
// even if it moves in between.
void BusyKitchen::press(ObjectRef object) {
    const Vec2 p = engine_.camera().worldToScreen(object->position());
    pushTouch(K::TouchDown, p);
    frame();
    pushTouch(K::TouchUp, p);
    frame(2);
}

void BusyKitchen::seatCustomer(int seat) {
    const auto& templates = controller_->customers;
    // Templates repeat when seats outnumber them: with 3 templates, seat 4 gets template 1.
    SceneObject* tpl = templates[static_cast<std::size_t>(seat) % templates.size()].get();
    const Vec3 at = controller_->seatPositions[static_cast<std::size_t>(seat)];
    // Starts 0.01 to the left of the seat, so the walk ends within the two frames allowed below.
    SceneObject& c = engine_.instantiate(*tpl, controller_->CustPar, Vec3{at.x - 0.01f, at.y, 0});
    auto* cc = c.get<CustomerController>();
    // Seat and destination are set before the first frame, so the customer never runs without
    // them.
    cc->mySeat = seat;
    cc->destination = at;
    frame(2);
    if (!cc->isOnSeat) throw std::runtime_error("a customer did not reach its seat");
    customers_.push_back(c.ref());
}

}  // namespace gv::bench

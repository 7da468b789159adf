#include "kitchen/side_request_mover.h"

#include <algorithm>

#include "base/level_state.h"
#include "base/tags.h"
#include "base/wallet.h"
#include "customers/customer_controller.h"
#include "kitchen/coffee_maker_controller.h"
#include "kitchen/glass_fill_anim.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/product_prices.h"
#include "kitchen/side_requests_controller.h"

namespace gv {

namespace {

// A customer who is seated, not leaving, still waits for side items and wants this kind.
// Asking first also makes the customer remember which of its icons the product flies to.
bool wants(CustomerController& c, int sideReqID) {
    return c.isCorrectSideRequest(sideReqID) && !c.sideRequestIsFulfilled && !c.isLeaving &&
           c.isOnSeat;
}

CoffeeMakerController* makerOf(ObjectRef machine) {
    SceneObject* m = machine.get();
    return m ? m->get<CoffeeMakerController>() : nullptr;
}

void whitenPicture(ObjectRef machine) {
    if (SceneObject* m = machine.get())
        if (Image* img = m->get<Image>()) img->color = Color::white();
}

void setIndicator(ObjectRef machine, bool shown) {
    if (const CoffeeMakerController* maker = makerOf(machine)) setActive(maker->fillingGO, shown);
}

}  // namespace

void SideRequestMover::onCreate() {
    isFinished = false;
    processorMachines = engine().findAllWithTag(tags::kCoffeeMaker);
}

void SideRequestMover::onStart() {
    takeFreeMachine();
}

void SideRequestMover::takeFreeMachine() {
    if (!needsProcess || isFinished || processFlag) return;
    SetProcessor();
    if (target) checkCorrectPlacementOnProcessor();
}

void SideRequestMover::onFrame() {
    fly();
    if (!isFinished) {
        // Every machine was busy when this cup started (two stations feeding one machine): it
        // waits raw in its holder and takes the first machine that frees up.
        if (needsProcess) {
            takeFreeMachine();
            return;
        }
        GiveDrinks();
    } else if (isProcessed) {
        manageSecondDrag();
    }
}

void SideRequestMover::SetProcessor() {
    for (const ObjectRef& m : processorMachines) {
        const CoffeeMakerController* maker = makerOf(m);
        if (maker && maker->isEmpty) {
            processorMachine = m;
            target = m;
            return;
        }
    }
}

void SideRequestMover::checkCorrectPlacementOnProcessor() {
    SceneObject* machine = target.get();
    if (!machine) return;
    setIndicator(target, true);
    object().setParent(target);
    object().setPosition(machine->position() + kMachineOffset);
    whitenPicture(target);
    object().setLocalScale({1, 1, 1});
    startRoutine(processRawSideReq());
    isFinished = true;
}

TimedRoutine SideRequestMover::processRawSideReq() {
    isProcessing = true;
    processFlag = true;
    isProcessed = false;
    const float processTime = levelState(engine()).processTimer;
    if (SceneObject* fill = object().child(0).get())
        if (auto* anim = fill->get<GlassFillAnim>()) anim->waitTime = processTime;
    if (CoffeeMakerController* maker = makerOf(processorMachine)) {
        maker->isOn = true;
        maker->isEmpty = false;
        maker->playSfx();
    }
    // Advances once per frame by the fixed step, and only at normal speed, like cooking: a
    // paused level does not fill.
    float t = 0;
    do {
        if (time().timeScale == 1) t += processTime > 0 ? time().fixedDeltaTime / processTime : 1.f;
        co_await nextFrame();
    } while (t < 1);

    isProcessed = true;
    isProcessing = false;
    object().setTag(tags::kSideRequest);
    if (CoffeeMakerController* maker = makerOf(processorMachine)) maker->isOn = false;
    // The empty glass goes; the full fill picture stays.
    if (Image* img = object().get<Image>()) img->setEnabled(false);
    setIndicator(processorMachine, false);
    target = {};
}

bool SideRequestMover::pressedWithTag(std::string_view tag) const {
    Vec2 point;
    if (!IngredientsController::recognisePress(input(), point)) return false;
    auto hit = engine().picker().pickOwn(object(), point, 100);
    if (!hit) return false;
    const SceneObject& h = *hit->object;
    return h.tag() == tag && h.name() == object().name();
}

void SideRequestMover::GiveDrinks() {
    // A product already on its way to a customer ignores presses, so one press cannot hand the
    // same product to a second customer.
    if (GIVE) return;
    if (pressedWithTag(tags::kDeliverySideRequest)) startRoutine(checkCorrectPlacement());
}

TimedRoutine SideRequestMover::checkCorrectPlacement() {
    const std::vector<ObjectRef> customers = engine().findAllWithTag(tags::kCustomer);
    if (customers.empty()) {
        // Nobody in the restaurant: the product is thrown away and the holder makes a new one.
        engine().destroy(objectRef());
        co_return;
    }
    CustomerController* chosen = nullptr;
    for (const ObjectRef& r : customers) {
        auto* c = r->get<CustomerController>();
        if (c && wants(*c, sideReqID)) {
            chosen = c;
            break;
        }
    }
    if (!chosen) co_return;
    startFlight(chosen->CurrSideProd());
    chosen->receiveSideRequest(sideReqID);
    co_await waitSeconds(kFlightSeconds);
    GIVE = false;
    levelState(engine()).canDeliverSideRequest = false;
    engine().destroy(objectRef());
}

void SideRequestMover::manageSecondDrag() {
    // Same rule as for ready products; in flight the tag no longer matches either.
    if (GIVE) return;
    if (pressedWithTag(tags::kSideRequest)) startRoutine(followInputTimeIndependent());
}

TimedRoutine SideRequestMover::followInputTimeIndependent() {
    object().setTag(tags::kDeliverySideRequest);
    levelState(engine()).canDeliverSideRequest = true;
    // The least patient customer first; among equals the first in scene order.
    CustomerController* chosen = nullptr;
    for (const ObjectRef& r : engine().findAllWithTag(tags::kCustomer)) {
        auto* c = r->get<CustomerController>();
        if (!c || !wants(*c, sideReqID)) continue;
        if (!chosen || c->currentCustomerPatience < chosen->currentCustomerPatience) chosen = c;
    }
    if (!chosen) {
        object().setTag(tags::kSideRequest);
        levelState(engine()).canDeliverSideRequest = false;
        putBackInMachine();
        co_return;
    }
    startFlight(chosen->CurrSideProd());
    chosen->receiveSideRequest(sideReqID);
    co_await waitSeconds(kFlightSeconds);

    LevelState& level = levelState(engine());
    ++level.PlateCount;
    int price = 0;
    if (auto* prices = object().get<ProductPrices>()) {
        if (level.isProfitBoost)
            prices->price = wallet::saturatingAdd(prices->price, prices->price);
        price = prices->price;
    }
    level.totalMoneyMade = wallet::saturatingAdd(level.totalMoneyMade, price);
    GIVE = false;
    if (CoffeeMakerController* maker = makerOf(processorMachine)) maker->isEmpty = true;
    whitenPicture(processorMachine);
    level.canDeliverSideRequest = false;
    engine().destroy(objectRef());
}

void SideRequestMover::putBackInMachine() {
    SceneObject* machine = processorMachine.get();
    if (!machine) return;
    if (object().parent() != processorMachine) object().setParent(processorMachine);
    object().setPosition(machine->position() + kMachineOffset);
}

void SideRequestMover::startFlight(Vec3 to) {
    // On its way it takes no press, and hides none from the stations it passes over.
    if (auto* box = object().get<BoxCollider>()) box->setEnabled(false);
    p0 = object().position();
    p2 = to;
    p1 = p0 + (p2 - p0) / 2 + Vec3{0, 3, 0};
    count = 0;
    GIVE = true;
}

void SideRequestMover::fly() {
    if (!GIVE || count >= 1) return;
    count += 2 * time().deltaTime;
    // The last step may pass 1 by a rounding error; the product still lands on the icon.
    const float s = std::min(count, 1.f);
    object().setPosition(lerp(lerp(p0, p1, s), lerp(p1, p2, s), s));
}

}  // namespace gv

#include "customers/customer_controller.h"

#include <algorithm>
#include <cmath>

#include "base/level_state.h"
#include "base/save_keys.h"
#include "base/saved_values.h"
#include "base/tags.h"
#include "customers/menu_product.h"
#include "customers/side_product_look.h"
#include "platform/log.h"
#include "platform/widgets.h"
#include "sound/sfx_player.h"

namespace gv {

namespace {

constexpr int kServedId = -5;  // ingredient ids are positive, so a served entry never matches
constexpr float kCandyReach = 2;
constexpr double kCheckMarkDelay = 0.5, kCheckMarkShown = 2;
constexpr double kHideBarDelay = 0.3, kHideBubbleDelay = 0.4;
const Vec3 kMainIconScale{0.6f, 0.6f, 0.7f}, kSideIconScale{0.8f, 0.8f, 1};
const Vec3 kSideIconOffset{0, -0.2f, 0};
const Vec3 kMoneyOffset{0, 1, -80}, kCoinsOffset{0, 0.2f, 0};

bool valid(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// Height of the walk: a bob of 0.125 around 0.25 below where the customer started.
float bobHeight(float startY, double phase) {
    return startY - 0.25f + 0.125f * static_cast<float>(std::sin(10 * phase));
}

}  // namespace

// ---- creation ----

void CustomerController::onCreate() {
    KeyValueStore& s = store();
    HeartActive = s.readInt(keys::kIsHeart) == 1;
    // The icon follows the level's goal both ways, so a template that shows it by default does
    // not show a heart that cannot be won.
    setActive(Heart, HeartActive);

    CoinsParent = engine().findWithTag(tags::kCoinsPar);
    setActive(requestBubble, false);
    setActive(patienceBarFG, false);
    setActive(patienceBarBG, false);

    isCloseEnoughToCandy = false;
    sideRequestIsFulfilled = false;
    mainOrderIsFulfilled = false;
    isOnSeat = false;
    isLeaving = false;
    currentCustomerPatience = customerPatience;
    startingPosition = object().position();

    showExpression(0);
    drawOrder();
    startRoutine(walkIn());
}

void CustomerController::drawOrder() {
    Random& random = engine().random();
    const KeyValueStore& s = store();
    customerName = "Customer_" + std::to_string(random.range(100, 10000));
    object().setName(customerName);

    const int most = readSavedInt(s, keys::kNumberOfOrders);
    totalProd = random.range(1, most + 1);
    // Every slot needs its own icon position: more slots than the bubble has would stack icons
    // on top of each other, hiding what the customer wants.
    if (!positionDummy.empty())
        totalProd = std::min(totalProd, static_cast<int>(positionDummy.size()));

    for (int i = 0; i < totalProd; ++i) {
        // Each slot asks for a side product with a chance of 0.3.
        const bool asksSide = random.value() > 0.7f;
        int side = -1;
        if (asksSide) {
            const int offered = readSavedInt(s, keys::kAvailableSideProducts);
            const int k = random.range(0, offered);
            // With none on offer the entry keys are left over from another level: not read.
            if (offered > 0)
                side = readSavedInt(s, keys::dynamicKey(keys::kCareerSideProductPrefix, k));
        }
        // Side items only ever lead the order: once a main product is in, the rest are mains.
        if (asksSide && CurrSideReq == i && addSideItem(i, side)) continue;
        addMainProduct(i);
    }
    if (!isMainOrder) mainOrderIsFulfilled = true;
    if (!isSideOrder) sideRequestIsFulfilled = true;
}

Vec3 CustomerController::slotPosition(int slot) const {
    if (valid(slot, positionDummy.size()))
        if (SceneObject* d = positionDummy[static_cast<std::size_t>(slot)].get())
            return d->position();
    if (SceneObject* b = requestBubble.get()) return b->position();
    return object().position();
}

void CustomerController::addMainProduct(int slot) {
    const KeyValueStore& s = store();
    const int offered = readSavedInt(s, keys::kAvailableProducts);
    const int k = engine().random().range(0, offered);
    // With none on offer the entry keys are left over from another level: not read.
    const int product =
        offered > 0 ? readSavedInt(s, keys::dynamicKey(keys::kCareerProductPrefix, k)) : 0;
    SceneObject* templ = valid(product - 1, availableProducts.size())
                             ? availableProducts[static_cast<std::size_t>(product - 1)].get()
                             : nullptr;
    const MenuProduct* recipe = templ ? templ->get<MenuProduct>() : nullptr;
    if (!recipe) {
        // Level data offering a product this customer cannot show: the slot stays empty.
        log::write(customerName + ": no product " + std::to_string(product) + " to order");
        return;
    }
    isMainOrder = true;
    SceneObject& icon =
        engine().instantiate(*templ, requestBubble, slotPosition(slot), Quat::identity());
    icon.setName("customerNeeds");
    icon.setLocalScale(kMainIconScale);
    const auto count = static_cast<std::size_t>(
        std::clamp(recipe->totalIngredients, 0, static_cast<int>(recipe->ingredientsIDs.size())));
    IDList.emplace_back(recipe->ingredientsIDs.begin(), recipe->ingredientsIDs.begin() + count);
    productImage.push_back(icon.ref());
    ++TotalMain;
    customerSideReq.push_back(-1);
}

bool CustomerController::addSideItem(int slot, int side) {
    SceneObject* templ = valid(side, availableSideReqs.size())
                             ? availableSideReqs[static_cast<std::size_t>(side)].get()
                             : nullptr;
    if (!templ) {
        // No side on offer, or an index past this customer's list: the slot becomes a main
        // product instead.
        if (side < 0) return false;
        log::write(customerName + ": no side product " + std::to_string(side) + " to order");
        return false;
    }
    isSideOrder = true;
    customerSideReq.push_back(side);
    SceneObject& icon = engine().instantiate(
        *templ, requestBubble, slotPosition(slot) + kSideIconOffset, Quat::fromEuler({0, 180, 0}));
    icon.setLocalScale(kSideIconScale);
    if (auto* look = icon.get<SideProductLook>()) look->showAsOrderIcon();
    if (SceneObject* fill = icon.child(0).get())
        if (auto* image = fill->get<Image>()) image->fillAmount = 1;
    sideReq.push_back(icon.ref());
    ++CurrSideReq;
    return true;
}

// ---- walking in ----

TimedRoutine CustomerController::walkIn() {
    timeVariance = engine().random().value();
    // The first step runs while the customer is being created, before the level has told it
    // its seat, so arriving is only checked from the next frame on.
    bool knowsSeat = false;
    for (;;) {
        SceneObject& o = object();
        const Vec3 p = o.position();
        o.setPosition({p.x + time().deltaTime * speed,
                       bobHeight(startingPosition.y, time().time() + timeVariance), 0});
        Vec3 local = o.localPosition();
        local.z = 0;
        o.setLocalPosition(local);
        if (knowsSeat && o.position().x >= destination.x) {
            takeSeat();
            co_return;
        }
        knowsSeat = true;
        co_await nextFrame();
    }
}

void CustomerController::takeSeat() {
    showExpression(1);
    patienceBarSliderFlag = true;
    isOnSeat = true;
    setActive(requestBubble, true);
    setActive(patienceBarFG, true);
    setActive(patienceBarBG, true);
    SceneObject* root = customerRoot().get();
    if (!root) return;
    // Child 0 holds leavers and the last child is the height mark: neither is a seat.
    const int place = mySeat + 1;
    if (SceneObject* seat = root->child(place).get(); seat && place < root->childCount() - 1) {
        object().setParent(seat->ref());
        const Vec3 local = object().localPosition();
        const float height = root->child(root->childCount() - 1)->localPosition().y;
        object().setLocalPosition({local.x, height, 0});
    } else {
        log::write(customerName + ": the customer root has no place for seat " +
                   std::to_string(mySeat));
    }
}

ObjectRef CustomerController::customerRoot() const {
    SceneObject* p = object().parent().get();
    return p ? p->parent() : ObjectRef();
}

// ---- every frame ----

void CustomerController::onFrame() {
    if (patienceBarSliderFlag) startRoutine(patienceBar());
    updateMood();
}

void CustomerController::onLateFrame() {
    if (levelState(engine()).canDeliverCandy) {
        if (!deliveryCandy) deliveryCandy = engine().findWithTag(tags::kDeliveryCandy);
        const SceneObject* candy = deliveryCandy.get();
        // Seated customers stand far behind the candy in hand; only what lines up on screen
        // counts.
        isCloseEnoughToCandy =
            candy && screenPlaneDistance(object().position(), candy->position()) < kCandyReach;
    }
    if (sideRequestIsFulfilled && mainOrderIsFulfilled && !isLeaving && !isSettle) settle();
}

void CustomerController::writeTrace(nlohmann::json& /*state*/) const {}

// ---- patience and mood ----

TimedRoutine CustomerController::patienceBar() {
    patienceBarSliderFlag = false;
    while (currentCustomerPatience > 0) {
        // Scaled by the frame time and the target rate, so the drain does not depend on the
        // actual frame rate: one unit per second.
        const float frames = time().deltaTime * static_cast<float>(time().targetFrameRate);
        currentCustomerPatience -= frames * 0.02f;
        if (customerPatience > 0) addBarFill(-0.02f / customerPatience * frames);
        if (currentCustomerPatience > 0) co_await nextFrame();
    }
    if (isLeaving) co_return;
    showExpression(4);
    if (SceneObject* bar = patienceBarFG.get())
        if (auto* fill = bar->get<Image>()) fill->setEnabled(false);
    if (LevelState& level = levelState(engine()); level.isTime) ++level.SadCustomer;
    startRoutine(leave());
}

void CustomerController::updateMood() {
    if (isLeaving || currentCustomerPatience > customerPatience * 0.5f) return;
    showExpression(3);
    isHeart = false;
    if (HeartActive) setActive(Heart, false);
}

void CustomerController::fillCustomerPatience() {
    currentCustomerPatience = customerPatience;
    if (SceneObject* bar = patienceBarFG.get())
        if (auto* fill = bar->get<Image>()) fill->fillAmount = 1;
    if (!isLeaving) showExpression(2);
}

void CustomerController::addBarFill(float amount) {
    if (SceneObject* bar = patienceBarFG.get())
        if (auto* fill = bar->get<Image>()) fill->fillAmount += amount;
}

void CustomerController::showExpression(int index) {
    // A template with fewer faces keeps its current one rather than showing none.
    if (!valid(index, CustomerExpressions.size())) return;
    for (std::size_t i = 0; i < CustomerExpressions.size(); ++i)
        setActive(CustomerExpressions[i], static_cast<int>(i) == index);
    shownExpression = index;
}

const SceneObject* CustomerController::shownFace() const {
    if (!valid(shownExpression, CustomerExpressions.size())) return nullptr;
    return CustomerExpressions[static_cast<std::size_t>(shownExpression)].get();
}

CustomerController::State CustomerController::state() const {
    if (isLeaving) return State::Leaving;
    return isOnSeat ? State::Seated : State::WalkingIn;
}

std::string_view CustomerController::stateName(State s) {
    switch (s) {
        case State::WalkingIn:
            return "walkingIn";
        case State::Seated:
            return "seated";
        case State::Leaving:
            return "leaving";
    }
    return "walkingIn";
}

// ---- main products ----

bool CustomerController::isCorrectOrder(const std::vector<int>& _getOrder) {
    for (std::size_t i = 0; i < IDList.size(); ++i) {
        const std::vector<int>& entry = IDList[i];
        if (entry.size() != _getOrder.size()) continue;
        const bool all = std::all_of(entry.begin(), entry.end(), [&](int id) {
            return std::find(_getOrder.begin(), _getOrder.end(), id) != _getOrder.end();
        });
        if (all) {
            ImageId = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

Vec3 CustomerController::CurrProd() const {
    if (valid(ImageId, productImage.size()))
        if (SceneObject* icon = productImage[static_cast<std::size_t>(ImageId)].get())
            return icon->position();
    return object().position();
}

void CustomerController::receiveOrder(const std::vector<int>& /*_getOrder*/) {
    if (!valid(ImageId, IDList.size())) return;
    std::vector<int>& entry = IDList[static_cast<std::size_t>(ImageId)];
    // An empty recipe has no last id to mark; it gets the mark appended so it is served too.
    if (entry.empty())
        entry.push_back(kServedId);
    else
        entry.back() = kServedId;
    ++currPod;
    if (sideRequestIsFulfilled && currPod >= TotalMain) {
        // A plate landing on a customer who already walks off out of patience does not make it
        // a happy one (in a timed level it was counted sad already).
        if (!isSettle && !isLeaving) settle();
        return;
    }
    if (!isLeaving) showExpression(2);
    startRoutine(SetOrderImageFalse(ImageId));
    playSfx(receivedSomethingGoodSfx);
}

TimedRoutine CustomerController::SetOrderImageFalse(int id) {
    co_await waitSeconds(kCheckMarkDelay);
    fillCustomerPatience();
    ObjectRef icon =
        valid(id, productImage.size()) ? productImage[static_cast<std::size_t>(id)] : ObjectRef();
    ObjectRef mark = placeTick(icon);
    setActive(icon, false);
    if (currPod >= TotalMain) mainOrderIsFulfilled = true;
    co_await waitSeconds(kCheckMarkShown);
    engine().destroy(mark);
    if (!isLeaving) showExpression(1);
}

ObjectRef CustomerController::placeTick(ObjectRef icon) {
    SceneObject* templ = tick.get();
    SceneObject* at = icon.get();
    if (!templ || !at) return {};
    return engine().instantiate(*templ, requestBubble, at->position(), Quat::identity()).ref();
}

// ---- side items ----

bool CustomerController::isCorrectSideRequest(int sideReqID) {
    for (std::size_t i = 0; i < customerSideReq.size(); ++i) {
        const int e = customerSideReq[i];
        if (e != -1 && sideReqID == e + 1) {
            SideImageId = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

Vec3 CustomerController::CurrSideProd() const {
    if (valid(SideImageId, sideReq.size()))
        if (SceneObject* icon = sideReq[static_cast<std::size_t>(SideImageId)].get())
            return icon->position();
    return object().position();
}

void CustomerController::receiveSideRequest(int /*sideReqID*/) {
    if (!isLeaving) showExpression(2);
    ++SideFulfill;
    if (valid(SideImageId, customerSideReq.size()))
        customerSideReq[static_cast<std::size_t>(SideImageId)] = -1;
    startRoutine(SetImageFalse(SideImageId));
    playSfx(receivedSomethingGoodSfx);
}

TimedRoutine CustomerController::SetImageFalse(int Id) {
    co_await waitSeconds(kCheckMarkDelay);
    fillCustomerPatience();
    ObjectRef icon =
        valid(Id, sideReq.size()) ? sideReq[static_cast<std::size_t>(Id)] : ObjectRef();
    ObjectRef mark = placeTick(icon);
    if (SceneObject* o = icon.get()) {
        if (auto* image = o->get<Image>()) image->setEnabled(false);
        if (SceneObject* fill = o->child(0).get())
            if (auto* image = fill->get<Image>()) image->setEnabled(false);
    }
    if (SideFulfill >= CurrSideReq) sideRequestIsFulfilled = true;
    co_await waitSeconds(kCheckMarkShown);
    engine().destroy(mark);
    if (!isLeaving) showExpression(1);
}

// ---- candy ----

void CustomerController::receiveCandy() {
    log::write(customerName + " received a candy!");
    playSfx(receivedSomethingGoodSfx);
    fillCustomerPatience();
}

// ---- settling and leaving ----

void CustomerController::settle() {
    isSettle = true;
    showExpression(0);
    const Vec3 here = object().position();
    if (SceneObject* popUp = money3dText.get())
        engine().instantiate(*popUp, {}, here + kMoneyOffset, Quat::identity());
    if (LevelState& level = levelState(engine()); level.isTime) ++level.HappyCustomer;
    if (!orderIsOkSfx.empty())
        playSfx(orderIsOkSfx[static_cast<std::size_t>(
            engine().random().range(0, static_cast<int>(orderIsOkSfx.size())))]);
    // Without a "CoinsPar" object in the scene the coins still fall, as a root of their own.
    if (SceneObject* coins = CoinsPar.get())
        engine().instantiate(*coins, CoinsParent, here + kCoinsOffset, Quat::identity());
    startRoutine(leave());
}

TimedRoutine CustomerController::leave() {
    if (isLeaving) co_return;
    // Among the leavers from here on, but drawn where it sits until it walks: a customer passing
    // behind goes behind it, not over it.
    const float seated = object().position().z;
    if (SceneObject* root = customerRoot().get(); root && root->childCount() > 0)
        object().setParent(root->child(0));
    object().setDrawLayer(seated);
    if (currentCustomerPatience > customerPatience * 0.5f && isHeart)
        ++levelState(engine()).HeartCount;
    isLeaving = true;
    setActive(patienceBarBG, false);
    co_await waitSeconds(kHideBarDelay);
    setActive(requestBubble, false);
    co_await waitSeconds(kHideBubbleDelay);
    object().setDrawLayer(std::nullopt);  // on the lane behind the seated ones
    // A customer already past the edge (a seat at x >= 10 in the scene) still frees its seat and
    // is counted; stopping here would lose the seat for the rest of the level.
    while (object().position().x < kOffScreenX) {
        const Vec3 p = object().position();
        object().setPosition(
            {p.x + time().deltaTime * speed, bobHeight(startingPosition.y, time().time()), 0});
        if (object().position().x >= kOffScreenX) break;
        co_await nextFrame();
    }
    walkedOff();
}

void CustomerController::walkedOff() {
    if (onSeatFreed) onSeatFreed(mySeat);
    if (LevelState& level = levelState(engine()); !level.isTime)
        ++(isSettle ? level.HappyCustomer : level.SadCustomer);
    engine().destroy(objectRef());
}

// ---- sound ----

void CustomerController::playSfx(const std::string& clip) {
    // A customer without an audio source, or a sound the template left empty, stays silent.
    playOnSource(object(), clip);
}

}  // namespace gv

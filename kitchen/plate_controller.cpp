/*
 * Serves a finished plate or empties it. A press starts a routine that matches the plate's content
 * list against the customers. A match sends the plate along a curve that the frame update drives,
 * while the routine waits for the flight to end and then adds the money to the level's total.
 * Without a match the items go into the bin and earn nothing. The flag GIVE ties the two together:
 * while it is set, the frame update moves the plate and further presses do nothing.
 */
#include "kitchen/plate_controller.h"

#include <nlohmann/json.hpp>

#include "base/level_state.h"
#include "base/operations.h"
#include "base/tags.h"
#include "base/wallet.h"
#include "customers/customer_controller.h"
#include "kitchen/alternate_tag.h"
#include "kitchen/trash_bin_controller.h"
#include "platform/operation_table.h"
#include "platform/widgets.h"
#include "sound/sfx_player.h"

namespace gv {

// Blends twice: along both legs first, then between the two results. With p0 and p2 at height 0
// and p1 at 3, t = 0.5 gives 1.5 on each leg and so a height of 1.5, half that of p1.
Vec3 bezierPoint(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
    const Vec3 a = lerp(p0, p1, t), b = lerp(p1, p2, t);
    return lerp(a, b, t);
}

void PlateController::onCreate() {
    trashbin = engine().findWithTag(tags::kTrashbin);
    deliveryQueueIsFull = false;
    deliveryQueueItems = 0;
    deliveryQueueItemsContent.clear();
    maxSlotState = 6;
}

void PlateController::onFrame() {
    // count grows by 2 per second, so the curve takes half a second, the time
    // createDeliveryPackage waits.
    if (GIVE && count < 1) {
        count += 2 * time().deltaTime;
        object().setPosition(bezierPoint(p0, p1, p2, count));
    }
    deliveryQueueIsFull = deliveryQueueItems >= maxSlotState;
}

void PlateController::manageDeliveryDrag() {
    // A plate already on its way ignores presses: its contents are handed over once only.
    if (GIVE) return;
    startRoutine(createDeliveryPackage());
}

TimedRoutine PlateController::createDeliveryPackage() {
    std::vector<ObjectRef> customers = engine().findAllWithTag(tags::kCustomer);
    CustomerController* chosen = nullptr;
    for (const ObjectRef& r : customers) {
        auto* c = r->get<CustomerController>();
        // Every customer is asked, so each marks which of its orders this plate matches.
        if (!c || !c->isCorrectOrder(deliveryQueueItemsContent)) continue;
        if (c->mainOrderIsFulfilled || c->isLeaving || !c->isOnSeat) continue;
        // The strict comparison keeps the first customer found when two have equal patience.
        if (!chosen || c->currentCustomerPatience < chosen->currentCustomerPatience) chosen = c;
    }
    if (!chosen) {
        // clearItems leaves the money alone, so it is zeroed here; otherwise the next product
        // would also earn the price of the binned one.
        finalMoney = 0;
        resetPosition();
        co_return;
    }
    p0 = object().position();
    p2 = chosen->CurrProd() + Vec3{0, -1, 0};
    p1 = p0 + (p2 - p0) / 2.f + Vec3{0, 3, 0};
    GIVE = true;
    chosen->receiveOrder(deliveryQueueItemsContent);
    co_await waitSeconds(0.5);
    StartPos();
    LevelState& level = levelState(engine());
    level.PlateCount += 1;
    GIVE = false;
    count = 0;
    clearItems();
    if (level.isProfitBoost) finalMoney = wallet::saturatingAdd(finalMoney, finalMoney);
    level.totalMoneyMade = wallet::saturatingAdd(level.totalMoneyMade, finalMoney);
    finalMoney = 0;
}

void PlateController::clearItems() {
    deliveryQueueIsFull = false;
    deliveryQueueItems = 0;
    deliveryQueueItemsContent.clear();
    for (const ObjectRef& c : object().children())
        if (c && c->compareTag(tags::kDeliveryQueueItem)) engine().destroy(c);
}

void PlateController::StartPos() {
    // Undoes the tag that ProductMover::checkCorrectPlacement gives the plate when an item is laid
    // on it.
    if (AlternateTag* g = object().get<AlternateTag>(); g && !g->Original.empty())
        object().setTag(g->Original);
    object().setLocalPosition(initialPosition);
    if (Image* img = object().get<Image>()) img->color.a = 1;
}

void PlateController::resetPosition() {
    // A plate without children makes no sound and causes no bin pause.
    if (object().childCount() == 0) return;
    playSfx(trashSfx);
    if (SceneObject* bin = trashbin.get())
        if (Animator* a = bin->get<Animator>()) {
            a->setEnabled(true);
            a->play(std::string(TrashBinController::kOpenAnimation));
        }
    clearItems();
    StartPos();
    bool& canDeliverOrder = levelState(engine()).canDeliverOrder;
    canDeliverOrder = false;
    startRoutine(setAfter(kBinPauseSeconds, canDeliverOrder));
}

void PlateController::playSfx(const std::string& clip) {
    playOnSource(object(), clip);
}

bool PlateController::invokeOperation(std::string_view name) {
    static constexpr Operation<PlateController> kOperations[] = {
        {ops::kManageDeliveryDrag, &PlateController::manageDeliveryDrag},
        {ops::kStartPos, &PlateController::StartPos}};
    return callOperation(kOperations, *this, name);
}

void PlateController::writeTrace(nlohmann::json& state) const {
    nlohmann::json& plates = state["plates"];
    if (plates.is_null()) plates = nlohmann::json::object();
    plates[object().name()] = {
        {"content", deliveryQueueItemsContent}, {"money", finalMoney}, {"flying", GIVE}};
}

}  // namespace gv

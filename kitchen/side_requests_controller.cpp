#include "kitchen/side_requests_controller.h"

#include "base/level_state.h"
#include "base/product.h"
#include "base/tags.h"
#include "kitchen/coffee_maker_controller.h"
#include "kitchen/side_request_mover.h"
#include "platform/widgets.h"
#include "sound/sfx_player.h"

namespace gv {

void SideRequestsController::onCreate() {
    delayTime = 1;
    if (needsProcess && !beforeAfterMat.empty())
        if (Image* img = object().get<Image>()) img->picture = beforeAfterMat[0];
}

void SideRequestsController::onFrame() {
    if (!needsProcess) {
        createSideRequest();
        return;
    }
    // One try per empty machine; `canCreate` lets only the first through, so two empty machines
    // get their cups a second apart.
    for (const ObjectRef& m : CoffeeMaker) {
        SceneObject* machine = m.get();
        if (!machine) continue;
        const auto* maker = machine->get<CoffeeMakerController>();
        if (maker && maker->isEmpty) createRawSideRequest();
    }
}

SceneObject* SideRequestsController::copyTemplate() {
    const int index = sideReqID - 1;
    if (index < 0 || index >= static_cast<int>(sideRequestsArray.size())) return nullptr;
    SceneObject* tpl = sideRequestsArray[static_cast<std::size_t>(index)].get();
    if (!tpl) return nullptr;
    return &engine().instantiate(*tpl, MyCan, object().position() + kSpawnOffset, Quat{});
}

void SideRequestsController::createSideRequest() {
    if (!canCreate || levelState(engine()).gameIsFinished) return;
    // The holder's own fixture is its only child while no product waits in it.
    SceneObject* can = MyCan.get();
    if (!can || can->childCount() != 1) return;
    SceneObject* copy = copyTemplate();
    if (!copy) return;
    copy->setName(sideRequestsArray[static_cast<std::size_t>(sideReqID - 1)]->name());
    copy->setTag(tags::kDeliverySideRequest);
    levelState(engine()).canDeliverSideRequest = true;
    if (auto* mover = copy->get<SideRequestMover>()) mover->sideReqID = sideReqID;
    copy->setLocalScale(kReadyScale);
    playSfx(itemPick);
    canCreate = false;
    startRoutine(setAfter(delayTime, canCreate));
}

bool SideRequestsController::cupWaitsForMachine() const {
    // Only cups that already looked for a machine and found none: one made this frame has not
    // looked yet and will normally find its machine on its first frame.
    for (const ObjectRef& r : engine().findAllWithTag(tags::kRawSideRequest))
        if (const auto* cup = r->get<SideRequestMover>();
            cup && cup->started() && cup->needsProcess && !cup->isFinished)
            return true;
    return false;
}

void SideRequestsController::createRawSideRequest() {
    // A cup still waiting for a machine (another station's cup took the free one) gets the next
    // free machine; making more would only pile raw cups up in the holders.
    if (!canCreate || levelState(engine()).gameIsFinished || cupWaitsForMachine()) return;
    SceneObject* copy = copyTemplate();
    if (!copy) return;
    copy->setName(sideRequestsArray[static_cast<std::size_t>(sideReqID - 1)]->name() +
                  std::string(kRawNameSuffix));
    copy->setTag(tags::kRawSideRequest);
    if (auto* mover = copy->get<SideRequestMover>()) {
        mover->sideReqID = sideReqID;
        mover->needsProcess = true;
        mover->processorTag = processorTag;
    }
    playSfx(itemPick);
    canCreate = false;
    startRoutine(setAfter(delayTime, canCreate));
}

void SideRequestsController::playSfx(const std::string& clip) {
    playOnSource(object(), clip);
}

}  // namespace gv

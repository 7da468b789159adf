/*
 * Takes an ingredient from its creation to a plate or the bin. The first frame picks a
 * destination: ready items are stacked on a plate at once, raw ones occupy a grill and start a
 * routine that cooks them and may let them burn. Meanwhile the frame update looks for a plate and
 * reacts to presses, judging by the flags the routine sets. Grills and plates are shared between
 * ingredients through their own fields: an item claims a grill by clearing isEmpty and frees it on
 * leaving, and it raises a plate's count, content list and money together.
 */
#include "kitchen/product_mover.h"

#include <algorithm>

#include "base/level_state.h"
#include "base/operations.h"
#include "base/save_keys.h"
#include "base/tags.h"
#include "base/wallet.h"
#include "kitchen/alternate_tag.h"
#include "kitchen/grill_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/plate_controller.h"
#include "kitchen/product_prices.h"
#include "kitchen/trash_bin_controller.h"
#include "platform/operation_table.h"
#include "platform/widgets.h"
#include "sound/sfx_player.h"

namespace gv {

namespace {
PlateController* plateOf(ObjectRef r) {
    SceneObject* o = r.get();
    return o ? o->get<PlateController>() : nullptr;
}
GrillController* grillOf(ObjectRef r) {
    SceneObject* o = r.get();
    return o ? o->get<GrillController>() : nullptr;
}
void showChild(ObjectRef parent, int index, bool on) {
    if (SceneObject* p = parent.get())
        if (SceneObject* c = p->child(index).get()) c->setActive(on);
}
// Switches only the Image component, so the object's children stay visible; chips rely on this to
// show a child in place of their own picture.
void showPicture(ObjectRef r, bool on) {
    if (SceneObject* o = r.get())
        if (Image* img = o->get<Image>()) img->setEnabled(on);
}
int priceOf(const SceneObject& o) {
    const ProductPrices* p = o.get<ProductPrices>();
    return p ? p->price : 0;
}
}  // namespace

// ---- first frame: where does it go? ----

void ProductMover::onStart() {
    isFinished = processFlag = isProcessed = isOverburned = isProcessing = false;
    serverPlates = engine().findAllWithTag(plateTag(ActiveState));
    // Plates are tried in this order, so their names decide which fills first. Names compare as
    // text: "plate10" comes before "plate2".
    std::stable_sort(serverPlates.begin(), serverPlates.end(),
                     [](const ObjectRef& a, const ObjectRef& b) { return a->name() < b->name(); });
    grills = engine().findAllWithTag(grillTag(ActiveState));
    trashBin = engine().findWithTag(tags::kTrashbin);
    ObjectRef self = objectRef();
    needsProcess ? SetGrill() : SetPlate();
    // SetGrill and SetPlate destroy this object when nothing accepts it, so placement goes on only
    // if it is still alive and has a target.
    if (!self || object().pendingDestroy() || !target) return;
    needsProcess ? checkCorrectPlacementOnProcessor() : checkCorrectPlacement();
}

// Only chooses a grill. It stays marked as empty until processRawIngredient claims it.
void ProductMover::SetGrill() {
    for (const ObjectRef& g : grills)
        if (GrillController* gc = grillOf(g); gc && gc->isEmpty) {
            grill = target = g;
            SfxPlayer::play(engine(), SfxPlayer::kAccepted);
            return;
        }
    SfxPlayer::play(engine(), SfxPlayer::kRefused);
    engine().destroy(objectRef());
}

// Whether an item of this kind already lies on the plate: its content list holds the kind of
// every item on it.
bool ProductMover::plateHasKind(const PlateController& plate) const {
    const std::vector<int>& content = plate.deliveryQueueItemsContent;
    return std::find(content.begin(), content.end(), factoryID) != content.end();
}

// Searches from the last child backwards, so the tagged child attached last counts as the top;
// other children of the plate are skipped.
ObjectRef ProductMover::topItem(const SceneObject& plate) const {
    const auto& kids = plate.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (*it && (*it)->compareTag(tags::kDeliveryQueueItem)) return *it;
    return {};
}

// Takes the first plate, in name order, that passes the stacking rules. For an in-sequence item
// with PrevObjId {1, 2}, a plate topped by kind 2 passes and one topped by kind 5 does not; an
// item not in sequence may lie on any kind but its own.
void ProductMover::SetPlate() {
    for (const ObjectRef& p : serverPlates) {
        PlateController* pc = plateOf(p);
        if (!pc) continue;
        bool passes;
        if (pc->deliveryQueueItems > 0) {
            // Never two items of one kind on a plate; in-sequence kinds sit on given kinds only.
            if (plateHasKind(*pc)) continue;
            passes = true;
            if (isInSequence) {
                ObjectRef top = topItem(*p);
                const ProductMover* below = top ? top->get<ProductMover>() : nullptr;
                passes = below && std::find(PrevObjId.begin(), PrevObjId.end(), below->factoryID) !=
                                      PrevObjId.end();
            }
        } else {
            passes = factoryID == factoryCheckID;  // only a base starts a plate
        }
        if (!passes) continue;
        serverPlate = target = p;
        SfxPlayer::play(engine(), SfxPlayer::kAccepted);
        return;
    }
    SfxPlayer::play(engine(), SfxPlayer::kRefused);
    engine().destroy(objectRef());
}

void ProductMover::setPicture(const std::string& picture) {
    if (picture.empty()) return;
    if (Image* img = object().get<Image>()) {
        img->picture = picture;
        img->setNativeSize();
    }
}

void ProductMover::setCookingLook(const std::string& picture) {
    if (Image* img = object().get<Image>(); img && !picture.empty()) img->picture = picture;
}

// Needs the plate that SetPlate found, since serverPlate is used without a check. The old top item
// is looked up before this one is attached, or the search could return this item itself.
void ProductMover::checkCorrectPlacement() {
    SceneObject& plate = *serverPlate;
    PlateController& pc = *plate.get<PlateController>();
    ObjectRef top = topItem(plate);
    // Kinds 7 and 8 take the look for the current upgrade level, except directly on kind 4, where
    // they keep the picture they have.
    if ((factoryID == 7 || factoryID == 8) && top) {
        const ProductMover* below = top->get<ProductMover>();
        if (below && below->factoryID != 4 && !nextImg.empty())
            setPicture(nextImg[levelEntry(upgradeLevel(store(), keys::kBurger), nextImg.size())]);
    }
    // Each new top item pictures the stack so far.
    if (pc.deliveryQueueItems > 0) showPicture(top, false);
    object().setParent(plate.ref());
    if (ActiveState == Product::Chips) {
        showPicture(objectRef(), false);
        showChild(objectRef(), 0, true);
    }
    // Uses the count before this item is added: the first item gets 0.1, the second 0.3, the third
    // 0.5, so each lies at a lower z than the one below it.
    const float depth = 0.2f * static_cast<float>(pc.deliveryQueueItems) + 0.1f;
    object().setPosition(plate.position() + Vec3{0, 0.3f, -depth});
    // Count and list must grow together: the count tells whether the plate is empty or full, the
    // list which kinds it holds.
    pc.deliveryQueueItems += 1;
    pc.deliveryQueueItemsContent.push_back(factoryID);
    if (AlternateTag* g = plate.get<AlternateTag>(); g && !g->Tag.empty()) plate.setTag(g->Tag);
    object().setLocalScale({0.5f, 0.5f, 0.5f});
    if (Image* img = plate.get<Image>()) img->color = Color::white();
    pc.finalMoney = wallet::saturatingAdd(pc.finalMoney, priceOf(object()));
    isFinished = true;
    setEnabled(false);
}

void ProductMover::checkCorrectPlacementOnProcessor() {
    GrillController* g = grillOf(grill);
    // The grill is checked again on placement; if it is gone or taken, the item is destroyed
    // without the refusal sound.
    if (!g || !g->isEmpty) {
        engine().destroy(objectRef());
        return;
    }
    if (ActiveState == Product::Chips) {
        showPicture(grill, false);
        showChild(grill, 1, true);
        showPicture(objectRef(), false);
    }
    showChild(grill, 2, true);  // the cooking dial
    object().setParent(grill);
    object().setPosition(grill->position() + Vec3{0, -0.2f, -0.1f});
    if (Image* img = grill->get<Image>()) img->color = Color::white();
    startRoutine(processRawIngredient());
    isFinished = true;
}

// ---- the grill's timeline ----

TimedRoutine ProductMover::processRawIngredient() {
    // Runs the stages in order: cooking until t_ reaches 1, then a warm period until v_ reaches 1,
    // then burnt. Chips leave after cooking, and with isTeflon set the routine ends there too.
    // Without a grill controller, cooking takes 6 seconds.
    GrillController* g = grillOf(grill);
    processFlag = true;
    isProcessed = isOverburned = false;
    isProcessing = true;
    const float processTime = g ? g->grillTimer : 6.f;
    if (g) {
        g->isOn = true;
        g->isEmpty = false;
        g->playSfx(g->frySfx);
    }
    t_ = 0;
    // Cooking moves once per rendered frame and only while the game runs at full speed.
    do {
        // With a fixed step of 0.02 and a grill timer of 6, each frame adds 1/300, so cooking
        // takes 300 frames and the half-cooked look appears just after frame 150.
        if (time().timeScale == 1) t_ += time().fixedDeltaTime / processTime;
        if (t_ > 0.5f && beforeAfterMat.size() > 1) setCookingLook(beforeAfterMat[1]);
        co_await nextFrame();
    } while (t_ < 1);

    // The grill is looked up again after the waits, because the earlier pointer may no longer be
    // valid once other code has run.
    g = grillOf(grill);
    isProcessing = false;
    isProcessed = true;
    isOverburned = false;
    if (g) {
        g->isWarm = true;
        g->playSfx(g->readySfx);
    }
    // manageSecondDrag accepts a press only on an object with this tag.
    object().setTag(tags::kIngredient);
    // Cooked, it takes its kind's name again (the rules go by its factoryID).
    std::string_view name = object().name();
    if (name.ends_with(kRawNameSuffix)) name.remove_suffix(kRawNameSuffix.size());
    // The view points into the object's current name, so a separate string is built before the
    // name is replaced.
    object().setName(std::string(name));
    if (beforeAfterMat.size() > 2) setCookingLook(beforeAfterMat[2]);
    target = serverPlate;

    // Chips need no press: they go straight from the fryer to the plates.
    if (ActiveState == Product::Chips) {
        SetRawPlate();
        if (serverPlate) {
            startRoutine(followInputTimeIndependent());
            co_return;
        }
        // Nowhere to portion them: the batch is lost and the fryer frees up.
        showChild(grill, 2, false);
        showPicture(grill, true);
        showChild(grill, 1, false);
        showPicture(objectRef(), true);
        if (g) {
            g->isEmpty = true;
            g->isWarm = g->isOn = false;
        }
        engine().destroy(objectRef());
        co_return;
    }
    // The flags still say cooked and not burnt, so onFrame goes on accepting presses although this
    // routine ends.
    if (levelState(engine()).isTeflon) {
        showChild(grill, 2, false);
        co_return;  // never burns
    }
    v_ = 0;
    do {
        // The warm period stands still while an item is in hand. With a fixed step of 0.02 it
        // lasts 500 counted frames.
        if (!levelState(engine()).itemIsInHand && time().timeScale == 1)
            v_ += time().fixedDeltaTime / kKeepWarmSeconds;
        co_await nextFrame();
    } while (v_ < 1);
    // The window may close while a press holds an item; it burns once the hand is free
    // rather than staying cooked for good.
    while (levelState(engine()).itemIsInHand && !object().compareTag(tags::kDeliveryQueueItem))
        co_await nextFrame();
    if (object().compareTag(tags::kDeliveryQueueItem)) co_return;  // it made it onto a plate
    g = grillOf(grill);
    isProcessing = false;
    isProcessed = true;
    isOverburned = true;
    if (beforeAfterMat.size() > 3) setCookingLook(beforeAfterMat[3]);
    if (g) {
        g->playSfx(g->overburnSfx);
        // A burnt item keeps its grill occupied until discardIngredient frees it.
        g->isEmpty = false;
        g->isWarm = false;
        g->isOn = true;
        g->isOverburned = true;
    }
    object().setTag(tags::kOverburnedIngredient);
    target = trashBin;
}

// ---- every frame: presses on cooked and burnt ingredients ----

void ProductMover::onFrame() {
    const bool cooked = needsProcess && isProcessed && !isOverburned;
    const bool burnt = needsProcess && isProcessed && isOverburned;
    // The choice is renewed each frame, since other items may have filled, emptied or changed the
    // plates since the last one.
    if (cooked) SetRawPlate();
    PlateController* pc = plateOf(serverPlate);
    const bool plateFree = pc && !pc->deliveryQueueIsFull && !levelState(engine()).itemIsInHand;
    if (cooked && pc && plateFree) manageSecondDrag();
    // A burnt item no longer searches for a plate, so serverPlate is the last one found while it
    // was cooked. The button is armed if there is none, or if that plate has room and no item is
    // in hand.
    if (burnt && (!serverPlate || plateFree)) {
        if (Button* b = object().get<Button>()) {
            b->setEnabled(true);
            b->target = objectRef();
            b->operation = ops::kManageDiscard;
        }
    }
}

// A cooked item may only join a plate that already holds something but not its own kind; chips may
// also start an empty one. If no plate fits, serverPlate is cleared, which makes onFrame ignore
// presses on the cooked item.
void ProductMover::SetRawPlate() {
    for (const ObjectRef& p : serverPlates) {
        PlateController* pc = plateOf(p);
        if (!pc) continue;
        const bool holds = pc->deliveryQueueItems > 0 || ActiveState == Product::Chips;
        if (holds && !plateHasKind(*pc)) {
            serverPlate = target = p;
            return;
        }
    }
    serverPlate = {};
}

void ProductMover::manageSecondDrag() {
    Vec2 point;
    if (!IngredientsController::recognisePress(input(), point)) return;
    auto hit = engine().picker().pickOwn(object(), point, 100);
    if (!hit || time().timeScale != 1) return;
    if (!hit->object->compareTag(tags::kIngredient) || hit->object->name() != object().name())
        return;
    // Stops other cooked items from taking a press and holds their warm periods while it is set.
    levelState(engine()).itemIsInHand = true;
    target = serverPlate;
    startRoutine(followInputTimeIndependent());
}

TimedRoutine ProductMover::followInputTimeIndependent() {
    moveToPlate();
    co_return;
}

void ProductMover::moveToPlate() {
    if (GrillController* g = grillOf(grill)) {
        showChild(grill, 2, false);
        g->isEmpty = true;
        g->isWarm = g->isOn = false;
    }
    SceneObject* plate = serverPlate.get();
    if (!plate) return;
    // This tag tells the waiting timeline not to burn the item, and lets topItem and clearItems
    // find it on the plate.
    object().setTag(tags::kDeliveryQueueItem);
    if (auto* box = object().get<BoxCollider>()) box->setEnabled(false);
    const Vec3 pp = plate->position();
    object().setPosition({pp.x, pp.y + 0.3f, pp.z});
    if (ActiveState == Product::Chips) {
        showPicture(grill, true);
        showChild(grill, 1, false);
        // One batch portions onto every empty chips plate.
        for (const ObjectRef& p : serverPlates) {
            PlateController* pc = plateOf(p);
            if (!pc || pc->deliveryQueueItems != 0) continue;
            SceneObject& copy = engine().instantiate(object(), p, p->position());
            if (auto* m = copy.get<ProductMover>()) m->setEnabled(false);
            if (Image* img = copy.get<Image>()) img->setEnabled(true);
            copy.setName(object().name());
            pc->deliveryQueueItems += 1;
            pc->deliveryQueueItemsContent.push_back(factoryID);
            pc->finalMoney = wallet::saturatingAdd(pc->finalMoney, priceOf(copy));
        }
        engine().destroy(objectRef());
        return;
    }
    PlateController& pc = *plate->get<PlateController>();
    pc.finalMoney = wallet::saturatingAdd(pc.finalMoney, priceOf(object()));
    if (const ProductPrices* pr = object().get<ProductPrices>(); pr && !pr->UpdateSprite.empty())
        setPicture(pr->UpdateSprite[levelEntry(upgradeLevel(store(), pr->UpdateString),
                                               pr->UpdateSprite.size())]);
    // Must come before this item is attached: it already carries the item tag, so topItem would
    // find it and hide it instead of the one below.
    if (pc.deliveryQueueItems > 0) showPicture(topItem(*plate), false);
    object().setParent(plate->ref());
    pc.deliveryQueueItems += 1;
    pc.deliveryQueueItemsContent.push_back(factoryID);
    setEnabled(false);
}

// ---- burnt: into the bin ----

void ProductMover::manageDiscard() {
    // A second press before the object is gone must not start another discard routine.
    if (discard) return;
    discard = true;
    levelState(engine()).itemIsInHand = true;
    target = trashBin;
    startRoutine(discardIngredient());
}

TimedRoutine ProductMover::discardIngredient() {
    showChild(grill, 2, false);
    if (SceneObject* bin = trashBin.get()) {
        if (Animator* a = bin->get<Animator>()) {
            a->setEnabled(true);
            a->play(std::string(TrashBinController::kOpenAnimation));
        }
        if (auto* tb = bin->get<TrashBinController>()) tb->playSfx(tb->deleteSfx);
    }
    if (GrillController* g = grillOf(grill)) {
        g->isEmpty = true;
        g->isWarm = g->isOn = g->isOverburned = false;
    }
    // trashBin is a member of the script being destroyed, so a local copy is used for the door
    // afterwards.
    ObjectRef bin = trashBin;
    engine().destroy(objectRef());
    if (SceneObject* b = bin.get())
        if (auto* tb = b->get<TrashBinController>()) tb->updateDoorState(1);
    co_return;
}

bool ProductMover::invokeOperation(std::string_view name) {
    // Buttons name their action by text; an operation set on one, such as ops::kManageDiscard in
    // onFrame, needs an entry here to reach its method.
    static constexpr Operation<ProductMover> kOperations[] = {
        {ops::kManageDiscard, &ProductMover::manageDiscard},
        {ops::kSetGrill, &ProductMover::SetGrill},
        {ops::kSetPlate, &ProductMover::SetPlate},
        {ops::kSetRawPlate, &ProductMover::SetRawPlate}};
    return callOperation(kOperations, *this, name);
}

}  // namespace gv

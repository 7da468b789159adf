/*
 * Turns a press on the dispenser into one copy of the template that factoryID picks. onFrame runs
 * managePlayerDrag, which recognises the press, checks that it hit this object and calls the raw
 * or the ready maker. Both makers set the level's itemIsInHand, and it stays set until a frame
 * with no touch and no button, so holding on or dragging over another dispenser makes nothing
 * more.
 */
#include "kitchen/ingredients_controller.h"

#include "base/level_state.h"
#include "base/tags.h"
#include "kitchen/product_mover.h"
#include "platform/widgets.h"
#include "sound/sfx_player.h"

namespace gv {

bool IngredientsController::recognisePress(const Input& in, Vec2& point) {
    // True on every frame the finger moves, not once per press, so callers need itemIsInHand to
    // stop repeats.
    if (in.touchCount() > 0 && in.touch(0).phase == TouchPhase::Moved) {
        point = in.touch(0).position;
        return true;
    }
    if (in.buttonDown()) {
        point = in.pointerPosition();
        return true;
    }
    return false;
}

void IngredientsController::onCreate() {
    // With three pictures, a saved level of 5 is clamped to 2, the last index. The empty check
    // must come first, or the upper bound would be -1.
    if (isChangeSprite && !UpdatedSprite.empty()) {
        // A saved level beyond the table shows the last picture rather than nothing.
        const int level = std::clamp(store().readInt(StringToUpdate), 0,
                                     static_cast<int>(UpdatedSprite.size()) - 1);
        if (Image* img = object().get<Image>()) {
            img->picture = UpdatedSprite[level];
            img->setNativeSize();
        }
    }
    delayTime = 1;
}

void IngredientsController::onFrame() {
    if (popUps.empty() || !popUps.front()) managePlayerDrag();
    // Comes after the press handling, so the flag is cleared only once the finger or button is up.
    if (input().touchCount() == 0 && !input().button()) levelState(engine()).itemIsInHand = false;
}

void IngredientsController::managePlayerDrag() {
    Vec2 point;
    if (!recognisePress(input(), point)) return;
    auto hit = engine().picker().pickOwn(object(), point, 100);
    if (!hit) return;
    SceneObject& h = *hit->object;
    // A paused or otherwise rescaled game ignores presses, as does a press that has already
    // produced an item.
    if (time().timeScale != 1 || h.tag() != tags::kIngredient || h.name() != object().name() ||
        levelState(engine()).itemIsInHand)
        return;
    needsProcess ? createRawIngredient() : createIngredient();
}

SceneObject* IngredientsController::copyTemplate() {
    // Kinds count from 1: factoryID 1 copies entry 0, while the default 0 gives -1 and no copy.
    const int index = factoryID - 1;
    if (index < 0 || index >= static_cast<int>(ingredientsArray.size())) return nullptr;
    SceneObject* tpl = ingredientsArray[index].get();
    if (!tpl) return nullptr;
    return &engine().instantiate(*tpl, MyCan, object().position() + Vec3{0, 0, -1}, Quat{});
}

void IngredientsController::createIngredient() {
    LevelState& level = levelState(engine());
    if (!canCreate || level.gameIsFinished) {
        if (SceneObject* can = MyCan.get())
            if (AudioSource* a = can->get<AudioSource>()) a->play();
        return;
    }
    // Set before the copy is tried, so a press with no template to copy is used up too.
    level.itemIsInHand = true;
    SceneObject* copy = copyTemplate();
    if (!copy) return;
    // The index needs no check here: copyTemplate returned a copy, so it is in range and the entry
    // exists.
    copy->setName(ingredientsArray[factoryID - 1]->name());
    copy->setTag(tags::kDeliveryQueueItem);
    if (auto* box = copy->get<BoxCollider>()) box->setEnabled(false);
    if (auto* mover = copy->get<ProductMover>()) {
        mover->factoryID = factoryID;
        mover->needsProcess = false;
    }
    startRoutine(setAfter(delayTime, canCreate));
}

void IngredientsController::createRawIngredient() {
    LevelState& level = levelState(engine());
    if (!canCreate || level.gameIsFinished) return;
    level.itemIsInHand = true;
    SceneObject* copy = copyTemplate();
    if (!copy) return;
    copy->setName(ingredientsArray[factoryID - 1]->name() + std::string(kRawNameSuffix));
    copy->setTag(tags::kRawIngredient);
    if (auto* mover = copy->get<ProductMover>()) {
        mover->factoryID = factoryID;
        mover->needsProcess = true;
        // The ready maker leaves this out, since only a raw item has a processor to find.
        mover->processorTag = processorTag;
    }
    startRoutine(setAfter(delayTime, canCreate));
}

void IngredientsController::playSfx(const std::string& clip) {
    playOnSource(object(), clip);
}

}  // namespace gv

#include "kitchen/candy_controller.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "base/level_state.h"
#include "base/tags.h"
#include "kitchen/floating_text.h"
#include "kitchen/ingredients_controller.h"
#include "platform/log.h"
#include "platform/widgets.h"
#include "sound/sfx_player.h"

namespace gv {

namespace {
const Vec3 kCandyOffset{0, 0, -1};  // the candy in hand starts just in front of the jar
const Vec3 kCostOffset{3, 0, 0};    // the cost floats up to the right of the jar
constexpr float kEmptyIconAlpha = 0.5f;
}  // namespace

void CandyController::onCreate() {
    // The level starts with a full jar and no candy in hand (LevelState::reset).
    canCreate = true;
    canBuyCandy = false;
}

void CandyController::onStart() {
    // The level decides in its own onCreate whether candy is allowed, so this waits for onStart.
    if (!levelState(engine()).canUseCandy) object().setActive(false);
}

void CandyController::onFrame() {
    managePlayerDrag();
    updateAvailableCandies();
    canBuyCandy = levelState(engine()).availableCandy <= 0;
    if (SceneObject* icon = ingameCandyIcon.get())
        if (Image* img = icon->get<Image>()) img->color.a = canBuyCandy ? kEmptyIconAlpha : 1.f;
    // The dispensers' release rule, applied here too so the jar does not depend on one being in
    // the scene; with dispensers present it changes nothing, as no press can start this frame.
    if (input().touchCount() == 0 && !input().button()) levelState(engine()).itemIsInHand = false;
}

void CandyController::managePlayerDrag() {
    Vec2 point;
    if (!IngredientsController::recognisePress(input(), point)) return;
    // The first thing under the press anywhere in the scene: the jar and its buy button are
    // separate objects, so the jar's own collider is not enough.
    auto hit = engine().picker().pickFirst(point, std::numeric_limits<float>::max());
    if (!hit) return;
    const SceneObject* h = hit->object.get();
    if (!h) return;
    const LevelState& level = levelState(engine());
    if (h->tag() == tags::kCandy && !level.itemIsInHand && level.availableCandy > 0) createCandy();
    if (h->tag() == tags::kBuyMoreCandy && level.totalMoneyMade >= kPurchaseThreshold) buyCandy();
}

void CandyController::buyCandy() {
    log::write("Bought 5 candy!");
    const int cost = kCandiesPerPurchase * candyPrice;
    LevelState& level = levelState(engine());
    level.availableCandy += kCandiesPerPurchase;
    level.totalMoneyMade -= cost;
    playSfx(checkout);
    if (SceneObject* tpl = moneyText.get()) {
        SceneObject& pop =
            engine().instantiate(*tpl, {}, object().position() + kCostOffset, Quat::identity());
        // Written before the copy's first frame, where it picks the text it shows.
        if (auto* floating = pop.get<FloatingText>()) {
            if (floating->myText.empty()) floating->myText.emplace_back();
            floating->myText[0] = "-$" + std::to_string(cost);
        }
    }
}

void CandyController::updateAvailableCandies() {
    setText(availableCandyText, "x" + std::to_string(levelState(engine()).availableCandy));
    // Follows the previous frame's state, so the button appears a frame after the last candy.
    setActive(buyMoreCandyBtn, canBuyCandy);
}

void CandyController::createCandy() {
    LevelState& level = levelState(engine());
    if (!canCreate || level.gameIsFinished) return;
    SceneObject* tpl = candyGO.get();
    if (!tpl) return;
    SceneObject& candy =
        engine().instantiate(*tpl, CanPar, object().position() + kCandyOffset, Quat::identity());
    candy.setName("DeliveryCandy");
    candy.setTag(tags::kDeliveryCandy);
    level.canDeliverCandy = true;
    // Off so the candy under the finger never hides the jar or a customer from later presses.
    if (auto* box = candy.get<BoxCollider>()) box->setEnabled(false);
    playSfx(itemPick);
    canCreate = false;
    level.itemIsInHand = true;
    startRoutine(setAfter(delayTime, canCreate));
}

void CandyController::playSfx(const std::string& clip) {
    playOnSource(object(), clip);
}

void CandyController::writeTrace(nlohmann::json& state) const {
    const LevelState& level = levelState(engine());
    state["candy"] = {{"available", level.availableCandy}, {"inHand", level.canDeliverCandy}};
}

}  // namespace gv

#pragma once
// The real kitchen with every station open and the customers seated by hand, for the tests of
// stations and of what they look like.
#include <string>
#include <utility>
#include <vector>

#include "customers/customer_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/plate_controller.h"
#include "kitchen/product_mover.h"
#include "tests/kitchen_fixture.h"

namespace gv::testing {

// Every dispenser open, three of each plate and grill, no customer unless a test seats one.
class StationTest : public KitchenTest {
protected:
    void SetUp() override {
        store.writeInt(keys::kBurgerPlate, 2);
        store.writeInt(keys::kBurgerStove, 2);
        store.writeInt(keys::kChipsMachine, 2);
        LevelRecord l = level(30);
        l.UnlockIngridents = static_cast<int>(testing::shippedData().kitchen.dispensers.size());
        l.canMakeChips = true;
        l.availableProducts = {1};
        l.sideReqId = {};
        l.numberOfOrders = 1;
        l.isTime = false;
        l.isCustomers = true;
        l.careerAvailableCustomers = 30;
        start(l);
        std::fill(controller->availableSeatForCustomers.begin(),
                  controller->availableSeatForCustomers.end(), false);
        levelState(engine).itemIsInHand = false;
        frame();
    }
    // What a press on the dispenser makes, placed on its first frame.
    ObjectRef dispense(const std::string& kind) {
        // By its can: once an ingredient sits on a plate, it shares the dispenser's name.
        auto* d = engine.find(kind + "Can")->findChild(kind)->get<IngredientsController>();
        levelState(engine).itemIsInHand = false;
        d->needsProcess ? d->createRawIngredient() : d->createIngredient();
        SceneObject* can = d->MyCan.get();
        ObjectRef made = can->child(can->childCount() - 1);
        frame();
        levelState(engine).itemIsInHand = false;
        return made;
    }
    PlateController& plate(const std::string& name) {
        return *engine.find(name)->get<PlateController>();
    }
    std::vector<int> content(const std::string& name) {
        return plate(name).deliveryQueueItemsContent;
    }
    int priceOf(const std::string& kind) {
        const auto& ks = testing::shippedData().ingredients;
        auto it = std::find_if(ks.begin(), ks.end(),
                               [&](const IngredientKind& k) { return k.name == kind; });
        return it->prices.front();
    }
    void press(ObjectRef o) {
        Vec2 p = engine.camera().worldToScreen(o->position());
        push(InputEvent::Kind::TouchDown, p.x, p.y);
        frame();
        push(InputEvent::Kind::TouchUp, p.x, p.y);
        frame(2);
    }
    // Cooks a patty on the first free grill and returns it, cooked and warm.
    ObjectRef cookedPatty() {
        ObjectRef patty = dispense("Patty");
        while (!patty->get<ProductMover>()->isProcessed)
            frame();
        return patty;
    }
    // A customer sitting on `seat` whose one order is `recipe`.
    CustomerController& seat(int s, std::vector<int> recipe, float patience) {
        const Vec3 at = controller->seatPositions[static_cast<std::size_t>(s)];
        SceneObject& c = engine.instantiate(*controller->customers[0], controller->CustPar,
                                            Vec3{at.x - 0.01f, at.y, 0});
        auto* cc = c.get<CustomerController>();
        cc->mySeat = s;
        cc->destination = at;
        cc->onSeatFreed = controller->seatFreer();
        frame(2);
        EXPECT_TRUE(cc->isOnSeat);
        // A busy level's customer may have drawn side items alone, and no main order yet.
        if (cc->IDList.empty()) cc->IDList.resize(1);
        cc->IDList[0] = std::move(recipe);
        cc->currentCustomerPatience = patience;
        return *cc;
    }
};

}  // namespace gv::testing

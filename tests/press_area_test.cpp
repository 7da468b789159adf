// Where the kitchen takes a press: every pressable thing of a busy kitchen (level 20, every station
// open, food cooking, burnt and waiting, drinks full, customers waiting for them) reacts to a
// press anywhere on the picture a player sees of it, and nothing reacts to a press just beside it.
#include <functional>
#include <string>
#include <vector>

#include "base/level_state.h"
#include "customers/customer_controller.h"
#include "kitchen/candy_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/plate_controller.h"
#include "kitchen/product_mover.h"
#include "kitchen/side_request_mover.h"
#include "play/pause_manager.h"
#include "tests/station_fixture.h"

namespace gv {
namespace {

using K = InputEvent::Kind;

// One rectangle a player sees, in world units: an image at its drawn size.
struct Seen {
    Vec2 center, half;
    bool holds(Vec2 p) const {
        return std::fabs(p.x - center.x) <= half.x && std::fabs(p.y - center.y) <= half.y;
    }
};

// What the player sees of an object: its image and the images drawn on it (what lies on a
// plate, the fill of a cup, the jar's candy), but not what takes presses of its own.
void collectSeen(const SceneObject& o, bool root, std::vector<Seen>& out) {
    if (!o.activeInHierarchy()) return;
    if (const BoxCollider* b = o.get<BoxCollider>(); !root && b && b->enabled()) return;
    if (const Image* img = o.get<Image>(); img && img->enabled() && img->color.a > 0) {
        const Vec3 s = o.lossyScale(), at = o.position();
        out.push_back(
            {{at.x, at.y}, {std::fabs(img->size.x * s.x) / 2, std::fabs(img->size.y * s.y) / 2}});
    }
    for (const ObjectRef& c : o.children())
        if (const SceneObject* child = c.get()) collectSeen(*child, false, out);
}

// A pressable thing: how to find it, and how to tell that it reacted to a press.
struct Thing {
    std::string what;
    std::function<SceneObject*()> find;
    // Looks at the thing before a press; the returned check says whether it has reacted since.
    std::function<std::function<bool()>()> watch;
};

// The station tests' kitchen helpers, on a level-20 kitchen built here rather than theirs.
class PressAreaTest : public testing::StationTest {
protected:
    void SetUp() override {}

    // The busy kitchen, built the same way each time: patty A burns on grill 1 while patty B
    // and a sausage wait cooked, buns lie on plates, chips are portioned, both coffees are
    // full and the cola and the chips bag stand in their holders; two seated customers want
    // every side product, so a drink pressed has somewhere to go.
    void busyKitchen() {
        store.writeInt(keys::kBurgerPlate, 2);
        store.writeInt(keys::kBurgerStove, 2);
        store.writeInt(keys::kHotDogPlate, 2);
        store.writeInt(keys::kHotDogStove, 2);
        store.writeInt(keys::kChipsMachine, 2);
        store.writeInt(keys::kColaMachine, 1);
        store.writeInt(keys::kHints, 1);
        start(level(20));
        // Only the customers seated here.
        std::fill(controller->availableSeatForCustomers.begin(),
                  controller->availableSeatForCustomers.end(), false);
        frame();
        for (const char* kind : {"Bun", "Bun", "HotDogBun"})
            dispense(kind);
        ObjectRef a = dispense("Patty");
        while (!a->get<ProductMover>()->isProcessed)
            frame();
        dispense("Patty");
        dispense("Sausage");
        dispense("RawChips");
        while (!a->get<ProductMover>()->isOverburned)
            frame();
        seatWantingSides(0);
        seatWantingSides(1);
        frame(2);
    }
    void seatWantingSides(int s) {
        CustomerController& c = seat(s, {1}, 1000);
        c.customerSideReq = {0, 1, 2};
        c.sideReq = {c.positionDummy[0], c.positionDummy[1], c.positionDummy[2]};
        c.CurrSideReq = 3;
        c.SideFulfill = 0;
        c.sideRequestIsFulfilled = false;
    }

    SceneObject* named(const std::string& name) { return engine.find(name).get(); }
    // The food lying on a grill.
    SceneObject* onGrill(const std::string& grill) {
        SceneObject* g = named(grill);
        for (const ObjectRef& c : g ? g->children() : std::vector<ObjectRef>{})
            if (c && c->get<ProductMover>()) return c.get();
        return nullptr;
    }
    // The drink standing in a machine or a holder.
    SceneObject* drinkIn(const std::string& stand) {
        SceneObject* s = named(stand);
        for (const ObjectRef& c : s ? s->children() : std::vector<ObjectRef>{})
            if (c && c->get<SideRequestMover>()) return c.get();
        return nullptr;
    }

    // Every pressable thing, in an order where pressing one leaves the others as they were:
    // the food goes first (the cooked patty needs a plate with a bun), the plates and the
    // dispensers late, the pause last.
    std::vector<Thing> things() {
        std::vector<Thing> list;
        const auto gone = [](SceneObject* o) {
            ObjectRef r = o ? o->ref() : ObjectRef();
            return [r] { return !r || r->pendingDestroy(); };
        };
        for (const char* grill : {"BurgerGrill2", "HotDogGrill1"})
            list.push_back({std::string("cooked food on ") + grill,
                            [this, g = std::string(grill)] { return onGrill(g); },
                            [this, g = std::string(grill)]() -> std::function<bool()> {
                                ObjectRef r = onGrill(g)->ref();
                                return
                                    [r] { return !r || r->compareTag(tags::kDeliveryQueueItem); };
                            }});
        list.push_back({"burnt patty on BurgerGrill1", [this] { return onGrill("BurgerGrill1"); },
                        [this, gone] { return gone(onGrill("BurgerGrill1")); }});
        for (const char* stand : {"CoffeeMaker1", "CoffeeMaker2", "ColaHolder", "ChipsBagHolder"})
            list.push_back({std::string("drink in ") + stand,
                            [this, s = std::string(stand)] { return drinkIn(s); },
                            [this, s = std::string(stand)]() -> std::function<bool()> {
                                SceneObject* d = drinkIn(s);
                                ObjectRef r = d->ref();
                                return [r] {
                                    return !r || r->pendingDestroy() ||
                                           r->get<SideRequestMover>()->GIVE;
                                };
                            }});
        list.push_back({"candy jar", [this] { return named("CandyJar"); },
                        [this]() -> std::function<bool()> {
                            return [this] { return levelState(engine).canDeliverCandy; };
                        }});
        for (const char* plate : {"BurgerPlate1", "BurgerPlate2", "HotDogPlate1", "ChipsPlate1",
                                  "ChipsPlate2", "ChipsPlate3"})
            list.push_back({plate, [this, p = std::string(plate)] { return named(p); },
                            [this, p = std::string(plate)]() -> std::function<bool()> {
                                auto* pc = named(p)->get<PlateController>();
                                const int before = pc->deliveryQueueItems;
                                return [pc, before] {
                                    return pc->flying() || pc->deliveryQueueItems != before;
                                };
                            }});
        for (const IngredientKind& k : testing::shippedData().ingredients)
            list.push_back({k.name + " dispenser",
                            [this, n = k.name] { return named(n + "Can")->findChild(n).get(); },
                            [this, n = k.name]() -> std::function<bool()> {
                                SceneObject* can = named(n + "Can");
                                const int before = can->childCount();
                                return [can, before] { return can->childCount() > before; };
                            }});
        list.push_back({"buy more candy", [this] { return named("BuyMoreCandy"); },
                        [this]() -> std::function<bool()> {
                            const int before = levelState(engine).availableCandy;
                            return [this, before] {
                                return levelState(engine).availableCandy > before;
                            };
                        }});
        list.push_back({"pause button", [this] { return named("PauseBtn"); },
                        [this]() -> std::function<bool()> {
                            return [this] { return engine.time().timeScale == 0; };
                        }});
        return list;
    }

    // The buy button shows once the jar is empty, and sells only to a kitchen that has earned.
    void emptyTheJar() {
        levelState(engine).availableCandy = 0;
        levelState(engine).totalMoneyMade = 500;
        frame(2);
    }

    // A tap at a world point; `reacted` is asked after each of its frames.
    bool tapReacts(Vec2 world, const std::function<bool()>& reacted) {
        const Vec2 p = engine.camera().worldToScreen({world.x, world.y, 0});
        bool seen = false;
        push(K::TouchDown, p.x, p.y);
        frame();
        seen = seen || reacted();
        push(K::TouchUp, p.x, p.y);
        frame();
        seen = seen || reacted();
        frame();
        return seen || reacted();
    }
    void unpause() {
        if (engine.time().timeScale == 0)
            engine.find("PauseController")->get<PauseManager>()->UnPauseGame();
    }
};

// Points on a picture: its centre and near each corner.
std::vector<Vec2> pointsOn(const Seen& s) {
    std::vector<Vec2> out{s.center};
    for (float sx : {-0.85f, 0.85f})
        for (float sy : {-0.85f, 0.85f})
            out.push_back({s.center.x + sx * s.half.x, s.center.y + sy * s.half.y});
    return out;
}

// Points just beside a picture: a little past the middle of each side.
std::vector<Vec2> pointsBeside(const Seen& s, float gap) {
    return {{s.center.x - s.half.x - gap, s.center.y},
            {s.center.x + s.half.x + gap, s.center.y},
            {s.center.x, s.center.y - s.half.y - gap},
            {s.center.x, s.center.y + s.half.y + gap}};
}

TEST_F(PressAreaTest, EveryPressableThingReactsAnywhereOnItsPictureAndNowhereBesideIt) {
    // The points on each picture, worked out once: every run of the busy kitchen is the same.
    busyKitchen();
    std::vector<Thing> list = things();
    std::vector<std::vector<Seen>> seen(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].what == "buy more candy") emptyTheJar();
        SceneObject* o = list[i].find();
        ASSERT_NE(o, nullptr) << list[i].what << " is not in the busy kitchen";
        collectSeen(*o, true, seen[i]);
        ASSERT_FALSE(seen[i].empty()) << list[i].what << " shows nothing";
    }
    const auto onAnother = [&](Vec2 p, std::size_t self) {
        for (std::size_t j = 0; j < seen.size(); ++j)
            for (const Seen& s : seen[j])
                if (j != self && s.holds(p)) return true;
        return false;
    };
    std::vector<std::vector<Vec2>> inside(list.size());
    std::size_t rounds = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        for (const Seen& s : seen[i])
            for (Vec2 p : pointsOn(s))
                if (!onAnother(p, i)) inside[i].push_back(p);
        EXPECT_GE(inside[i].size(), 3u) << list[i].what << " is mostly covered by other things";
        rounds = std::max(rounds, inside[i].size());
    }

    // On the picture: one point of every thing in each fresh kitchen.
    for (std::size_t round = 0; round < rounds; ++round) {
        busyKitchen();
        list = things();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (inside[i].empty()) continue;
            const Vec2 p = inside[i][round % inside[i].size()];
            if (list[i].what == "buy more candy") emptyTheJar();
            ASSERT_NE(list[i].find(), nullptr) << list[i].what << " went before its press";
            EXPECT_TRUE(tapReacts(p, list[i].watch()))
                << list[i].what << " ignores a press at (" << p.x << ", " << p.y << ")";
            unpause();
        }
    }

    // Beside the picture, clear of every other thing: nothing at all reacts.
    busyKitchen();
    list = things();
    const float gap = 3 / engine.camera().pixelsPerUnit();  // three pixels
    for (bool jarEmpty : {false, true}) {
        if (jarEmpty) emptyTheJar();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if ((list[i].what == "buy more candy") != jarEmpty) continue;
            for (const Seen& s : seen[i])
                for (Vec2 p : pointsBeside(s, gap)) {
                    if (onAnother(p, seen.size())) continue;  // on some thing's picture
                    std::vector<std::pair<std::string, std::function<bool()>>> checks;
                    for (const Thing& t : list)
                        if (t.find() && (t.what != "buy more candy" || jarEmpty))
                            checks.emplace_back(t.what, t.watch());
                    std::string reacted;
                    tapReacts(p, [&] {
                        for (const auto& [what, check] : checks)
                            if (reacted.empty() && check()) reacted = what;
                        return !reacted.empty();
                    });
                    EXPECT_EQ(reacted, "") << "a press beside " << list[i].what << " at (" << p.x
                                           << ", " << p.y << ")";
                    unpause();
                }
        }
    }
}

}  // namespace
}  // namespace gv

// The goal panel a level opens with lies over the running kitchen for 5 s: it covers no station,
// no plate, no dispenser and no customer's order or patience, in the real kitchen with every
// station open and every seat taken, whichever goals the level has.
#include <cmath>
#include <string>
#include <vector>

#include "base/tags.h"
#include "tests/station_fixture.h"

namespace gv {
namespace {

// A rectangle in the screen plane, in world units.
struct Area {
    float left, right, bottom, top;
    bool overlaps(const Area& a) const {
        return left < a.right && a.left < right && bottom < a.top && a.bottom < top;
    }
};

Area areaOf(const SceneObject& o) {
    const Image* img = o.get<Image>();
    const Vec3 s = o.lossyScale(), at = o.position();
    const float w = std::fabs(img->size.x * s.x) / 2, h = std::fabs(img->size.y * s.y) / 2;
    return {at.x - w, at.x + w, at.y - h, at.y + h};
}

class GoalPanelPlace : public testing::StationTest, public ::testing::WithParamInterface<int> {
protected:
    GoalPanelPlace() { keepLoadingPanel = true; }
    void SetUp() override {
        const int id = GetParam();
        store.writeInt(keys::kHotDogStove, 2);
        store.writeInt(keys::kHotDogPlate, 2);
        store.writeInt(keys::kColaMachine, 1);
        StationTest::SetUp();
        // The level's own goals on the kitchen with everything open.
        writeChosenLevel(store, level(id));
        for (int s = 0; s < 4; ++s)
            seat(s, {1, 2}, 25);
    }

    // Every picture a player works with or watches: stations and what stands on them, the
    // dispensers, the bin and the candy, each customer's bubble and patience bar.
    std::vector<std::pair<std::string, Area>> watched() {
        std::vector<std::pair<std::string, Area>> out;
        const auto add = [&](const SceneObject& o) {
            std::vector<const SceneObject*> todo{&o};
            while (!todo.empty()) {
                const SceneObject* s = todo.back();
                todo.pop_back();
                if (!s->activeInHierarchy()) continue;
                if (const Image* img = s->get<Image>(); img && img->enabled() && img->color.a > 0)
                    out.emplace_back(s->name(), areaOf(*s));
                for (const ObjectRef& c : s->children())
                    if (c) todo.push_back(c.get());
            }
        };
        for (std::string_view tag :
             {tags::kGrill, tags::kGrillHotDog, tags::kGrillChips, tags::kServerPlate,
              tags::kServerPlateHotDog, tags::kServerPlateChips, tags::kCoffeeMaker,
              tags::kIngredient, tags::kTrashbin, tags::kCandy, tags::kSideRequest})
            for (const ObjectRef& r : engine.findAllWithTag(tag))
                add(*r);
        for (const ObjectRef& r : engine.findAllWithTag(tags::kCustomer)) {
            const auto* c = r->get<CustomerController>();
            for (const ObjectRef& part : {c->requestBubble, c->patienceBarBG})
                if (part) add(*part);
        }
        return out;
    }
};

TEST_P(GoalPanelPlace, ItCoversNoStationPlateOrOrderWhileTheKitchenRuns) {
    seconds(4.1);  // the loading panel closes and hands over to the goal panel
    ObjectRef board = engine.find("TargetPanelBoard");
    ASSERT_TRUE(board) << "the goal panel does not show";
    const Area goals = areaOf(*board);
    const auto things = watched();
    ASSERT_GT(things.size(), 40u);
    int bubbles = 0;
    for (const auto& [name, area] : things) {
        bubbles += name == "RequestBubble";
        EXPECT_FALSE(goals.overlaps(area)) << "the goal panel covers " << name;
    }
    EXPECT_EQ(bubbles, 4);
    // The kitchen runs under it: the clock of a timed level counts, and customers keep coming.
    EXPECT_EQ(engine.time().timeScale, 1);
}

// Customers and money; money against the clock; customers and hearts; customers and plates;
// hearts against the clock.
INSTANTIATE_TEST_SUITE_P(Levels, GoalPanelPlace, ::testing::Values(1, 6, 8, 12, 17));

}  // namespace
}  // namespace gv

// What a level does not use, and what the career has not opened, looks closed and says when it
// opens: the kitchen's stations a level never needs are shuttered with the level that first uses
// them, and the map's shop building is greyed with its level until the store opens.
#include <string>
#include <vector>

#include "base/level_state.h"
#include "base/tags.h"
#include "kitchen/coffee_maker_controller.h"
#include "tests/career_map_fixture.h"

namespace gv {
namespace {

using testing::CareerMapTest;
using testing::KitchenTest;

class ClosedStationsTest : public KitchenTest {
protected:
    // The shutters drawn in front of the kitchen: "Closed" and what they close (a plate stand's
    // own closed look is named "Closed" alone).
    std::vector<std::string> shutters() {
        std::vector<std::string> out;
        for (const ObjectRef& r : engine.sceneOrder())
            if (r && r->activeInHierarchy() && r->name().rfind("Closed", 0) == 0 &&
                r->name() != "Closed" && r->get<Image>())
                out.push_back(r->name());
        return out;
    }
    bool shuttered(const std::string& name) {
        const auto s = shutters();
        return std::find(s.begin(), s.end(), name) != s.end();
    }
};

TEST_F(ClosedStationsTest, TheFirstLevelShuttersWhatItNeverUsesWithTheLevelThatOpensIt) {
    start(level(1));
    frame();
    // Hot dogs come with level 3, coffee with 4, cola with 10, chips with 11, the bag with 13.
    for (const char* name : {"ClosedHotDogGrill1", "ClosedHotDogGrill3", "ClosedHotDogPlate1",
                             "ClosedChipsPlate1", "ClosedCoffee1", "ClosedCola", "ClosedChipsBag"})
        EXPECT_TRUE(shuttered(name)) << name;
    EXPECT_EQ(textOf("HotDogsOpenAtText"), "Level 3");
    EXPECT_EQ(textOf("CoffeeOpenAtText"), "Level 4");
    EXPECT_EQ(textOf("ColaOpenAtText"), "Level 10");
    EXPECT_EQ(textOf("ChipsOpenAtText"), "Level 11");
    EXPECT_EQ(textOf("ChipsBagOpenAtText"), "Level 13");
    // The burger line the level plays is open.
    for (const std::string& s : shutters())
        EXPECT_EQ(s.find("Burger"), std::string::npos) << s;
    // A shutter is drawn in front of its station and is only a look: it takes no press itself
    // (the station under it is closed, see below).
    ASSERT_TRUE(engine.find("ClosedHotDogGrill1"));
    SceneObject& shutter = *engine.find("ClosedHotDogGrill1");
    EXPECT_LT(shutter.position().z, engine.find("HotDogGrill1")->position().z);
    EXPECT_EQ(shutter.get<BoxCollider>(), nullptr);
    EXPECT_EQ(shutter.get<Button>(), nullptr);
}

// A shuttered station is out of work: it makes nothing by itself, and a mouse over it or a press
// on it finds nothing to light, sound, swell or hand over, while the open line answers as always.
TEST_F(ClosedStationsTest, AShutteredStationMakesNothingAndAPressOnItDoesNothing) {
    using K = InputEvent::Kind;
    start(level(1));  // the burger line alone: every kind of station the kitchen shutters is shut
    runUntil(3);      // long enough for a machine to pour and a holder to put out its product
    for (std::string_view tag :
         {tags::kRawSideRequest, tags::kSideRequest, tags::kDeliverySideRequest})
        EXPECT_TRUE(engine.findAllWithTag(tag).empty()) << "a shuttered station made a " << tag;
    const auto* machine = engine.find("CoffeeMaker1")->get<CoffeeMakerController>();
    EXPECT_FALSE(machine->isOn) << "a shuttered machine pours";
    EXPECT_FALSE(engine.find("CoffeeMaker1")->findChild("Pour")->activeSelf());

    const auto onScreen = [&](const char* name) {
        return engine.camera().worldToScreen(engine.find(name)->position());
    };
    const auto objects = [&] { return engine.sceneOrder().size(); };
    for (const char* name : {"ClosedHotDogGrill1", "ClosedHotDogPlate1", "ClosedChipsPlate1",
                             "ClosedCoffee1", "ClosedCola", "ClosedChipsBag"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine.find(name));
        const Vec2 p = onScreen(name);
        push(K::PointerMove, p.x, p.y);
        frame();
        EXPECT_FALSE(engine.find("HoverGlow")) << "lit under the pointer";
        const int sounds = audio.starts();
        const std::size_t before = objects();
        const LevelState was = levelState(engine);
        push(K::PointerDown, p.x, p.y);
        frame();
        push(K::PointerUp, p.x, p.y);
        frame(2);
        EXPECT_EQ(audio.starts(), sounds) << "last sound: " << audio.lastStarted();
        EXPECT_EQ(objects(), before);
        EXPECT_EQ(levelState(engine).totalMoneyMade, was.totalMoneyMade);
        EXPECT_EQ(levelState(engine).itemIsInHand, was.itemIsInHand);
    }

    // The open line answers the same pointer as it always did: lit, sounding, a bun made.
    const Vec2 bun = onScreen("Bun");
    push(K::PointerMove, bun.x, bun.y);
    frame();
    EXPECT_TRUE(engine.find("HoverGlow"));
    const int sounds = audio.starts();
    push(K::PointerDown, bun.x, bun.y);
    frame();
    push(K::PointerUp, bun.x, bun.y);
    frame(2);
    EXPECT_GT(audio.starts(), sounds);
    EXPECT_FALSE(engine.findAllWithTag(tags::kDeliveryQueueItem).empty());
}

TEST_F(ClosedStationsTest, ALevelShuttersOnlyWhatItDoesNotUseAndFreePlayNothing) {
    start(level(4));  // burgers, hot dogs and coffee
    frame();
    EXPECT_FALSE(shuttered("ClosedHotDogGrill1"));
    EXPECT_FALSE(shuttered("ClosedCoffee1"));
    EXPECT_TRUE(shuttered("ClosedCola"));
    EXPECT_TRUE(shuttered("ClosedChipsPlate1"));
    start(level(20));  // everything
    frame();
    EXPECT_EQ(shutters(), std::vector<std::string>{});
    store.writeString(keys::kGameMode, "FREEPLAY");
    startScene();
    frame();
    EXPECT_EQ(shutters(), std::vector<std::string>{});
}

TEST_F(CareerMapTest, TheShopBuildingLooksClosedAndNamesItsLevelUntilTheStoreOpens) {
    openMap(0);
    SceneObject& building = *engine.find("Building");
    ASSERT_FALSE(building.get<Button>()->enabled());
    EXPECT_TRUE(active("ShopClosed"));
    EXPECT_LT(building.get<Image>()->color.r, 1) << "not greyed";
    EXPECT_EQ(engine.find("ShopOpensAtText")->get<Text>()->text, "Level 5");
    // Level 5 unlocked by a video opens the store on the map at once, and the look follows.
    tapLevel(5);
    tap(*button(5).child(2)->findChild("UnlockVideo"));
    videos.pay(engine);
    frame();
    ASSERT_TRUE(building.get<Button>()->enabled());
    EXPECT_FALSE(active("ShopClosed"));
    EXPECT_EQ(building.get<Image>()->color, Color::white());
    // Past level 4, it is open from the start.
    openMap(4);
    EXPECT_FALSE(active("ShopClosed"));
    EXPECT_EQ(engine.find("Building")->get<Image>()->color, Color::white());
}

}  // namespace
}  // namespace gv

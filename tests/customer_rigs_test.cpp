// The customers' rigs in the real kitchen, read from the runner's trace: each look's arms and
// head follow the pose of the expression it shows, over time.
#include <nlohmann/json.hpp>

#include "customers/customer_controller.h"
#include "customers/customer_rig.h"
#include "tests/kitchen_fixture.h"

namespace gv {
namespace {

class CustomerRigTest : public testing::KitchenTest {
protected:
    // Level 1 with only customers of `look` walking in.
    void onlyLook(int look) {
        start(level(1));
        std::vector<ObjectRef> keep;
        for (const ObjectRef& t : controller->customers)
            if (t->get<CustomerController>()->customerId == look) keep.push_back(t);
        ASSERT_EQ(keep.size(), 1u);
        controller->customers = keep;
    }
    // The watched customer's rig as the trace shows it.
    nlohmann::json rig() {
        nlohmann::json state = nlohmann::json::object();
        engine.collectTrace(state);
        for (const auto& c : state["customers"])
            if (c["name"] == watched) return c["rig"];
        ADD_FAILURE() << watched << " is not in the trace";
        return nlohmann::json::object();
    }
    float part(const char* name) { return rig()["parts"][name]["z"].get<float>(); }
    bool partShown(const char* name) { return rig()["parts"][name]["shown"].get<bool>(); }
    std::string pose() { return rig()["pose"].get<std::string>(); }
    float head() { return rig()["head"].get<float>(); }
    CustomerController& first() { return *engine.find(watched)->get<CustomerController>(); }
    // Runs until a customer sits down, and watches it.
    void untilSeated() {
        for (int i = 0; i < 50 * 30; ++i) {
            frame();
            for (const ObjectRef& c : engine.findAllWithTag("customer"))
                if (c->get<CustomerController>()->isOnSeat) {
                    watched = c->name();
                    return;
                }
        }
        FAIL() << "no customer sat down";
    }
    std::string watched;
};

TEST_F(CustomerRigTest, TheThirdLooksArmsAndHeadFollowItsPoseOverTime) {
    onlyLook(3);
    untilSeated();
    first().customerPatience = first().currentCustomerPatience = 1000;  // no mood changes
    EXPECT_EQ(rig()["look"], 3);
    EXPECT_EQ(pose(), "normal");
    // The first time seated, a greeting...
    seconds(0.6);
    EXPECT_NEAR(part("ForearmLeft"), 20.9f, 0.01f);
    EXPECT_NEAR(part("ForearmRight"), 75, 0.01f);
    EXPECT_NEAR(part("HshoulderRight"), 15.31f, 0.01f);
    EXPECT_TRUE(partShown("NHandLeft"));
    EXPECT_FALSE(partShown("AHandLeft"));
    // ...and two seconds after it, the arms at rest.
    seconds(2);
    EXPECT_NEAR(part("ForearmLeft"), -129, 0.01f);
    EXPECT_NEAR(part("ForearmRight"), 129, 0.01f);
    // The head nods from the neck: still for 3 s, to -5, to +5 over a second.
    EXPECT_NEAR(head(), 0, 0.01f);
    seconds(3.52 - 2.6);
    EXPECT_NEAR(head(), -5, 0.3f);
    seconds(1.0);
    EXPECT_NEAR(head(), 5, 0.3f);

    // Angry: fists raised, then swinging between the angry angle and -35 / 35.
    first().showExpression(3);
    EXPECT_EQ(pose(), "angry");
    seconds(0.5);
    EXPECT_NEAR(part("HshoulderLeft"), -43.3f, 0.01f);
    EXPECT_NEAR(part("ShoulderRight"), 56.3f, 0.01f);
    EXPECT_TRUE(partShown("AHandLeft"));
    EXPECT_FALSE(partShown("NHandLeft"));
    float low = 1000, high = -1000;
    for (int i = 0; i < 100; ++i) {
        frame();
        low = std::min(low, part("ForearmLeft"));
        high = std::max(high, part("ForearmLeft"));
    }
    EXPECT_NEAR(low, -35, 0.5f);
    EXPECT_NEAR(high, -23.24f, 0.5f);

    // Getting an item stops the swing: the open hands, held still.
    first().showExpression(2);
    EXPECT_EQ(pose(), "get");
    seconds(0.6);
    EXPECT_NEAR(part("ForearmLeft"), -23.4f, 0.01f);
    seconds(1);
    EXPECT_NEAR(part("ForearmLeft"), -23.4f, 0.01f);
    EXPECT_TRUE(partShown("GHandLeft"));
    // Seated again: the rest at once, no second greeting.
    first().showExpression(1);
    seconds(0.6);
    EXPECT_NEAR(part("ForearmLeft"), -129, 0.01f);
    EXPECT_NEAR(part("ForearmRight"), 129, 0.01f);
}

TEST_F(CustomerRigTest, EveryLookGreetsWhenSeatedAndThenRests) {
    const struct {
        int look;
        const char* part;
        float greeting, rest;  // angles 0.6 s and 2.6 s after sitting down
    } cases[] = {
        {1, "Arm3", 142, 130},  // then a slow swing between 142 and 130 (2 s a way)
        {2, "ArmLeft", 0, 0},        {3, "ForearmRight", 75, 129}, {4, "ForearmLeft", 10.62f, 144},
        {5, "ArmLeft", 10.62f, 144},
    };
    for (const auto& c : cases) {
        onlyLook(c.look);
        untilSeated();
        first().customerPatience = first().currentCustomerPatience = 1000;
        EXPECT_EQ(rig()["look"], c.look);
        seconds(0.6);
        EXPECT_NEAR(part(c.part), c.greeting, 1.0f) << "look " << c.look;
        seconds(2);
        EXPECT_NEAR(part(c.part), c.rest, 1.0f) << "look " << c.look;
    }
}

TEST_F(CustomerRigTest, TheSecondLookTakesOffItsGlassesWhenAngryAndReachesOnlyOnceTheyAreOff) {
    onlyLook(2);
    untilSeated();
    first().customerPatience = first().currentCustomerPatience = 1000;
    first().showExpression(3);
    seconds(0.3);
    EXPECT_TRUE(partShown("EmptyArm"));
    EXPECT_TRUE(partShown("Glasses"));
    // An item arriving while the hand is still on its way to the glasses: the arms go to the
    // leaving customer's reach instead of the get pose, and the empty hand is put away.
    first().showExpression(2);
    seconds(0.6);
    EXPECT_FALSE(partShown("EmptyArm"));
    EXPECT_TRUE(partShown("GetRight"));
    EXPECT_NEAR(part("GetRight"), -125, 0.01f);
    EXPECT_NEAR(part("HiddenShowlder"), 0, 0.01f);
    // Angry through to the end: the glasses come off and shake in the hand.
    first().showExpression(3);
    seconds(1.2);
    EXPECT_FALSE(partShown("Glasses"));
    EXPECT_TRUE(partShown("wglasses"));
    EXPECT_NEAR(part("ShoulderRight"), 138.63f, 0.01f);
    // Served: thumbs up.
    first().showExpression(0);
    seconds(0.6);
    EXPECT_TRUE(partShown("DoneRight"));
    EXPECT_TRUE(partShown("Glasses"));
    EXPECT_NEAR(part("DoneRight"), -125, 0.01f);
}

}  // namespace
}  // namespace gv

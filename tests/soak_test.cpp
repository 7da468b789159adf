// The built-in player plays career levels in-process, frame by frame, and after every frame the
// kitchen's bookkeeping is checked: every taken seat has its customer, the level's counters only
// grow, no more customers are judged than came in, and the engine's objects and routines stay
// bounded, also once the scene is loaded again.
//
// By default each level gets one seed and a minute of play. GRILLVANE_SOAK_SEEDS=N plays N seeds
// per level and GRILLVANE_SOAK_SECONDS=T plays each level to its end, T seconds at most (a level
// that is still running then is a failure); tools/soak.sh runs that on a sanitizer build.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/autoplay.h"
#include "career/level_choice.h"
#include "customers/customer_controller.h"
#include "kitchen/candy_controller.h"
#include "platform/audio_device.h"
#include "platform/engine.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "play/main_game_controller.h"
#include "scenes/scene_list.h"
#include "tests/kitchen_fixture.h"

namespace gv::testing {
namespace {

constexpr std::int64_t kFrameMicros = 20000;  // 50 frames a second, as the game runs
constexpr double kShortSeconds = 60;
// Beyond what the freshly loaded scene holds: customers, their order icons, flying plates,
// money pop-ups and coin trails together stay well under this.
constexpr std::size_t kObjectAllowance = 400;
constexpr int kMostRoutines = 300;
// A reloaded scene may differ from the first load by what is kept across scenes.
constexpr long kReloadSlack = 5;

struct Settings {
    int seeds = 1;
    double seconds = kShortSeconds;
    bool wholeLevels = false;  // each level must end within `seconds`
};

std::optional<double> positiveNumber(const char* name) {
    const char* text = std::getenv(name);
    if (!text || !*text) return std::nullopt;
    const std::string_view s(text);
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size() || !(value > 0)) {
        ADD_FAILURE() << name << " must be a number above 0, got '" << s << "'";
        return std::nullopt;
    }
    return value;
}

Settings settings() {
    Settings s;
    if (auto seeds = positiveNumber("GRILLVANE_SOAK_SEEDS")) s.seeds = static_cast<int>(*seeds);
    if (auto seconds = positiveNumber("GRILLVANE_SOAK_SECONDS")) {
        s.seconds = *seconds;
        s.wholeLevels = true;
    }
    return s;
}

// The counters a level keeps for its goals and panels.
struct Counters {
    int money = 0, customers = 0, happy = 0, sad = 0, hearts = 0, plates = 0;

    static Counters of(const LevelState& l) {
        return {l.totalMoneyMade, l.TotalCustomers, l.HappyCustomer,
                l.SadCustomer,    l.HeartCount,     l.PlateCount};
    }
};

std::string describe(const Counters& c) {
    std::ostringstream out;
    out << "money " << c.money << ", TotalCustomers " << c.customers << ", HappyCustomer "
        << c.happy << ", SadCustomer " << c.sad << ", HeartCount " << c.hearts << ", PlateCount "
        << c.plates;
    return out.str();
}

struct Outcome {
    bool finished = false;
    double seconds = 0;
    std::int64_t frames = 0;
    Counters counters;
    std::size_t customersSeen = 0, mostObjects = 0;
    int mostRoutines = 0;
};

// One level with one seed, in an engine of its own with an empty store, as a new player has it.
class SoakRun {
public:
    SoakRun(int level, std::uint64_t seed, double seconds)
        : level_(level), seed_(seed), seconds_(seconds) {
        engine_.time().targetFrameRate = 50;
        engine_.random().seed(seed);
        registerScenes(engine_, shippedData());
        const LevelRecord* record = shippedData().level(level);
        if (!record) {
            problem_ = "the shipped data has no level " + std::to_string(level);
            return;
        }
        writeChosenLevel(store_, *record);
    }

    // Loads the level and lets its scripts start; false when the scene is not what it should be.
    bool start() {
        if (!problem_.empty()) return false;
        engine_.loadScene("GameScene");
        frame();  // the scene's scripts start and their first routines run
        if (!lookAround()) return false;
        freshObjects_ = engine_.objectCount();
        freshRoutines_ = engine_.routineCount();
        previous_ = Counters::of(level());
        player_.emplace(engine_, *shippedProfile("expert"), 11);
        startedAt_ = engine_.time().realtimeSinceStartup();
        return true;
    }

    // One frame of play, then the checks; false once an invariant broke.
    bool step() {
        player_->emit(events_);
        frame();
        return check();
    }

    // Plays until the player is done or the time is up; false once an invariant broke.
    bool play(Outcome& out) {
        if (!start()) return false;
        while (!player_->finished() && playedSeconds() < seconds_)
            if (!step()) return false;
        out.finished = player_->finished();
        out.seconds = playedSeconds();
        out.frames = frames_;
        out.counters = Counters::of(level());
        out.customersSeen = customersSeen_.size();
        out.mostObjects = mostObjects_;
        out.mostRoutines = mostRoutines_;
        return true;
    }

    double playedSeconds() const { return engine_.time().realtimeSinceStartup() - startedAt_; }

    // Loads the level again and compares what is alive with the first load.
    bool reload() {
        engine_.loadScene("GameScene");
        frame();
        const long objects = static_cast<long>(engine_.objectCount());
        const long routines = engine_.routineCount();
        const long freshObjects = static_cast<long>(freshObjects_);
        if (objects > freshObjects + kReloadSlack || objects < freshObjects - kReloadSlack) {
            return fail("after loading the scene again " + std::to_string(objects) +
                        " objects are alive, the first load had " + std::to_string(freshObjects));
        }
        if (routines > freshRoutines_ + kReloadSlack || routines < freshRoutines_ - kReloadSlack) {
            return fail("after loading the scene again " + std::to_string(routines) +
                        " routines run, the first load had " + std::to_string(freshRoutines_));
        }
        return true;
    }

    // The checks run after every frame, on the scene as it is now.
    bool check() { return problem_.empty() && checkFrame(); }

    const std::string& problem() const { return problem_; }
    MainGameController& controller() { return *controller_; }
    LevelState& level() { return levelState(engine_); }
    std::size_t customersSeen() const { return customersSeen_.size(); }
    int candyCost() const { return candyCost_; }

private:
    void frame() {
        engine_.runFrame(events_, kFrameMicros);
        ++frames_;
    }

    bool fail(const std::string& what) {
        std::ostringstream out;
        out << "level " << level_ << ", seed " << seed_ << ", frame " << frames_ << " ("
            << engine_.time().realtimeSinceStartup() << " s): " << what;
        problem_ = out.str();
        return false;
    }

    bool lookAround() {
        ObjectRef controller = engine_.find("GameController");
        controller_ = controller ? controller->get<MainGameController>() : nullptr;
        if (!controller_) return fail("the scene has no GameController");
        if (const auto* jar = engine_.findScript<CandyController>())
            candyCost_ = CandyController::kCandiesPerPurchase * jar->candyPrice;
        return true;
    }

    bool checkFrame() {
        MainGameController& level = *controller_;
        const std::vector<bool>& free = level.availableSeatForCustomers;

        // ---- seats ----
        std::map<int, const CustomerController*> holders;
        for (const ObjectRef& r : engine_.sceneOrder()) {
            const SceneObject* o = r.get();
            const auto* c = o ? o->get<CustomerController>() : nullptr;
            if (!c) continue;
            customersSeen_.insert(o->id().packed());
            const std::string who = c->customerName + " (" +
                                    std::string(CustomerController::stateName(c->state())) + ")";
            if (c->mySeat < 0 || static_cast<std::size_t>(c->mySeat) >= free.size())
                return fail(who + " holds seat " + std::to_string(c->mySeat) + " of only " +
                            std::to_string(free.size()));
            const auto [at, first] = holders.emplace(c->mySeat, c);
            if (!first)
                return fail(who + " and " + at->second->customerName + " both hold seat " +
                            std::to_string(c->mySeat));
            if (free[static_cast<std::size_t>(c->mySeat)])
                return fail("seat " + std::to_string(c->mySeat) + " is marked free while " + who +
                            " still holds it");
        }
        for (std::size_t s = 0; s < free.size(); ++s)
            if (!free[s] && !holders.count(static_cast<int>(s)))
                return fail("seat " + std::to_string(s) +
                            " is marked taken but no customer in the scene holds it");

        // ---- counters ----
        const Counters now = Counters::of(levelState(engine_));
        const auto shrank = [&](const char* name, int before, int after) {
            return fail(std::string(name) + " went down from " + std::to_string(before) + " to " +
                        std::to_string(after) + " (" + describe(now) + ")");
        };
        if (now.money < previous_.money && previous_.money - now.money != candyCost_)
            return shrank("totalMoneyMade (not by the price of 5 candies)", previous_.money,
                          now.money);
        if (now.customers < previous_.customers)
            return shrank("TotalCustomers", previous_.customers, now.customers);
        if (now.happy < previous_.happy) return shrank("HappyCustomer", previous_.happy, now.happy);
        if (now.sad < previous_.sad) return shrank("SadCustomer", previous_.sad, now.sad);
        if (now.hearts < previous_.hearts)
            return shrank("HeartCount", previous_.hearts, now.hearts);
        if (now.plates < previous_.plates)
            return shrank("PlateCount", previous_.plates, now.plates);
        previous_ = now;
        if (static_cast<std::size_t>(now.happy) + static_cast<std::size_t>(now.sad) >
            customersSeen_.size())
            return fail("HappyCustomer + SadCustomer = " + std::to_string(now.happy + now.sad) +
                        " but only " + std::to_string(customersSeen_.size()) +
                        " customers came in (" + describe(now) + ")");

        // ---- what the engine holds ----
        const std::size_t objects = engine_.objectCount();
        const int routines = engine_.routineCount();
        mostObjects_ = std::max(mostObjects_, objects);
        mostRoutines_ = std::max(mostRoutines_, routines);
        if (objects > freshObjects_ + kObjectAllowance)
            return fail(std::to_string(objects) + " objects are alive, the scene started with " +
                        std::to_string(freshObjects_));
        if (routines >= kMostRoutines)
            return fail(std::to_string(routines) +
                        " routines are running (the scene started with " +
                        std::to_string(freshRoutines_) + ")");
        return true;
    }

    int level_;
    std::uint64_t seed_;
    double seconds_;
    MemoryStore store_;
    SilentAudio audio_;
    Engine engine_{store_, audio_};
    std::vector<InputEvent> events_;
    std::optional<AutoPlayer> player_;
    double startedAt_ = 0;
    std::int64_t frames_ = 0;
    MainGameController* controller_ = nullptr;
    int candyCost_ = -1;  // no jar: money never goes down
    std::size_t freshObjects_ = 0;
    int freshRoutines_ = 0;
    Counters previous_;
    std::set<std::uint64_t> customersSeen_;
    std::size_t mostObjects_ = 0;
    int mostRoutines_ = 0;
    std::string problem_;
};

// The game's log lines (every customer, every action) would bury the test's own output.
struct QuietLog {
    QuietLog() {
        log::setSink([](std::string_view) {});
    }
    ~QuietLog() { log::resetSink(); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

class SoakTest : public ::testing::TestWithParam<int> {};

TEST_P(SoakTest, InvariantsHoldEveryFrame) {
    const int level = GetParam();
    const Settings s = settings();
    QuietLog quiet;
    for (int k = 0; k < s.seeds; ++k) {
        const std::uint64_t seed = 7919u * static_cast<std::uint64_t>(level) + k;
        SoakRun run(level, seed, s.seconds);
        Outcome out;
        const bool played = run.play(out);
        if (played) run.reload();
        ASSERT_TRUE(run.problem().empty()) << run.problem();
        if (s.wholeLevels) {
            EXPECT_TRUE(out.finished)
                << "level " << level << ", seed " << seed << ": still running after " << out.seconds
                << " s (" << describe(out.counters) << ")";
        }
        std::cout << "[ soak     ] level " << level << " seed " << seed << ": "
                  << (out.finished ? "ended" : "stopped") << " after " << out.seconds << " s, "
                  << out.customersSeen << " customers seen, " << describe(out.counters)
                  << "; at most " << out.mostObjects << " objects, " << out.mostRoutines
                  << " routines\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Soak, SoakTest, ::testing::Range(1, 31),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// The checks themselves: each rule, broken by hand in a level being played, is reported.
class SoakChecks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.start()) << run.problem();
        // Play until one customer holds a seat while another seat is still free.
        while (run.playedSeconds() < 60 && !(takenSeat() && freeSeat()))
            ASSERT_TRUE(run.step()) << run.problem();
        ASSERT_TRUE(takenSeat() && freeSeat()) << "no customer sat down within a minute";
    }

    std::optional<std::size_t> seatWhere(bool free) {
        const std::vector<bool>& seats = run.controller().availableSeatForCustomers;
        for (std::size_t s = 0; s < seats.size(); ++s)
            if (seats[s] == free) return s;
        return std::nullopt;
    }
    std::optional<std::size_t> takenSeat() { return seatWhere(false); }
    std::optional<std::size_t> freeSeat() { return seatWhere(true); }

    bool reported(const std::string& what) { return run.problem().find(what) != std::string::npos; }

    QuietLog quiet;
    // The first level whose kitchen has the candy jar.
    SoakRun run{14, 5, 60};
};

TEST_F(SoakChecks, AStateThatKeepsTheRulesPasses) {
    EXPECT_TRUE(run.check()) << run.problem();
    EXPECT_GE(run.customersSeen(), 1u);
}

TEST_F(SoakChecks, ASeatMarkedTakenWithNobodyOnItIsReported) {
    const std::size_t seat = *freeSeat();
    run.controller().availableSeatForCustomers[seat] = false;
    EXPECT_FALSE(run.check());
    EXPECT_TRUE(reported("seat " + std::to_string(seat) + " is marked taken")) << run.problem();
    EXPECT_TRUE(reported("level 14, seed 5, frame ")) << run.problem();
}

TEST_F(SoakChecks, ASeatMarkedFreeUnderACustomerIsReported) {
    const std::size_t seat = *takenSeat();
    run.controller().availableSeatForCustomers[seat] = true;
    EXPECT_FALSE(run.check());
    EXPECT_TRUE(reported("seat " + std::to_string(seat) + " is marked free while"))
        << run.problem();
}

TEST_F(SoakChecks, ACounterGoingDownIsReported) {
    run.level().HeartCount = -1;
    EXPECT_FALSE(run.check());
    EXPECT_TRUE(reported("HeartCount went down")) << run.problem();
}

TEST_F(SoakChecks, MoneyMayGoDownOnlyByThePriceOfFiveCandies) {
    ASSERT_GT(run.candyCost(), 0);
    run.level().totalMoneyMade -= run.candyCost();
    EXPECT_TRUE(run.check()) << run.problem();
    run.level().totalMoneyMade -= 1;
    EXPECT_FALSE(run.check());
    EXPECT_TRUE(reported("totalMoneyMade")) << run.problem();
}

TEST_F(SoakChecks, MoreCustomersJudgedThanCameInIsReported) {
    run.level().SadCustomer += static_cast<int>(run.customersSeen()) + 1;
    EXPECT_FALSE(run.check());
    EXPECT_TRUE(reported("customers came in")) << run.problem();
}

}  // namespace
}  // namespace gv::testing

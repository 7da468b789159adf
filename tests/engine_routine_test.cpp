// Timed routines and delayed calls.
#include <cmath>
#include <thread>

#include "tests/engine_fixture.h"

namespace gv {
namespace {

using testing::EngineTest;

// Runs coroutines and named calls on a script and checks when they resume, by the lines they leave
// in its log. Tests start a routine, step frames of 0.02 s and compare the whole log, so a step
// that came early, twice or not at all shows up. Other tests cover routines cut short by stopping,
// deactivation or destruction, work posted from another thread, and the random generator.
class Waiter final : public Script<Waiter> {
public:
    std::vector<std::string> log;
    double gameWait = 0.5, realWait = 0.5;
    TimedRoutine game() {
        log.push_back("game:begin");
        co_await waitSeconds(gameWait);
        log.push_back("game:end");
    }
    TimedRoutine real() {
        co_await waitRealtime(realWait);
        log.push_back("real:end");
    }
    // The wait comes before the log line, so starting this logs nothing.
    TimedRoutine frames() {
        for (int i = 0; i < 3; ++i) {
            co_await nextFrame();
            log.push_back("frame:" + std::to_string(i));
        }
    }
    bool invokeOperation(std::string_view name) override {
        if (name == "Ping") {
            log.push_back("ping");
            return true;
        }
        return false;
    }
};

class RoutineTest : public EngineTest {
protected:
    // The engine owns the script; the pointer must not be used once its object is destroyed.
    Waiter* w = nullptr;
    RoutineTest() { w = &engine.create("w").add<Waiter>(); }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    w->startRoutine(w->game());
    EXPECT_EQ(w->log, (std::vector<std::string>{"game:begin"}));
    EXPECT_EQ(engine.routineCount(), 1);
}

// A wait longer than the clock can count waits for ever; one below nothing (or no number at
// all) is no wait.
TEST_F(RoutineTest, AnAbsurdWaitNeitherWrapsIntoThePastNorStalls) {
    frame();
    w->realWait = 1e30;
    w->gameWait = 1e300;
    w->startRoutine(w->real());
    w->startRoutine(w->game());
    // Two seconds pass and both routines still wait; real() logs only at its end, so just
    // game:begin shows.
    frame(100);
    EXPECT_EQ(w->log, (std::vector<std::string>{"game:begin"}));
    EXPECT_EQ(engine.routineCount(), 2);
    // NaN compares false with everything, so a plain test for a negative wait would miss it.
    for (double wait : {-1e30, std::nan("")}) {
        Waiter& other = engine.create("other").add<Waiter>();
        other.realWait = wait;
        other.startRoutine(other.real());
        frame(2);
        EXPECT_EQ(other.log, (std::vector<std::string>{"real:end"})) << wait;
    }
}

TEST_F(RoutineTest, GameTimeWaitEndsAfterItsSecondsAndNotBefore) {
    frame();
    w->startRoutine(w->game());
    // 24 frames of 0.02 s fall just short of the 0.5 s wait; the 25th reaches it exactly, and that
    // is enough.
    frame(24);  // 0.48 s
    EXPECT_EQ(w->log.size(), 1u);
    frame();  // 0.50 s
    EXPECT_EQ(w->log.back(), "game:end");
    EXPECT_EQ(engine.routineCount(), 0);
}

TEST_F(RoutineTest, FrozenAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    w->startRoutine(w->game());
    w->startRoutine(w->real());
    engine.time().timeScale = 0;
    frame(100);  // two real seconds, no game time
    EXPECT_EQ(w->log, (std::vector<std::string>{"game:begin", "real:end"}));
    engine.time().timeScale = 1;
    // The frozen frames counted for nothing, so the game wait still needs its full 25 frames.
    frame(25);
    EXPECT_EQ(w->log.back(), "game:end");
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameNeverInTheFrameItWaited) {
    w->startRoutine(w->frames());
    EXPECT_TRUE(w->log.empty());
    frame();
    EXPECT_EQ(w->log, (std::vector<std::string>{"frame:0"}));
    frame(5);
    EXPECT_EQ(w->log, (std::vector<std::string>{"frame:0", "frame:1", "frame:2"}));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesAndActivationDoesNotResumeThem) {
    w->startRoutine(w->game());
    w->object().setActive(false);
    // The routine is gone at once, before another frame runs.
    EXPECT_EQ(engine.routineCount(), 0);
    w->object().setActive(true);
    frame(50);
    EXPECT_EQ(w->log, (std::vector<std::string>{"game:begin"}));
    // Nor can one start on an inactive object.
    w->object().setActive(false);
    EXPECT_FALSE(w->startRoutine(w->game()));
}

TEST_F(RoutineTest, DestructionEndsRoutines) {
    w->startRoutine(w->game());
    engine.destroy(w->objectRef());
    EXPECT_EQ(engine.routineCount(), 0);
    frame(50);  // would crash on resuming into the dead script
}

TEST_F(RoutineTest, StoppingOneRoutineLeavesTheOthers) {
    RoutineId g = w->startRoutine(w->game());
    w->startRoutine(w->real());
    w->stopRoutine(g);
    // 0.6 s is past both waits, so only the stop can explain the missing game:end.
    frame(30);
    EXPECT_EQ(w->log, (std::vector<std::string>{"game:begin", "real:end"}));
}

class SelfDestroyer final : public Script<SelfDestroyer> {
public:
    bool after = false;
    TimedRoutine run() {
        co_await nextFrame();
        // The script must outlive this call, since the lines below still use it. The coroutine
        // also has to run on to its next wait after being ended, and only then may its state be
        // freed.
        engine().destroy(objectRef());
        object().setActive(false);  // ends this very routine while it runs
        after = true;
        co_await waitSeconds(1);
        after = false;  // never reached
    }
};

TEST_F(EngineTest, ARoutineMayEndItsOwnObject) {
    auto& s = engine.create("s").add<SelfDestroyer>();
    // Taken beforehand, because s dangles once the frame has destroyed the object.
    ObjectRef r = s.objectRef();
    s.startRoutine(s.run());
    frame();
    EXPECT_FALSE(r);
    EXPECT_EQ(engine.routineCount(), 0);
}

TEST_F(RoutineTest, DelayedCallsByNameInGameTimeAndTheirCancellation) {
    w->invoke("Ping", 1.0);
    w->invoke("Ping", 2.0);
    EXPECT_TRUE(w->isInvoking("Ping"));
    engine.time().timeScale = 0;
    frame(100);
    EXPECT_TRUE(w->log.empty());
    engine.time().timeScale = 1;
    seconds(1);
    EXPECT_EQ(w->log, (std::vector<std::string>{"ping"}));
    // The call due at 2 s is still pending here; cancelling by name removes it, so the next two
    // seconds add nothing.
    w->cancelInvoke("Ping");
    EXPECT_FALSE(w->isInvoking("Ping"));
    seconds(2);
    EXPECT_EQ(w->log.size(), 1u);
}

TEST_F(EngineTest, MainThreadQueueRunsWorkFromOtherThreadsInTheNextFrame) {
    std::vector<int> order;
    std::thread t([&] {
        for (int i = 0; i < 3; ++i)
            MainThreadQueue::instance().post([&order, i] { order.push_back(i); });
    });
    // Joining first proves that posting only stores the work: all three posts are done, yet order
    // stays empty until the frame.
    t.join();
    EXPECT_TRUE(order.empty());
    frame();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(RandomTest, RangesExcludeTheUpperBoundAndRepeatForASeed) {
    Random a(42), b(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = a.range(50, 150);
        ASSERT_GE(v, 50);
        ASSERT_LT(v, 150);
        sawLow |= v == 50;
        sawHigh |= v == 149;
        EXPECT_EQ(v, b.range(50, 150));
        float f = a.value();
        ASSERT_GE(f, 0.f);
        ASSERT_LE(f, 1.f);
        // Drawn and dropped to keep b in step with a; without it the next range values would
        // differ.
        b.value();
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives back its bound.
    EXPECT_EQ(a.range(3, 3), 3);
}

}  // namespace
}  // namespace gv

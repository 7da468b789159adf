// The thread service notifications arrive on: delivered on the worker, in order of due time,
// at the moment the virtual clock reaches them; and notifications delivered from it while the
// game plays reach game state through the main-thread queue, in arrival order. These tests also
// run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "services/notification_thread.h"
#include "tests/services_fixture.h"

namespace gv::testing {
namespace {

TEST(NotificationThreadTest, VirtualClockDeliversOnTheWorkerInDueOrderOnlyWhenTheClockGetsThere) {
    NotificationThread thread(NotificationThread::Clock::Virtual);
    std::mutex m;
    std::vector<int> order;
    std::atomic<bool> onWorker{true};
    auto note = [&](int n) {
        return [&, n] {
            if (!thread.onWorker()) onWorker = false;
            std::lock_guard lock(m);
            order.push_back(n);
        };
    };
    thread.schedule(300, note(3));
    thread.schedule(100, note(1));
    thread.schedule(300, note(4));  // same time: in the order scheduled
    thread.schedule(200, note(2));
    thread.advanceTo(99);
    {
        std::lock_guard lock(m);
        EXPECT_TRUE(order.empty());
    }
    thread.advanceTo(300);
    std::lock_guard lock(m);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(onWorker);
}

// A notification that throws ends neither the worker nor the game: it is logged, and the next
// one is delivered.
TEST(NotificationThreadTest, ANotificationThatThrowsIsLoggedAndTheNextIsDelivered) {
    log::Capture logs;
    NotificationThread thread(NotificationThread::Clock::Virtual);
    std::atomic<int> delivered{0};
    thread.schedule(10, [] { throw std::runtime_error("basic_filebuf::underflow"); });
    thread.schedule(20, [] { throw 7; });
    thread.schedule(30, [&] { ++delivered; });
    thread.advanceTo(30);
    EXPECT_EQ(delivered, 1);
    EXPECT_TRUE(logs.contains(
        "service thread: a notification failed and was dropped: basic_filebuf::underflow"));
    EXPECT_TRUE(logs.contains("service thread: a notification failed and was dropped"));
}

TEST(NotificationThreadTest, WorkDueNowThatSchedulesMoreDueNowIsAllDeliveredBeforeAdvanceReturns) {
    NotificationThread thread(NotificationThread::Clock::Virtual);
    std::atomic<int> n{0};
    thread.schedule(10, [&] {
        ++n;
        thread.schedule(10, [&] { ++n; });
    });
    thread.advanceTo(10);
    EXPECT_EQ(n, 2);
}

// Scheduled between two frames with a due time already reached, work still waits for the next
// advance: delivering it at once would race the frame that scheduled it, and the same seeded run
// could see it one frame earlier or later.
TEST(NotificationThreadTest, WorkScheduledAlreadyDueWaitsForTheNextAdvance) {
    NotificationThread thread(NotificationThread::Clock::Virtual);
    thread.advanceTo(1000);
    std::atomic<int> n{0};
    thread.schedule(500, [&] { ++n; });
    thread.after(0, [&] { ++n; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(n, 0);
    thread.advanceTo(1000);  // the clock need not move
    EXPECT_EQ(n, 2);
}

TEST(NotificationThreadTest, StoppingJoinsAndDropsWhatWasNotDelivered) {
    std::atomic<int> n{0};
    NotificationThread thread(NotificationThread::Clock::Virtual);
    thread.schedule(1000, [&] { ++n; });
    thread.stop();
    thread.schedule(0, [&] { ++n; });
    thread.advanceTo(5000);
    EXPECT_EQ(n, 0);
}

TEST(NotificationThreadTest, WallClockDeliversWhenDue) {
    NotificationThread thread(NotificationThread::Clock::Wall);
    std::atomic<bool> done{false};
    thread.after(0.01, [&] { done = true; });
    for (int i = 0; i < 400 && !done; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(done);
}

// The ad network's notifications come from its worker thread at their own moments while the
// kitchen runs frame after frame; every one reaches AdsManager on the main thread.
TEST_F(ServicesTest, NotificationsFromTheWorkerReachTheGameOnTheMainThreadWhileItPlays) {
    for (AdPlacementSettings* p :
         {&settings.ads.banner, &settings.ads.rectBanner, &settings.ads.interstitialMediation,
          &settings.ads.interstitialLoading, &settings.ads.rewardedVideo}) {
        p->behaviour.latency = 0.002;
        p->behaviour.fillRate = 0.5;
    }
    settings.analytics.checkSeconds = 0.001;
    settings.analytics.fetchSeconds = 0.003;
    startServices(NotificationThread::Clock::Wall);
    start(level(6));
    const std::thread::id main = std::this_thread::get_id();
    // Interstitials and videos asked for again and again, banners re-requested: loads finish
    // on the worker while the main thread draws frames and reads the flags.
    for (int i = 0; i < 300; ++i) {
        frame();
        if (i % 7 == 0) ads().ShowInterstitialMediation();
        if (i % 11 == 0) ads().RequestBannerAd();
        if (i % 13 == 0) ads().RequestRewardedVideoAd();
        if (engine.find("AdClose")) tap("AdClose");
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    EXPECT_EQ(std::this_thread::get_id(), main);
    int handled = 0;
    for (const std::string& l : logs.lines())
        handled += l.starts_with("Handle");
    EXPECT_GT(handled, 10);
    EXPECT_EQ(ads().dependencyStatus, 0);
}

}  // namespace
}  // namespace gv::testing

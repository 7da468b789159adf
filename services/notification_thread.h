#pragma once
// The thread a service's notifications arrive on, as a real SDK's arrive on its own thread.
// Work is scheduled for a moment on the service clock and delivered on the worker thread, in
// order of due time and, for equal times, in the order it was scheduled.
//
// Two clocks:
//   Virtual  the game's own clock (headless runs): time moves only by advanceTo, which delivers
//            everything due by then (work scheduled already due in between included) and returns
//            once it is delivered, so a run with the same seed and input delivers the same
//            notifications on the same frames;
//   Wall     the steady clock since construction (a window): work is delivered when it is due.
// A build without threads (the browser's, unless built with pthreads) has no worker: the clock
// is always virtual and advanceTo delivers the due work itself, on the calling thread.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace gv {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kServiceThreads = false;
#else
inline constexpr bool kServiceThreads = true;
#endif

class NotificationThread {
public:
    enum class Clock { Virtual, Wall };
    explicit NotificationThread(Clock clock);
    ~NotificationThread();  // stops and joins; work not yet delivered is dropped
    NotificationThread(const NotificationThread&) = delete;
    NotificationThread& operator=(const NotificationThread&) = delete;

    Clock clock() const { return clock_; }
    // Microseconds on the service clock.
    std::int64_t now() const;
    // Runs `work` on the worker thread once the clock reaches `dueMicros`.
    void schedule(std::int64_t dueMicros, std::function<void()> work);
    void after(double seconds, std::function<void()> work);
    // Virtual clock: moves it to `micros` and waits until everything due by then was delivered.
    // Wall clock: nothing (the clock moves by itself).
    void advanceTo(std::int64_t micros);
    // Stops the worker and joins it; later schedules are dropped.
    void stop();
    // Whether the calling thread is the worker (tests).
    bool onWorker() const {
        return kServiceThreads && std::this_thread::get_id() == worker_.get_id();
    }

private:
    struct Item {
        std::int64_t due;
        std::uint64_t sequence;
        std::function<void()> work;
    };
    struct Later {
        bool operator()(const Item& a, const Item& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };
    void run();
    bool dueLocked() const;
    void deliverDue();  // without a worker

    const Clock clock_;
    const std::chrono::steady_clock::time_point start_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::priority_queue<Item, std::vector<Item>, Later> items_;
    std::uint64_t sequence_ = 0;
    std::int64_t virtualNow_ = 0;
    bool busy_ = false, stopping_ = false, advancing_ = false;
    std::thread worker_;
};

}  // namespace gv

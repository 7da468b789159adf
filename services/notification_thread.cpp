#include "services/notification_thread.h"

#include <exception>
#include <string>

#include "platform/log.h"

namespace gv {

namespace {
// A notification that throws is logged and dropped: an exception leaving the worker would end
// the whole game, and one leaving advanceTo's caller would skip the rest of its frame.
void deliver(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        log::write(std::string("service thread: a notification failed and was dropped: ") +
                   e.what());
    } catch (...) {
        log::write("service thread: a notification failed and was dropped");
    }
}
}  // namespace

NotificationThread::NotificationThread(Clock clock)
    : clock_(kServiceThreads ? clock : Clock::Virtual), start_(std::chrono::steady_clock::now()) {
    if constexpr (kServiceThreads) worker_ = std::thread([this] { run(); });
}

void NotificationThread::deliverDue() {
    std::unique_lock lock(mutex_);
    while (!stopping_ && dueLocked()) {
        Item item = items_.top();
        items_.pop();
        lock.unlock();
        deliver(item.work);
        lock.lock();
    }
}

NotificationThread::~NotificationThread() {
    stop();
}

std::int64_t NotificationThread::now() const {
    if (clock_ == Clock::Wall)
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now() - start_)
            .count();
    std::lock_guard lock(mutex_);
    return virtualNow_;
}

void NotificationThread::schedule(std::int64_t dueMicros, std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        items_.push({dueMicros, sequence_++, std::move(work)});
    }
    wake_.notify_one();
}

void NotificationThread::after(double seconds, std::function<void()> work) {
    schedule(now() + static_cast<std::int64_t>(seconds * 1e6 + 0.5), std::move(work));
}

bool NotificationThread::dueLocked() const {
    if (items_.empty()) return false;
    // On the virtual clock work is delivered only inside advanceTo, while the game waits for
    // it: work scheduled already due between two frames waits for the next one instead of racing
    // the frame that scheduled it.
    if (clock_ == Clock::Virtual) return advancing_ && items_.top().due <= virtualNow_;
    return items_.top().due <= std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now() - start_)
                                   .count();
}

void NotificationThread::advanceTo(std::int64_t micros) {
    if (clock_ == Clock::Wall) return;
    if constexpr (!kServiceThreads) {
        {
            std::lock_guard lock(mutex_);
            if (micros > virtualNow_) virtualNow_ = micros;
            advancing_ = true;
        }
        deliverDue();
        std::lock_guard lock(mutex_);
        advancing_ = false;
        return;
    }
    std::unique_lock lock(mutex_);
    if (micros > virtualNow_) virtualNow_ = micros;
    advancing_ = true;
    wake_.notify_one();
    // Work delivered now may schedule more that is already due: wait for all of it.
    idle_.wait(lock, [this] { return stopping_ || (!busy_ && !dueLocked()); });
    advancing_ = false;
}

void NotificationThread::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    idle_.notify_all();
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    items_ = {};
}

void NotificationThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopping_) return;
        if (dueLocked()) {
            // priority_queue::top is const; the work is moved out through a copy of the item.
            Item item = items_.top();
            items_.pop();
            busy_ = true;
            lock.unlock();
            deliver(item.work);
            lock.lock();
            busy_ = false;
            continue;
        }
        idle_.notify_all();
        if (clock_ == Clock::Wall && !items_.empty())
            wake_.wait_until(lock, start_ + std::chrono::microseconds(items_.top().due));
        else
            wake_.wait(lock);
    }
}

}  // namespace gv

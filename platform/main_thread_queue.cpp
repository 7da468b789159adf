/*
 * Queues work under a lock and runs it from a second vector, outside the lock.
 */
#include "platform/main_thread_queue.h"

#include "platform/engine.h"

namespace gv {

MainThreadQueue& MainThreadQueue::instance() {
    return Engine::current().mainThread();
}

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void MainThreadQueue::drain() {
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return;
        // running_ was cleared by the previous drain, so queue_ becomes empty here, and work that
        // posts can take the mutex.
        running_.swap(queue_);
    }
    for (auto& work : running_)
        work();
    running_.clear();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace gv

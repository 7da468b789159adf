#pragma once
// Work handed to the main thread from any thread; drained once per frame, in the order posted.
#include <functional>
#include <mutex>
#include <vector>

namespace gv {

class MainThreadQueue {
public:
    // The running engine's queue.
    static MainThreadQueue& instance();

    void post(std::function<void()> work);
    // Runs everything posted before this call; work posted meanwhile waits for the next drain.
    void drain();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_, running_;
};

}  // namespace gv

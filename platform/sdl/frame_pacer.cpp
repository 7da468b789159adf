#include "platform/sdl/frame_pacer.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace gv::sdl {

namespace {

constexpr std::int64_t kSecond = 1'000'000'000;
constexpr std::int64_t kLate = 2'000'000;

std::int64_t monotonicNow() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t{t.tv_sec} * kSecond + t.tv_nsec;
}

void sleepUntil(std::int64_t deadline) {
    timespec t{static_cast<time_t>(deadline / kSecond), static_cast<long>(deadline % kSecond)};
    // An absolute deadline: a signal that interrupts the sleep does not stretch it.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

}  // namespace

void FramePacer::wait(int fps) {
    const std::int64_t period = kSecond / (fps > 0 ? fps : 60);
    const std::int64_t now = monotonicNow();
    deadline_ = deadline_ < 0 ? now + period : deadline_ + period;
    // Fallen behind (a stall, a dragged window): start afresh rather than rush to catch up.
    if (now > deadline_ + period) {
        note(now - deadline_);
        deadline_ = now;
        return;
    }
    if (now < deadline_) sleepUntil(deadline_);
    note(monotonicNow() - deadline_);
}

void FramePacer::note(std::int64_t lateBy) {
    ++frames_;
    if (lateBy > kLate) ++late_;
    worstLate_ = std::max(worstLate_, lateBy);
}

}  // namespace gv::sdl

#pragma once
// Routines that wait and continue: C++20 coroutines owned by the script that started them.
//
//   TimedRoutine Dispenser::reactivate() {
//       co_await waitSeconds(delayTime);  // game time: stops while the time scale is 0
//       canCreate = true;
//   }
//
// A routine runs at once up to its first wait. When its object is deactivated or destroyed the
// coroutine frame is destroyed, so it never resumes into a dead object; activating the object
// again does not bring it back.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace gv {

struct RoutineWait {
    enum class Kind : std::uint8_t { None, GameTime, RealTime, Frame };
    Kind kind = Kind::None;
    std::int64_t untilMicros = 0;      // on the game or real clock
    std::uint64_t suspendedFrame = 0;  // never resumed in the frame it waited in
};

class TimedRoutine {
public:
    struct promise_type {
        RoutineWait wait;
        TimedRoutine get_return_object() {
            return TimedRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedRoutine() = default;
    explicit TimedRoutine(Handle h) : handle_(h) {}
    TimedRoutine(TimedRoutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    TimedRoutine& operator=(TimedRoutine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~TimedRoutine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// The awaitables. Their times are read from the running engine when the routine suspends.
struct RoutineAwaiter {
    RoutineWait::Kind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const;
    void await_resume() const noexcept {}
};

inline RoutineAwaiter waitSeconds(double seconds) {
    return {RoutineWait::Kind::GameTime, seconds};
}
inline RoutineAwaiter waitRealtime(double seconds) {
    return {RoutineWait::Kind::RealTime, seconds};
}
inline RoutineAwaiter nextFrame() {
    return {RoutineWait::Kind::Frame, 0};
}

// Sets `flag` to `value` after `seconds` of game time: a station's pause after it acted. The
// flag must outlive the routine, as a field of the script that starts it does.
inline TimedRoutine setAfter(double seconds, bool& flag, bool value = true) {
    co_await waitSeconds(seconds);
    flag = value;
}

// Identifies a started routine so that it can be stopped.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

}  // namespace gv

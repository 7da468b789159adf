#pragma once
// Frame pacing for the window: each frame starts at an absolute deadline one period after the
// last, reached by sleeping (never by spinning on the clock), so the pace does not drift and the
// wait costs no CPU.
#include <cstdint>

namespace gv::sdl {

class FramePacer {
public:
    // Sleeps until the next frame is due at `fps` frames a second.
    void wait(int fps);
    // Forget the deadline: the next wait starts a fresh pace (after a long pause, say).
    void restart() { deadline_ = -1; }

    // Frames waited for, those that started more than 2 ms after their deadline, and the worst.
    long frames() const { return frames_; }
    long late() const { return late_; }
    double worstLateSeconds() const { return worstLate_ * 1e-9; }

private:
    void note(std::int64_t lateBy);

    std::int64_t deadline_ = -1;  // ns on the monotonic clock
    long frames_ = 0, late_ = 0;
    std::int64_t worstLate_ = 0;
};

}  // namespace gv::sdl

/*
 * Turns queued events into one frame's snapshot of mouse, touches and keys. beginFrame first ages
 * the last frame's state, then applies events in order until one would hide a change the scripts
 * have not seen yet, and leaves that event and those behind it queued. mirrorPointer then merges
 * the mouse and the first touch into the button and pointer that the getters report, so it runs
 * last.
 */
#include "platform/input.h"

#include <algorithm>

namespace gv {

void Input::beginFrame(std::vector<InputEvent>& pending) {
    // Last frame's endings are gone; what stays is stationary until it moves.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Down and Up each last a single frame; a key that stays pressed reads as Held from its second
    // frame on.
    for (KeyState& k : keys_) {
        if (k == KeyState::Down) k = KeyState::Held;
        if (k == KeyState::Up) k = KeyState::None;
    }
    mouseDown_ = mouseUp_ = false;
    withheld_ = false;

    // Counts the events applied. The one that sets stop is not counted, so it is read again next
    // frame.
    std::size_t used = 0;
    for (; used < pending.size(); ++used) {
        const InputEvent& e = pending[used];
        bool stop = false;
        auto findTouch = [&](int finger) {
            return std::find_if(touches_.begin(), touches_.end(),
                                [&](const Touch& t) { return t.fingerId == finger; });
        };
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                if (mouseUp_)
                    stop = true;  // released and pressed again: next frame
                else {
                    mouseHeld_ = mouseDown_ = mouseSeen_ = true;
                    mouse_ = {e.x, e.y};
                }
                break;
            case InputEvent::Kind::PointerMove:
                mouse_ = {e.x, e.y};
                mouseSeen_ = true;
                break;
            case InputEvent::Kind::PointerUp:
                if (mouseDown_ || !mouseHeld_) {
                    stop = mouseDown_;  // a press lasts at least one frame
                    if (!mouseDown_) break;
                } else {
                    mouseHeld_ = false;
                    mouseUp_ = true;
                    mouse_ = {e.x, e.y};
                }
                break;
            case InputEvent::Kind::TouchDown: {
                auto it = findTouch(e.finger);
                if (it != touches_.end()) {
                    stop = true;  // the same finger ended this frame and comes back next
                    break;
                }
                touches_.push_back({e.finger, {e.x, e.y}, {}, TouchPhase::Began});
                break;
            }
            case InputEvent::Kind::TouchMove: {
                auto it = findTouch(e.finger);
                // A move for an unknown or just lifted finger is consumed without effect.
                if (it == touches_.end() || it->phase == TouchPhase::Ended) break;
                Vec2 p{e.x, e.y};
                if (p == it->position) break;
                // Several moves in one frame add up: x going from 10 to 14 to 20 gives a delta of
                // 10, not 6.
                it->deltaPosition = it->deltaPosition + (p - it->position);
                it->position = p;
                // A touch that began this frame keeps Began, so a move right after it does not
                // hide its start.
                if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                break;
            }
            case InputEvent::Kind::TouchUp: {
                auto it = findTouch(e.finger);
                if (it == touches_.end()) break;
                // Began must be seen for a frame; the next beginFrame makes the touch Stationary
                // and the waiting release then ends it.
                if (it->phase == TouchPhase::Began) {
                    stop = true;
                    break;
                }
                it->position = {e.x, e.y};
                it->phase = TouchPhase::Ended;
                break;
            }
            case InputEvent::Kind::KeyDown: {
                KeyState& k = keys_[index(e.key)];
                // A key released this frame has to show Up before it can go Down again. A repeat
                // while Down or Held is ignored.
                if (k == KeyState::Up)
                    stop = true;
                else if (k == KeyState::None)
                    k = KeyState::Down;
                break;
            }
            case InputEvent::Kind::KeyUp: {
                KeyState& k = keys_[index(e.key)];
                if (k == KeyState::Down)
                    stop = true;
                else if (k == KeyState::Held)
                    k = KeyState::Up;
                break;
            }
            case InputEvent::Kind::Quit:
            case InputEvent::Kind::FocusLost:
            case InputEvent::Kind::FocusGained:
                break;  // the runner reads these
        }
        if (stop) break;
    }
    // The events held back live only in this vector, so the caller has to pass it again next
    // frame.
    pending.erase(pending.begin(), pending.begin() + static_cast<long>(used));
    mirrorPointer();
}

// Only sets a flag that the getters check. beginFrame clears it, so call this after beginFrame,
// once for each frame to hide.
void Input::withhold() {
    withheld_ = true;
}

void Input::mirrorPointer() {
    buttonDown_ = mouseDown_;
    buttonUp_ = mouseUp_;
    buttonHeld_ = mouseHeld_;
    pointer_ = mouse_;
    // Touches stay in order of arrival, so when the first is lifted the next oldest takes over the
    // pointer one frame later.
    if (!touches_.empty()) {
        const Touch& first = touches_.front();
        pointer_ = first.position;
        mouse_ = first.position;  // the pointer stays where the finger left it
        if (first.phase == TouchPhase::Began) buttonDown_ = true;
        // Held while any touch lasts; released when the last one ends.
        bool anyHeld = std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
            return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        });
        buttonHeld_ = buttonHeld_ || anyHeld;
        if (!anyHeld && !mouseHeld_) buttonUp_ = true;
    }
}

}  // namespace gv

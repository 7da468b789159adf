#pragma once
// This frame's input: touches with their phases, the primary pointer button and keys.
// The pointer also reports the first touch: a touch going down is the button going down, the
// button is held while a touch lasts, and the pointer is where the first touch is.
#include <array>
#include <vector>

#include "platform/input_event.h"
#include "platform/math.h"

namespace gv {

enum class TouchPhase : unsigned char { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    int touchCount() const { return withheld_ ? 0 : static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_[index]; }

    // Primary button (mouse left, or the first touch).
    bool buttonDown() const { return buttonDown_ && !withheld_; }
    bool button() const { return buttonHeld_ && !withheld_; }
    bool buttonUp() const { return buttonUp_ && !withheld_; }
    Vec2 pointerPosition() const { return pointer_; }
    // A mouse has moved or pressed in the window: its pointer can hover over things. A finger
    // leaves no pointer behind when lifted, so a touch screen never sets it.
    bool hasMouse() const { return mouseSeen_; }

    bool keyDown(Key k) const { return !withheld_ && keys_[index(k)] == KeyState::Down; }
    bool key(Key k) const {
        return !withheld_ && keys_[index(k)] != KeyState::Up && keys_[index(k)] != KeyState::None;
    }
    bool keyUp(Key k) const { return !withheld_ && keys_[index(k)] == KeyState::Up; }
    bool backPressed() const { return keyDown(Key::Back); }

    // Builds this frame's snapshot from `pending`, consuming the events it uses. A press and its
    // release never land in one frame: events after a release of something pressed this frame
    // stay in `pending` for the next frame.
    void beginFrame(std::vector<InputEvent>& pending);
    // Hides this frame's touches, presses and keys from the scripts (something in front of the
    // game took them); the pointer keeps its place so a later frame starts from where it is.
    void withhold();

private:
    enum class KeyState : unsigned char { None, Down, Held, Up };
    static int index(Key k) { return static_cast<int>(k); }
    void mirrorPointer();

    std::vector<Touch> touches_;
    std::array<KeyState, static_cast<std::size_t>(Key::Other) + 1> keys_{};
    Vec2 mouse_, pointer_;
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false, mouseSeen_ = false;
    bool buttonDown_ = false, buttonHeld_ = false, buttonUp_ = false;
    bool withheld_ = false;
};

}  // namespace gv

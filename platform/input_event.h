#pragma once
// Raw input as a backend reports it; the engine turns a frame's events into the input snapshot.
#include <cstdint>
#include <string>

namespace gv {

enum class Key : std::uint8_t {
    None,
    Back,
    Space,
    Enter,
    Pause,
    F11,
    Up,
    Down,
    Left,
    Right,
    P,  // pause, as the P key
    R,  // restart, as the R key
    Other
};

struct InputEvent {
    enum class Kind : std::uint8_t {
        PointerDown,  // primary mouse button, at (x, y)
        PointerMove,
        PointerUp,
        TouchDown,  // finger `finger` at (x, y)
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        Quit,       // window closed
        FocusLost,  // the window stopped being the one the player looks at
        FocusGained,
    };
    Kind kind = Kind::PointerMove;
    float x = 0, y = 0;  // screen pixels, origin top left
    int finger = 0;
    Key key = Key::None;
};

const char* keyName(Key key);
Key keyFromName(const std::string& name);  // Key::None when unknown

}  // namespace gv

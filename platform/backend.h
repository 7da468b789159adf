#pragma once
// A backend gives the engine its clock, its raw input and somewhere to draw.
// Headless: a virtual clock that advances exactly one frame per frame. Window: SDL2.
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/input_event.h"

namespace gv {

class AudioDevice;

// The smallest window the game can be shrunk to; every screen is laid out to be read there.
inline constexpr int kSmallestWindowWidth = 640, kSmallestWindowHeight = 360;

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool headless() const = 0;
    // Each frame is exactly one frame long on this clock, whatever the wall clock says.
    virtual bool virtualClock() const { return headless(); }
    // Real seconds since the backend started.
    virtual double realSeconds() const = 0;
    // Appends the input that arrived since the last call.
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
    // Screen size in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual void present(const DrawList& frame) = 0;
    // Blocks until the next frame is due at `targetFps` (window) or advances the virtual clock by
    // one frame (headless).
    virtual void waitNextFrame(int targetFps) = 0;
    // Writes the frame last presented as a PNG; false with `error` filled when it cannot.
    virtual bool saveScreenshot(const DrawList& frame, const std::string& path,
                                std::string& error) = 0;
    virtual AudioDevice& audio() = 0;
    virtual void keepScreenAwake(bool) {}
    // Switches between a window and the whole screen (nothing to do headless).
    virtual void toggleFullscreen() {}
    // Opens a checked https:// address in the system browser (a new tab in a page); headless,
    // nothing is opened.
    virtual void openUrl(const std::string& address) = 0;
    // Puts a text on the system clipboard; headless, nothing is copied.
    virtual void copyText(const std::string& text) = 0;
};

}  // namespace gv

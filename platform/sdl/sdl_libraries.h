#pragma once
// SDL_ttf and SDL_image are shared by every window and every offscreen frame in the process;
// IMG_Init does not stack, so one counted holder decides when they really start and stop.

namespace gv::sdl {

class LibraryUse {
public:
    LibraryUse();
    ~LibraryUse();
    LibraryUse(const LibraryUse&) = delete;
    LibraryUse& operator=(const LibraryUse&) = delete;
    // False when SDL_ttf could not start: text then draws nothing.
    bool textReady() const;
};

// SDL_InitSubSystem counts per subsystem; this also shuts SDL down once nothing is left running.
bool startSubsystems(unsigned flags);
void stopSubsystems(unsigned flags);

}  // namespace gv::sdl

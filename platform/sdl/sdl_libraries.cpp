#include "platform/sdl/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <mutex>

namespace gv::sdl {

namespace {
std::mutex libraryMutex;
int libraryUsers = 0;
bool ttfStarted = false;
}  // namespace

LibraryUse::LibraryUse() {
    std::lock_guard lock(libraryMutex);
    if (libraryUsers++ == 0) {
        ttfStarted = TTF_Init() == 0;
        IMG_Init(IMG_INIT_PNG);  // SVG is built in and needs no codec; PNG is for screenshots
    }
}

LibraryUse::~LibraryUse() {
    std::lock_guard lock(libraryMutex);
    if (--libraryUsers == 0) {
        if (ttfStarted) TTF_Quit();
        ttfStarted = false;
        IMG_Quit();
    }
}

bool LibraryUse::textReady() const {
    std::lock_guard lock(libraryMutex);
    return ttfStarted;
}

bool startSubsystems(unsigned flags) {
    return SDL_InitSubSystem(flags) == 0;
}

void stopSubsystems(unsigned flags) {
    SDL_QuitSubSystem(flags);
    // Only when nothing else holds a subsystem, so an offscreen render or a second window
    // in the same process keeps working.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace gv::sdl

/*
 * Detects OpenGL that runs on the CPU: SDL tells whether the renderer is OpenGL at all, then the
 * driver's own name is matched against known software rasterisers.
 */
#include "platform/sdl/software_gl.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace gv::sdl {

bool isSoftwareGlName(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Matched as substrings, since drivers may add details around the name.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swr"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

std::string softwareGlOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Comparing six characters also accepts SDL's "opengles" and "opengles2" renderers.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strncmp(info.name, "opengl", 6) != 0)
        return {};
    // The renderer's context is current once it is made.
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // Looked up through SDL, so this code needs no GL library at link time. If the name cannot be
    // had, the result is empty, as for hardware.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return {};
    std::string text(reinterpret_cast<const char*>(name));
    return isSoftwareGlName(text) ? text : std::string();
}

}  // namespace gv::sdl

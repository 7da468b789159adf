#pragma once
// Without a GPU, SDL's OpenGL renderer runs on Mesa's software rasteriser, which costs several
// times the CPU and memory of SDL's own software renderer for the same frames.
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace gv::sdl {

// The GL renderer's name (GL_RENDERER) when `renderer` draws through OpenGL on a software
// rasteriser; empty for hardware, and for renderers that are not OpenGL.
std::string softwareGlOf(SDL_Renderer* renderer);

// Whether a GL_RENDERER string names one of Mesa's software rasterisers.
bool isSoftwareGlName(std::string_view glRenderer);

}  // namespace gv::sdl

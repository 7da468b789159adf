#pragma once
// PNG files from SDL surfaces, written the way every output file of the runner is (whole, through
// links, in place into devices).
#include <SDL.h>

#include <string>

namespace gv::sdl {

bool savePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace gv::sdl

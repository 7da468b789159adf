#pragma once
// Draws a DrawList onto any SDL renderer: the window's or a software one over a surface.
#include <SDL.h>

#include <filesystem>
#include <vector>

#include "platform/draw_list.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/text_cache.h"

namespace gv::sdl {

class FrameDrawer {
public:
    FrameDrawer(SDL_Renderer* renderer, const std::filesystem::path& assetsDir,
                const std::filesystem::path& fontFile);
    // Clears to frame.clear and draws the items back to front. Does not present.
    void draw(const DrawList& frame);

private:
    void drawImage(const DrawItem& item);
    void drawText(const DrawItem& item);
    // Ellipses, rotated shapes and pies go through triangles; `texture` may be null.
    void drawGeometry(const DrawItem& item, SDL_Texture* texture, float amount);

    LibraryUse libraries_;  // first: the caches below need SDL_ttf while they live
    SDL_Renderer* renderer_;
    PictureCache pictures_;
    TextCache text_;
    std::vector<Vec2> outline_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace gv::sdl

#pragma once
// Draws a DrawList onto any SDL renderer: the window's or a software one over a surface.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/text_cache.h"

namespace gv::sdl {

// The leading items that stay the same from frame to frame (the clear, the wall, the floor, the
// counter) are drawn once into a background texture, which later frames copy instead of drawing
// them again. The background is made again when one of them changes or the size does.
class FrameDrawer {
public:
    FrameDrawer(SDL_Renderer* renderer, const std::filesystem::path& assetsDir,
                const std::filesystem::path& fontFile);
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;
    // Clears to frame.clear and draws the items back to front. Does not present.
    void draw(const DrawList& frame);
    // Whether `frame` shows exactly what the last draw did.
    bool unchanged(const DrawList& frame) const;
    // How many leading items the last draw took from the background texture.
    std::size_t itemsFromBackground() const { return fromBackground_; }

private:
    // An item of the last frame, with copies of its strings to compare contents.
    struct KeptItem {
        DrawItem item;
        std::string picture, text;
    };
    // Frames a longer run of unchanged leading items must last before the background takes it.
    static constexpr int kSteadyFrames = 3;

    static bool sameItem(const DrawItem& now, const KeptItem& kept);
    bool sameFrame(const DrawList& frame) const;  // size and clear colour
    // Leading items equal to the last frame's; remembers this frame for the next.
    std::size_t keepFrame(const DrawList& frame);
    // Fills the target with the clear colour and draws items [0, count). A first item that is
    // an opaque rectangle over the whole target is the clear itself.
    void drawFromClear(const DrawList& frame, std::size_t count, int width, int height);
    void drawItems(const DrawList& frame, std::size_t first, std::size_t end);
    bool makeBackground(const DrawList& frame, std::size_t count, int width, int height);
    void dropBackground();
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

    std::vector<KeptItem> last_;
    int lastWidth_ = 0, lastHeight_ = 0;
    Color lastClear_;
    SDL_Texture* background_ = nullptr;
    int backgroundWidth_ = 0, backgroundHeight_ = 0;
    std::size_t baked_ = 0;           // leading items in the background
    std::size_t steadyPrefix_ = 0;    // shortest unchanged run over the last few frames
    int steadyFor_ = 0;               // frames that run has been longer than baked_
    std::size_t fromBackground_ = 0;  // of the last draw
};

}  // namespace gv::sdl

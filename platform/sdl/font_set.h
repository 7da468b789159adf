#pragma once
// The game's font opened at each pixel size a frame asks for, a few sizes at a time: the least
// recently used size is closed once too many are open.
#include <SDL_ttf.h>

#include <filesystem>
#include <vector>

namespace gv::sdl {

// The game's font (kGameFont) in the source tree's assets, for a set that is given none.
std::filesystem::path defaultFontFile();

class FontSet {
public:
    // `ttfReady`: SDL_ttf has started; without it no font opens. An empty file is the game's.
    FontSet(std::filesystem::path fontFile, bool ttfReady);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The font at `pixels` size, or nullptr when no font can be opened (said once on stderr).
    TTF_Font* font(int pixels);

private:
    struct SizedFont {
        int pixels;
        TTF_Font* font;
        unsigned lastUse;
    };

    std::filesystem::path fontFile_;
    bool ttfReady_;
    bool failed_ = false;
    std::vector<SizedFont> fonts_;
    unsigned useCounter_ = 0;
};

}  // namespace gv::sdl

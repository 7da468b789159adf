#pragma once
// Lines of text rendered once with SDL_ttf and kept as textures. They are rendered white and
// tinted when drawn, so a colour or fade change costs nothing; the least recently drawn go first
// once the cache is full.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/sdl/font_set.h"

namespace gv::sdl {

class TextCache {
public:
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile, bool ttfReady,
              std::size_t capacity = 512);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The font at `pixels` size, or nullptr when no font can be opened (said once on stderr).
    TTF_Font* font(int pixels) { return fonts_.font(pixels); }
    // One line (no '\n') rendered at `pixels`; texture nullptr when it cannot be rendered.
    Line line(std::string_view text, int pixels);

private:
    struct Entry {
        std::string key;
        Line line;
    };
    SDL_Renderer* renderer_;
    FontSet fonts_;
    std::size_t capacity_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
    std::string keyBuffer_;
};

}  // namespace gv::sdl

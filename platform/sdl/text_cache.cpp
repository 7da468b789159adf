/*
 * Renders lines of text to textures and keeps them by pixel size and text, the most recently used
 * at the front of a list that a map indexes. The cache owns the textures, so a returned line lasts
 * only until its entry is evicted or the cache destroyed.
 */
#include "platform/sdl/text_cache.h"

#include <algorithm>

namespace gv::sdl {

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile, bool ttfReady,
                     std::size_t capacity)
    : renderer_(renderer),
      fonts_(std::move(fontFile), ttfReady),
      capacity_(std::max<std::size_t>(capacity, 1)) {}

TextCache::~TextCache() {
    for (Entry& e : entries_)
        SDL_DestroyTexture(e.line.texture);
}

TextCache::Line TextCache::line(std::string_view text, int pixels) {
    keyBuffer_.assign(std::to_string(pixels));
    keyBuffer_ += '\x1f';
    keyBuffer_.append(text);
    if (auto hit = byKey_.find(keyBuffer_); hit != byKey_.end()) {
        // Splicing moves the node without invalidating the iterator held in byKey_.
        entries_.splice(entries_.begin(), entries_, hit->second);
        return hit->second->line;
    }
    TTF_Font* f = font(pixels);
    if (!f) return {};
    // TTF wants a terminated string; the key holds the text right after the size.
    const char* terminated = keyBuffer_.c_str() + (keyBuffer_.size() - text.size());
    // White, so one texture can take any colour by modulation; the key therefore holds no colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, terminated, SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    Line made{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!made.texture) return {};
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);  // smooth when turned

    if (entries_.size() >= capacity_) {
        // Erased first, while the entry holding the key still exists.
        byKey_.erase(entries_.back().key);
        SDL_DestroyTexture(entries_.back().line.texture);
        entries_.pop_back();
    }
    entries_.push_front({keyBuffer_, made});
    byKey_.emplace(keyBuffer_, entries_.begin());
    return made;
}

}  // namespace gv::sdl

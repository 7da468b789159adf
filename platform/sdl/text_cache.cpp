#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>

namespace gv::sdl {

namespace {
// Sizes open at once; a tween over font sizes must not open a file per frame forever.
constexpr std::size_t kMaxFonts = 12;

// Once per font for the whole run: every offscreen frame makes a fresh cache.
void reportMissingFont(const std::filesystem::path& file, const char* why) {
    static std::mutex mutex;
    static std::set<std::filesystem::path> reported;
    std::lock_guard lock(mutex);
    if (reported.insert(file).second)
        std::fprintf(stderr, "grillvane: cannot open font %s: %s; text will not be drawn\n",
                     file.c_str(), why);
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile, bool ttfReady,
                     std::size_t capacity)
    : renderer_(renderer),
      fontFile_(fontFile.empty() ? std::filesystem::path(kDefaultFontFile) : std::move(fontFile)),
      ttfReady_(ttfReady),
      capacity_(std::max<std::size_t>(capacity, 1)) {}

TextCache::~TextCache() {
    for (Entry& e : entries_)
        SDL_DestroyTexture(e.line.texture);
    for (SizedFont& f : fonts_)
        TTF_CloseFont(f.font);
}

TTF_Font* TextCache::font(int pixels) {
    if (fontFailed_) return nullptr;
    ++useCounter_;
    for (SizedFont& f : fonts_)
        if (f.pixels == pixels) {
            f.lastUse = useCounter_;
            return f.font;
        }
    // At 72 dpi, the default, a point is a pixel: `pixels` is the em size.
    TTF_Font* opened = ttfReady_ ? TTF_OpenFont(fontFile_.c_str(), pixels) : nullptr;
    if (!opened) {
        fontFailed_ = true;
        reportMissingFont(fontFile_, ttfReady_ ? TTF_GetError() : "SDL_ttf did not start");
        return nullptr;
    }
    if (fonts_.size() >= kMaxFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                       [](auto& a, auto& b) { return a.lastUse < b.lastUse; });
        // Lines already rendered at that size stay valid: they are plain textures.
        TTF_CloseFont(oldest->font);
        fonts_.erase(oldest);
    }
    fonts_.push_back({pixels, opened, useCounter_});
    return opened;
}

TextCache::Line TextCache::line(std::string_view text, int pixels) {
    keyBuffer_.assign(std::to_string(pixels));
    keyBuffer_ += '\x1f';
    keyBuffer_.append(text);
    if (auto hit = byKey_.find(keyBuffer_); hit != byKey_.end()) {
        entries_.splice(entries_.begin(), entries_, hit->second);
        return hit->second->line;
    }
    TTF_Font* f = font(pixels);
    if (!f) return {};
    // TTF wants a terminated string; the key holds the text right after the size.
    const char* terminated = keyBuffer_.c_str() + (keyBuffer_.size() - text.size());
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, terminated, SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    Line made{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!made.texture) return {};
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);  // smooth when turned

    if (entries_.size() >= capacity_) {
        byKey_.erase(entries_.back().key);
        SDL_DestroyTexture(entries_.back().line.texture);
        entries_.pop_back();
    }
    entries_.push_front({keyBuffer_, made});
    byKey_.emplace(keyBuffer_, entries_.begin());
    return made;
}

}  // namespace gv::sdl

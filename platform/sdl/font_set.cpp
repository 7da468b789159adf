#include "platform/sdl/font_set.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>

#include "platform/draw_list.h"

namespace gv::sdl {

namespace {
// Sizes open at once; a tween over font sizes must not open a file per frame forever.
constexpr std::size_t kMaxFonts = 12;

// Once per font for the whole run: every offscreen frame makes a fresh set.
void reportMissingFont(const std::filesystem::path& file, const char* why) {
    static std::mutex mutex;
    static std::set<std::filesystem::path> reported;
    std::lock_guard lock(mutex);
    if (reported.insert(file).second)
        std::fprintf(stderr, "grillvane: cannot open font %s: %s; text will not be drawn\n",
                     file.c_str(), why);
}
}  // namespace

std::filesystem::path defaultFontFile() {
    return std::filesystem::path(GRILLVANE_SOURCE_DIR) / "assets" / kGameFont;
}

FontSet::FontSet(std::filesystem::path fontFile, bool ttfReady)
    : fontFile_(fontFile.empty() ? defaultFontFile() : std::move(fontFile)), ttfReady_(ttfReady) {}

FontSet::~FontSet() {
    for (SizedFont& f : fonts_)
        TTF_CloseFont(f.font);
}

TTF_Font* FontSet::font(int pixels) {
    if (failed_) return nullptr;
    ++useCounter_;
    for (SizedFont& f : fonts_)
        if (f.pixels == pixels) {
            f.lastUse = useCounter_;
            return f.font;
        }
    // At 72 dpi, the default, a point is a pixel: `pixels` is the em size.
    TTF_Font* opened = ttfReady_ ? TTF_OpenFont(fontFile_.c_str(), pixels) : nullptr;
    if (!opened) {
        failed_ = true;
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

}  // namespace gv::sdl

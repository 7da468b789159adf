/*
 * Sizes a text item's lines with SDL_ttf alone, no renderer involved. The item's font size picks a
 * font, layoutLines() asks one callback for each line's size and hands the placed box to another,
 * which turns it and collects the rectangle around it. The fonts and a scratch string live in
 * Fonts across calls, so calls on one object must not overlap.
 */
#include "platform/sdl/text_measure.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/sdl/font_set.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/text_layout.h"

namespace gv::sdl {

struct TextMeasure::Fonts {
    LibraryUse libraries;  // first: the fonts need SDL_ttf while they are open
    FontSet set;
    std::string line;  // TTF wants terminated strings
    explicit Fonts(const std::filesystem::path& file) : set(file, libraries.textReady()) {}
};

TextMeasure::TextMeasure(const std::filesystem::path& fontFile)
    : fonts_(std::make_unique<Fonts>(fontFile)) {}

// Defined here because unique_ptr can delete Fonts only where that type is complete.
TextMeasure::~TextMeasure() = default;

bool TextMeasure::ready() {
    return fonts_->set.font(12) != nullptr;
}

std::vector<PixelBox> TextMeasure::lines(const DrawItem& item) {
    std::vector<PixelBox> out;
    const int pixels = drawnFontPixels(item);
    TTF_Font* font = pixels ? fonts_->set.font(pixels) : nullptr;
    if (!font) return out;
    const auto measure = [&](std::string_view text, int& width, int& height) {
        // The view ends at a '\n' or inside a longer string, so it is copied to gain its
        // terminator.
        fonts_->line.assign(text);
        if (TTF_SizeUTF8(font, fonts_->line.c_str(), &width, &height) != 0) return false;
        // A line refused here gets no rectangle but keeps its row, so later lines do not move up.
        return width > 0;
    };
    const float radians = item.rotation * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(radians), s = std::sin(radians);
    layoutLines(item, TTF_FontLineSkip(font), TTF_FontHeight(font), measure,
                [&](const LineBox& box) {
                    // Starts inside out, so the first corner sets all four sides.
                    PixelBox b{1e9f, 1e9f, -1e9f, -1e9f};
                    const float xs[] = {box.x, box.x + box.width};
                    const float ys[] = {box.y, box.y + box.height};
                    // Turned clockwise about the item's centre, as the drawer turns it.
                    for (float x : xs)
                        for (float y : ys) {
                            const float dx = x - item.center.x, dy = y - item.center.y;
                            // With y pointing down, 90 degrees takes the offset (10, 0) to (0,
                            // 10), so a centred 100x20 line measures 20x100.
                            const float px = item.center.x + dx * c - dy * s;
                            const float py = item.center.y + dx * s + dy * c;
                            b.left = std::min(b.left, px);
                            b.right = std::max(b.right, px);
                            b.top = std::min(b.top, py);
                            b.bottom = std::max(b.bottom, py);
                        }
                    out.push_back(b);
                });
    return out;
}

}  // namespace gv::sdl

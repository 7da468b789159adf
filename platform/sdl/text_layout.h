#pragma once
// Where a text item's lines land on the screen: one line per '\n', `lineSkip` pixels apart, the
// block centred on the item's centre, each line placed across the item's box by its alignment.
// The frame drawer draws the lines there and TextMeasure reports the same places, so what a test
// measures is what a player sees.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/draw_list.h"

namespace gv::sdl {

struct LineBox {
    std::string_view text;
    float x = 0, y = 0;  // top left, before the item's rotation about its centre
    int width = 0, height = 0;
};

// The font size a text item is drawn at, in whole pixels; 0 when it draws nothing.
inline int drawnFontPixels(const DrawItem& item) {
    if (!item.text || item.text->empty() || item.color.a <= 0) return 0;
    const long pixels = std::lround(item.fontPixels);
    return pixels < 1 ? 0 : static_cast<int>(std::min(pixels, 1024L));
}

// `measure(line, width, height)` sizes one line (false: it cannot be drawn); `each(box)` gets
// every line that has something to draw, in order.
template <class Measure, class Each>
void layoutLines(const DrawItem& item, int lineSkip, int fontHeight, Measure&& measure,
                 Each&& each) {
    if (!item.text) return;
    std::string_view all = *item.text;
    int lines = 1;
    for (char ch : all)
        lines += ch == '\n';
    const float total = static_cast<float>(lineSkip * (lines - 1) + fontHeight);
    const float top = item.center.y - total / 2;
    const float left = item.center.x - item.size.x / 2, right = item.center.x + item.size.x / 2;
    std::size_t start = 0;
    for (int i = 0; i < lines; ++i) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        std::string_view text = all.substr(start, end - start);
        start = end + 1;
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (text.empty()) continue;
        LineBox box{text};
        if (!measure(text, box.width, box.height)) continue;
        box.x = item.align == TextAlign::Left    ? left
                : item.align == TextAlign::Right ? right - static_cast<float>(box.width)
                                                 : item.center.x - box.width / 2.f;
        box.y = top + static_cast<float>(i * lineSkip);
        each(box);
    }
}

}  // namespace gv::sdl

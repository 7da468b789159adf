#pragma once
// What one frame shows, in drawing order (back to front). The engine builds it from the scene;
// a backend only has to draw it.
#include <string>
#include <vector>

#include "platform/math.h"

namespace gv {

// The font every backend writes texts with, relative to assets/: DejaVu Sans cut to the
// characters the game draws (tools/make_font.py).
inline constexpr const char* kGameFont = "fonts/DejaVuSans-Latin1.ttf";

enum class FillMethod : unsigned char { None, Horizontal, Vertical, Radial360 };
enum class TextAlign : unsigned char { Left, Center, Right };

struct DrawItem {
    enum class Kind : unsigned char { Image, Text };
    Kind kind = Kind::Image;
    // Centre and size on screen in pixels (origin top left), rotation clockwise in degrees.
    Vec2 center;
    Vec2 size;
    float rotation = 0;
    Color color;
    // Image: SVG file relative to assets/, or empty for a plain rectangle of `color`.
    const std::string* picture = nullptr;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;  // 0..1 of the picture shown, from the left / bottom / 12 o'clock
    bool ellipse = false;  // a plain shape drawn round instead of square
    // Text: the string and its pixel height.
    const std::string* text = nullptr;
    float fontPixels = 0;
    TextAlign align = TextAlign::Center;
};

struct DrawList {
    int width = 0, height = 0;  // screen size in pixels
    Color clear{0.12f, 0.12f, 0.14f, 1};
    std::vector<DrawItem> items;
    void reset(int w, int h) {
        width = w;
        height = h;
        items.clear();  // keeps capacity: no allocation in a steady frame
    }
};

}  // namespace gv

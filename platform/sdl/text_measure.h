#pragma once
// What a player sees of a text: the rectangles its lines are drawn in, measured with the game's
// font exactly as the frame drawer places them. Tests read a frame's texts through it.
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/draw_list.h"

namespace gv::sdl {

struct PixelBox {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class TextMeasure {
public:
    // An empty file is the font the game draws with.
    explicit TextMeasure(const std::filesystem::path& fontFile = {});
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // False when no font could be opened: nothing can be measured.
    bool ready();
    // The screen rectangle of each line `item` draws (a turned text: the rectangle around the
    // turned line); none for an item that draws nothing.
    std::vector<PixelBox> lines(const DrawItem& item);

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
};

}  // namespace gv::sdl

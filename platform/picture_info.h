#pragma once
// Reads a picture's own size without drawing it: the width and height of an SVG file.
#include <filesystem>
#include <optional>

#include "platform/math.h"

namespace gv {

// Pixel size from the root element's width and height, or from its viewBox when those are
// missing; nullopt when the file cannot be read or has neither.
std::optional<Vec2> readPictureSize(const std::filesystem::path& svgFile);

}  // namespace gv

#pragma once
// The browser as a Backend: the frame drawn on the page's canvas, pointer, touch and keys from
// the page, sound through the page's audio. This header stays free of emscripten so the rest of
// the game never sees it; the page's side is page/grillvane.js.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace gv {

struct WebOptions {
    std::filesystem::path assetsDir;  // pictures and clips are relative to this
};

// The canvas of the page the module runs in. In the page's test mode the clock is virtual: each
// frame is exactly one frame long, as headless, while drawing and input stay the browser's.
std::unique_ptr<Backend> createWebBackend(const WebOptions& options, std::string& error);

// The pictures of `pictures` that are missing or hold no SVG; the rest are handed to the page
// to decode (in its test mode, before the first frame).
std::vector<std::string> unreadablePictures(const std::filesystem::path& assetsDir,
                                            const std::vector<std::string>& pictures);

}  // namespace gv

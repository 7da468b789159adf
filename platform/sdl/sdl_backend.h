#pragma once
// The SDL2 window, drawing, text and sound behind the Backend interface. This header stays free of
// SDL so the rest of the game never sees it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace gv {

struct WindowOptions {
    std::string title = "Grillvane";
    int width = 1280, height = 720;
    std::filesystem::path assetsDir;  // pictures and clips are relative to this
    std::filesystem::path fontFile;   // TrueType font; empty = the game's (kGameFont in assets)
    bool fullscreen = false;
};

// Opens a resizable window with an accelerated renderer (falls back to software). Meant to live
// until the game ends: destroying it leaves the sound device for the process exit to close.
// Returns nullptr with `error` set (one line) when no display or window can be opened.
std::unique_ptr<Backend> createWindowBackend(const WindowOptions& options, std::string& error);

// Draws one frame with SDL's software renderer on an in-memory surface (needs no display or video
// driver) and writes it as PNG. Used for --screenshot when headless.
bool renderFrameToPng(const DrawList& frame, const std::filesystem::path& assetsDir,
                      const std::filesystem::path& fontFile, const std::string& pngPath,
                      std::string& error);
// Draws `frames` one after the other, as a window would, and writes the last as PNG; all must
// have the last one's size. `fromBackground`, when given, receives how many of the last frame's
// items came from the background texture that frames which stay the same build up.
bool renderFramesToPng(std::span<const DrawList* const> frames,
                       const std::filesystem::path& assetsDir,
                       const std::filesystem::path& fontFile, const std::string& pngPath,
                       std::string& error, std::size_t* fromBackground = nullptr);

// The pictures of `pictures` (relative to assetsDir) that are missing or have no SVG root element
// with a size, without which they cannot be drawn. Reads only the start of each file.
std::vector<std::string> unreadablePictures(const std::filesystem::path& assetsDir,
                                            const std::vector<std::string>& pictures);
// Pictures that failed to load since start (file names relative to assetsDir), for reporting.
std::vector<std::string> failedPictures();

// A PNG read back as 0xRRGGBBAA pixels, rows from the top; for checking screenshots.
struct PngImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
bool readPng(const std::string& path, PngImage& image, std::string& error);

}  // namespace gv

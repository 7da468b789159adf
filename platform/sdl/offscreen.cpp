// Frames drawn without a window: SDL's software renderer over a plain surface needs no video
// driver, so headless runs can still produce screenshots.
#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "platform/picture_info.h"
#include "platform/sdl/frame_drawer.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_backend.h"

namespace gv {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

std::vector<std::string> unreadablePictures(const std::filesystem::path& assetsDir,
                                            const std::vector<std::string>& pictures) {
    // The root element's size is what SVG decoding cannot do without, and reading it costs a
    // few kilobytes of the file; rasterising every picture here would parse each in full once
    // more than drawing does.
    std::vector<std::string> bad;
    for (const std::string& picture : pictures)
        if (!readPictureSize(assetsDir / picture)) bad.push_back(picture);
    return bad;
}

bool renderFrameToPng(const DrawList& frame, const std::filesystem::path& assetsDir,
                      const std::filesystem::path& fontFile, const std::string& pngPath,
                      std::string& error) {
    const DrawList* one[] = {&frame};
    return renderFramesToPng(one, assetsDir, fontFile, pngPath, error);
}

bool renderFramesToPng(std::span<const DrawList* const> frames,
                       const std::filesystem::path& assetsDir,
                       const std::filesystem::path& fontFile, const std::string& pngPath,
                       std::string& error, std::size_t* fromBackground) {
    if (frames.empty()) {
        error = "no frame to draw";
        return false;
    }
    const DrawList& last = *frames.back();
    if (last.width <= 0 || last.height <= 0) {
        error = "cannot draw a frame of " + std::to_string(last.width) + "x" +
                std::to_string(last.height) + " pixels";
        return false;
    }
    sdl::LibraryUse libraries;  // IMG_SavePNG below may outlive the drawer
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, last.width, last.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        error = std::string("cannot make a frame surface: ") + SDL_GetError();
        return false;
    }
    std::unique_ptr<SDL_Renderer, RendererFree> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        return false;
    }
    {
        sdl::FrameDrawer drawer(renderer.get(), assetsDir, fontFile);
        for (const DrawList* frame : frames)
            drawer.draw(*frame);
        SDL_RenderFlush(renderer.get());  // the software renderer batches until told
        if (fromBackground) *fromBackground = drawer.itemsFromBackground();
    }
    return sdl::savePng(surface.get(), pngPath, error);
}

bool readPng(const std::string& path, PngImage& image, std::string& error) {
    sdl::LibraryUse libraries;
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        error = "cannot read " + path + ": " + IMG_GetError();
        return false;
    }
    // RGBA8888 is packed, so each pixel reads as 0xRRGGBBAA whatever the byte order.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA8888, 0));
    if (!rgba) {
        error = "cannot convert " + path + ": " + SDL_GetError();
        return false;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch);
        std::copy(row, row + rgba->w,
                  image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w);
    }
    return true;
}

}  // namespace gv

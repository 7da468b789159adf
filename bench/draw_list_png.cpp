// Draws a saved draw list (`grillvane --save-draw-list`) through the game's own drawer, as the
// window does, and compares the picture with another, for checking that a change to the drawing
// leaves a frame as it was.
//
//   draw_list_png DRAWLIST.json OUT.png [--repeat N] [--compare REFERENCE.png]
//
// --repeat N draws the frame N times (default 5), so the last one comes from the background
// texture that a steady frame builds up. --compare prints how many pixels differ from
// REFERENCE.png and by how much at most, and exits with 1 when any does.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/draw_list_file.h"
#include "platform/sdl/sdl_backend.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: draw_list_png DRAWLIST.json OUT.png [--repeat N] "
                     "[--compare REFERENCE.png]\n");
        return 2;
    }
    int repeat = 5;
    std::string reference;
    for (int i = 3; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--repeat")) repeat = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--compare")) reference = argv[i + 1];
    }
    gv::StoredDrawList stored;
    std::string error;
    if (!gv::readDrawList(argv[1], stored, error)) {
        std::fprintf(stderr, "draw_list_png: %s\n", error.c_str());
        return 2;
    }
    std::string assets = GRILLVANE_SOURCE_DIR "/assets";
    if (const char* env = std::getenv("GRILLVANE_ASSETS"); env && *env) assets = env;
    std::vector<const gv::DrawList*> frames(static_cast<std::size_t>(repeat), &stored.frame);
    std::size_t fromBackground = 0;
    if (!gv::renderFramesToPng(frames, assets, {}, argv[2], error, &fromBackground)) {
        std::fprintf(stderr, "draw_list_png: %s\n", error.c_str());
        return 2;
    }
    std::printf("draw_list_png: %zu items, %zu of them from the background\n",
                stored.frame.items.size(), fromBackground);
    if (reference.empty()) return 0;
    gv::PngImage a, b;
    if (!gv::readPng(argv[2], a, error) || !gv::readPng(reference, b, error)) {
        std::fprintf(stderr, "draw_list_png: %s\n", error.c_str());
        return 2;
    }
    if (a.width != b.width || a.height != b.height) {
        std::printf("draw_list_png: sizes differ (%dx%d, %dx%d)\n", a.width, a.height, b.width,
                    b.height);
        return 1;
    }
    long differ = 0;
    int most = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        if (a.pixels[i] == b.pixels[i]) continue;
        ++differ;
        for (int shift = 0; shift < 32; shift += 8)
            most = std::max(most, std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xff) -
                                           static_cast<int>((b.pixels[i] >> shift) & 0xff)));
    }
    std::printf("draw_list_png: %ld of %zu pixels differ from %s, by at most %d\n", differ,
                a.pixels.size(), reference.c_str(), most);
    return differ ? 1 : 0;
}

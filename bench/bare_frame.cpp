// The yardstick for the window's cost: a bare SDL2 program that draws one recorded frame of the
// game (its draw list, saved with `grillvane --save-draw-list`) again and again, the way a
// straightforward program would: every frame clears, redraws every item and presents, paced by
// SDL_Delay to the same frame rate. Pictures are rasterised once at their drawn size and texts
// rendered once with the same font, as the game does.
//
//   bare_frame DRAWLIST.json [--seconds T | --frames N] [--fps N] [--screenshot FILE]
//
// It opens the window the game opens (same size, flags and renderer choice: SDL_RENDER_DRIVER
// picks it, as for the game) and prints one line at the end:
//   bare_frame: F frames, L late (>2 ms), first frame after X ms
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "platform/draw_list_file.h"

namespace {

using gv::DrawItem;
using gv::FillMethod;

// Clamps each channel before scaling, so out-of-range values cannot wrap in a Uint8, and rounds to
// nearest: 0.5 becomes 127.5 and then 128.
SDL_Color toSdl(gv::Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(gv::clamp01(v) * 255.f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

struct TextLine {
    SDL_Texture* texture;
    int width, height;
    float x, y;  // top left
};

// What one item needs each frame, prepared once.
struct Prepared {
    // Points into the draw list's own items, so that list must outlive this struct and its vector
    // must not grow or shrink meanwhile.
    const DrawItem* item;
    // Borrowed from the picture cache, where several items may share it, so it is never destroyed
    // through this pointer.
    SDL_Texture* texture = nullptr;  // the picture, if any
    std::vector<TextLine> lines;
    // When this is filled, drawItem takes the geometry path and ignores the plain rectangle and
    // copy code.
    std::vector<SDL_Vertex> vertices;  // pies and ellipses
    std::vector<int> indices;
};

// Does all loading, rasterising and tessellating in the constructor, so draw only issues render
// calls. It owns the textures and fonts it creates but not the renderer, which must still exist
// when the destructor runs; SDL_ttf must also still be initialised then, because the fonts are
// closed there.
class Frame {
public:
    Frame(SDL_Renderer* renderer, const gv::DrawList& list, const std::string& assets)
        : renderer_(renderer), list_(list), assets_(assets) {
        for (const DrawItem& item : list.items)
            items_.push_back(prepare(item));
    }
    ~Frame() {
        // Goes through the cache rather than the items, so a picture used by several items is
        // destroyed once. Text textures belong to a single line each and are freed through the
        // items below.
        for (auto& [key, texture] : pictures_)
            SDL_DestroyTexture(texture);
        for (Prepared& p : items_)
            for (TextLine& line : p.lines)
                SDL_DestroyTexture(line.texture);
        for (auto& [size, font] : fonts_)
            TTF_CloseFont(font);
    }
    // A picture shared by several items at one size counts once, while each visible text line
    // counts separately.
    int textures() const {
        int n = static_cast<int>(pictures_.size());
        for (const Prepared& p : items_)
            n += static_cast<int>(p.lines.size());
        return n;
    }

    void draw() {
        SDL_Color clear = toSdl(list_.clear);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer_);
        // Solid rectangles and untextured fans blend by the renderer's mode, whereas textures
        // carry their own. Items are then drawn in list order, so later ones cover earlier ones.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (const Prepared& p : items_)
            drawItem(p);
    }

private:
    Prepared prepare(const DrawItem& item) {
        Prepared p{&item};
        if (item.kind == DrawItem::Kind::Text) {
            prepareText(item, p);
            return p;
        }
        if (item.picture && !item.picture->empty())
            p.texture = picture(*item.picture, static_cast<int>(std::lround(item.size.x)),
                                static_cast<int>(std::lround(item.size.y)));
        // Whole turns count as unrotated: 360 or -720 leaves a remainder of 0 and keeps the
        // cheaper rectangle path.
        const bool rotated = std::fmod(item.rotation, 360.f) != 0;
        // A radial fill needs geometry with or without a picture. Otherwise a picture is left to
        // SDL_RenderCopyExF, which can rotate by itself, while SDL_RenderFillRectF cannot, so
        // turned or elliptical shapes without a picture become fans.
        if (item.fill == FillMethod::Radial360 || (!p.texture && (item.ellipse || rotated)))
            fan(item, p);
        return p;
    }

    // Caches by name and pixel size, so one picture drawn at 64x64 and 32x32 is rasterised twice,
    // each time sharp. Failures are cached as null too, so the message appears once per name and
    // size and the item falls back to its plain colour.
    SDL_Texture* picture(const std::string& name, int w, int h) {
        const std::string key = name + " " + std::to_string(w) + "x" + std::to_string(h);
        if (auto hit = pictures_.find(key); hit != pictures_.end()) return hit->second;
        std::ifstream in(assets_ + "/" + name, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        SDL_Texture* texture = nullptr;
        // The stream reads straight from bytes without copying, so the vector has to live until
        // SDL_RWclose. A missing or empty file gives a size of 0, for which SDL returns null, and
        // the code ends at the message below.
        if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))) {
            if (SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h)) {
                texture = SDL_CreateTextureFromSurface(renderer_, s);
                SDL_FreeSurface(s);
            }
            SDL_RWclose(rw);
        }
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        } else {
            std::fprintf(stderr, "bare_frame: cannot draw %s\n", name.c_str());
        }
        return pictures_[key] = texture;
    }

    void prepareText(const DrawItem& item, Prepared& p) {
        int pixels = std::min(static_cast<int>(std::lround(item.fontPixels)), 1024);
        // With no text or a size that rounds below one pixel, lines stays empty and drawItem has
        // nothing to draw.
        if (!item.text || pixels < 1) return;
        // A reference to the map slot, so a newly opened font is stored for every later item of
        // the same pixel size.
        TTF_Font*& font = fonts_[pixels];
        if (!font) font = TTF_OpenFont((assets_ + "/" + gv::kGameFont).c_str(), pixels);
        if (!font) return;
        // Starts with one line, so text without a newline still yields one. Carriage returns are
        // dropped, and "a\n\nb" gives three lines with an empty one in the middle.
        std::vector<std::string> lines(1);
        for (char ch : *item.text)
            if (ch == '\n')
                lines.emplace_back();
            else if (ch != '\r')
                lines.back() += ch;
        const int skip = TTF_FontLineSkip(font);
        // Centres the whole block vertically. The last line counts with its font height, not the
        // line skip: three lines with skip 30 and height 28 make 88 pixels, so a centre at 100
        // puts the top at 56.
        const float top =
            item.center.y -
            static_cast<float>(skip * (static_cast<int>(lines.size()) - 1) + TTF_FontHeight(font)) /
                2;
        const SDL_Color color = toSdl(item.color);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // An empty line needs no texture, but its index still counts in line.y, so the gap
            // stays.
            if (lines[i].empty()) continue;
            // Rendered in white because the colour and alpha modulation below multiply the
            // texture; white times the item's colour is exactly that colour. The texture belongs
            // to this line alone, so setting it once is enough.
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, lines[i].c_str(), {255, 255, 255, 255});
            if (!s) continue;
            TextLine line{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h, 0, 0};
            SDL_FreeSurface(s);
            if (!line.texture) continue;
            SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(line.texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(line.texture, color.a);
            const float left = item.center.x - item.size.x / 2,
                        right = item.center.x + item.size.x / 2;
            line.x = item.align == gv::TextAlign::Left    ? left
                     : item.align == gv::TextAlign::Right ? right - line.width
                                                          : item.center.x - line.width / 2.f;
            line.y = top + static_cast<float>(static_cast<int>(i) * skip);
            p.lines.push_back(line);
        }
    }

    // A triangle fan: the pie of a radial fill from 12 o'clock clockwise, or an ellipse, or a
    // turned rectangle.
    static void fan(const DrawItem& item, Prepared& p) {
        const float amount = item.fill == FillMethod::None ? 1.f : gv::clamp01(item.fillAmount);
        std::vector<gv::Vec2> outline;
        if (item.fill == FillMethod::Radial360) {
            // The centre is the hub of the pie, shared by all its triangles. Points are in the
            // unit square, with y pointing down.
            outline.push_back({0.5f, 0.5f});
            // A full turn gets 48 steps of 7.5 degrees, a quarter gets 12, and tiny amounts still
            // get 2.
            const int steps = std::max(2, static_cast<int>(std::ceil(amount * 48)));
            for (int i = 0; i <= steps; ++i) {
                const float a = 2 * std::numbers::pi_v<float> * amount * i / steps;
                // The unit square's edge in that direction.
                float dx = std::sin(a), dy = -std::cos(a);
                // Stretches the direction until its larger component is 0.5, which lands on the
                // square's edge. At 45 degrees both components are about 0.707 in size, so reach
                // is about 0.707 and the point is the corner (1, 0).
                const float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
                outline.push_back({0.5f + dx * reach, 0.5f + dy * reach});
            }
        } else if (item.ellipse) {
            // The outline is convex, so its first point can serve as the hub and no centre point
            // is needed.
            for (int i = 0; i < 48; ++i) {
                const float a = 2 * std::numbers::pi_v<float> * i / 48;
                outline.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
            }
        } else {
            outline = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        }
        const float r = item.rotation * std::numbers::pi_v<float> / 180.f;
        const float c = std::cos(r), s = std::sin(r);
        const SDL_Color color = toSdl(item.color);
        for (gv::Vec2 v : outline) {
            // Scales to pixels before turning, so a shape that is not square keeps its
            // proportions. For 100 by 40 turned by 90 degrees, the corner (1, 0) is at (50, -20)
            // and moves to (20, 50) from the centre. The texture coordinates stay unturned, so a
            // picture turns along with its shape.
            const float dx = (v.x - 0.5f) * item.size.x, dy = (v.y - 0.5f) * item.size.y;
            p.vertices.push_back(
                {{item.center.x + dx * c - dy * s, item.center.y + dx * s + dy * c},
                 color,
                 {v.x, v.y}});
        }
        // Four corners give the triangles 0 1 2 and 0 2 3. Fewer than three vertices would give
        // none.
        for (int i = 1; i + 1 < static_cast<int>(p.vertices.size()); ++i)
            p.indices.insert(p.indices.end(), {0, i, i + 1});
    }

    void drawItem(const Prepared& p) {
        const DrawItem& item = *p.item;
        if (item.color.a <= 0) return;
        if (item.kind == DrawItem::Kind::Text) {
            for (const TextLine& line : p.lines) {
                SDL_FRect dst{line.x, line.y, static_cast<float>(line.width),
                              static_cast<float>(line.height)};
                // SDL measures the pivot from the top left of dst. Taking it from the item's
                // centre makes all lines turn together as one block instead of each about itself.
                SDL_FPoint pivot{item.center.x - dst.x, item.center.y - dst.y};
                SDL_RenderCopyExF(renderer_, line.texture, nullptr, &dst, item.rotation, &pivot,
                                  SDL_FLIP_NONE);
            }
            return;
        }
        const SDL_Color color = toSdl(item.color);
        if (!p.vertices.empty()) {
            if (p.texture) {
                // The vertices already carry the item's colour, and the texture may be shared with
                // an item that left its own modulation on it; without this reset the two would
                // multiply.
                SDL_SetTextureColorMod(p.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(p.texture, 255);
            }
            SDL_RenderGeometry(renderer_, p.texture, p.vertices.data(),
                               static_cast<int>(p.vertices.size()), p.indices.data(),
                               static_cast<int>(p.indices.size()));
            return;
        }
        const float w = item.size.x, h = item.size.y;
        const float amount = item.fill == FillMethod::None ? 1.f : gv::clamp01(item.fillAmount);
        SDL_FRect dst{item.center.x - w / 2, item.center.y - h / 2, w, h};
        if (!p.texture) {
            // A horizontal fill grows from the left edge and a vertical one from the bottom: with
            // height 40 and amount 0.25, the top moves down 30 and 10 remain.
            if (item.fill == FillMethod::Horizontal) dst.w *= amount;
            if (item.fill == FillMethod::Vertical) {
                dst.y += h * (1 - amount);
                dst.h = h * amount;
            }
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        int tw = 0, th = 0;
        // Source and destination are cut by the same share, so a partial fill uncovers the picture
        // instead of squashing it. The source keeps at least one pixel even when the amount is 0.
        SDL_QueryTexture(p.texture, nullptr, nullptr, &tw, &th);
        SDL_Rect src{0, 0, tw, th};
        SDL_FPoint pivot{w / 2, h / 2};
        if (item.fill == FillMethod::Horizontal) {
            src.w = std::max(1, static_cast<int>(std::lround(tw * amount)));
            dst.w = w * amount;
        } else if (item.fill == FillMethod::Vertical) {
            src.h = std::max(1, static_cast<int>(std::lround(th * amount)));
            src.y = th - src.h;
            dst.y += h * (1 - amount);
            dst.h = h * amount;
            // dst.y has moved down, so the pivot moves up by the same distance to stay on the
            // item's centre. With height 40 and amount 0.25 it goes from 20 to -10, above the
            // visible strip. A horizontal fill keeps its left edge and needs no such shift.
            pivot.y -= h * (1 - amount);
        }
        // Set on every draw, since other items may use the same texture with another colour.
        SDL_SetTextureColorMod(p.texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(p.texture, color.a);
        SDL_RenderCopyExF(renderer_, p.texture, &src, &dst, item.rotation, &pivot, SDL_FLIP_NONE);
    }

    SDL_Renderer* renderer_;
    // A reference, not a copy: the caller's list has to outlive this object.
    const gv::DrawList& list_;
    std::string assets_;
    std::vector<Prepared> items_;
    std::map<std::string, SDL_Texture*> pictures_;
    std::map<int, TTF_Font*> fonts_;
};

int usage() {
    std::fprintf(stderr,
                 "usage: bare_frame DRAWLIST.json [--seconds T | --frames N] [--fps N] "
                 "[--screenshot FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Taken before anything else, so the first-frame time includes reading the list, starting SDL
    // and preparing the items.
    const Uint64 processStart = SDL_GetPerformanceCounter();
    if (argc < 2) return usage();
    // Zero means no limit, for seconds and frames alike. With neither set the loop runs until a
    // quit event; with both, the first one reached ends it.
    double seconds = 0;
    long frames = 0;
    int fps = 50;
    std::string screenshot;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--frames"))
            frames = std::atol(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--fps"))
            fps = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--screenshot"))
            screenshot = argv[i + 1];
        else
            return usage();
    }
    // Program name, list and option pairs make an even count. The loop above does not look at a
    // last option without its value, so this catches it.
    if (argc % 2) return usage();
    gv::StoredDrawList stored;
    std::string error;
    if (!gv::readDrawList(argv[1], stored, error)) {
        std::fprintf(stderr, "bare_frame: %s\n", error.c_str());
        return 1;
    }
    const gv::DrawList& list = stored.frame;

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare_frame: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    // The same window surface as the game's for the software renderer: no GL texture behind it.
    if (const char* r = SDL_GetHint(SDL_HINT_RENDER_DRIVER); r && !std::strcmp(r, "software"))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window =
        SDL_CreateWindow("bare_frame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, list.width,
                         list.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare_frame: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::string assets = GRILLVANE_SOURCE_DIR "/assets";
    // An empty variable counts as unset, leaving the path built in at compile time.
    if (const char* env = std::getenv("GRILLVANE_ASSETS"); env && *env) assets = env;

    int late = 0;
    long drawn = 0;
    double firstFrameMs = 0;
    {
        // The enclosing block destroys frame before the renderer and SDL_ttf are shut down below,
        // as its destructor needs both.
        Frame frame(renderer, list, assets);
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
        const double period = 1.0 / fps, start = now();
        double deadline = start;
        bool quit = false;
        while (!quit) {
            SDL_Event e;
            while (SDL_PollEvent(&e))
                quit |= e.type == SDL_QUIT;
            frame.draw();
            SDL_RenderPresent(renderer);
            if (++drawn == 1)
                firstFrameMs =
                    (static_cast<double>(SDL_GetPerformanceCounter() - processStart) / frequency) *
                    1000;
            if ((frames && drawn >= frames) || (seconds > 0 && now() - start >= seconds)) break;
            // Deadlines advance by a fixed period from the start rather than from the last
            // wake-up, so small delays do not add up. At 50 fps, a first frame that takes 30 ms
            // misses its 20 ms mark, skips the sleep and counts as late, but the next is still due
            // at 40 ms.
            deadline += period;
            const double left = deadline - now();
            // The cast drops the fraction, so 13.7 ms left means a delay of 13.
            if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
            if (now() - deadline > 0.002) ++late;
        }
        if (!screenshot.empty()) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            // Drawn again without presenting, because the back buffer's contents are not defined
            // after SDL_RenderPresent. The pixels must be read before any further present.
            frame.draw();
            SDL_Surface* shot =
                SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!shot ||
                SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                     shot->pitch) != 0 ||
                IMG_SavePNG(shot, screenshot.c_str()) != 0)
                std::fprintf(stderr, "bare_frame: cannot save %s\n", screenshot.c_str());
            if (shot) SDL_FreeSurface(shot);
        }
        std::printf("bare_frame: renderer %s, %zu items, %d textures\n", info.name,
                    list.items.size(), frame.textures());
    }
    std::printf("bare_frame: %ld frames, %d late (>2 ms), first frame after %.1f ms\n", drawn, late,
                firstFrameMs);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}

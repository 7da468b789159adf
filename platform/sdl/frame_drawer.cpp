/*
 * Draws a frame's list of items with an SDL renderer, keeping the leading items that stay the same
 * from frame to frame in a background texture. Each draw compares the list with a kept copy of the
 * last one, decides whether the background is rebuilt, extended or dropped, then copies it and
 * draws the items after it. Items are painted in list order, so only an unbroken run from the
 * front can be baked. Images become a texture copy, a filled rectangle or a triangle fan; text is
 * drawn line by line.
 */
#include "platform/sdl/frame_drawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "platform/sdl/shape_geometry.h"
#include "platform/sdl/text_layout.h"

namespace gv::sdl {

namespace {

// Clamping comes first so that an out-of-range value cannot wrap in eight bits: 1.2 gives 255, and
// 0.5 gives 128.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(clamp01(v) * 255.f));
}

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// The mods stay on the texture until they are set again, so each draw of a picture or a text line
// sets them anew.
void tint(SDL_Texture* texture, SDL_Color c) {
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

}  // namespace

// libraries_ has to be declared before text_ in the class, since textReady() is read while text_
// is being built.
FrameDrawer::FrameDrawer(SDL_Renderer* renderer, const std::filesystem::path& assetsDir,
                         const std::filesystem::path& fontFile)
    : renderer_(renderer),
      pictures_(renderer, assetsDir),
      text_(renderer, fontFile.empty() ? assetsDir / kGameFont : fontFile, libraries_.textReady()) {
}

// The background belongs to the renderer, so the renderer has to outlive this object.
FrameDrawer::~FrameDrawer() {
    dropBackground();
}

void FrameDrawer::draw(const DrawList& frame) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);  // of the target, when one is set
    // This overwrites the kept copy, so unchanged() is only meaningful before draw(); afterwards
    // it would compare the frame with itself.
    const std::size_t same = keepFrame(frame);
    const bool sizeKept = background_ && backgroundWidth_ == width && backgroundHeight_ == height;
    if (!sizeKept) dropBackground();
    // With 10 items baked and the one at index 6 changed, same is 6 and items 0 to 5 are baked
    // again. A new clear colour or frame size makes same 0, and a list cut shorter than the bake
    // also lands here.
    if (same < baked_) {
        // One of the background's items changed: keep those before it, drawn again at once.
        if (same < 2 || !makeBackground(frame, same, width, height)) dropBackground();
    } else if (same > baked_ && same >= 2) {
        // A longer run of unchanged items goes into the background once it has lasted a few
        // frames.
        steadyPrefix_ = steadyFor_ == 0 ? same : std::min(steadyPrefix_, same);
        // The shortest run seen while counting is the one baked: runs of 9, 7 and 8 items leave 7.
        if (++steadyFor_ >= kSteadyFrames && !makeBackground(frame, steadyPrefix_, width, height))
            dropBackground();
    } else {
        steadyFor_ = 0;
    }

    fromBackground_ = baked_;
    if (baked_ == 0) {
        drawFromClear(frame, frame.items.size(), width, height);
        return;
    }
    // The copy replaces every pixel, the clear included.
    SDL_SetTextureBlendMode(background_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, background_, nullptr, nullptr);
    // Plain rectangles use the renderer's own blend mode. drawFromClear sets it on the other path,
    // so it has to be set here for translucent ones.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawItems(frame, baked_, frame.items.size());
}

void FrameDrawer::drawItems(const DrawList& frame, std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
        const DrawItem& item = frame.items[i];
        if (item.kind == DrawItem::Kind::Text)
            drawText(item);
        else
            drawImage(item);
    }
}

// The pointers in kept.item are only tested for null, never followed; the characters are compared
// with the copies held beside it. A null and an empty string therefore count as different.
bool FrameDrawer::sameItem(const DrawItem& now, const KeptItem& kept) {
    auto sameText = [](const std::string* text, const std::string& was) {
        return text ? *text == was : was.empty();
    };
    const DrawItem& was = kept.item;
    return now.kind == was.kind && now.center == was.center && now.size == was.size &&
           now.rotation == was.rotation && now.color == was.color && now.fill == was.fill &&
           now.fillAmount == was.fillAmount && now.ellipse == was.ellipse &&
           now.fontPixels == was.fontPixels && now.align == was.align &&
           (now.picture == nullptr) == (was.picture == nullptr) &&
           (now.text == nullptr) == (was.text == nullptr) && sameText(now.picture, kept.picture) &&
           sameText(now.text, kept.text);
}

bool FrameDrawer::sameFrame(const DrawList& frame) const {
    return frame.width == lastWidth_ && frame.height == lastHeight_ && frame.clear == lastClear_;
}

bool FrameDrawer::unchanged(const DrawList& frame) const {
    if (!sameFrame(frame) || frame.items.size() != last_.size()) return false;
    for (std::size_t i = 0; i < frame.items.size(); ++i)
        if (!sameItem(frame.items[i], last_[i])) return false;
    return true;
}

// Returns the length of the unchanged run at the front, not the number of equal items: going from
// A B C to A X C gives 1. Once one item differs, the rest are stored without being compared.
std::size_t FrameDrawer::keepFrame(const DrawList& frame) {
    bool still = sameFrame(frame);
    lastWidth_ = frame.width;
    lastHeight_ = frame.height;
    lastClear_ = frame.clear;
    std::size_t same = 0;
    if (last_.size() < frame.items.size()) last_.resize(frame.items.size());
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& now = frame.items[i];
        KeptItem& kept = last_[i];
        if (still && sameItem(now, kept)) {
            ++same;
            continue;
        }
        still = false;
        kept.item = now;
        kept.picture.assign(now.picture ? *now.picture : std::string_view());
        kept.text.assign(now.text ? *now.text : std::string_view());
    }
    last_.resize(frame.items.size());
    return same;
}

// Draws the first count items over a cleared target. When the first item is a plain opaque
// rectangle covering the whole target, its colour becomes the clear colour and the item is
// skipped, which saves painting every pixel twice.
void FrameDrawer::drawFromClear(const DrawList& frame, std::size_t count, int width, int height) {
    SDL_Color clear = toSdl(frame.clear);
    std::size_t first = 0;
    if (!frame.items.empty() && count > 0) {
        const DrawItem& back = frame.items.front();
        const SDL_Color c = toSdl(back.color);
        const bool plain = back.kind == DrawItem::Kind::Image &&
                           (!back.picture || back.picture->empty()) && !back.ellipse &&
                           back.fill == FillMethod::None && std::fmod(back.rotation, 360.f) == 0;
        // On an 800 by 600 target, an item centred at 400, 300 and sized 800 by 600 just
        // qualifies, as its edges fall on 0 and 800, 0 and 600. Alpha below 255 would let the
        // clear colour show through, so it does not.
        if (plain && c.a == 255 && back.center.x - back.size.x / 2 <= 0 &&
            back.center.y - back.size.y / 2 <= 0 && back.center.x + back.size.x / 2 >= width &&
            back.center.y + back.size.y / 2 >= height) {
            clear = c;
            first = 1;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawItems(frame, first, count);
}

// Bakes the clear and the first count items into the background. On false, background_ and baked_
// may still describe an older bake, so the caller has to drop it.
bool FrameDrawer::makeBackground(const DrawList& frame, std::size_t count, int width, int height) {
    steadyFor_ = 0;
    if (width <= 0 || height <= 0 || !SDL_RenderTargetSupported(renderer_)) return false;
    if (!background_ || backgroundWidth_ != width || backgroundHeight_ != height) {
        dropBackground();
        background_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, width, height);
        if (!background_) return false;
        backgroundWidth_ = width;
        backgroundHeight_ = height;
    }
    // The caller may itself be drawing into a texture, so its target is put back afterwards rather
    // than the window.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, background_) != 0) return false;
    drawFromClear(frame, count, width, height);
    SDL_SetRenderTarget(renderer_, target);
    baked_ = count;
    return true;
}

void FrameDrawer::dropBackground() {
    if (background_) SDL_DestroyTexture(background_);
    background_ = nullptr;
    backgroundWidth_ = backgroundHeight_ = 0;
    // Zero sends draw() down the path that clears and paints the whole list.
    baked_ = 0;
}

void FrameDrawer::drawImage(const DrawItem& item) {
    float w = item.size.x, h = item.size.y;
    // Written as a negated test so that a NaN size is rejected too.
    if (!(w > 0 && h > 0) || item.color.a <= 0) return;
    float amount = item.fill == FillMethod::None ? 1.f : clamp01(item.fillAmount);
    if (amount <= 0) return;
    SDL_Color color = toSdl(item.color);

    SDL_Texture* texture = nullptr;
    // The picture is asked for at its drawn size in whole pixels. If there is no texture, the item
    // goes on as a plain shape in its colour.
    if (item.picture && !item.picture->empty())
        texture = pictures_.get(*item.picture, static_cast<int>(std::lround(w)),
                                static_cast<int>(std::lround(h)));

    SDL_FRect dst{item.center.x - w / 2, item.center.y - h / 2, w, h};
    if (texture && item.fill != FillMethod::Radial360) {
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        SDL_Rect src{0, 0, tw, th};
        // Rotation stays about the whole item's centre however much of it shows.
        SDL_FPoint pivot{w / 2, h / 2};
        // Source and destination shrink together, so the picture is cut off and not squeezed: at
        // 0.25, a 100 pixel wide texture drawn 200 wide shows its left 25 pixels across 50. At
        // least one source pixel is kept.
        if (item.fill == FillMethod::Horizontal && amount < 1) {
            src.w = std::max(1, static_cast<int>(std::lround(tw * amount)));
            dst.w = w * amount;
        } else if (item.fill == FillMethod::Vertical && amount < 1) {
            // Fills from the bottom up. With a height of 80 and an amount of 0.25, hidden is 60,
            // so the top edge moves down 60 and 20 remain. The pivot is measured from that edge,
            // so it goes from 40 to -20 and still marks the item's centre.
            src.h = std::max(1, static_cast<int>(std::lround(th * amount)));
            src.y = th - src.h;
            float hidden = h * (1 - amount);
            dst.y += hidden;
            dst.h = h - hidden;
            pivot.y -= hidden;
        }
        tint(texture, color);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, item.rotation, &pivot, SDL_FLIP_NONE);
        return;
    }

    bool rotated = std::fmod(item.rotation, 360.f) != 0;
    // SDL's rectangle fill cannot turn, so rotated items go to drawGeometry along with ellipses
    // and radial fills.
    if (!texture && !item.ellipse && !rotated && item.fill != FillMethod::Radial360) {
        if (item.fill == FillMethod::Horizontal) dst.w = w * amount;
        if (item.fill == FillMethod::Vertical) {
            dst.y += h * (1 - amount);
            dst.h = h * amount;
        }
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    drawGeometry(item, texture, amount);
}

void FrameDrawer::drawGeometry(const DrawItem& item, SDL_Texture* texture, float amount) {
    // A texture wins over the ellipse flag: a picture keeps its square outline.
    bool round = item.ellipse && !texture;
    visibleOutline(round, ellipseSegmentsFor(item.size.x, item.size.y), item.fill, amount,
                   outline_);
    if (outline_.size() < 3) return;

    float radians = item.rotation * std::numbers::pi_v<float> / 180.f;
    float c = std::cos(radians), s = std::sin(radians);
    SDL_Color color = toSdl(item.color);
    vertices_.clear();
    for (Vec2 p : outline_) {
        // From the unit square to pixels around the centre, turned clockwise (y is down).
        float dx = (p.x - 0.5f) * item.size.x, dy = (p.y - 0.5f) * item.size.y;
        // At 90 degrees, a point 10 to the right of the centre lands 10 below it.
        SDL_FPoint at{item.center.x + dx * c - dy * s, item.center.y + dx * s + dy * c};
        // The point in the unit square doubles as the texture coordinate.
        vertices_.push_back({at, color, {p.x, p.y}});
    }
    indices_.clear();
    // A fan around the first point: four points give triangles 0, 1, 2 and 0, 2, 3. This fills the
    // shape correctly only while every outline point can be seen from the first.
    for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i)
        indices_.insert(indices_.end(), {0, i, i + 1});
    // The vertex colour does the tinting here; a leftover texture mod would apply twice.
    if (texture) tint(texture, {255, 255, 255, 255});
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void FrameDrawer::drawText(const DrawItem& item) {
    const int pixels = drawnFontPixels(item);
    if (pixels == 0) return;
    TTF_Font* font = text_.font(pixels);
    if (!font) return;

    const int skip = TTF_FontLineSkip(font);
    const SDL_Color color = toSdl(item.color);
    TextCache::Line line;
    // Leaves the measured line in `line`, where the drawing callback below picks it up, so each
    // box has to be drawn before the next line is measured.
    const auto measure = [&](std::string_view text, int& width, int& height) {
        line = text_.line(text, pixels);
        width = line.width;
        height = line.height;
        return line.texture != nullptr;
    };
    layoutLines(item, skip, TTF_FontHeight(font), measure, [&](const LineBox& box) {
        SDL_FRect dst{box.x, box.y, static_cast<float>(box.width), static_cast<float>(box.height)};
        // The pivot is the item's centre seen from this line's corner, so all lines of a rotated
        // text turn together as one block.
        SDL_FPoint pivot{item.center.x - dst.x, item.center.y - dst.y};
        tint(line.texture, color);
        SDL_RenderCopyExF(renderer_, line.texture, nullptr, &dst, item.rotation, &pivot,
                          SDL_FLIP_NONE);
    });
}

}  // namespace gv::sdl

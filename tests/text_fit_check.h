#pragma once
// What a player would call a text out of place, found in a frame's draw list: a text that leaves
// the box it is drawn on or the screen, two texts drawn over each other, and a picture on a
// text's box that hides part of it. Each text is measured as drawn (sdl::TextMeasure).
//
// A text's box is the smallest picture or shape under it, at least about as wide as the text's
// own box, that holds the text's centre, above the first opaque one: a button for its label, a
// board for its title, the screen for a text on nothing. Texts that an opaque picture drawn later
// covers whole, and texts off the screen, are not seen, so they are left out.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/sdl/text_measure.h"

namespace gv::testing {

struct ScreenBox {
    float left = 0, top = 0, right = 0, bottom = 0;
    float width() const { return right - left; }
    float height() const { return bottom - top; }
    float area() const { return std::max(0.f, width()) * std::max(0.f, height()); }
};

inline ScreenBox boxOf(const DrawItem& item) {
    return {item.center.x - item.size.x / 2, item.center.y - item.size.y / 2,
            item.center.x + item.size.x / 2, item.center.y + item.size.y / 2};
}
inline ScreenBox screenOf(const DrawList& frame) {
    return {0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height)};
}

// Lines of texts may touch their box or each other by this much (anti-aliasing, rounding).
inline constexpr float kTouchPixels = 1.5f;

inline ScreenBox common(const ScreenBox& a, const ScreenBox& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}
inline bool overlaps(const ScreenBox& a, const ScreenBox& b) {
    const ScreenBox c = common(a, b);
    return c.width() > kTouchPixels && c.height() > kTouchPixels;
}
inline bool holds(const ScreenBox& outer, const ScreenBox& inner, float slack = kTouchPixels) {
    return inner.left >= outer.left - slack && inner.right <= outer.right + slack &&
           inner.top >= outer.top - slack && inner.bottom <= outer.bottom + slack;
}
inline bool holdsPoint(const ScreenBox& outer, Vec2 p) {
    return holds(outer, {p.x, p.y, p.x, p.y}, 0);
}

// An image a player sees as a surface: shown, and not a bar's partial fill.
inline bool surface(const DrawItem& item) {
    return item.kind == DrawItem::Kind::Image && item.color.a >= 0.3f &&
           (item.fill == FillMethod::None || item.fillAmount >= 1) && item.size.x > 0 &&
           item.size.y > 0;
}
inline bool opaque(const DrawItem& item) {
    return surface(item) && item.color.a >= 0.99f;
}
// A layer over the whole screen that lets it show through: what a pop-up stands on.
inline bool dim(const DrawItem& item, const ScreenBox& screen) {
    return surface(item) && item.color.a < 0.99f && holds(boxOf(item), screen, 0);
}
// Whether an opaque image drawn in (from, to) covers `area` whole.
inline bool coveredBetween(const std::vector<DrawItem>& items, std::size_t from, std::size_t to,
                           const ScreenBox& area) {
    for (std::size_t k = from + 1; k < to && k < items.size(); ++k)
        if (opaque(items[k]) && holds(boxOf(items[k]), area, 0)) return true;
    return false;
}
// Whether a dim is drawn in (from, to): the later item belongs to a pop-up over the earlier.
inline bool dimBetween(const std::vector<DrawItem>& items, std::size_t from, std::size_t to,
                       const ScreenBox& screen) {
    for (std::size_t k = from + 1; k < to && k < items.size(); ++k)
        if (dim(items[k], screen)) return true;
    return false;
}

inline std::string describe(const DrawItem& text) {
    return "\"" + (text.text ? *text.text : std::string()) + "\"";
}
inline std::string pixels(const ScreenBox& b) {
    const auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "(" + n(b.left) + ", " + n(b.top) + ")-(" + n(b.right) + ", " + n(b.bottom) + ")";
}

struct SeenText {
    std::size_t index;             // in the draw list
    std::vector<ScreenBox> lines;  // as drawn
    ScreenBox on;                  // the box it is drawn on
    std::size_t onIndex = 0;       // the box's item
    std::string onName = "the screen";
};

// Every text a player can see, with its lines and its box, in drawing order.
inline std::vector<SeenText> seenTexts(const DrawList& frame, sdl::TextMeasure& measure) {
    const std::vector<DrawItem>& items = frame.items;
    const ScreenBox screen = screenOf(frame);
    std::vector<SeenText> texts;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (item.kind != DrawItem::Kind::Text || item.color.a < 0.3f) continue;
        SeenText t{i, {}, screen};
        for (const sdl::PixelBox& b : measure.lines(item))
            t.lines.push_back({b.left, b.top, b.right, b.bottom});
        if (t.lines.empty()) continue;
        ScreenBox all = t.lines.front();
        for (const ScreenBox& l : t.lines)
            all = {std::min(all.left, l.left), std::min(all.top, l.top),
                   std::max(all.right, l.right), std::max(all.bottom, l.bottom)};
        if (coveredBetween(items, i, items.size(), all) || !overlaps(all, screen)) continue;
        // Back from the text to the first opaque surface under its centre: what lies behind
        // that is hidden from the text's point of view.
        float best = screen.area();
        for (std::size_t k = i; k-- > 0;) {
            if (!surface(items[k]) || !holdsPoint(boxOf(items[k]), item.center)) continue;
            // A box is laid out to hold the text: a narrower picture under a floating text (a
            // customer under a money pop-up) is only passed over.
            if (items[k].size.x >= 0.9f * item.size.x && boxOf(items[k]).area() < best) {
                t.on = boxOf(items[k]);
                t.onIndex = k;
                t.onName = items[k].picture ? *items[k].picture : std::string("a shape");
                best = t.on.area();
            }
            if (opaque(items[k])) break;
        }
        texts.push_back(std::move(t));
    }
    return texts;
}

// One line per problem, naming the texts.
inline std::vector<std::string> textProblems(const DrawList& frame, sdl::TextMeasure& measure) {
    const std::vector<DrawItem>& items = frame.items;
    const ScreenBox screen = screenOf(frame);
    const std::vector<SeenText> texts = seenTexts(frame, measure);
    std::vector<std::string> problems;
    for (const SeenText& t : texts) {
        const DrawItem& item = items[t.index];
        // A box partly off the screen (a level of the scrolled map) is cut by its edge as a
        // whole: only a text on a box on the screen has to stay on it.
        for (const ScreenBox& l : t.lines) {
            if (holds(screen, t.on) && !holds(screen, l)) {
                problems.push_back(describe(item) + " at " + pixels(l) + " runs off the screen");
                break;
            }
            if (!holds(t.on, l)) {
                problems.push_back(describe(item) + " at " + pixels(l) + " runs out of " +
                                   t.onName + " at " + pixels(t.on));
                break;
            }
        }
        // A picture on the same box drawn over part of a line: a lock, an icon or a hand on the
        // button or board (a panel over the whole box covers it, not part; a pop-up over the
        // screen stands on its dim).
        for (std::size_t k = t.index + 1; k < items.size(); ++k) {
            const DrawItem& over = items[k];
            if (dim(over, screen)) break;
            const ScreenBox o = boxOf(over);
            if (!surface(over) || over.color.a < 0.5f || o.area() >= t.on.area() ||
                !holdsPoint(t.on, over.center))
                continue;
            const bool hides = std::any_of(t.lines.begin(), t.lines.end(), [&](const auto& l) {
                return overlaps(o, l) && !holds(o, l, 0);
            });
            if (hides) {
                problems.push_back(describe(item) + " is partly hidden by " +
                                   (over.picture ? *over.picture : std::string("a shape")) +
                                   " at " + pixels(o));
                break;
            }
        }
    }
    for (std::size_t a = 0; a < texts.size(); ++a)
        for (std::size_t b = a + 1; b < texts.size(); ++b) {
            bool clash = false;
            for (const ScreenBox& la : texts[a].lines)
                for (const ScreenBox& lb : texts[b].lines)
                    clash = clash ||
                            (overlaps(la, lb) && !coveredBetween(items, texts[a].index,
                                                                 texts[b].index, common(la, lb)));
            if (clash)
                problems.push_back(describe(items[texts[a].index]) + " and " +
                                   describe(items[texts[b].index]) + " are drawn over each other");
        }
    return problems;
}

// The boxes of other texts that come within `gap` pixels of the box `text` is drawn on, or run
// under it, unless a pop-up's dim lies between them: what an advertisement banner, drawn over
// everything, must keep clear of. Empty when no seen text reads `text`.
inline std::vector<std::string> boxesTouching(const DrawList& frame, sdl::TextMeasure& measure,
                                              const std::string& text, float gap) {
    const std::vector<SeenText> texts = seenTexts(frame, measure);
    const auto banner = std::find_if(texts.begin(), texts.end(), [&](const SeenText& t) {
        return *frame.items[t.index].text == text;
    });
    std::vector<std::string> touching;
    if (banner == texts.end()) return touching;
    const ScreenBox wide{banner->on.left - gap, banner->on.top - gap, banner->on.right + gap,
                         banner->on.bottom + gap};
    const ScreenBox screen = screenOf(frame);
    for (const SeenText& t : texts) {
        // The banner's own parts, and what it stands on, are no neighbours of it.
        if (t.onIndex == banner->onIndex || holds(wide, t.on, 0) || holds(t.on, banner->on) ||
            !overlaps(t.on, wide))
            continue;
        const auto [first, last] = std::minmax(t.onIndex, banner->onIndex);
        if (dimBetween(frame.items, first, last, screen)) continue;
        touching.push_back(describe(frame.items[t.index]) + " on " + t.onName + " at " +
                           pixels(t.on));
    }
    return touching;
}

}  // namespace gv::testing

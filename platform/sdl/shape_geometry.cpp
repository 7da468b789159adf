/*
 * Builds the outline of an item's visible part, with points running clockwise on screen. Plain
 * fills give the whole square or ellipse, horizontal and vertical fills cut that outline with a
 * straight line, and radial fills build a wedge from the centre. The segment count for ellipses
 * comes from their size in pixels.
 */
#include "platform/sdl/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gv::sdl {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.f;

// Direction of a clock hand `degrees` clockwise from 12 o'clock, y pointing down.
Vec2 hand(float degrees) {
    return {std::sin(degrees * kDegrees), -std::cos(degrees * kDegrees)};
}

// Where the hand meets the unit square's border.
Vec2 onSquare(float degrees) {
    Vec2 d = hand(degrees);
    // Stretches the longer component to 0.5. At 45 degrees both are about 0.707, so reach is 0.707
    // and the point is the corner (1,0).
    float reach = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return {0.5f + d.x * reach, 0.5f + d.y * reach};
}

Vec2 onEllipse(float degrees) {
    Vec2 d = hand(degrees);
    return {0.5f + 0.5f * d.x, 0.5f + 0.5f * d.y};
}

void fullOutline(bool ellipse, int segments, std::vector<Vec2>& out) {
    if (!ellipse) {
        out.insert(out.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        return;
    }
    for (int i = 0; i < segments; ++i)
        out.push_back(onEllipse(360.f * i / segments));
}

// Keeps the part of a convex polygon where `inside` holds; `cut` finds the crossing point.
template <class Inside, class Cut>
void clipConvex(std::vector<Vec2>& poly, Inside inside, Cut cut) {
    // Walks the edges, wrapping from the last point to the first. A line crosses a convex outline
    // at most twice, hence the two spare places. `cut` runs just for edges with one end on each
    // side, so its divisor is not zero. A horizontal 0.25 turns the square into (0,0), (0.25,0),
    // (0.25,1), (0,1).
    std::vector<Vec2> kept;
    kept.reserve(poly.size() + 2);
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        bool ina = inside(a), inb = inside(b);
        if (ina) kept.push_back(a);
        if (ina != inb) kept.push_back(cut(a, b));
    }
    poly.swap(kept);
}

void pie(bool ellipse, int segments, float amount, std::vector<Vec2>& out) {
    float end = amount * 360.f;
    out.push_back({0.5f, 0.5f});
    if (!ellipse) {
        // The border is straight between corners, so start, corners passed and end are enough.
        out.push_back(onSquare(0));
        // At amount 0.5 the end is 180, so corners 45 and 135 are added between (0.5,0) and
        // (0.5,1).
        for (float corner : {45.f, 135.f, 225.f, 315.f})
            if (corner < end) out.push_back(onSquare(corner));
        out.push_back(onSquare(end));
        return;
    }
    float step = 360.f / segments;
    for (float a = 0; a < end; a += step)
        out.push_back(onEllipse(a));
    // The exact end is added after the whole steps, so the wedge's edge moves smoothly instead of
    // jumping by segments.
    out.push_back(onEllipse(end));
}

}  // namespace

void visibleOutline(bool ellipse, int ellipseSegments, FillMethod fill, float amount,
                    std::vector<Vec2>& out) {
    out.clear();
    // An unfilled item ignores its amount and is drawn whole, even at 0.
    if (fill == FillMethod::None) amount = 1;
    amount = clamp01(amount);
    if (amount <= 0) return;
    int segments = std::max(ellipseSegments, 8);
    switch (fill) {
        case FillMethod::None:
            fullOutline(ellipse, segments, out);
            break;
        case FillMethod::Horizontal:
            fullOutline(ellipse, segments, out);
            if (amount < 1)
                clipConvex(
                    out, [&](Vec2 p) { return p.x <= amount; },
                    [&](Vec2 a, Vec2 b) {
                        float t = (amount - a.x) / (b.x - a.x);
                        return Vec2{amount, a.y + (b.y - a.y) * t};
                    });
            break;
        case FillMethod::Vertical: {
            // Vertical fills grow from the bottom: 0.25 keeps y from 0.75 to 1.
            float top = 1 - amount;
            fullOutline(ellipse, segments, out);
            if (amount < 1)
                clipConvex(
                    out, [&](Vec2 p) { return p.y >= top; },
                    [&](Vec2 a, Vec2 b) {
                        float t = (top - a.y) / (b.y - a.y);
                        return Vec2{a.x + (b.x - a.x) * t, top};
                    });
            break;
        }
        case FillMethod::Radial360:
            pie(ellipse, segments, amount, out);
            break;
    }
    if (out.size() < 3) out.clear();
}

int ellipseSegmentsFor(float width, float height) {
    // Pi times the mean diameter, with one segment per 4 pixels: 100x50 gives about 235, so 58
    // segments.
    float perimeter = std::numbers::pi_v<float> * (std::fabs(width) + std::fabs(height)) * 0.5f;
    return std::clamp(static_cast<int>(perimeter / 4), 16, 128);
}

}  // namespace gv::sdl

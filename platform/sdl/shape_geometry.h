#pragma once
// The visible part of an item as a polygon in its unit square ((0,0) top left, (1,1) bottom
// right), before rotation. Kept free of SDL so the shapes can be checked on their own.
#include <vector>

#include "platform/draw_list.h"
#include "platform/math.h"

namespace gv::sdl {

// Fills `out` with a polygon that draws correctly as a triangle fan around out[0]: convex for
// plain, horizontal and vertical fills, and centred on the middle for the radial pie, which
// runs clockwise from 12 o'clock. `amount` is clamped to 0..1; nothing is produced for 0.
void visibleOutline(bool ellipse, int ellipseSegments, FillMethod fill, float amount,
                    std::vector<Vec2>& out);

// Enough segments for an ellipse of this size in pixels to look round.
int ellipseSegmentsFor(float width, float height);

}  // namespace gv::sdl

/*
 * Computes rectangle overlap and the composition, inversion and bounding boxes of 2D affine
 * transforms on plain values, with no shared state.
 */
#include "engine/geometry.h"

#include <algorithm>
#include <limits>

namespace eng {

Rect Rect::intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(maxX(), o.maxX()), y1 = std::min(maxY(), o.maxY());
    // Touching edges do not count as a miss; they fall through to a zero width or height at the
    // shared edge.
    if (x1 < x0 || y1 < y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Matrix product parent times this: scale 2 followed by a parent shift of 5 takes x = 3 to 11.
Affine Affine::then(const Affine& p) const {
    return {p.a * a + p.c * b, p.b * a + p.d * b,          p.a * c + p.c * d,
            p.b * c + p.d * d, p.a * tx + p.c * ty + p.tx, p.b * tx + p.d * ty + p.ty};
}

Affine Affine::inverse() const {
    float det = a * d - b * c;
    if (det == 0) {
        // Collapsed (scale 0): maps everything to NaN, so no point is ever inside.
        float nan = std::numeric_limits<float>::quiet_NaN();
        return {0, 0, 0, 0, nan, nan};
    }
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect Affine::mapRect(Size s) const {
    // Under rotation or a negative scale, a corner other than the origin can be the extreme.
    Vec2 p[4] = {apply({0, 0}), apply({s.width, 0}), apply({0, s.height}),
                 apply({s.width, s.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng

#pragma once
// Where the design space lands in the window: scaled to fit whole (show-all), centred, with
// black bars on the two sides that are left over. Design y points up, window y down.
#include <cmath>

#include "engine/geometry.h"

namespace eng::sdl {

struct View {
    int outW = 0, outH = 0;  // output size in pixels
    float designW = 0, designH = 0;
    float scale = 1, offsetX = 0, offsetY = 0;

    static View fit(int outW, int outH, Size design) {
        View v;
        v.outW = outW;
        v.outH = outH;
        // No design size set yet: the output itself is the design space.
        v.designW = design.width > 0 ? design.width : float(outW);
        v.designH = design.height > 0 ? design.height : float(outH);
        v.scale = std::fmin(float(outW) / v.designW, float(outH) / v.designH);
        if (!(v.scale > 0)) v.scale = 0;
        v.offsetX = (float(outW) - v.designW * v.scale) / 2;
        v.offsetY = (float(outH) - v.designH * v.scale) / 2;
        return v;
    }

    Vec2 toWindow(Vec2 p) const {
        return {offsetX + p.x * scale, offsetY + (designH - p.y) * scale};
    }
    Vec2 toDesign(Vec2 w) const {
        if (scale <= 0) return {};
        return {(w.x - offsetX) / scale, designH - (w.y - offsetY) / scale};
    }
    // Whether a window point falls on the design area rather than on a bar.
    bool inside(Vec2 w) const {
        Vec2 d = toDesign(w);
        return scale > 0 && d.x >= 0 && d.x < designW && d.y > 0 && d.y <= designH;
    }
};

}  // namespace eng::sdl

/*
 * Turns two successive recordings of the scene into the smallest practical redraw. Each update
 * records the scene into the list not currently shown, compares it with the shown one and collects
 * the window rectangles that differ. These are then either merged and drawn as they are, or
 * widened to whole tiles when a tile size is set. The steps share rects_, which starts as the
 * changed areas and ends as the areas drawn, and bounds_, which must match the list being
 * replayed.
 */
#include "engine/sdl/compositor.h"

#include <algorithm>

#include "engine/director.h"

namespace eng::sdl {

namespace {

bool sameView(const View& a, const View& b) {
    return a.outW == b.outW && a.outH == b.outH && a.designW == b.designW &&
           a.designH == b.designH && a.scale == b.scale && a.offsetX == b.offsetX &&
           a.offsetY == b.offsetY;
}

// One side is widened before multiplying, so a product past the int range doesn't overflow.
long long area(const SDL_Rect& r) {
    return (long long)r.w * r.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Edges are half-open: rectangles that only touch, such as x 0..10 and 10..20, don't overlap.
bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Each pass over the rectangles replays the commands under it; two passes cost more than one
// over a little more area, so close rectangles are drawn as one.
constexpr long long kPassCost = 48 * 48;
constexpr std::size_t kMaxRects = 24;

}  // namespace

// Joins rectangles until no pair is worth joining. Two 10 × 10 squares at x 0 and x 50 have a
// union of 600 pixels, under 200 + 2304, so they become one. The search restarts after each union
// because the grown rectangle may now reach ones already passed over.
void Compositor::merge() {
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < rects_.size() && !again; ++i)
            for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                SDL_Rect u = unite(rects_[i], rects_[j]);
                if (overlap(rects_[i], rects_[j]) ||
                    area(u) <= area(rects_[i]) + area(rects_[j]) + kPassCost) {
                    rects_[i] = u;
                    rects_.erase(rects_.begin() + std::ptrdiff_t(j));
                    again = true;
                    break;
                }
            }
    }
    if (rects_.size() > kMaxRects) {
        SDL_Rect u = rects_[0];
        for (const SDL_Rect& r : rects_) u = unite(u, r);
        rects_.assign(1, u);
    }
}

void Compositor::drawRect(const DisplayList& list, const SDL_Rect& r) {
    canvas_.begin(view_, &r);
    // Replaying in list order keeps later commands on top of earlier ones inside the rectangle.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (overlap(bounds_[i], r)) list.replay(i, canvas_);
    canvas_.end();
}

void Compositor::drawTiles(const DisplayList& list, const View& view, bool everything) {
    // Rounded up so a partial tile covers the remainder: 1136 pixels with 64-pixel tiles give 18
    // columns, the last 48 wide.
    const int cols = (view.outW + tile_ - 1) / tile_, rows = (view.outH + tile_ - 1) / tile_;
    marked_.assign(std::size_t(cols) * std::size_t(rows), everything ? 1 : 0);
    if (!everything)
        for (const SDL_Rect& r : rects_) {
            const int c0 = std::max(0, r.x / tile_), r0 = std::max(0, r.y / tile_);
            const int c1 = std::min(cols - 1, (r.x + r.w - 1) / tile_);
            const int r1 = std::min(rows - 1, (r.y + r.h - 1) / tile_);
            for (int y = r0; y <= r1; ++y)
                for (int x = c0; x <= c1; ++x) marked_[std::size_t(y * cols + x)] = 1;
        }
    // Each tile is drawn inside its own square; what is shown is told as runs along a row.
    rects_.clear();
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            if (!marked_[std::size_t(y * cols + x)]) continue;
            SDL_Rect t{x * tile_, y * tile_, std::min(tile_, view.outW - x * tile_),
                       std::min(tile_, view.outH - y * tile_)};
            drawRect(list, t);
            if (!rects_.empty() && rects_.back().y == t.y &&
                rects_.back().x + rects_.back().w == t.x)
                rects_.back().w += t.w;
            else
                rects_.push_back(t);
        }
}

const std::vector<SDL_Rect>& Compositor::update(const View& view) {
    const DisplayList& before = lists_[shown_];
    DisplayList& after = lists_[shown_ ^ 1];
    after.clear();
    Director::shared().render(after);
    rects_.clear();
    const bool full = full_ || !sameView(view, view_);
    if (!full) {
        // The callback measures a command in whichever list it came from, so a moved picture can
        // give both its old and its new place. One view serves both lists, since a changed view
        // takes the full path.
        diff_.run(before, after, [this, &view](const DisplayList& list, std::size_t i) {
            SDL_Rect r = canvas_.bounds(view, list, i);
            if (r.w > 0 && r.h > 0) rects_.push_back(r);
        });
    }
    // Flipped even when nothing gets drawn, so the next call compares with the newest recording.
    // The two references above keep their lists.
    shown_ ^= 1;
    view_ = view;
    full_ = false;
    if (!full && rects_.empty()) return rects_;
    // Filled after the early return, so an unchanged frame skips this work; drawRect needs one
    // entry per command.
    bounds_.resize(after.size());
    for (std::size_t i = 0; i < after.size(); ++i) bounds_[i] = canvas_.bounds(view, after, i);
    if (tile_ > 0) {
        drawTiles(after, view, full);
        return rects_;
    }
    if (full) {
        canvas_.begin(view);
        for (std::size_t i = 0; i < after.size(); ++i) after.replay(i, canvas_);
        canvas_.end();
        rects_.assign(1, SDL_Rect{0, 0, view.outW, view.outH});
        return rects_;
    }
    merge();
    for (const SDL_Rect& r : rects_) drawRect(after, r);
    return rects_;
}

}  // namespace eng::sdl

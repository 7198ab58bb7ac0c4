#pragma once
// Keeps the last drawn frame and brings it up to the running scene by redrawing only the
// window rectangles where the scene's drawing changed: the old and the new place of whatever
// moved, faded, changed its picture or text, came or went. A frame that looks as the last one
// costs one walk of the tree and no pixels.
#include <SDL.h>

#include <vector>

#include "engine/display_list.h"
#include "engine/sdl/canvas.h"

namespace eng::sdl {

// Tile size for SDL's software renderer.
constexpr int kSoftwareTile = 64;

class Compositor {
  public:
    // tile 0: changed rectangles are redrawn as they are (a GPU clips exactly). A tile size:
    // the output is drawn in fixed square tiles, whole frames too, so that a redrawn tile has
    // the same pixels as in a full redraw (the software renderer's clipped scaled pictures
    // depend on where the clip cuts them).
    explicit Compositor(SdlCanvas& canvas, int tile = 0) : canvas_(canvas), tile_(tile) {}
    // Redraws onto the renderer's current target what changed since the last call (all of it
    // after invalidate() or in a new view) and returns the rectangles drawn, in output pixels:
    // none when nothing visible changed.
    const std::vector<SDL_Rect>& update(const View& view);
    // The target's pixels are gone or unknown: the next update draws everything.
    void invalidate() { full_ = true; }

  private:
    void merge();
    void drawRect(const DisplayList& list, const SDL_Rect& r);
    void drawTiles(const DisplayList& list, const View& view, bool everything);

    SdlCanvas& canvas_;
    int tile_;
    std::vector<char> marked_;  // tiles to redraw, row by row
    DisplayList lists_[2];
    int shown_ = 0;  // the list the target's pixels show
    FrameDiff diff_;
    bool full_ = true;
    View view_;
    std::vector<SDL_Rect> rects_, bounds_;
};

}  // namespace eng::sdl

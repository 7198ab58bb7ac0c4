#pragma once
// A self-check of the window's partial redraw (GOSTOP_REDRAW_CHECK set): after each frame shown
// on the window surface, the same scene is drawn whole off-screen and the two compared. One line
// for the first frame after each size change and for every frame that differs; totals at the end.
#include <SDL.h>

#include <memory>

#include "engine/sdl/offscreen.h"
#include "engine/sdl/text.h"

namespace eng::sdl {

class RedrawCheck {
  public:
    explicit RedrawCheck(Fonts& fonts) : fonts_(fonts) {}
    ~RedrawCheck();
    // The window surface just presented (partial: only some rectangles were redrawn).
    void shown(SDL_Surface* surface, bool partial);

  private:
    Fonts& fonts_;
    std::unique_ptr<Offscreen> full_;
    long compared_ = 0, partial_ = 0, differed_ = 0;
    bool wholeTold_ = false, partialTold_ = false;  // for the current size
};

}  // namespace eng::sdl

#pragma once
// Mouse as the one touch, Escape and Backspace as the Back keys: SDL events into the
// director's input queue, in design coordinates. F11 and Alt+Enter belong to the window.
#include <SDL.h>

#include "engine/sdl/view.h"

namespace eng::sdl {

class Input {
  public:
    // pointScale: output pixels per window point (above 1 on high-density screens).
    void handle(const SDL_Event& e, const View& view, float pointScaleX = 1, float pointScaleY = 1);
    bool touching() const { return down_; }
    // F11 or Alt+Enter pressed: the player asks the window to go fullscreen or back.
    static bool togglesFullscreen(const SDL_Event& e);
    // The window lost the mouse: the touch in progress ends as cancelled.
    void cancel();

  private:
    bool down_ = false;
};

}  // namespace eng::sdl

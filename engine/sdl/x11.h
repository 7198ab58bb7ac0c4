#pragma once
// What a window on X11 needs beyond SDL: an Xlib error is reported in one line instead of ending
// the game (Xlib's own handler exits), and the title is readable in the legacy properties too.
#include <SDL.h>

#include <string>

namespace eng::sdl::x11 {

// On X11: installs the error reporter and sets the window's names (modern and legacy) to title
// as UTF-8. Does nothing under other video drivers.
void adopt(SDL_Window* window, const std::string& title);

// X errors reported since the start.
int errorsSeen();

}  // namespace eng::sdl::x11

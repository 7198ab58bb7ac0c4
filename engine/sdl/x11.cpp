#include "engine/sdl/x11.h"

#include <SDL_syswm.h>

#include <atomic>
#include <cstdio>

#if defined(GOSTOP_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define GOSTOP_X11 1
#endif

namespace eng::sdl::x11 {

namespace {

std::atomic<int> seen{0};

#ifdef GOSTOP_X11
// Past this many, one more line says the rest are counted only.
constexpr int kShown = 20;

// Called by Xlib with its display lock held: it may not send requests, only read the error text.
int reportError(Display* display, XErrorEvent* e) {
    const int n = ++seen;
    if (n > kShown + 1) return 0;
    if (n == kShown + 1) {
        std::fprintf(stderr, "[x11] further X errors are not shown\n");
        return 0;
    }
    char text[128] = "";
    XGetErrorText(display, e->error_code, text, sizeof text);
    std::fprintf(stderr, "[x11] X error ignored: %s (request %d.%d, resource 0x%lx)\n", text,
                 int(e->request_code), int(e->minor_code), e->resourceid);
    return 0;
}

void setName(Display* display, Window window, Atom property, Atom utf8, const std::string& s) {
    XChangeProperty(display, window, property, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(s.data()), int(s.size()));
}
#endif

}  // namespace

void adopt(SDL_Window* window, const std::string& title) {
#ifdef GOSTOP_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Window w = info.info.x11.window;
    // Replaces SDL's handler, which ends the process after restoring the screen's mode.
    XSetErrorHandler(reportError);
    // SDL writes the legacy names in the locale's encoding: under a C locale Korean comes out
    // garbled, and tools matching on WM_NAME find nothing.
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    setName(display, w, XA_WM_NAME, utf8, title);
    setName(display, w, XA_WM_ICON_NAME, utf8, title);
    setName(display, w, XInternAtom(display, "_NET_WM_NAME", False), utf8, title);
    setName(display, w, XInternAtom(display, "_NET_WM_ICON_NAME", False), utf8, title);
    XFlush(display);
#else
    (void)window;
    (void)title;
#endif
}

int errorsSeen() {
    return seen.load();
}

}  // namespace eng::sdl::x11

#include "engine/sdl/sdl_backend.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/director.h"
#include "engine/sdl/canvas.h"
#include "engine/sdl/compositor.h"
#include "engine/sdl/input.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/redraw_check.h"
#include "engine/sdl/session.h"
#include "engine/sdl/x11.h"
#include "engine/startup_log.h"

namespace eng::sdl {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kMaxStepsPerLoop = 5;

int screenshot(Application& app, const Options& o, Session& session) {
    Director& d = Director::shared();
    Offscreen out(o.windowWidth, o.windowHeight, session.fonts());
    if (!out.ok()) return 1;
    if (!app.applicationDidFinishLaunching()) return 1;
    // As fast as the frames go: frame time, not wall time, decides what is shown.
    // Negative, NaN or absurd times are clamped (a day at most) before the conversion.
    double after = o.screenshotAfter > 0 ? std::fmin(o.screenshotAfter, 86400.0) : 0.0;
    auto frames = static_cast<long long>(std::floor(after * 60 + 1e-6));
    for (long long n = 0; n < frames && !d.hasEnded(); ++n) {
        d.frame(kStep);
        if (o.afterFrame) o.afterFrame();
    }
    out.render();
    startup::mark("first-frame");
    if (!out.savePng(o.screenshotFile)) return 1;
    startup::mark("screenshot-written");
    std::fprintf(stderr, "screenshot: %s after %.3f s (%llu frames)\n", o.screenshotFile.c_str(),
                 d.time(), static_cast<unsigned long long>(d.frameCount()));
    return 0;
}

// A GL context drawn by the CPU (a virtual display, no GPU): SDL's own software renderer on the
// window surface costs less there and can show just the rectangles that changed.
bool softwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const char* n = reinterpret_cast<const char*>(name);
    return std::strstr(n, "llvmpipe") || std::strstr(n, "softpipe") || std::strstr(n, "Software");
}

// A GPU the kernel knows of (a DRM device, or NVIDIA's own).
bool gpuPresent() {
    for (const char* dev :
         {"/dev/dri/renderD128", "/dev/dri/card0", "/dev/dri/card1", "/dev/nvidia0"})
        if (access(dev, F_OK) == 0) return true;
    return false;
}

// The windowed size, shrunk to fit the display it opens on (a size remembered from a larger
// screen must not open past the edges).
struct WindowPlace {
    int width, height;
};
WindowPlace placeOnDisplay(const Options& o) {
    WindowPlace p{std::max(1, o.windowWidth), std::max(1, o.windowHeight)};
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        p.width = std::min(p.width, usable.w);
        p.height = std::min(p.height, usable.h);
    }
    return p;
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // With a GPU renderer the frame is kept in a texture and presented whole; SDL's software
    // renderer keeps it in the window surface and shows only the changed rectangles.
    bool onSurface = false;
    SDL_Texture* target = nullptr;
    int targetW = 0, targetH = 0;
    ~Window() {
        if (target) SDL_DestroyTexture(target);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    View view(Size design) const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        return View::fit(w, h, design);
    }
    bool open(const Options& o, const WindowPlace& place) {
        window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  place.width, place.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                      (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
        if (!window) {
            logLine("sdl", std::string("cannot open a window: ") + SDL_GetError());
            return false;
        }
        // Without a GPU device any GL is drawn by the CPU: not even loaded (its compiler alone
        // would hold some 55 MB and a tenth of a second of start-up).
        const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
        if (named || gpuPresent())
            renderer = SDL_CreateRenderer(window, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // A renderer the player named is kept as it is.
        if (renderer && !named && softwareGl(renderer)) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
        if (!renderer) {
            // The window surface in plain memory, not emulated through a GL texture.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer) {
            logLine("sdl", std::string("cannot create a renderer: ") + SDL_GetError());
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        onSurface = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        return true;
    }
    // Where the next frame is drawn; false when there is no target to keep it in.
    bool bindTarget(const View& v, Compositor& compositor) {
        if (onSurface) {
            // SDL replaces the window surface on its own at times (leaving fullscreen does, at
            // the old size and without a size event), often at the same address: a surface
            // without our mark is a new one, and the kept frame is not in it.
            SDL_Surface* s = SDL_GetWindowSurface(window);
            if (!s) return false;
            if (s->userdata != this || s->w != v.outW || s->h != v.outH) {
                s->userdata = this;
                compositor.invalidate();
            }
            return true;
        }
        if (!target || targetW != v.outW || targetH != v.outH) {
            if (target) SDL_DestroyTexture(target);
            target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       v.outW, v.outH);
            targetW = v.outW;
            targetH = v.outH;
            compositor.invalidate();
        }
        return target && SDL_SetRenderTarget(renderer, target) == 0;
    }
    // Shows the frame drawn for view; false when the window no longer has that size (the frame
    // is thrown away: the caller draws it again whole).
    bool present(const std::vector<SDL_Rect>& rects, const View& v) {
        if (onSurface) {
            SDL_RenderFlush(renderer);
            // Xlib ends the process on a rectangle outside the window's shared-memory image, and
            // a window that left fullscreen is smaller than the frame drawn for it a moment ago.
            SDL_Surface* surface = SDL_GetWindowSurface(window);
            if (!surface || surface->w != v.outW || surface->h != v.outH) return false;
            shown.clear();
            const SDL_Rect bounds{0, 0, surface->w, surface->h};
            for (const SDL_Rect& r : rects) {
                SDL_Rect inside;
                if (SDL_IntersectRect(&r, &bounds, &inside)) shown.push_back(inside);
            }
            if (!shown.empty() &&
                SDL_UpdateWindowSurfaceRects(window, shown.data(), int(shown.size())) != 0)
                return false;
            return true;
        }
        if (target) {
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_RenderCopy(renderer, target, nullptr, nullptr);
        }
        SDL_RenderPresent(renderer);
        return true;
    }
    std::vector<SDL_Rect> shown;  // present()'s rectangles inside the surface
};

// The window's frame loop: the clock steps 1/60 s at a time out of the real time that passed,
// the loop sleeps until the next step is due (waking at once for input), and a frame is drawn
// only where something visible changed.
int windowed(Application& app, const Options& o, Session& session) {
    Director& d = Director::shared();
    Window win;
    WindowPlace place = placeOnDisplay(o);
    if (!win.open(o, place)) return 1;
    x11::adopt(win.window, o.title);
    startup::mark("window");
    auto canvas = std::make_unique<SdlCanvas>(win.renderer, session.fonts());
    std::unique_ptr<RedrawCheck> check;
    if (std::getenv("GOSTOP_REDRAW_CHECK") && win.onSurface)
        check = std::make_unique<RedrawCheck>(session.fonts());
    // The check compares with a full redraw that has every picture: none may be left out.
    canvas->setDecodeInBackground(!check);
    Compositor compositor(*canvas, win.onSurface ? kSoftwareTile : 0);
    Input input;

    if (!app.applicationDidFinishLaunching()) return 1;
    startup::mark("launched");

    bool minimized = false, exposed = false, fullscreen = o.fullscreen;
    double carried = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    const bool stats = std::getenv("GOSTOP_FRAME_STATS") != nullptr;
    Uint64 statsSince = last;
    long statSteps = 0, statDraws = 0;
    std::vector<SDL_Rect> whole(1);
    while (!d.hasEnded()) {
        View view = win.view(d.designSize());
        int ww = 0, wh = 0;
        SDL_GetWindowSize(win.window, &ww, &wh);
        float sx = ww > 0 ? float(view.outW) / float(ww) : 1;
        float sy = wh > 0 ? float(view.outH) / float(wh) : 1;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                d.end();
            } else if (Input::togglesFullscreen(e)) {
                fullscreen = !fullscreen;
                // Desktop fullscreen keeps the screen's mode; the view letterboxes into it.
                if (SDL_SetWindowFullscreen(win.window,
                                            fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
                    logLine("sdl", std::string("cannot change fullscreen: ") + SDL_GetError());
                    fullscreen = !fullscreen;
                }
                compositor.invalidate();
                exposed = true;
            } else if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        d.end();
                        break;
                    case SDL_WINDOWEVENT_RESIZED:
                        // The size to come back to; a fullscreen window's is the screen's.
                        if (!(SDL_GetWindowFlags(win.window) & SDL_WINDOW_FULLSCREEN))
                            SDL_GetWindowSize(win.window, &place.width, &place.height);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!minimized) {
                            minimized = true;
                            input.cancel();
                            app.applicationDidEnterBackground();
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (minimized) {
                            minimized = false;
                            app.applicationWillEnterForeground();
                        }
                        exposed = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        exposed = true;
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        d.queueHover({-1, -1});  // the pointer left: nothing is under it
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                        compositor.invalidate();  // the window surface is a new one
                        exposed = true;
                        break;
                    default:
                        break;
                }
            } else if (e.type == SDL_DISPLAYEVENT) {
                compositor.invalidate();
                exposed = true;
            } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
                canvas->dropTextures();  // reloaded on next use
                compositor.invalidate();
            } else {
                input.handle(e, view, sx, sy);
            }
        }
        if (d.hasEnded()) break;

        // After a stall (a dragged window, a slow machine) the game slows down rather than
        // jumping ahead.
        Uint64 now = SDL_GetPerformanceCounter();
        carried += double(now - last) / freq;
        last = now;
        int steps = 0;
        while (carried >= kStep && steps < kMaxStepsPerLoop && !d.hasEnded()) {
            d.frame(kStep);
            if (o.afterFrame) o.afterFrame();
            carried -= kStep;
            ++steps;
        }
        if (steps == kMaxStepsPerLoop && carried > kStep) carried = 0;
        statSteps += steps;

        if (canvas->finishDecodes()) {
            // Frames drawn while a picture decoded left it out.
            startup::mark("pictures-in");
            compositor.invalidate();
            exposed = true;
        }
        // The size the events above left the window at, not the one input was mapped with.
        view = win.view(d.designSize());
        if (!minimized && (steps > 0 || exposed) && win.bindTarget(view, compositor)) {
            const std::vector<SDL_Rect>& drawn = compositor.update(view);
            if (!drawn.empty() || exposed) {
                whole[0] = SDL_Rect{0, 0, view.outW, view.outH};
                long long area = 0;
                for (const SDL_Rect& r : drawn) area += (long long)r.w * r.h;
                const bool partial = !exposed && area < (long long)view.outW * view.outH;
                if (win.present(exposed ? whole : drawn, view)) {
                    startup::mark("first-frame");
                    ++statDraws;
                    exposed = false;
                    if (check) check->shown(SDL_GetWindowSurface(win.window), partial);
                } else {
                    compositor.invalidate();  // drawn for a size the window has left
                }
            } else {
                exposed = false;
            }
        }

        if (stats && double(now - statsSince) / freq >= 1) {
            // Running totals: a benchmark reads two lines and divides.
            std::fprintf(stderr, "[frames] %.3f s %ld steps %ld drawn\n", double(now) / freq,
                         statSteps, statDraws);
            statsSince = now;
        }
        if (d.hasEnded()) break;
        // Asleep until the next step is due; input wakes the loop (it is queued for that step).
        double due = kStep - carried - double(SDL_GetPerformanceCounter() - last) / freq;
        if (due > 0) SDL_WaitEventTimeout(nullptr, std::max(1, int(std::ceil(due * 1000))));
    }
    startup::mark("quit");
    // Gone from the screen at once; tearing the renderer down takes a while longer.
    SDL_HideWindow(win.window);
    SDL_PumpEvents();
    startup::mark("window-closed");
    if (o.windowClosed) o.windowClosed(place.width, place.height, fullscreen);
    canvas.reset();  // before the renderer goes
    return 0;
}

}  // namespace

int run(Application& app, const Options& options) {
    const bool offscreen = !options.screenshotFile.empty();
    Session session(options.resourceRoot, offscreen);
    if (!session.ok()) return 1;
    return offscreen ? screenshot(app, options, session) : windowed(app, options, session);
}

}  // namespace eng::sdl

#include "engine/sdl/sdl_backend.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/director.h"
#include "engine/sdl/canvas.h"
#include "engine/sdl/input.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/session.h"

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
    if (!out.savePng(o.screenshotFile)) return 1;
    std::fprintf(stderr, "screenshot: %s after %.3f s (%llu frames)\n", o.screenshotFile.c_str(),
                 d.time(), static_cast<unsigned long long>(d.frameCount()));
    return 0;
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    View view(Size design) const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        return View::fit(w, h, design);
    }
};

int windowed(Application& app, const Options& o, Session& session) {
    Director& d = Director::shared();
    Window win;
    win.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  o.windowWidth, o.windowHeight,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win.window) {
        logLine("sdl", std::string("cannot open a window: ") + SDL_GetError());
        return 1;
    }
    win.renderer =
        SDL_CreateRenderer(win.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!win.renderer) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
    if (!win.renderer) {
        logLine("sdl", std::string("cannot create a renderer: ") + SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(win.renderer, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    auto canvas = std::make_unique<SdlCanvas>(win.renderer, session.fonts());
    Input input;

    if (!app.applicationDidFinishLaunching()) return 1;

    bool minimized = false, firstFrame = true;
    double carried = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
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
            } else if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        d.end();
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
                        break;
                    default:
                        break;
                }
            } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
                canvas->dropTextures();  // reloaded on next use
            } else {
                input.handle(e, view, sx, sy);
            }
        }
        if (d.hasEnded()) break;

        // Fixed steps of 1/60 s out of the real time that passed; after a stall (a dragged
        // window, a slow machine) the game slows down rather than jumping ahead.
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

        // Without vsync nothing new is drawn until the next step is due; minimized, nothing.
        if (minimized || (!vsync && steps == 0 && !firstFrame)) {
            SDL_Delay(minimized ? 10 : 1);
            continue;
        }
        firstFrame = false;
        canvas->begin(view);
        d.render(*canvas);
        canvas->end();
        SDL_RenderPresent(win.renderer);
    }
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

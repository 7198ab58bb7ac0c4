// The desktop window through the SDL2 backend.
#include "app/app_delegate.h"
#include "app/window.h"
#include "engine/director.h"
#include "engine/sdl/sdl_backend.h"

bool haveWindowBackend() {
    return true;
}

int runWindowed(AppDelegate& app, const WindowOptions& options) {
    eng::sdl::Options o;
    o.resourceRoot = options.resourceRoot;
    o.screenshotFile = options.screenshotFile;
    o.screenshotAfter = options.screenshotAfter;
    o.afterFrame = options.afterFrame;
    o.windowWidth = 1136;
    o.windowHeight = 640;
    return eng::sdl::run(app, o);
}

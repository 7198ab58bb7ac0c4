// The desktop window through the SDL2 backend.
#include "app/app_delegate.h"
#include "app/window.h"
#include "engine/director.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/window_settings.h"

bool haveWindowBackend() {
    return true;
}

bool showWindowMessage(const std::string& title, const std::string& text,
                       const std::string& button) {
    return eng::sdl::showMessage(title, text, button);
}

// Copies the command-line options into the backend's own options, then hands over until the
// backend's run returns, whose result becomes this function's result.
int runWindowed(AppDelegate& app, const WindowOptions& options) {
    eng::sdl::Options o;
    o.resourceRoot = options.resourceRoot;
    o.screenshotFile = options.screenshotFile;
    o.screenshotAfter = options.screenshotAfter;
    o.afterFrame = options.afterFrame;
    // The design size at first; then what the player left it at.
    const eng::WindowSettings kept =
        eng::loadWindowSettings(eng::Store::shared(), {1136, 640, false});
    o.windowWidth = kept.width;
    o.windowHeight = kept.height;
    o.fullscreen = kept.fullscreen;
    // Writes to the same store the settings were read from, so the size and state given here
    // replace 1136 x 640 next time. It captures nothing and so depends on no local of this
    // function.
    o.windowClosed = [](int w, int h, bool fullscreen) {
        eng::saveWindowSettings(eng::Store::shared(), {w, h, fullscreen});
    };
    return eng::sdl::run(app, o);
}

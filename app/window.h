#pragma once
// The desktop window: which backend draws it is chosen by what the executable links
// (app/backend/window_sdl.cpp or app/backend/window_none.cpp).
#include <functional>
#include <string>

class AppDelegate;

struct WindowOptions {
    std::string resourceRoot;
    std::string screenshotFile;        // non-empty: render off-screen, write one PNG, quit
    double screenshotAfter = 0;        // seconds of frame time before the screenshot
    std::function<void()> afterFrame;  // runs after every frame (the automatic player)
};

// False when the executable was built without a window backend.
bool haveWindowBackend();
// Runs the game in a window (or off-screen for a screenshot) until it ends; the exit code.
int runWindowed(AppDelegate& app, const WindowOptions& options);
// A message box instead of the game (false when none can be shown).
bool showWindowMessage(const std::string& title, const std::string& text,
                       const std::string& button);

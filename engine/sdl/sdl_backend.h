#pragma once
// Desktop backend: a resizable window showing the design space letterboxed (show-all), mouse as
// touch, Escape as key 6 and Backspace as 7, F11 and Alt+Enter for fullscreen, SDL_mixer audio.
// With a screenshot file set it renders offscreen (no display needed), writes one PNG after the
// given time and ends.
#include <functional>
#include <string>

namespace eng {
class Application;
}

namespace eng::sdl {

struct Options {
    std::string resourceRoot;                    // folder with paes.png, img/, fonts/, fx/, …
    std::string title = "고스톱";                // window title
    int windowWidth = 1136, windowHeight = 640;  // the windowed size, in screen points
    bool fullscreen = false;                     // start fullscreen (F11 or Alt+Enter toggle)
    // Called as the window closes with its windowed size and whether it was fullscreen.
    std::function<void(int width, int height, bool fullscreen)> windowClosed;
    std::string screenshotFile;  // non-empty: offscreen render, write PNG, quit
    double screenshotAfter = 0;  // seconds of frame time before the screenshot
    // Runs after every frame (an automatic player, for instance); may end the director.
    std::function<void()> afterFrame;
};

// Launches app and runs its frame loop until the director ends or the window closes.
int run(Application& app, const Options& options);
// One message in a small window of its own with one button, until it is answered or closed
// (engine/sdl/message_box.cpp); false when none can be shown.
bool showMessage(const std::string& title, const std::string& text, const std::string& button);

}  // namespace eng::sdl

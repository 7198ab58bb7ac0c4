#include "engine/sdl/session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/sdl/audio.h"
#include "engine/startup_log.h"

namespace eng::sdl {

Session::Session(const std::string& resourceRoot, bool offscreen) {
    if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // Rendering into memory needs no video driver: one that can't start (a driver named in
        // the environment without its display) doesn't stop a screenshot.
        logLine("sdl", std::string("cannot start SDL video: ") + SDL_GetError());
        if (!offscreen || SDL_Init(SDL_INIT_EVENTS) != 0) return;
    }
    startup::mark("sdl-video");
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) {
        logLine("sdl", std::string("cannot start SDL_ttf: ") + TTF_GetError());
    } else {
        ttf_ = true;
    }
    if (!resourceRoot.empty()) Files::shared().addSearchPath(resourceRoot);
    startup::mark("sdl-fonts");
    if (!offscreen) openMixerInBackground();
    Audio::setFactory(makeAudio);
    Director::shared().setTextMeasurer(&measurer_);
    Director::shared().setUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) logLine("sdl", "cannot open " + url);
    });
    ok_ = true;
    startup::mark("sdl");
}

Session::~Session() {
    Director& d = Director::shared();
    d.setTextMeasurer(nullptr);
    d.setUrlOpener(nullptr);
    if (!ok_) return;
    // Audio made from here on plays nothing; the mixer's is released with the device.
    Audio::releaseShared();
    closeMixer();
    fonts_.clear();
    if (ttf_) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace eng::sdl

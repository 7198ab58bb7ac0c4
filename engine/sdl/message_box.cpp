// A message before the game's window opens. SDL's own message box draws with the X server's
// core fonts, which seldom hold Hangul, so the text is drawn with the game's font instead; SDL's
// box is the fallback when that font cannot be had.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/text.h"

namespace eng::sdl {

namespace {

constexpr const char* kFont = "fonts/NanumGothic.ttf";

// Renders text centred and uploads it, setting w and h to its size in pixels. Without a surface
// they keep the caller's values, zero here, so the layout still works. The caller owns the
// texture.
SDL_Texture* textTexture(SDL_Renderer* r, Fonts& fonts, const std::string& text, int size, int& w,
                         int& h) {
    TextBlock b = fonts.render(text, kFont, size, HAlign::Center);
    if (!b.surface) return nullptr;
    w = b.surface->w;
    h = b.surface->h;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, b.surface);
    SDL_FreeSurface(b.surface);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

bool showMessage(const std::string& title, const std::string& text, const std::string& button) {
    // Subsystem starts are counted, so each return below gives this one back.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool ttf = TTF_WasInit() || TTF_Init() == 0;
    Fonts fonts;
    if (!ttf || !fonts.get(kFont, 22)) {
        // Fonts must be closed while SDL_ttf is still running, hence clear before TTF_Quit.
        fonts.clear();
        if (ttf) TTF_Quit();
        const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(),
                                                    text.c_str(), nullptr) == 0;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return shown;
    }
    // Hidden at a provisional size: the textures need a renderer, the renderer a window, and the
    // final size depends on the textures.
    SDL_Window* win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, 480, 180, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, 0) : nullptr;
    // Without a window or renderer nothing is shown and the result is false.
    bool shown = r != nullptr;
    if (shown) {
        int tw = 0, th = 0, bw = 0, bh = 0;
        SDL_Texture* message = textTexture(r, fonts, text, 22, tw, th);
        SDL_Texture* caption = textTexture(r, fonts, button, 20, bw, bh);
        // Text 300 wide gives 380; text 200 wide would give 280 and is raised to 360. The 110 is
        // 40 above the text, 30 between text and button, 16 of button padding and 24 below.
        const int width = std::max(360, tw + 80), height = th + bh + 110;
        SDL_SetWindowSize(win, width, height);
        SDL_SetWindowPosition(win, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        SDL_ShowWindow(win);
        // A caption 60 wide gets the minimum of 120, one 100 wide gets 140.
        const SDL_Rect box{(width - std::max(120, bw + 40)) / 2, th + 70, std::max(120, bw + 40),
                           bh + 16};
        // Draws once per event, then sleeps in SDL_WaitEvent, so an exposed or resized window is
        // repainted without a busy loop.
        for (bool done = false; !done;) {
            SDL_SetRenderDrawColor(r, 40, 24, 36, 255);
            SDL_RenderClear(r);
            const SDL_Rect at{(width - tw) / 2, 40, tw, th};
            if (message) SDL_RenderCopy(r, message, nullptr, &at);
            SDL_SetRenderDrawColor(r, 150, 40, 40, 255);
            SDL_RenderFillRect(r, &box);
            const SDL_Rect cap{box.x + (box.w - bw) / 2, box.y + 8, bw, bh};
            if (caption) SDL_RenderCopy(r, caption, nullptr, &cap);
            SDL_RenderPresent(r);
            SDL_Event e;
            if (!SDL_WaitEvent(&e)) break;
            // Means something only for mouse button events; the test below uses it after checking
            // the type.
            const SDL_Point p{e.button.x, e.button.y};
            done = e.type == SDL_QUIT ||
                   (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) ||
                   (e.type == SDL_KEYDOWN &&
                    (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER ||
                     e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_SPACE)) ||
                   (e.type == SDL_MOUSEBUTTONUP && SDL_PointInRect(&p, &box));
        }
        // Textures go before their renderer, and the renderer before its window.
        if (message) SDL_DestroyTexture(message);
        if (caption) SDL_DestroyTexture(caption);
    }
    fonts.clear();
    if (r) SDL_DestroyRenderer(r);
    if (win) SDL_DestroyWindow(win);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

}  // namespace eng::sdl

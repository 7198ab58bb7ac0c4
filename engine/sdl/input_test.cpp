/*
 * Checks the fullscreen shortcut against a table of hand-built key events, with no window or event
 * queue involved.
 */
#include "engine/sdl/input.h"

#include <gtest/gtest.h>

namespace eng::sdl {
namespace {

TEST(SdlInput, F11AndAltEnterToggleFullscreenOncePerPress) {
    struct Case {
        Uint32 type;
        SDL_Keycode key;
        Uint16 mod;
        Uint8 repeat;
        bool toggles;
    };
    // Each false row differs from an accepted press in one respect, such as the event type, the
    // repeat flag, a missing Alt, an extra Ctrl or another key.
    const Case cases[] = {
        {SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 0, true},
        {SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1, false},  // held down: one toggle, not a flicker
        {SDL_KEYUP, SDLK_F11, KMOD_NONE, 0, false},
        {SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 0, true},
        {SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT, 0, true},
        {SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 1, false},
        {SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 0, false},
        {SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT | KMOD_LCTRL, 0, false},
        {SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE, 0, false},
        {SDL_KEYDOWN, SDLK_F10, KMOD_NONE, 0, false},
    };
    for (const Case& c : cases) {
        // Zeroed first, so fields the table doesn't set hold no leftover values.
        SDL_Event e{};
        e.type = c.type;
        e.key.keysym.sym = c.key;
        e.key.keysym.mod = c.mod;
        e.key.repeat = c.repeat;
        // The message names the key, modifiers and repeat, since a failure inside the loop would
        // not otherwise tell which row it was.
        EXPECT_EQ(Input::togglesFullscreen(e), c.toggles)
            << SDL_GetKeyName(c.key) << " mod " << c.mod << " repeat " << int(c.repeat);
    }
}

}  // namespace
}  // namespace eng::sdl

/*
 * Moves the window's size and fullscreen flag to and from the store, with one range check guarding
 * both directions.
 */
#include "engine/window_settings.h"

#include <cstdint>

namespace eng {

namespace {
constexpr const char* kWidth = "desktop.window.width";
constexpr const char* kHeight = "desktop.window.height";
constexpr const char* kFullscreen = "desktop.window.fullscreen";

bool sideOk(int64_t v) {
    return v >= kMinWindowSide && v <= kMaxWindowSide;
}
}  // namespace

WindowSettings loadWindowSettings(const Store& store, const WindowSettings& fallback) {
    // The default of -1 fails both the range check and the flag test, so a missing key is handled
    // like a bad value.
    WindowSettings s = fallback;
    // Read whole: a 64-bit value must not pass as its low 32 bits.
    const int64_t w = store.getInt64(kWidth, -1), h = store.getInt64(kHeight, -1);
    if (sideOk(w) && sideOk(h)) {
        s.width = int(w);
        s.height = int(h);
    }
    const int64_t f = store.getInt64(kFullscreen, -1);
    s.fullscreen = f == 1 ? true : f == 0 ? false : fallback.fullscreen;
    return s;
}

void saveWindowSettings(Store& store, const WindowSettings& settings) {
    // Open until the function returns, so size and flag go in together.
    Store::Batch batch(store);
    if (sideOk(settings.width) && sideOk(settings.height)) {
        store.setInt(kWidth, settings.width);
        store.setInt(kHeight, settings.height);
    }
    store.setInt(kFullscreen, settings.fullscreen ? 1 : 0);
}

}  // namespace eng

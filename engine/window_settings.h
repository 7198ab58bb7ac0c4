#pragma once
// The desktop window's size and fullscreen state, kept in the store between sessions under keys
// of the engine's own ("desktop.window.…", which no game key resembles).
#include "engine/store.h"

namespace eng {

struct WindowSettings {
    int width = 0, height = 0;  // the windowed size, in screen points
    bool fullscreen = false;
    bool operator==(const WindowSettings&) const = default;
};

// Sizes outside this range are not a window anyone had: the stored values are ignored.
constexpr int kMinWindowSide = 320, kMaxWindowSide = 16384;

// The stored settings; fallback where nothing is stored or a value is nonsense (a size out of
// range falls back as a pair, an unknown fullscreen flag as windowed).
WindowSettings loadWindowSettings(const Store& store, const WindowSettings& fallback);
// Keeps them in one transaction; a size out of range is not stored.
void saveWindowSettings(Store& store, const WindowSettings& settings);

}  // namespace eng

// Builds without a window backend: the game runs headless only.
#include <cstdio>

#include "app/window.h"

bool haveWindowBackend() {
    return false;
}

bool showWindowMessage(const std::string&, const std::string&, const std::string&) {
    return false;
}

int runWindowed(AppDelegate&, const WindowOptions&) {
    std::fprintf(stderr, "gostop: built without the SDL2 backend; use --headless\n");
    return 1;
}

// Entry point: the game in a window, or headless in the terminal.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app_delegate.h"
#include "app/headless_session.h"
#include "app/window.h"
#include "engine/headless/headless.h"
#include "engine/store.h"
#include "state/globals.h"

namespace {

struct Args {
    bool headless = false;
    long seed = -1;
    int opponent = 1;
    int rounds = 1;
    std::string dataDir, screenshot;
    double after = 5;
};

void usage() {
    std::puts(
        "usage: gostop [--headless] [--seed N] [--opponent K] [--rounds N] [--data-dir DIR]\n"
        "              [--screenshot FILE [--after SECONDS]]");
}

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string k = argv[i];
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (k == "--headless") {
            a.headless = true;
        } else if (k == "--seed" && value(v)) {
            a.seed = std::strtol(v, nullptr, 10);
        } else if (k == "--opponent" && value(v)) {
            a.opponent = std::atoi(v);
        } else if (k == "--rounds" && value(v)) {
            a.rounds = std::atoi(v);
        } else if (k == "--data-dir" && value(v)) {
            a.dataDir = v;
        } else if (k == "--screenshot" && value(v)) {
            a.screenshot = v;
        } else if (k == "--after" && value(v)) {
            a.after = std::atof(v);
        } else {
            return false;
        }
    }
    return true;
}

std::string resourceRoot() {
    if (const char* env = std::getenv("GOSTOP_RES")) return env;
    return GOSTOP_RES_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) {
        usage();
        return 2;
    }
    const std::string path = args.dataDir.empty() ? eng::Store::defaultPath("gostop/save.db")
                                                  : args.dataDir + "/save.db";
    if (!eng::Store::shared().open(path))
        std::fprintf(stderr, "gostop: cannot open the save file %s; nothing will be kept\n",
                     path.c_str());
    else if (!eng::Store::shared().setAsidePath().empty())
        std::fprintf(stderr, "gostop: the save file was unreadable and was moved to %s\n",
                     eng::Store::shared().setAsidePath().c_str());

    AppDelegate* app = nativeAppCreate();
    int rc = 0;
    if (args.headless ||
        (args.screenshot.empty() && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))) {
        if (!args.headless && haveWindowBackend())
            std::fprintf(stderr, "gostop: no display; running headless\n");
        eng::headless::install(resourceRoot());
        rc = runHeadlessSession(*app, HeadlessSession{});
    } else {
        WindowOptions o;
        o.resourceRoot = resourceRoot();
        o.screenshotFile = args.screenshot;
        o.screenshotAfter = args.after;
        rc = runWindowed(*app, o);
    }
    nativeAppDestroy();
    eng::Store::shared().close();
    return rc;
}

#pragma once
// The game without a window: walks the real scenes by touch and tells in the terminal what a
// player would see.
#include <cstdio>

class AppDelegate;

struct HeadlessSession {
    double maxSeconds = 120;
    std::FILE* out = stdout;
};

// Launches app headless and plays until there is nothing more to do; returns the exit code.
int runHeadlessSession(AppDelegate& app, const HeadlessSession& session);

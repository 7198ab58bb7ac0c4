#pragma once
// Shared set-up for tests that launch the real game through the test driver.
#include <cstdio>
#include <memory>
#include <string>

#include "app/app_delegate.h"
#include "engine/testing/driver.h"
#include "state/globals.h"
#include "ui/scene_layer.h"
#include "util/user_math.h"

// Puts the process-wide state back to its start values, as in a new process.
inline void resetProcessGlobals() {
    resetGlobalsToStart();
}

// Everything written so far to f, a temporary file the test gave the game to write to.
inline std::string readBack(std::FILE* f) {
    std::string text;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    return text;
}

// A driver with a fresh store, and the game launched as on a phone.
struct GameFixture {
    std::unique_ptr<eng::testing::Driver> driver;
    // Every run of a test deals the same: the title's seeding uses seed 1 unless the test fixes
    // another (UserMath::fixSeed) before it launches.
    explicit GameFixture(const std::string& dataDir = "") {
        resetProcessGlobals();
        UserMath::fixSeed(1);
        driver = std::make_unique<eng::testing::Driver>(dataDir);
    }
    ~GameFixture() {
        driver.reset();
        nativeAppDestroy();
        resetProcessGlobals();
        UserMath::unfixSeed();
    }
    eng::testing::Driver& d() { return *driver; }
    void launch() { d().launch(*nativeAppCreate()); }
    // Past the rating picture and the logo animation, until the tap is accepted.
    void waitForTitleTap();
};

/*
 * Checks that saved window settings survive a restart, and that bad stored values give way to the
 * fallback.
 */
#include "engine/window_settings.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/testing/driver.h"

namespace eng {
namespace {

// Differs from the sizes stored below, so a result shows whether it came from the store or the
// fallback.
const WindowSettings kDefault{1136, 640, false};

TEST(WindowSettings, RememberedAcrossARestartUnderKeysOfTheirOwn) {
    testing::Driver d;
    EXPECT_EQ(loadWindowSettings(d.store(), kDefault), kDefault);  // nothing stored yet
    d.store().setInt("MYGUM", 50000);
    saveWindowSettings(d.store(), {1600, 900, true});
    d.restart();
    EXPECT_EQ(loadWindowSettings(d.store(), kDefault), (WindowSettings{1600, 900, true}));
    EXPECT_EQ(d.store().getInt("MYGUM"), 50000);  // the game's keys are left alone

    // A size nobody's window had is not kept; the flag still is.
    saveWindowSettings(d.store(), {0, 900, false});
    // The height of 900 was fine, but the width of 0 refuses the pair, so the earlier 1600 × 900
    // stays.
    EXPECT_EQ(loadWindowSettings(d.store(), kDefault), (WindowSettings{1600, 900, false}));
}

TEST(WindowSettings, NonsenseInTheStoreFallsBack) {
    struct Case {
        int64_t width, height, fullscreen;
        WindowSettings expected;
    };
    // The whole value is 4294968096, far above the largest side; cut to 32 bits it would be 800
    // and pass.
    const int64_t wraps = (int64_t(1) << 32) + 800;  // low 32 bits look like a size
    const Case cases[] = {
        {1280, 720, 1, {1280, 720, true}},   {-5, 720, 1, {1136, 640, true}},
        {1280, 0, 0, {1136, 640, false}},    {1280, 100000, 0, {1136, 640, false}},
        {wraps, 720, 0, {1136, 640, false}}, {1280, 720, 7, {1280, 720, false}},
        {1280, 720, -1, {1280, 720, false}},
    };
    testing::Driver d;
    for (const Case& c : cases) {
        // Written directly, since saveWindowSettings would refuse the bad sizes. Each case sets
        // all three keys, so nothing carries over from the one before.
        d.store().setInt64("desktop.window.width", c.width);
        d.store().setInt64("desktop.window.height", c.height);
        d.store().setInt64("desktop.window.fullscreen", c.fullscreen);
        EXPECT_EQ(loadWindowSettings(d.store(), kDefault), c.expected)
            << c.width << " x " << c.height << ", fullscreen " << c.fullscreen;
    }
}

}  // namespace
}  // namespace eng

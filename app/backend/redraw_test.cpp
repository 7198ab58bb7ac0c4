// The window redraws only what changed between frames; what it shows must be what a full redraw
// shows, pixel for pixel, at every moment of the title, the prologue, the menu and a match.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/headless_session.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/session.h"
#include "match/game_run.h"
#include "test_support/game_fixture.h"

namespace {

std::string firstDifference(const eng::sdl::Offscreen& kept, const eng::sdl::Offscreen& full, int w,
                            int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (kept.pixel(x, y) != full.pixel(x, y)) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "pixel (%d,%d): %06x kept, %06x full", x, y,
                              kept.pixel(x, y), full.pixel(x, y));
                return buf;
            }
    return "";
}

TEST(PartialRedraw, EqualsAFullRedrawThroughTitleMenuAndMatch) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GameFixture f;
    // Scaled (not 1:1), so that clipped edges of scaled pictures are exercised too.
    constexpr int kW = 960, kH = 540;
    eng::sdl::Session session(GOSTOP_RES_DIR, true);
    ASSERT_TRUE(session.ok());
    HeadlessSession s = seededSession(5, 1, 1);
    SessionWalker walker(s);
    f.launch();
    eng::sdl::Offscreen kept(kW, kH, session.fonts()), full(kW, kH, session.fonts());
    ASSERT_TRUE(kept.ok() && full.ok());

    // Every frame of the first seconds (rating notice, logo, prompt), then every twelfth: a
    // stale rectangle stays wrong until something redraws it, so it is still caught. The walk
    // reaches the match's deal and first plays within the 40 s.
    int compared = 0, quiet = 0;
    bool sawMatch = false;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        f.d().frames(1);
        ASSERT_LT(walker.afterFrame(1.0 / 60), 0);
        if (kept.update() == 0) ++quiet;
        sawMatch = sawMatch || runningLayer<gameRun>() != nullptr;
        if (frame > 240 && frame % 12 != 0) continue;
        full.render();
        ++compared;
        if (!kept.samePixels(full))
            FAIL() << "frame " << frame << ", " << firstDifference(kept, full, kW, kH);
    }
    EXPECT_GT(compared, 350);
    EXPECT_TRUE(sawMatch);
    EXPECT_GT(quiet, 60);  // frames that changed nothing visible drew nothing
}

}  // namespace

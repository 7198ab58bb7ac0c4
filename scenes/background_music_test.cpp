// Leaving for the background and coming back: the menu tune returns only where it belongs.
#include <gtest/gtest.h>

#include "app/title_scene.h"
#include "scenes/main_scene.h"
#include "scenes/pasan_scene.h"
#include "scenes/prolog_scene.h"
#include "state/globals.h"
#include "test_support/scene_steps.h"

namespace {

void roundTrip() {
    currentAppDelegate()->applicationDidEnterBackground();
    EXPECT_FALSE(scenetest::musicPlaying());
    currentAppDelegate()->applicationWillEnterForeground();
}

TEST(BackgroundMusic, ComesBackOnlyWhereItPlayedOrBelongs) {
    GameFixture f;
    f.launch();
    // The title's rating picture: silent before, silent after.
    roundTrip();
    EXPECT_FALSE(scenetest::musicPlaying());
    // The logo is up and the tune plays: it comes back.
    f.waitForTitleTap();
    ASSERT_TRUE(scenetest::musicPlaying());
    roundTrip();
    EXPECT_TRUE(scenetest::musicPlaying());
    // The prologue keeps the title's tune.
    scenetest::open<prologScene>(f);
    roundTrip();
    EXPECT_TRUE(scenetest::musicPlaying());
    // The player-bankruptcy screen is silent and stays so.
    Sound::stopBGM();
    scenetest::open<pasanScene>(f);
    roundTrip();
    EXPECT_FALSE(scenetest::musicPlaying());
    // The menu reached with the music left off (as a match or a video may leave it) is mended.
    scenetest::open<mainScene>(f);
    ASSERT_FALSE(scenetest::musicPlaying());
    roundTrip();
    EXPECT_TRUE(scenetest::musicPlaying());
    // Sound off: nothing, anywhere.
    gSound = 0;
    roundTrip();
    EXPECT_FALSE(scenetest::musicPlaying());
}

}  // namespace

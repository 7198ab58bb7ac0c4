// A fresh install from the first frame: title, prologue, the menu, a match against opponent 1
// and back to the menu.
#include <gtest/gtest.h>

#include "app/headless_session.h"
#include "app/title_scene.h"
#include "match/game_run.h"
#include "scenes/main_scene.h"
#include "scenes/prolog_scene.h"
#include "scenes/scene_test_kit.h"
#include "state/globals.h"

using namespace eng;

namespace {

TEST(FreshInstall, TitlePrologueMenuMatchAndBack) {
    GameFixture f;
    f.launch();
    f.waitForTitleTap();
    f.d().tapAt({568, 320});
    ASSERT_TRUE(f.d().runUntil([] { return runningLayer<prologScene>() != nullptr; }, 1.0));
    int taps = 0;
    ASSERT_TRUE(f.d().runUntil(
        [&] {
            if (auto* p = runningLayer<prologScene>(); p && p->tapReady) {
                f.d().tapAt({568, 320});
                ++taps;
            }
            return runningLayer<mainScene>() != nullptr;
        },
        30.0));
    EXPECT_EQ(taps, 10);
    EXPECT_EQ(f.d().store().getInt("PROLOG", 0), 1);

    mainScene* m = runningLayer<mainScene>();
    EXPECT_TRUE(scenetest::musicPlaying());  // the title's tune carries on
    EXPECT_EQ(f.d().findAllByPicture("lock.png").size(), 8u);
    ASSERT_TRUE(f.d().tap(m->mainPanel->getChildByTag(30)));
    ASSERT_TRUE(f.d().tap(m->overlayPanel->getChildByTag(21)));
    ASSERT_TRUE(f.d().runUntil([] { return runningLayer<gameRun>() != nullptr; }, 1.0));
    EXPECT_EQ(PC_LEVEL, 1);
    EXPECT_EQ(GUM_AI, 50000);

    // Leaving through the match's quit form leads back to a fresh menu with its music.
    f.d().advance(1.0);
    f.d().key(6);
    ASSERT_TRUE(isExit);
    gameRun* g = runningLayer<gameRun>();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(f.d().tap(g->exitLayer->dialogPanel->getChildByTag(11)));
    ASSERT_TRUE(f.d().runUntil([] { return runningLayer<mainScene>() != nullptr; }, 1.0));
    EXPECT_FALSE(isINGAME);
    EXPECT_TRUE(scenetest::musicPlaying());
}

// The whole road with the user's side played by the bot, to a settled round and the menu; it
// needs the whole match, so it says where it stopped when the match cannot finish a round.
TEST(FreshInstall, ARoundAgainstOpponentOneIsSettledAndTheMenuReached) {
    GameFixture f;
    HeadlessSession s;
    s.rounds = 1;
    s.out = nullptr;
    s.maxRoundSeconds = 300;
    SessionWalker walker(s);
    f.launch();
    int rc = -1;
    for (int i = 0; i < 60 * 900 && rc < 0; ++i) {
        f.d().frames(1);
        rc = walker.afterFrame(1.0 / 60);
    }
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(walker.roundsEnded(), 1);
    EXPECT_NE(runningLayer<mainScene>(), nullptr);
    EXPECT_EQ(f.d().store().getInt("PROLOG", 0), 1);
}

}  // namespace

// A fresh install from the first frame: title, prologue, the menu, a match against opponent 1
// and back to the menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/headless_session.h"
#include "app/title_scene.h"
#include "match/game_run.h"
#include "scenes/main_scene.h"
#include "scenes/prolog_scene.h"
#include "scenes/scene_kit.h"
#include "state/globals.h"
#include "test_support/scene_steps.h"
#include "ui/util_image.h"

using namespace eng;

namespace {

TEST(FreshInstall, TitlePrologueMenuMatchAndBack) {
    GameFixture f;
    f.launch();
    f.waitForTitleTap();
    f.d().tapAt({568, 320});
    ASSERT_TRUE(f.d().runUntil([] { return runningLayer<prologScene>() != nullptr; }, 1.0));
    EXPECT_EQ(scenetest::tapThrough<prologScene>(f, 30.0), 10);
    ASSERT_NE(runningLayer<mainScene>(), nullptr);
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

// The whole road with the user's side played by the bot through the real widgets: the menu's box
// of opponent 1 and its question's Yes, a settled round, and the menu again showing the settled
// money. It needs the whole match, so it says where it stopped when the match cannot finish.
TEST(FreshInstall, ARoundAgainstOpponentOneIsSettledAndTheMenuReached) {
    GameFixture f;
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    HeadlessSession s;
    s.rounds = 1;
    s.out = out;
    s.maxRoundSeconds = 300;
    int rc = -1, ended = 0;
    {
        SessionWalker walker(s);
        f.launch();
        for (int i = 0; i < 60 * 900 && rc < 0; ++i) {
            f.d().frames(1);
            rc = walker.afterFrame(1.0 / 60);
        }
        ended = walker.roundsEnded();
    }
    const std::string said = readBack(out);
    std::fclose(out);
    ASSERT_EQ(rc, 0) << said.substr(said.size() > 3000 ? said.size() - 3000 : 0);
    EXPECT_EQ(ended, 1);
    // In this order: the title, the prologue, the menu's box and question, the match, the menu.
    std::size_t at = 0;
    for (const char* step : {"scene: title", "scene: prologue", "scene: main menu",
                             "menu: opponent 1 -> tap", "menu: play this opponent -> yes",
                             "scene: match", "end of round 1", "scene: main menu"}) {
        at = said.find(step, at);
        ASSERT_NE(at, std::string::npos) << step;
    }
    EXPECT_EQ(PC_LEVEL, 1);
    EXPECT_EQ(f.d().store().getInt("PROLOG", 0), 1);

    // Settled: what one side gained the other lost, it is in the save, and the rebuilt menu shows
    // it.
    const int64_t opponent = *charGumSlot(1);
    EXPECT_NE(GUM_MY, kUserStartGum);
    EXPECT_EQ(GUM_MY + opponent, kUserStartGum + UtilImage::getCharStartGum(1));
    EXPECT_EQ(static_cast<int64_t>(f.d().store().getDouble("MYGUM", -1)), GUM_MY);
    EXPECT_EQ(f.d().store().getInt64("CHGUM1", -1), opponent);
    mainScene* m = runningLayer<mainScene>();
    ASSERT_NE(m, nullptr);
    auto* money = dynamic_cast<Label*>(m->infoPanel->getChildByTag(2));
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->string(), kit::money(GUM_MY));
}

}  // namespace

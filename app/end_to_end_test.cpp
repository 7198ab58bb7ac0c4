// From a fresh install to settled money in the save: the title, the prologue, the main menu and
// matches against opponent 1, played through the real widgets by the bot until the user has
// both won and lost a round; then the process is "killed" and the money read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/headless_session.h"
#include "match/game_run.h"
#include "state/globals.h"
#include "test_support/game_fixture.h"
#include "ui/util_image.h"
#include "util/user_math.h"

namespace {

struct Ends : MatchObserver {
    int wins = 0, losses = 0;
    int64_t userAfter = -1, opponentAfter = -1;
    void onRoundEnd(gameRun&, const RoundEndRecord& r) override {
        wins += r.winner == 0;
        losses += r.winner == 1;
    }
};

TEST(EndToEnd, FreshInstallToWonAndLostRoundsKeptAcrossARestart) {
    GameFixture f;
    UserMath::fixSeed(3);
    Ends ends;
    std::FILE* out = std::tmpfile();
    HeadlessSession s;
    s.opponent = 1;
    s.rounds = 12;
    s.out = out;
    s.checker = &ends;
    int rc = -1;
    {
        SessionWalker walker(s);
        f.launch();
        for (int frame = 0; rc < 0 && frame < 60 * 60 * 120; ++frame) {
            f.d().frames(1);
            rc = walker.afterFrame(1.0 / 60);
        }
    }
    const std::string text = readBack(out);
    std::fclose(out);
    ASSERT_EQ(rc, 0) << text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
    for (const char* seen : {"scene: title", "scene: prologue", "scene: main menu", "scene: match"})
        EXPECT_NE(text.find(seen), std::string::npos) << seen;
    EXPECT_GE(ends.wins, 1);
    EXPECT_GE(ends.losses, 1);
    EXPECT_NE(GUM_MY, kUserStartGum);  // money changed hands

    // What the player had when the app was killed is what the next start shows.
    const int64_t user = GUM_MY, opponent = *charGumSlot(1);
    const int bankruptcies = *charPasanSlot(1);
    EXPECT_EQ(static_cast<int64_t>(f.d().store().getDouble("MYGUM", -1)), user);
    f.d().restart();
    nativeAppDestroy();
    resetProcessGlobals();
    f.launch();
    f.waitForTitleTap();
    EXPECT_EQ(GUM_MY, user > 0 ? user : kUserStartGum);  // a fresh start refills an empty purse
    EXPECT_EQ(*charGumSlot(1), opponent);
    EXPECT_EQ(*charPasanSlot(1), bankruptcies);
    EXPECT_EQ(f.d().store().getInt("PROLOG", 0), 1);
}

}  // namespace

// Whole rounds with stray touches: while the bot plays the user's side through the real widgets,
// a seeded stream of extra taps lands on the user's hand, the floor and the deck peek every
// other frame, in every phase of the turn (cards in flight, the opponent's turn, announcements,
// dialogs). No tap may play out of turn: the sides alternate (a hand bonus card aside), and at
// every settled play each card is in exactly one place.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/headless_session.h"
#include "match/game_run.h"
#include "rules/static.h"
#include "state/globals.h"
#include "test_support/game_fixture.h"
#include "test_support/match_fixture.h"
#include "util/user_math.h"

namespace {

struct PlayWatch : MatchObserver {
    int lastSide = -1;
    bool lastWasHandBonus = false;
    int plays = 0;
    std::string failure;
    void onPlay(gameRun& g, const PlayRecord& p) override {
        ++plays;
        if (!failure.empty()) return;
        // A side plays twice in a row only after a bonus card from its hand.
        if (p.side == lastSide && !lastWasHandBonus)
            failure = "side " + std::to_string(p.side) + " played twice in a row (plays " +
                      std::to_string(g.myPlayCount) + "/" + std::to_string(g.aiPlayCount) + ")";
        const std::string bad = misplacedCards(g);
        if (failure.empty() && !bad.empty()) failure = "after a play:" + bad;
        const int diff = g.myPlayCount - g.aiPlayCount;
        if (failure.empty() && (diff > 1 || diff < -1))
            failure =
                "plays " + std::to_string(g.myPlayCount) + "/" + std::to_string(g.aiPlayCount);
        lastSide = p.side;
        lastWasHandBonus = p.fromHandBonus;
    }
    void onRoundEnd(gameRun&, const RoundEndRecord&) override {
        lastSide = -1;
        lastWasHandBonus = false;
    }
};

TEST(StrayTouches, NeverPlayOutOfTurn) {
    for (unsigned seed : {5u, 11u, 17u}) {
        GameFixture f;
        f.d().store().setDouble("MYGUM", 1e9);
        UserMath::fixSeed(seed);
        PlayWatch watch;
        HeadlessSession s;
        s.opponent = 3;
        s.rounds = 20;
        s.player = "ai";
        s.botSeed = seed;
        s.out = nullptr;
        s.checker = &watch;
        SessionWalker walker(s);
        f.launch();
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> handX(10, 1126), floorX(150, 800), handY(20, 130),
            floorY(200, 480);
        int rc = -1;
        for (int frame = 0; frame < s.rounds * 60 * 600 && rc < 0; ++frame) {
            f.d().frames(1);
            if (runningLayer<gameRun>() && frame % 2 == 0) {
                const unsigned what = rng() % 16;
                if (what == 0)
                    f.d().tapAt({868, 282});  // the deck peek
                else if (what < 9)
                    f.d().tapAt({handX(rng), handY(rng)});
                else
                    f.d().tapAt({floorX(rng), floorY(rng)});
            }
            rc = walker.afterFrame(1.0 / 60);
        }
        EXPECT_EQ(rc, 0) << "seed " << seed;
        EXPECT_EQ(watch.failure, "") << "seed " << seed;
        EXPECT_EQ(walker.roundsEnded(), s.rounds) << "seed " << seed;
        EXPECT_GT(watch.plays, 20 * s.rounds / 2) << "seed " << seed;
    }
}

}  // namespace

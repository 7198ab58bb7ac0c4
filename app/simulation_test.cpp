// Seeded simulations of whole matches through the real scenes: the bot taps real widgets, the
// opponent plays by its rules, every frame of the clock runs. After every frame the table must
// account for each card once whenever it is at rest, and the two moneys may only change through
// the named refills and rewards; every round must end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>

#include "app/headless_session.h"
#include "dialogs/popup_layer.h"
#include "match/game_run.h"
#include "match/test_layer.h"
#include "rules/static.h"
#include "state/globals.h"
#include "test_support/game_fixture.h"
#include "test_support/match_fixture.h"

namespace {

// At rest: the user may touch a card (playing, the user's turn, no card move queued or
// running, the table unblocked, no dialog); cards in flight are between two places by design.
bool atRest(const gameRun& g) {
    return g.step == 3 && Static::getInstance()->whoseTurn == 0 && !g.aniQueueActive &&
           !g.aniBusy && g.aniQueue.empty() && !g.blockLayout->isVisible() &&
           !g.myCover->isVisible() && !(g.popup && g.popup->isDialogOpen());
}

// Remembers the money changes the match names, so the frame loop can tell them from others.
struct MoneyWatch : MatchObserver {
    int64_t named = 0;  // refills and rewards told since the last look
    bool told = false;
    int64_t before = 0;
    int ends = 0;
    void onMoney(const char* why) override {
        const std::string w = why;
        if (w.find("refill") != std::string::npos || w.find("reward") != std::string::npos)
            told = true;
    }
    // A settled play leaves every card in one place too.
    int playChecks = 0;
    std::string playFailure;
    void onPlay(gameRun& g, const PlayRecord&) override {
        ++playChecks;
        const std::string bad = misplacedCards(g);
        if (!bad.empty() && playFailure.empty()) playFailure = "after a play:" + bad;
    }
    // The features around the cards, as the bots reach them.
    int carries = 0, maxMillgi = 1;
    void onDecision(gameRun&, int side, const char* what, int value) override {
        if (side == 0 && std::string(what) == "carry_over" && value == 1) ++carries;
    }
    void onRoundEnd(gameRun&, const RoundEndRecord& r) override {
        maxMillgi = std::max(maxMillgi, r.millgi);
        ++ends;
        if (r.opponentBankrupt || r.refill > 0) told = true;
    }
};

// What the table is doing, for a failure message.
std::string describe(const gameRun& g) {
    return " [turn " + std::to_string(Static::getInstance()->whoseTurn) + ", deck position " +
           std::to_string(g.deckPos) + ", plays " + std::to_string(g.myPlayCount) + "/" +
           std::to_string(g.aiPlayCount) + ", effects " + std::to_string(g.effectQueue.size()) +
           ", announcements " + std::to_string(g.armQueue.size()) + ", piles " +
           std::to_string(g.myPeeCount) + "/" + std::to_string(g.othPeeCount) + "]";
}

gameRun* match() {
    return runningLayer<gameRun>();
}

struct SimRun {
    int rounds = 0;
    int restChecks = 0;
    std::string failure;
    int carries = 0, maxMillgi = 1;
    int shopGrants = 0, deckPeeks = 0, handPeeks = 0, handViews = 0, freeOffers = 0;
};

// The peek items' stocks move by the match's own steps only: one spent, or 20 bought.
void countItems(const gameRun& g, SimRun& run, int& back, int& other, bool& viewOpen,
                bool& offerOpen) {
    for (auto [now, was, peeks] : {std::tuple{GBACKVIEW, &back, &run.deckPeeks},
                                   std::tuple{GOTHVIEW, &other, &run.handPeeks}}) {
        if (*was >= 0 && now == *was - 1) ++*peeks;
        if (*was >= 0 && now == *was + 20) ++run.shopGrants;
        if (*was >= 0 && now != *was && now != *was - 1 && now != *was + 20 && run.failure.empty())
            run.failure =
                "an item stock moved from " + std::to_string(*was) + " to " + std::to_string(now);
        *was = now;
    }
    const bool view = g.aiLayer && !g.aiLayer->viewClosed;
    if (view && !viewOpen) ++run.handViews;
    viewOpen = view;
    const bool offer = g.popup && g.popup->freePanel && g.popup->freePanel->isVisible();
    if (offer && !offerOpen) ++run.freeOffers;
    offerOpen = offer;
}

SimRun simulate(const char* player, unsigned seed, int opponent, int rounds) {
    GameFixture f;
    f.d().store().setDouble("MYGUM", 1e9);
    MoneyWatch money;
    HeadlessSession s = seededSession(seed, opponent, rounds, player);
    s.checker = &money;
    SessionWalker walker(s);
    f.launch();
    SimRun run;
    int64_t last = -1;
    int back = -1, other = -1;
    bool viewOpen = false, offerOpen = false;
    for (int frame = 0; frame < rounds * 60 * 600; ++frame) {
        f.d().frames(1);
        gameRun* g = match();
        if (g && atRest(*g)) {
            ++run.restChecks;
            const std::string bad = misplacedCards(*g);
            if (!bad.empty()) {
                run.failure = "frame " + std::to_string(frame) + ":" + bad + describe(*g);
                break;
            }
        }
        if (g) countItems(*g, run, back, other, viewOpen, offerOpen);
        if (g) {
            const int64_t sum = GUM_MY + GUM_AI;
            if (last >= 0 && sum != last && !money.told) {
                run.failure = "frame " + std::to_string(frame) + ": the moneys' sum moved from " +
                              std::to_string(last) + " to " + std::to_string(sum) +
                              " without a refill or reward";
                break;
            }
            last = sum;
        } else {
            last = -1;  // the menu reloads the opponent's money
        }
        money.told = false;
        const int rc = walker.afterFrame(1.0 / 60);  // the bot looks after the checks
        if (rc >= 0) {
            if (rc != 0) run.failure = "the run ended with status " + std::to_string(rc);
            break;
        }
    }
    run.rounds = walker.roundsEnded();
    run.carries = money.carries;
    run.maxMillgi = money.maxMillgi;
    run.restChecks += money.playChecks;
    if (run.failure.empty()) run.failure = money.playFailure;
    return run;
}

TEST(Simulation, EveryCardOncePerRestAndMoneyOnlyMovesBetweenTheSides) {
    struct Case {
        const char* player;
        unsigned seed;
        int opponent;
        int rounds;
    };
    SimRun all;
    for (const Case& c : {Case{"ai", 1, 1, 12}, Case{"random", 2, 1, 12}, Case{"ai", 3, 5, 8},
                          Case{"random", 4, 9, 8}}) {
        const SimRun r = simulate(c.player, c.seed, c.opponent, c.rounds);
        EXPECT_EQ(r.failure, "") << c.player << " seed " << c.seed;
        EXPECT_EQ(r.rounds, c.rounds) << c.player << " seed " << c.seed;
        EXPECT_GT(r.restChecks, 15 * c.rounds);
        all.carries += r.carries;
        all.maxMillgi = std::max(all.maxMillgi, r.maxMillgi);
        all.shopGrants += r.shopGrants;
        all.deckPeeks += r.deckPeeks;
        all.handPeeks += r.handPeeks;
        all.handViews += r.handViews;
        all.freeOffers += r.freeOffers;
    }
    // Both bots reach what a player can reach around the cards.
    EXPECT_GT(all.carries, 0);
    EXPECT_GT(all.maxMillgi, 1);
    EXPECT_GT(all.shopGrants, 0);
    EXPECT_GT(all.deckPeeks, 0);
    EXPECT_GT(all.handPeeks, 0);
    EXPECT_EQ(all.handViews, all.handPeeks);  // each hand peek opened the view
    EXPECT_GT(all.freeOffers, 0);
}

}  // namespace

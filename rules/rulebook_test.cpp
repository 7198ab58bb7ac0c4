#include "rules/rulebook.h"

#include <gtest/gtest.h>

#include <string>

using namespace rulebook;

TEST(Rulebook, GoStopDue) {
    struct Case {
        int points, go, lastGo;
        bool due;
    } cases[] = {
        {6, 0, 0, false}, {7, 0, 0, true},   {7, 1, 7, false},
        {8, 1, 7, true},  {9, 2, 10, false},  // points fell below the last Go (pees stolen)
        {7, 0, 9, true},                      // no Go yet: a stale record does not count
    };
    for (const Case& c : cases)
        EXPECT_EQ(goStopDue(c.points, c.go, c.lastGo), c.due) << c.points << " " << c.go;
}

// A played card: no pile of its month, or one; the shake and the bomb take three in hand.
TEST(Rulebook, PlayKind) {
    EXPECT_EQ(playKind(false, 1), PlayKind::ToEmpty);
    EXPECT_EQ(playKind(false, 2), PlayKind::ToEmpty);
    EXPECT_EQ(playKind(false, 3), PlayKind::ShakeAsked);
    EXPECT_EQ(playKind(true, 2), PlayKind::OntoPile);
    EXPECT_EQ(playKind(true, 3), PlayKind::Bomb);
}

TEST(Rulebook, WaysARoundIsOver) {
    EXPECT_EQ(threePpukWinner(2, 2), -1);
    EXPECT_EQ(threePpukWinner(3, 1), 0);
    EXPECT_EQ(threePpukWinner(3, 3), 1);  // the opponent's is counted first
    EXPECT_EQ(handsEmptyWinner(10, 9, 0, 5), -1);
    EXPECT_EQ(handsEmptyWinner(10, 10, 3, 3), 0);  // a tie goes to the user
    EXPECT_EQ(handsEmptyWinner(10, 10, 3, 4), 1);
    EXPECT_TRUE(lastCardWins(10));
    EXPECT_FALSE(lastCardWins(9));

    struct Case {
        bool stop;
        int ppuk, points, go, lastGo;
        const char* why;
    } cases[] = {
        {true, 3, 9, 0, 0, "stop"},         {false, 3, 9, 0, 0, "three_ppuk"},
        {false, 0, 7, 0, 0, "last_card"},   {false, 0, 8, 1, 8, "hands_empty"},
        {false, 0, 2, 0, 0, "hands_empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(endWayName(endWayOf(c.stop, c.ppuk, c.points, c.go, c.lastGo))),
                  c.why);
}

// The multiplier's steps as the explanation line reads them; the total is getBaesu's.
TEST(Rulebook, BaesuSteps) {
    objJumsu win, lose;
    win.peePoints = 10;
    win.gwangCount = 5;
    lose.peePoints = 7;
    BaesuInput in;
    in.winnerGo = 4;
    in.loserGo = 1;
    in.shakes = 1;
    in.millgi = 2;
    const Baesu b = baesu(win, lose, in);
    EXPECT_EQ(b.goSteps, 2);
    EXPECT_TRUE(b.peeBak && b.gwangBak && b.goBak && b.fiveGwang);
    EXPECT_FALSE(b.mungBak || b.mission);
    EXPECT_EQ(b.total,
              (1 << 6) * 2 * 2);  // 2^(shake + 2 Go + pee, gwang, go bak) x5 gwang x millgi

    // Five brights alone make five; a paying mission multiplies even a round without steps.
    objJumsu five, nothing;
    five.gwangCount = 5;
    nothing.gwangCount = 1;
    EXPECT_EQ(baesu(five, nothing, {}).total, 5);
    BaesuInput m;
    m.missionPays = true;
    m.missionTimes = 3;
    EXPECT_EQ(baesu(nothing, nothing, m).total, 3);
    EXPECT_EQ(baesu(nothing, nothing, {}).total, 0);
}

TEST(Rulebook, MissionPaysItsWinnerOrEveryoneWithoutACard) {
    EXPECT_TRUE(missionPays(true, 2, 5, 0));
    EXPECT_FALSE(missionPays(true, 2, 5, 1));
    EXPECT_TRUE(missionPays(true, 3, 5, 1));
    EXPECT_TRUE(missionPays(true, 0, 0, 1));  // no mission card
    EXPECT_FALSE(missionPays(false, 2, 5, 0));
}

// The items the result dialogs list are the ones the score adds up.
TEST(Rulebook, PointsItemByItem) {
    struct Case {
        int gwang, ten, five, pee;
        bool rain;
        int godori, hong, chung, cho;
        Points want;
    } cases[] = {
        {2, 4, 4, 9, false, 2, 2, 2, 2, {}},  // one short of everything: nothing
        {3, 5, 5, 10, true, 0, 0, 0, 0, {.gwang = 2, .animals = 1, .ribbons = 1, .pee = 1}},
        {3,
         0,
         0,
         0,
         false,
         3,
         3,
         3,
         3,
         {.gwang = 3, .godori = 5, .hongdan = 3, .chungdan = 3, .chodan = 3}},
        {4, 7, 6, 14, true, 0, 0, 0, 0, {.gwang = 4, .animals = 3, .ribbons = 2, .pee = 5}},
        {5, 0, 0, 0, true, 0, 0, 0, 0, {.gwang = 15}},
    };
    for (const Case& c : cases) {
        RoundTally t;
        t.gwangCount = c.gwang;
        t.tenCount = c.ten;
        t.fiveCount = c.five;
        t.peePoints = c.pee;
        t.hasRainGwang = c.rain;
        t.godoriCount = c.godori;
        t.hongdanCount = c.hong;
        t.chungdanCount = c.chung;
        t.chodanCount = c.cho;
        const Points p = pointsOf(t);
        SCOPED_TRACE(testing::Message() << "gwang " << c.gwang << " pee " << c.pee);
        EXPECT_EQ(p.gwang, c.want.gwang);
        EXPECT_EQ(p.animals, c.want.animals);
        EXPECT_EQ(p.ribbons, c.want.ribbons);
        EXPECT_EQ(p.pee, c.want.pee);
        EXPECT_EQ(p.godori, c.want.godori);
        EXPECT_EQ(p.hongdan, c.want.hongdan);
        EXPECT_EQ(p.chungdan, c.want.chungdan);
        EXPECT_EQ(p.chodan, c.want.chodan);
        EXPECT_EQ(p.total(), c.want.total());
    }
}

/*
 * Checks the round-end rules on hand-written counts, and at the end on a RoundState filled field
 * by field, so no round has to be dealt. Expected amounts are spelled out as points plus Goes,
 * times multiplier, times stake. The nine-month threshold and the instant-win points are read from
 * the rulebook and follow a change there, while the seven points and ten plays in the table are
 * literals and must be edited by hand.
 */
#include "rules/round_end.h"

#include <gtest/gtest.h>

namespace {

using roundOver::Due;
using roundOver::SideCounts;

TEST(RoundOverRules, WhatAHandedOverTurnLeadsTo) {
    // Each side's numbers fill SideCounts in its field order: points, go, lastGoScore, plays.
    // Reordering that struct would silently change what the rows mean. So {8, 1, 8, 6} is 8 points
    // after one Go called at 8, with six cards played; it is not due again until 9.
    struct Case {
        const char* name;
        SideCounts user, opponent;
        Due due;
        int side;
    } cases[] = {
        {"below seven", {6, 0, 0, 4}, {6, 0, 0, 4}, Due::PlayOn, -1},
        {"user at seven", {7, 0, 0, 4}, {0, 0, 0, 4}, Due::GoStop, 0},
        {"both due: the user first", {7, 0, 0, 5}, {9, 0, 0, 4}, Due::GoStop, 0},
        {"opponent due", {3, 0, 0, 5}, {9, 0, 0, 4}, Due::GoStop, 1},
        {"after a Go, not at the same points", {8, 1, 8, 6}, {0, 0, 0, 6}, Due::PlayOn, -1},
        {"after a Go, one point more", {9, 1, 8, 6}, {0, 0, 0, 6}, Due::GoStop, 0},
        {"due on the last card wins", {8, 0, 0, 10}, {0, 0, 0, 9}, Due::LastCard, 0},
        {"the opponent's last card", {0, 0, 0, 9}, {7, 0, 0, 10}, Due::LastCard, 1},
        {"hands out, a tie is the user's", {3, 0, 0, 10}, {3, 0, 0, 10}, Due::HandsEmpty, 0},
        {"hands out, the higher score", {2, 0, 0, 10}, {5, 0, 0, 10}, Due::HandsEmpty, 1},
    };
    for (const Case& c : cases) {
        // Names the failing row, since all rows share the same two expectations.
        SCOPED_TRACE(c.name);
        const roundOver::AfterTurn a = roundOver::afterTurn(c.user, c.opponent);
        EXPECT_EQ(a.due, c.due);
        EXPECT_EQ(a.side, c.side);
    }
}

TEST(RoundOverRules, AGoRaisesTheBarToItsPoints) {
    int go = 0, last = 0;
    roundOver::declareGo(go, last, 8);
    EXPECT_EQ(go, 1);
    EXPECT_EQ(last, 8);
    // The opponent's empty counts leave it with no points and no plays, so only the user's bar is
    // tested: 8 points are not above the 8 of the last Go.
    EXPECT_EQ(roundOver::afterTurn({8, go, last, 7}, {}).due, Due::PlayOn);
}

TEST(RoundOverRules, TermsOfAStopAndOfAnInstantWin) {
    roundOver::EndInput in;
    in.winner = 1;
    in.points = 9;
    in.go = 2;
    in.shakes = 1;
    // Set by hand to a value that terms has to copy, not work out from the flags and multipliers
    // around it.
    in.baesu.total = 4;
    in.baesu.peeBak = true;
    in.baesu.mission = true;
    in.millgi = 2;
    in.missionMultiplier = 3;
    in.stake = 100;

    const RoundEnd stop = roundOver::terms(in);
    EXPECT_STREQ(stop.why, "stop");
    EXPECT_EQ(stop.winner, 1);
    EXPECT_EQ(stop.baesu, 4);
    EXPECT_TRUE(stop.peeBak);
    EXPECT_EQ(stop.mission, 3);
    // This is 4400. The carried 2 and the mission's 3 are set in the input but must not be
    // multiplied in on top of the total.
    EXPECT_EQ(stop.amount, (9 + 2) * 4 * 100);

    // The same input is reused with only the way changed, so its pee bak, mission and total of 4
    // are still set. The checks below show that terms drops them for an instant win.
    for (rulebook::EndWay way : {rulebook::EndWay::Chongtong, rulebook::EndWay::ThreePpuk}) {
        in.way = way;
        const RoundEnd e = roundOver::terms(in);
        EXPECT_STREQ(e.why, rulebook::endWayName(way));
        EXPECT_EQ(e.baesu, 2);  // the carried multiplier alone
        EXPECT_FALSE(e.peeBak);
        EXPECT_EQ(e.mission, 0);
        EXPECT_EQ(e.amount, rulebook::kInstantWinPoints * 2 * 100);
    }
}

}  // namespace

namespace {

TEST(RoundOverRules, WhatAnEndOfTurnShowsBeforeHandingOver) {
    EXPECT_TRUE(roundOver::firstPpukDue(false, 1, 1));
    EXPECT_FALSE(roundOver::firstPpukDue(true, 1, 1));   // paid once
    EXPECT_FALSE(roundOver::firstPpukDue(false, 2, 1));  // made on a later play
    EXPECT_FALSE(roundOver::firstPpukDue(false, 1, 0));

    EXPECT_TRUE(roundOver::missionDue(1, 1, false));
    EXPECT_FALSE(roundOver::missionDue(1, 0, false));  // the other side has not played yet
    EXPECT_FALSE(roundOver::missionDue(1, 1, true));

    // Tested at the threshold and one below it, then with each of the other two conditions broken
    // alone.
    const int enough = rulebook::kNineMonthPeePoints;
    EXPECT_TRUE(roundOver::nineMonthDue(false, enough, true));
    EXPECT_FALSE(roundOver::nineMonthDue(false, enough - 1, true));
    EXPECT_FALSE(roundOver::nineMonthDue(false, enough, false));
    EXPECT_FALSE(roundOver::nineMonthDue(true, enough, true));
}

}  // namespace

namespace {

// The terms read from the round itself: the winner's side, the carried multiplier, the mission.
TEST(RoundOverRules, TermsOfTheRoundAsItStands) {
    // Fields not set here keep their defaults, and the winner is side 1, so a mix-up of winner and
    // loser would show in the points and the pee bak.
    RoundState s;
    s.millgi = 2;
    s.sides[1].points = 8;
    s.sides[1].go = 1;
    s.sides[1].shakes = 1;
    s.sides[1].tally.peePoints = 10;  // the user has no pee: pee bak
    s.sides[0].tally.peePoints = 0;
    const RoundEnd e = roundOver::termsOf(s, 1, rulebook::EndWay::Stop, 100);
    const rulebook::Baesu b = roundOver::baesuOf(s, 1);
    EXPECT_EQ(e.winner, 1);
    EXPECT_EQ(e.points, 8);
    EXPECT_EQ(e.go, 1);
    EXPECT_EQ(e.shakes, 1);
    EXPECT_EQ(e.millgi, 2);
    // Compared with a separate baesuOf call, so this checks that termsOf passes the multiplier
    // through, whatever its value.
    EXPECT_EQ(e.baesu, b.total);
    EXPECT_EQ(e.peeBak, b.peeBak);
    EXPECT_EQ(e.amount, (8 + 1) * b.total * 100);
    // Only a lower bound of 8, which leaves room for further steps; at exactly 8 the amount above
    // would be 9 * 8 * 100 = 7200.
    EXPECT_GE(b.total, 2 * 2 * 2);  // the shake, the carry-over and more
}

}  // namespace

/*
 * Checks scoring from captured counts through to money, mostly with tables of cases. The tests
 * write the shared tallies and global round values, then call the Static functions that read them,
 * so each case must set what it depends on before asking for a result. Multiplier cases are played
 * from both sides to catch mixed-up winner and loser values. Extreme inputs check that results
 * stop at their limits instead of wrapping.
 */
#include <climits>
#include <cstdint>

#include "test_support/rules_fixture.h"

namespace {

using RulesScore = RulesTest;

// Zero defaults let a case name only the counts it needs; designated initializers must follow the
// order in which the fields are declared.
struct Tally {
    int gwang = 0, ten = 0, five = 0, pee = 0, godori = 0, chung = 0, cho = 0, hong = 0;
    bool rain = false;
};

// The shared tally is reused from case to case, so it is reset first; this also clears fields that
// Tally does not carry, such as lastGoScore.
void fill(objJumsu& j, const Tally& t) {
    j.resetJumsu();
    j.gwangCount = t.gwang;
    j.tenCount = t.ten;
    j.fiveCount = t.five;
    j.peePoints = t.pee;
    j.godoriCount = t.godori;
    j.chungdanCount = t.chung;
    j.chodanCount = t.cho;
    j.hongdanCount = t.hong;
    j.hasRainGwang = t.rain;
}

// Covers both sides of the thresholds and sums independent awards. In the last row, 15 for
// brights, 3 each for animals and pees, 5 each for ribbons and godori, and 9 for three ribbon sets
// add up to 40.
TEST_F(RulesScore, PointsOfATally) {
    struct Case {
        const char* what;
        Tally t;
        int points;
    };
    // clang-format off
    const Case cases[] = {
        {"nothing", {}, 0},
        {"3 brights with the rain bright", {.gwang = 3, .rain = true}, 2},
        {"3 brights without it", {.gwang = 3}, 3},
        {"4 brights (rain or not)", {.gwang = 4, .rain = true}, 4},
        {"5 brights", {.gwang = 5, .rain = true}, 15},
        {"2 brights", {.gwang = 2}, 0},
        {"pee 9", {.pee = 9}, 0},
        {"pee 10", {.pee = 10}, 1},
        {"pee 13", {.pee = 13}, 4},
        {"4 animals", {.ten = 4}, 0},
        {"5 animals", {.ten = 5}, 1},
        {"4 ribbons", {.five = 4}, 0},
        {"6 ribbons", {.five = 6}, 2},
        {"red and blue sets, 6 ribbons", {.five = 6, .chung = 3, .hong = 3}, 8},
        {"grass set alone (3 ribbons)", {.five = 3, .cho = 3}, 3},
        {"godori, 3 animals", {.ten = 3, .godori = 3}, 5},
        {"godori, 5 animals", {.ten = 5, .godori = 3}, 6},
        {"two birds", {.ten = 2, .godori = 2}, 0},
        {"everything", {.gwang = 5, .ten = 7, .five = 9, .pee = 12, .godori = 3, .chung = 3,
                        .cho = 3, .hong = 3}, 15 + 3 + 5 + 3 + 5 + 9},
    };
    // clang-format on
    for (const Case& c : cases) {
        fill(Static::tally(0), c.t);
        // Both overloads must agree: one is handed the tally, the other looks it up by side.
        EXPECT_EQ(Static::getJumsu(Static::tally(0)), c.points) << c.what;
        EXPECT_EQ(Static::getJumsu(0), c.points) << c.what;
    }
}

// The multiplier of a won round, by the ten steps (0 and 1 both mean x1).
TEST_F(RulesScore, Multiplier) {
    // Values are given from the winner's view, and the loop below maps them to the user or the
    // opponent. missCond is written as if the user were the winner: 2 is a mission won by the
    // winner and 3 one won by the other side, while 0 and 1 stay the same for both. The default
    // millgi of 1 adds no step.
    struct Case {
        const char* what;
        Tally win, lose;
        int hun = 0, goWin = 0, goLose = 0, millgi = 1;
        bool viewMission = false;
        int missNum1 = 0, missCond = 0, missBae = 0;
        int want;
    };
    // An empty tally as loser has no brights and few pees, so it suffers a bak as soon as the
    // winner's counts reach the threshold; oneBright is there to rule out the gwang-bak.
    const Tally none{};
    const Tally oneBright{.gwang = 1};
    // clang-format off
    const Case cases[] = {
        {.what = "nothing", .win = none, .lose = none, .want = 0},
        {.what = "2 Go calls", .win = none, .lose = none, .goWin = 2, .want = 0},
        {.what = "3 Go calls", .win = none, .lose = none, .goWin = 3, .want = 2},
        {.what = "4 Go calls", .win = none, .lose = none, .goWin = 4, .want = 4},
        {.what = "one shake", .win = none, .lose = none, .hun = 1, .want = 2},
        {.what = "two shakes", .win = none, .lose = none, .hun = 2, .want = 4},
        {.what = "loser called Go", .win = none, .lose = none, .goLose = 1, .want = 2},
        {.what = "pee-bak", .win = {.pee = 10}, .lose = {.pee = 7}, .want = 2},
        {.what = "no pee-bak at loser 8", .win = {.pee = 10}, .lose = {.pee = 8}, .want = 0},
        {.what = "winner below 10 pee", .win = {.pee = 9}, .lose = none, .want = 0},
        {.what = "meong-bak", .win = {.ten = 7}, .lose = {.ten = 4}, .want = 2},
        {.what = "no meong-bak at loser 5", .win = {.ten = 7}, .lose = {.ten = 5}, .want = 0},
        {.what = "gwang-bak", .win = {.gwang = 3}, .lose = none, .want = 2},
        {.what = "no gwang-bak when the loser has one", .win = {.gwang = 3}, .lose = oneBright, .want = 0},
        // Five brights always leave the loser without one: step 4 applies before step 7.
        {.what = "5 brights alone", .win = {.gwang = 5}, .lose = none, .want = 4},
        {.what = "5 brights, one shake", .win = {.gwang = 5}, .lose = none, .hun = 1, .want = 8},
        {.what = "three baks and a shake", .win = {.gwang = 3, .ten = 7, .pee = 10}, .lose = {.ten = 1, .pee = 1},
         .hun = 1, .want = 16},
        {.what = "millgi 4 alone", .win = none, .lose = none, .millgi = 4, .want = 4},
        {.what = "millgi 4 with m 2", .win = none, .lose = none, .hun = 1, .millgi = 4, .want = 8},
        {.what = "won mission x3", .win = none, .lose = none, .viewMission = true, .missNum1 = 5, .missCond = 2,
         .missBae = 3, .want = 3},
        {.what = "won mission x3 on a shake", .win = none, .lose = none, .hun = 1, .viewMission = true, .missNum1 = 5,
         .missCond = 2, .missBae = 3, .want = 6},
        {.what = "mission won by the other side", .win = none, .lose = none, .viewMission = true, .missNum1 = 5,
         .missCond = 3, .missBae = 3, .want = 0},
        {.what = "failed mission", .win = none, .lose = none, .hun = 1, .viewMission = true, .missNum1 = 5,
         .missCond = 1, .missBae = 3, .want = 2},
        {.what = "mission not shown yet", .win = none, .lose = none, .viewMission = false, .missNum1 = 5,
         .missCond = 2, .missBae = 3, .want = 0},
        {.what = "round without mission cards", .win = none, .lose = none, .viewMission = true, .missNum1 = 0,
         .missCond = 0, .missBae = 4, .want = 4},
        {.what = "mission and millgi", .win = none, .lose = none, .millgi = 2, .viewMission = true, .missNum1 = 0,
         .missBae = 3, .want = 6},
    };
    // clang-format on
    for (int side = 0; side < 2; ++side) {
        // The globals outlive a case, so each pass rewrites both tallies and both sides' shake and
        // Go counts; a leftover value would otherwise leak into the next row.
        for (const Case& c : cases) {
            fill(Static::tally(side), c.win);
            fill(Static::tally(1 - side), c.lose);
            (side ? HUN_Ai : HUN_My) = c.hun;
            (side ? HUN_My : HUN_Ai) = 0;
            (side ? GO_Ai : GO_My) = c.goWin;
            (side ? GO_My : GO_Ai) = c.goLose;
            MILLGI = c.millgi;
            isViewMission = c.viewMission;
            MISSNUM_1 = c.missNum1;
            // The user wins the mission with 2, the opponent with 3.
            MISS_CONDISION = (side && c.missCond >= 2) ? 5 - c.missCond : c.missCond;
            MissBaeNum = c.missBae;
            // Printing the side tells a wrong rule, which fails for both, from a swapped global,
            // which fails for one.
            EXPECT_EQ(Static::getBaesu(side), c.want) << c.what << " (side " << side << ")";
        }
    }
}

// The loser's own factors never count for the winner.
TEST_F(RulesScore, MultiplierReadsOnlyTheWinnersFactors) {
    // The opponent gets shakes and a strong tally, yet the user is the side being asked about. The
    // opponent's Go count stays 0 because a Go by the loser does count for the winner, as a
    // go-bak.
    HUN_Ai = 3;
    GO_Ai = 0;
    fill(Static::tally(1), {.gwang = 5, .ten = 9, .pee = 20});
    EXPECT_EQ(Static::getBaesu(0), 0);
}

TEST_F(RulesScore, MultiplierNeverOverflows) {
    // Forty shakes and 98 Go steps alone push the exponent far past 30, so the power is held at
    // 2^30. Five brights double that to 2^31, one above INT_MAX, so the result is already at its
    // limit before the mission and the carry-over are applied.
    HUN_My = 40;
    GO_My = 100;
    GO_Ai = 1;
    fill(Static::tally(0), {.gwang = 5});
    MILLGI = 16;
    isViewMission = true;
    MissBaeNum = 4;
    EXPECT_EQ(Static::getBaesu(0), INT_MAX);
}

// Three cards of the month are not enough. The unrelated card 1 sits between the third and the
// fourth, so the check must count across the hand rather than expect neighbouring slots.
TEST_F(RulesScore, ChongTongNeedsFourOfTheMonth) {
    dealOrdered();
    PosArray* hand = slots(10);
    put((*hand)[0], {25});
    put((*hand)[1], {26});
    put((*hand)[2], {27});
    put((*hand)[3], {1});
    EXPECT_FALSE(Static::checkChongTong(hand, 7));
    put((*hand)[4], {28});
    EXPECT_TRUE(Static::checkChongTong(hand, 7));
    EXPECT_FALSE(Static::checkChongTong(hand, 0));  // empty slots carry month 0
    // A null hand is accepted and means no chongtong.
    EXPECT_FALSE(Static::checkChongTong(nullptr, 7));
}

TEST_F(RulesScore, GoStopThresholdAndStake) {
    objJumsu& t = Static::tally(0);
    EXPECT_FALSE(rulebook::goStopDue(6, 0, t.lastGoScore));
    EXPECT_TRUE(rulebook::goStopDue(7, 0, t.lastGoScore));
    // From here the same 7 points no longer suffice: after a Go the score has to rise above the
    // recorded one, so 8 is the first that is due.
    t.lastGoScore = 7;  // after a Go at 7
    EXPECT_FALSE(rulebook::goStopDue(7, 1, t.lastGoScore));
    EXPECT_TRUE(rulebook::goStopDue(8, 1, t.lastGoScore));
    JUM_GUMEK = 300;
    EXPECT_EQ(Static::getJum_Gumek(), 300);
}

// Runs the same points, Go calls and multiplier through both functions, because they share the sum
// but have different limits. For 10 points, 3 Go and a multiplier of 8, the shown score is 13 × 8
// = 104, and a stake of 5000 makes it 520000.
TEST_F(RulesScore, RoundMoneyAndShownScore) {
    // shown does not depend on the stake, so a negative stake brings the money to 0 while the
    // score stays at 14.
    struct Case {
        int points, go, baesu;
        int64_t stake;
        int shown;
        int64_t money;
    };
    // clang-format off
    const Case cases[] = {
        {7, 0, 0, 100, 7, 700},
        {7, 0, 1, 100, 7, 700},
        {7, 1, 2, 100, 16, 1600},
        {10, 3, 8, 5000, 104, 520000},
        // 32-bit products would wrap here; the amount stays exact in 64 bits.
        {1000, 5, 1 << 22, 1000000, INT_MAX, int64_t{1005} * (1 << 22) * 1000000},
        // Beyond 64 bits: held at the largest amount, never wrapped to a negative one.
        {INT_MAX, INT_MAX, INT_MAX, INT64_MAX, INT_MAX, INT64_MAX},
        // Nonsense inputs never turn into a negative amount.
        {-50, 0, 4, 100, 0, 0},
        {7, 0, 2, -100, 14, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        // In the row with 1 << 22, the score would be 1005 × 4194304 = 4215275520, above INT_MAX,
        // so the display is capped.
        EXPECT_EQ(Static::getShownScore(c.points, c.go, c.baesu), c.shown)
            << c.points << "+" << c.go << " x" << c.baesu;
        // The money must be computed from the uncapped product; starting from the shown score
        // would make that same row too small.
        EXPECT_EQ(Static::getRoundMoney(c.points, c.go, c.baesu, c.stake), c.money)
            << c.points << "+" << c.go << " x" << c.baesu << " x" << c.stake;
    }
}

}  // namespace

/*
 * Checks that the older names for parts of a round and the table's single RoundState are the same
 * memory, and that a restart clears the right part of it. One test drives a StepView over a local
 * Phase; the others go through tableRound(), either comparing addresses or writing by one name and
 * reading by another. That storage lasts for the whole process, so a test that writes to it copies
 * the round first and assigns the copy back at the end. The checks are EXPECT, which carries on
 * after a failure, so the restoring line is still reached.
 */
#include "state/table_round.h"

#include <gtest/gtest.h>

#include "rules/static.h"
#include "state/globals.h"

namespace {

TEST(TableRound, StepNumbersAreThePhase) {
    Phase phase = Phase::Shake;
    StepView step(phase);
    EXPECT_EQ(step, 3);  // every choice of a round in play is step 3
    const struct {
        int written;
        Phase phase;
    } cases[] = {{0, Phase::Shuffle},
                 {1, Phase::DeckBuild},
                 {2, Phase::Deal},
                 {3, Phase::Play},
                 {4, Phase::Over}};
    for (const auto& c : cases) {
        // Assigning an int sets the viewed phase and does not rebind the view: 4 goes through
        // phaseOfStep to Over, and stepOf then reads 4 back.
        step = c.written;
        EXPECT_EQ(phase, c.phase) << c.written;
        EXPECT_EQ(step, c.written);
    }
}

// The rules engine's names are the table round's fields, not copies of them.
TEST(TableRound, StaticNamesItsFields) {
    RoundState& r = tableRound();
    Static* s = Static::getInstance();
    const RoundState before = r;
    s->whoseTurn = 1;
    s->myJumsu->peePoints = 7;
    Static::tally(1).gwangCount = 3;
    EXPECT_EQ(r.whoseTurn, 1);
    EXPECT_EQ(r.sides[0].tally.peePoints, 7);
    EXPECT_EQ(r.sides[1].tally.gwangCount, 3);
    r = before;
}

// Each round global is its own field of the table's round (a side swapped here would score the
// user's points for the opponent).
TEST(TableRound, GlobalsNameItsFields) {
    RoundState& r = tableRound();
    // Addresses are compared because two separate fields could hold equal values, such as 0, and
    // hide a swap.
    const struct {
        const char* name;
        const void* global;
        const void* field;
    } cases[] = {{"JUM_My", &JUM_My, &r.sides[0].points},
                 {"JUM_Ai", &JUM_Ai, &r.sides[1].points},
                 {"GO_My", &GO_My, &r.sides[0].go},
                 {"GO_Ai", &GO_Ai, &r.sides[1].go},
                 {"HUN_My", &HUN_My, &r.sides[0].shakes},
                 {"HUN_Ai", &HUN_Ai, &r.sides[1].shakes},
                 {"BOMB_My", &BOMB_My, &r.sides[0].bombs},
                 {"BOMB_Ai", &BOMB_Ai, &r.sides[1].bombs},
                 {"PPUK_My", &PPUK_My, &r.sides[0].ppuk},
                 {"PPUK_Ai", &PPUK_Ai, &r.sides[1].ppuk},
                 {"OPEN_MINE", OPEN_MINE, r.sides[0].open},
                 {"OPEN_OTHE", OPEN_OTHE, r.sides[1].open},
                 {"WHO_WIN", &WHO_WIN, &r.winner},
                 {"MILLGI", &MILLGI, &r.millgi},
                 {"JUM_GUMEK", &JUM_GUMEK, &r.stake},
                 {"CHAR_LEVEL", &CHAR_LEVEL, &r.charLevel},
                 {"MISSNUM_1", &MISSNUM_1, &r.mission.cards[0]},
                 {"MISSNUM_2", &MISSNUM_2, &r.mission.cards[1]},
                 {"MISSNUM_3", &MISSNUM_3, &r.mission.cards[2]},
                 {"MISSNUM_4", &MISSNUM_4, &r.mission.cards[3]},
                 {"MISS_CONDISION", &MISS_CONDISION, &r.mission.condition},
                 {"MissBaeNum", &MissBaeNum, &r.mission.multiplier},
                 {"isViewMission", &isViewMission, &r.mission.shown}};
    for (const auto& c : cases) EXPECT_EQ(c.global, c.field) << c.name;
}

// A new table's round starts afresh but keeps what the match brings in from outside it.
TEST(TableRound, RestartKeepsTheDealProfileTheMultiplierTheStakeAndTheLastWinner) {
    const RoundState before = tableRound();
    CHAR_LEVEL = 7;
    MILLGI = 4;
    JUM_GUMEK = 300;
    WHO_WIN = 1;
    // From here on the fields are ones restartTableRound() does not carry over. Each gets a value
    // other than its initial one, since otherwise the checks below would pass without any reset.
    JUM_My = 5;
    MISSNUM_1 = 12;
    isViewMission = true;
    tableRound().deckPos = 30;
    restartTableRound();
    EXPECT_EQ(CHAR_LEVEL, 7);
    EXPECT_EQ(MILLGI, 4);
    EXPECT_EQ(JUM_GUMEK, 300);
    EXPECT_EQ(WHO_WIN, 1);
    EXPECT_EQ(JUM_My, 0);
    EXPECT_EQ(MISSNUM_1, 0);
    EXPECT_FALSE(isViewMission);
    EXPECT_EQ(tableRound().deckPos, 0);
    tableRound() = before;
}

}  // namespace

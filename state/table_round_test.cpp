#include "state/table_round.h"

#include <gtest/gtest.h>

#include "rules/static.h"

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

}  // namespace

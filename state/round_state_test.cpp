#include "state/round_state.h"

#include <gtest/gtest.h>

namespace {

// The phases keep the table's step numbers, so code that still asks for a step reads the same.
TEST(RoundState, PhasesMapOntoTheTableSteps) {
    struct Case {
        Phase phase;
        int step;
    };
    for (Case c : {Case{Phase::Shuffle, 0}, Case{Phase::DeckBuild, 1}, Case{Phase::Deal, 2},
                   Case{Phase::Play, 3}, Case{Phase::Shake, 3}, Case{Phase::OneOfTwo, 3},
                   Case{Phase::NineMonth, 3}, Case{Phase::GoStop, 3}, Case{Phase::Chongtong, 3},
                   Case{Phase::Mission, 3}, Case{Phase::CarryOver, 3}, Case{Phase::Over, 4}})
        EXPECT_EQ(stepOf(c.phase), c.step) << static_cast<int>(c.phase);
}

// A pee handed over leaves the rest of the pile in its order; a slot emptied keeps its number.
TEST(RoundState, PileAndSlotKeepTheirOrderAndNumber) {
    RoundPile p;
    for (int i : {3, 7, 11, 15}) p.push(i);
    p.eraseAt(1);
    ASSERT_EQ(p.n, 3);
    EXPECT_EQ(p.idx[0], 3);
    EXPECT_EQ(p.idx[1], 11);
    EXPECT_EQ(p.idx[2], 15);
    EXPECT_EQ(p.find(15), 2);
    EXPECT_EQ(p.find(7), -1);
    p.eraseAt(5);  // out of range: nothing happens
    EXPECT_EQ(p.n, 3);

    RoundSlot s;
    s.slotNo = 4;
    s.isUsed = s.isStacked = true;
    s.paeIdx1 = 9;
    s.reset();
    EXPECT_EQ(s.slotNo, 4);
    EXPECT_FALSE(s.isUsed);
    EXPECT_FALSE(s.isStacked);
    EXPECT_EQ(s.paeIdx1, -1);

    RoundState st;
    st.deck[0] = 17;
    EXPECT_EQ(st.cardAt(0), 17);
    EXPECT_EQ(st.cardAt(50), -1);
    EXPECT_EQ(st.cardAt(-1), -1);
}

}  // namespace

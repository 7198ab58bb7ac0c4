/*
 * Checks how capture piles are numbered, laid out and tallied by building rows of chosen cards and
 * passing them to the arrange functions of Static. Each test starts from an ordered deal with a
 * table, so a card's picture can be found from its number; the last test deals again without one.
 * An arrange call rewrites the side's tally from the pile handed in, so expectations must follow
 * their own call.
 */
#include "test_support/rules_fixture.h"

namespace {

class RulesPiles : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        dealOrdered(true);
    }
    // Holds only for the ordered deal, where card n lies at deck index n - 1.
    eng::ImageView* pic(int card) {
        return paeView(deck_[static_cast<std::size_t>(card - 1)])->pileImage;
    }
};

// Pee piles of n cards: the step shrinks as the pile grows.
TEST_F(RulesPiles, PeePileStepByCardCount) {
    // Exactly 28 different cards, enough to fill the row. 42, 33 and 47 come after higher numbers,
    // so sorting by card number instead of keeping slot order would fail the checks below.
    const std::vector<int> singles = {3,  4,  7,  8,  11, 12, 15, 16, 19, 20, 23, 24, 27, 28,
                                      31, 32, 35, 36, 39, 40, 43, 44, 42, 48, 49, 50, 33, 47};
    struct Case {
        int n;
        float step;
    };
    // The counts sit on both sides of each change of step: 9 and 10, 13 and 14, 15 and 16, 18 and
    // 19.
    for (Case c : {Case{9, 16}, Case{10, 14.4f}, Case{13, 14.4f}, Case{14, 12.8f}, Case{15, 12.8f},
                   Case{16, 11.2f}, Case{18, 11.2f}, Case{19, 9.6f}, Case{28, 9.6f}}) {
        PosArray* p = slots(28);
        for (int i = 0; i < c.n; ++i)
            put((*p)[static_cast<std::size_t>(i)], {singles[static_cast<std::size_t>(i)]});
        const int last = Static::arrangeOne(p, 0);
        // The return value is the deck index of the last occupied slot: for 9 cards that is card
        // 19, so 18.
        EXPECT_EQ(last, singles[static_cast<std::size_t>(c.n - 1)] - 1) << c.n;
        for (int i = 0; i < c.n; ++i) {
            const objPos* s = (*p)[static_cast<std::size_t>(i)];
            EXPECT_FLOAT_EQ(slotLayout::placeOf(s).x, 615 + c.step * static_cast<float>(i))
                << c.n << " card " << i;
            EXPECT_FLOAT_EQ(pic(s->paeNum1)->position().x, slotLayout::placeOf(s).x);
            EXPECT_EQ(pic(s->paeNum1)->localZOrder(), i);
        }
    }
    // The last of 28 lies at 615 + 27 x 9.6 for the user, 540 + 27 x 9.6 for the opponent.
    PosArray* full = slots(28);
    for (int i = 0; i < 28; ++i)
        put((*full)[static_cast<std::size_t>(i)], {singles[static_cast<std::size_t>(i)]});
    Static::arrangeOne(full, 0);
    EXPECT_FLOAT_EQ(slotLayout::placeOf((*full)[27]).x, 615 + 27 * 9.6f);
    Static::arrangeOne(full, 1);
    EXPECT_FLOAT_EQ(slotLayout::placeOf((*full)[27]).x, 540 + 27 * 9.6f);
}

// Pee values: 33 and 49 count 2, 50 counts 3; the tally goes to the side asked for.
TEST_F(RulesPiles, PeePileTallyAndCompaction) {
    PosArray* p = slots(28);
    put((*p)[1], {3});
    put((*p)[4], {33});
    put((*p)[5], {49});
    put((*p)[9], {50});
    EXPECT_EQ(Static::arrangeOne(p, 1), 49);
    EXPECT_EQ(Static::tally(1).peePoints, 1 + 2 + 2 + 3);
    EXPECT_EQ(Static::tally(0).peePoints, 0);
    // Occupied slots first, in their old order, numbered 0..3; the rest follow.
    const int want[] = {3, 33, 49, 50};
    for (int i = 0; i < 4; ++i) {
        const objPos* s = (*p)[static_cast<std::size_t>(i)];
        EXPECT_EQ(s->paeNum1, want[i]);
        EXPECT_EQ(s->slotNo, i);
        EXPECT_EQ(s->peeValue, Static::getOneValue(want[i]));
        EXPECT_FLOAT_EQ(slotLayout::placeOf(s).x, 540 + 16.0f * static_cast<float>(i));
    }
    // Empty slots get numbers and places too, at the step for 4 cards, so slot 27 lies at 540 + 27
    // x 16 = 972.
    for (std::size_t i = 4; i < 28; ++i) {
        EXPECT_FALSE((*p)[i]->isUsed);
        EXPECT_EQ((*p)[i]->slotNo, static_cast<int>(i));
        EXPECT_EQ((*p)[i]->paeIdx1, -1);
        EXPECT_FLOAT_EQ(slotLayout::placeOf((*p)[i]).x, 540 + 16.0f * static_cast<float>(i));
    }
    // A row with no used slot has no last card, and its tally overwrites the 8 points counted
    // above.
    EXPECT_EQ(Static::arrangeOne(slots(28), 1), -1);
    EXPECT_EQ(Static::tally(1).peePoints, 0);
}

TEST_F(RulesPiles, AnimalPileLayoutAndBirds) {
    PosArray* p = slots(9);
    put((*p)[2], {30});
    put((*p)[3], {17});
    put((*p)[6], {5});
    pic(30)->setPositionY(123);
    Static::arrangeTEN(p, 0);
    const objJumsu& t = Static::tally(0);
    EXPECT_EQ(t.tenCount, 3);
    EXPECT_EQ(t.godoriCount, 2);
    EXPECT_EQ((*p)[0]->paeNum1, 30);
    EXPECT_EQ((*p)[1]->paeNum1, 17);
    EXPECT_EQ((*p)[2]->paeNum1, 5);
    EXPECT_FLOAT_EQ(slotLayout::placeOf((*p)[2]).x, 245 + 32);
    EXPECT_FLOAT_EQ(pic(5)->position().x, 245 + 32);
    // The table places the row before it is sorted, so the draw order follows index 6 although
    // slotNo is already 2.
    EXPECT_EQ(pic(5)->localZOrder(), 6);          // the array index it had
    EXPECT_FLOAT_EQ(pic(30)->position().y, 123);  // only x is laid out
    Static::arrangeTEN(p, 1);
    EXPECT_FLOAT_EQ(slotLayout::placeOf((*p)[1]).x, 240 + 15);
    EXPECT_EQ(Static::tally(1).tenCount, 3);
}

TEST_F(RulesPiles, BrightsAndRibbonsCountTheirSets) {
    PosArray* g = pile(5, {1, 45, 9});
    Static::arrangeGWANG(g, 0);
    EXPECT_EQ(Static::tally(0).gwangCount, 3);
    EXPECT_TRUE(Static::tally(0).hasRainGwang);
    EXPECT_EQ(pic(9)->localZOrder(), 2);
    // The flag is rebuilt from the pile handed in, so a row without 45 clears it.
    Static::arrangeGWANG(pile(5, {1, 9}), 0);
    EXPECT_FALSE(Static::tally(0).hasRainGwang);

    PosArray* f = pile(10, {2, 6, 22, 34, 14, 47});
    Static::arrangeFive(f, 1);
    const objJumsu& t = Static::tally(1);
    EXPECT_EQ(t.fiveCount, 6);
    // The sets take 2 + 2 + 1 of the six ribbons; the remaining one raises fiveCount alone.
    EXPECT_EQ(t.hongdanCount, 2);
    EXPECT_EQ(t.chungdanCount, 2);
    EXPECT_EQ(t.chodanCount, 1);
    EXPECT_EQ(pic(47)->localZOrder(), 5);
}

// Mission cards count only while the mission is shown and undecided.
TEST_F(RulesPiles, MissionCardsCountOnlyWhileOpen) {
    MISSNUM_1 = 1;
    MISSNUM_2 = 41;
    MISSNUM_3 = 45;
    PosArray* g = pile(5, {1, 41});
    PosArray* t = pile(9, {5});
    PosArray* f = pile(10, {6});
    PosArray* p = pile(28, {7});
    // Mission counts are taken while a pile is arranged, so all four are arranged again after each
    // change of the globals.
    auto all = [&] {
        Static::arrangeGWANG(g, 0);
        Static::arrangeTEN(t, 0);
        Static::arrangeFive(f, 0);
        Static::arrangeOne(p, 0);
        const objJumsu& j = Static::tally(0);
        return std::vector<int>{j.missionGwang, j.missionTen, j.missionFive, j.missionPee};
    };
    EXPECT_EQ(all(), (std::vector<int>{0, 0, 0, 0}));
    isViewMission = true;
    // Cards 1 and 41 match two of the mission numbers and 45 is not held, which gives 2.
    EXPECT_EQ(all(), (std::vector<int>{2, 0, 0, 0}));
    MISSNUM_1 = 5;
    MISSNUM_2 = 6;
    MISSNUM_3 = 7;
    MISSNUM_4 = 8;
    EXPECT_EQ(all(), (std::vector<int>{0, 1, 1, 1}));
    MISS_CONDISION = 2;
    EXPECT_EQ(all(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(RulesPiles, MissingPileZeroesTheTally) {
    Static::tally(0).tenCount = 4;
    Static::arrangeTEN(nullptr, 0);
    EXPECT_EQ(Static::tally(0).tenCount, 0);
    EXPECT_EQ(Static::arrangeOne(nullptr, 0), -1);
}

// Without a table the rules keep their records alone: the same numbering and tally, and no slot
// is given a place on the screen.
TEST_F(RulesPiles, NoTableNumbersAndCountsOnly) {
    dealOrdered(false);
    ASSERT_EQ(Static::getInstance()->cardLayout, nullptr);
    PosArray* p = pile(28, {3, 4});
    // With a table the second slot would be put at 615 + 16 = 631, so an untouched -7 proves no
    // layout ran.
    slotLayout::places().putX((*p)[1], -7);
    EXPECT_EQ(Static::arrangeOne(p, 0), 3);
    EXPECT_EQ((*p)[1]->slotNo, 1);
    EXPECT_EQ(Static::tally(0).peePoints, 2);
    EXPECT_FLOAT_EQ(slotLayout::placeOf((*p)[1]).x, -7);
}

}  // namespace

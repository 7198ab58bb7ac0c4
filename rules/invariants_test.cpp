// Seeded random tables: the bookkeeping keeps every card exactly once, and the opponent always
// has a move while it holds a card.
#include <algorithm>
#include <random>

#include "test_support/rules_fixture.h"

namespace {

class RulesInvariants : public RulesTest {
  protected:
    std::mt19937 rng{20261223};
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
};

// Random floors with random cards taken away: after arrangeBadak no pile has a gap, every
// remaining card is still there exactly once, and the lists match the floor.
TEST_F(RulesInvariants, FloorCompactionKeepsEveryCard) {
    dealOrdered(true);
    for (int round = 0; round < 500; ++round) {
        PosArray* floor = slots(12);
        std::vector<int> deck(48);
        for (int i = 0; i < 48; ++i) deck[static_cast<std::size_t>(i)] = i + 1;
        std::shuffle(deck.begin(), deck.end(), rng);
        std::vector<int> kept;
        std::size_t next = 0;
        for (objPos* s : *floor) {
            const int n = pick(0, 3);
            if (n == 0) continue;
            s->isUsed = true;
            int* idx[] = {&s->paeIdx1, &s->paeIdx2, &s->paeIdx3};
            int* num[] = {&s->paeNum1, &s->paeNum2, &s->paeNum3};
            for (int k = 0; k < n; ++k) {
                const int c = deck[next++];
                if (pick(0, 2) == 0) continue;  // taken this turn
                *idx[k] = c - 1;
                *num[k] = c;
                kept.push_back(c);
            }
            s->isStacked = n == 3;
        }
        const int piles = Static::arrangeBadak(floor);
        std::vector<int> seen;
        int used = 0;
        for (const objPos* s : *floor) {
            if (!s->isUsed) {
                EXPECT_EQ(s->paeIdx1, -1);
                continue;
            }
            ++used;
            ASSERT_GE(s->paeIdx1, 0);                         // first place filled
            EXPECT_FALSE(s->paeIdx2 < 0 && s->paeIdx3 >= 0);  // no gap
            if (s->isStacked) {
                EXPECT_GE(s->paeIdx3, 0);
            }
            EXPECT_EQ(s->month, Static::getMonthOfPae(s->paeNum1));
            for (int c : {s->paeNum1, s->paeNum2, s->paeNum3})
                if (c > 0) {
                    seen.push_back(c);
                    EXPECT_EQ(deck_[static_cast<std::size_t>(c - 1)]->paeNum, c);
                }
        }
        EXPECT_EQ(piles, used);
        std::sort(kept.begin(), kept.end());
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, kept);
        EXPECT_EQ(Static::getInstance()->floorMonths.size(), kept.size());
        EXPECT_EQ(Static::arrangeBadakCount(floor), used);
    }
}

// Random pee piles with holes: the occupied cards keep their order, come first, and the pee
// points are their sum.
TEST_F(RulesInvariants, PeePileLayoutKeepsOrderAndValue) {
    dealOrdered(true);
    for (int round = 0; round < 300; ++round) {
        PosArray* p = slots(28);
        std::vector<int> order;
        int value = 0;
        for (objPos* s : *p) {
            if (pick(0, 1) == 0) continue;
            const int c = pick(1, 50);
            put(s, {c});
            order.push_back(c);
            value += Static::getOneValue(c);
        }
        const int last = Static::arrangeOne(p, round % 2);
        EXPECT_EQ(Static::tally(round % 2).peePoints, value);
        EXPECT_EQ(last, order.empty() ? -1 : order.back() - 1);
        for (std::size_t i = 0; i < 28; ++i) {
            const objPos* s = (*p)[i];
            EXPECT_EQ(s->slotNo, static_cast<int>(i));
            if (i < order.size()) {
                EXPECT_EQ(s->paeNum1, order[i]);
            } else {
                EXPECT_FALSE(s->isUsed);
            }
        }
    }
}

// Any hand against any floor, with random tallies and weights (negative ones too): a non-empty
// hand always yields a move, and the move is one of the hand's cards.
TEST_F(RulesInvariants, TheOpponentAlwaysHasAMove) {
    dealOrdered();
    for (int round = 0; round < 400; ++round) {
        setWeights([&](int) { return pick(-20, 20); });
        Static::tally(0).peePoints = pick(0, 15);
        Static::tally(1).peePoints = pick(0, 15);
        Static::tally(1).gwangCount = pick(0, 4);
        for (int m = 1; m <= 12; ++m) OPEN_OTHE[m] = pick(0, 1) ? pick(0, 4) : 0;
        std::vector<int> deck(50);
        for (int i = 0; i < 50; ++i) deck[static_cast<std::size_t>(i)] = i + 1;
        std::shuffle(deck.begin(), deck.end(), rng);
        PosArray* floor = slots(12);
        PosArray* hand = slots(10);
        std::size_t next = 0;
        const int piles = pick(0, 12);
        for (int i = 0; i < piles; ++i) put((*floor)[static_cast<std::size_t>(i)], {deck[next++]});
        Static::arrangeBadak(floor);
        const int n = pick(1, 10);
        std::vector<int> handIdx;
        for (int i = 0; i < n; ++i) {
            objPos* s = (*hand)[static_cast<std::size_t>(i)];
            put(s, {deck[next++]});
            s->isBombToken = pick(0, 9) == 0;
            handIdx.push_back(s->paeIdx1);
        }
        Static::AI_buildCandidates(hand, floor, aiAry);
        ASSERT_EQ(aiAry->size(), static_cast<std::size_t>(n));
        const AiMove m = Static::AI_chooseMove(aiAry);
        ASSERT_NE(m.kind, AiMove::None);
        EXPECT_NE(std::find(handIdx.begin(), handIdx.end(), m.paeIdx), handIdx.end());
        const objAI* chosen = nullptr;
        for (const objAI* c : *aiAry)
            if (c->paeIdx == m.paeIdx) chosen = c;
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(m.kind == AiMove::Poktan, chosen->isBombToken);
        // Worth of each floor card is the same as valuing it alone.
        for (const objAI* c : *aiAry) {
            if (c->matchCount == 0) continue;
            EXPECT_EQ(c->takeValue1, Static::AI_getComputeJumsu(c->paeNum, c->floorPae1));
        }
    }
}

}  // namespace

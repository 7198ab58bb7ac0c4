/*
 * Checks the round-start rules against fixed seeds and small hand-made floors and hands. Where a
 * result depends on chance, a second stream with the same seed repeats the draws, so the expected
 * value is worked out separately rather than recorded. Card numbers run from 1 and deck indices
 * from 0, so in the floors and hands built here card c sits at index c - 1. Months follow from the
 * numbers, four cards each: 1 to 4 are January, 5 to 8 February.
 */
#include "rules/round_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

namespace {

// A floor of 12 places from card numbers (0 an empty place); deck index = card number - 1.
struct Floor {
    RoundSlot slots[kFloorPlaces];
    RoundSlot* at[kFloorPlaces];
    // Places not named in the list, like those given as 0, keep the default empty slot.
    explicit Floor(std::initializer_list<int> cards) {
        int i = 0;
        for (int c : cards) {
            if (c > 0) roundStart::fillSlot(slots[i], c - 1, c);
            ++i;
        }
        // The rules take pointers to slots, so at refers into this object's own array; a copied
        // Floor would still point at the slots of the one it was copied from.
        for (int k = 0; k < kFloorPlaces; ++k) at[k] = &slots[k];
    }
};

TEST(RoundStartRules, DealProfileKeepsTheOpponentsRowUnlessTheChangeHits) {
    RandomStream rng(5);
    EXPECT_EQ(roundStart::drawDealProfile(4, 0, rng), 4);
    // Comparing whole streams shows that nothing was consumed, which a check of the returned row
    // alone could not.
    EXPECT_EQ(rng, RandomStream(5));  // no change chance, no draw
    int other = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        // Stream b replays what a is expected to draw: first the percentage, then, only on a hit,
        // the new row.
        RandomStream a(seed), b(seed);
        const int row = roundStart::drawDealProfile(4, 30, a);
        const bool hit = b.randomLimit(0, 100) <= 30;
        EXPECT_EQ(row, hit ? b.randomLimit(0, 10) : 4) << seed;
        other += hit;
    }
    // A 30 percent change over 300 seeds should hit about 90 times; the wide bounds only catch a
    // chance that is far off or inverted.
    EXPECT_GT(other, 50);
    EXPECT_LT(other, 150);
}

TEST(RoundStartRules, ShuffleIsAPermutationOfTheSeed) {
    int a[kRoundCards], b[kRoundCards];
    std::iota(a, a + kRoundCards, 1);
    std::iota(b, b + kRoundCards, 1);
    RandomStream r1(77), r2(77);
    roundStart::shuffle(a, r1);
    roundStart::shuffle(b, r2);
    EXPECT_TRUE(std::equal(a, a + kRoundCards, b));
    // Sorting the result must give back 1 to kRoundCards, which proves that no card was lost or
    // doubled by the swaps.
    std::vector<int> sorted(a, a + kRoundCards);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < kRoundCards; ++i) EXPECT_EQ(sorted[i], i + 1);
    // An untouched deck would pass the checks above, so this one makes sure the order really
    // changed.
    EXPECT_FALSE(std::is_sorted(a, a + kRoundCards));
}

TEST(RoundStartRules, MissionMapsEachDrawToItsCardsAndAMultiplierOfTwoToFour) {
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 4000; ++seed) {
        // The peek stream reveals the first draw, r, which selects the branch that drawMission
        // must have taken with rng.
        RandomStream peek(seed), rng(seed);
        const int r = peek.randomLimit(0, 18);
        const RoundMission m = roundStart::drawMission(rng);
        SCOPED_TRACE(r);
        seen.insert(r);
        EXPECT_GE(m.multiplier, 2);
        EXPECT_LE(m.multiplier, 4);  // the table has no picture past x4
        EXPECT_EQ(m.condition, 0);
        EXPECT_FALSE(m.shown);
        if (r >= 1 && r <= 12) {
            for (int k = 0; k < 4; ++k) EXPECT_EQ(m.cards[k], 4 * r - 3 + k);
            EXPECT_EQ(m.multiplier, r <= 5 ? 2 : r <= 9 ? 3 : 4);
        } else if (r >= 13 && r <= 17) {
            // The first card of each group, in the order of draws 13 to 17; a 0 in the fourth
            // place marks the three-card mission.
            const int first[5] = {5, 22, 2, 14, 1};
            EXPECT_EQ(m.cards[0], first[r - 13]);
            EXPECT_EQ(m.cards[3], 0);
            // Named groups draw their multiplier from 3 up, so x2 belongs only to the early months
            // and to rounds without cards.
            EXPECT_GE(m.multiplier, 3);
        } else {
            EXPECT_EQ(m.cards[0], 0);
        }
    }
    // The loop asserts nothing about a draw that never came up, so these confirm that a month, a
    // card group and the empty mission were all reached.
    EXPECT_TRUE(seen.count(10));  // October: 37-40 at x4
    EXPECT_TRUE(seen.count(17));
    EXPECT_TRUE(seen.count(0));
}

// Deck indices 0-3 and 14-17 go to the floor, 4-8 and 18-22 to the hand dealt first (the
// non-leader's), 9-13 and 23-27 to the leader's.
TEST(RoundStartRules, DealGoesByDeckOrderAndTheLeaderReceivesSecond) {
    for (int leader : {0, 1}) {
        int seen[3][kFloorPlaces] = {};
        for (int n = 0; n < roundStart::kDealtCards; ++n) {
            const roundStart::DealTo to = roundStart::dealTo(leader, n);
            // Worked out from the index ranges alone, apart from the deal table, so a mistake in
            // the table cannot hide in the expectation.
            const int want = n < 4 || (n >= 14 && n < 18)     ? 2
                             : (n < 9 || (n >= 18 && n < 23)) ? 1 - leader
                                                              : leader;
            EXPECT_EQ(to.side, want) << leader << " " << n;
            ++seen[to.side][to.slot];
        }
        // Each hand slot and the first 8 floor places must receive exactly one card, and the
        // remaining floor places none.
        for (int side = 0; side < 3; ++side)
            for (int slot = 0; slot < kFloorPlaces; ++slot)
                EXPECT_EQ(seen[side][slot], slot < (side == 2 ? 8 : kHandSlots) ? 1 : 0);
    }
}

TEST(RoundStartRules, FloorBonusCardGivesWayToTheNextDeckCard) {
    struct Case {
        const char* name;
        int deckPos;
        int bonusPlace;
        int nextIdx;  // -1 the deck ran out: the place stays empty
    } cases[] = {{"replaced", 28, 5, 28}, {"deck out", kRoundCards, 5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Card 49 is the bonus card, lying on place 5 with deck index 48.
        Floor f({1, 5, 9, 13, 17, 49, 21, 25});
        int8_t deck[kRoundCards];
        // The deck is in order, so index 28 holds card 29, an August card: months change every
        // four cards and 29 opens the eighth.
        for (int i = 0; i < kRoundCards; ++i) deck[i] = static_cast<int8_t>(i + 1);
        int pos = c.deckPos;
        roundStart::BonusReplaced moved[kFloorPlaces];
        ASSERT_EQ(roundStart::replaceFloorBonus(f.at, kFloorPlaces, deck, pos, moved), 1);
        EXPECT_EQ(moved[0].place, c.bonusPlace);
        EXPECT_EQ(moved[0].bonusIdx, 48);
        EXPECT_EQ(moved[0].nextIdx, c.nextIdx);
        const RoundSlot& s = f.slots[c.bonusPlace];
        EXPECT_EQ(s.isUsed, c.nextIdx >= 0);
        EXPECT_EQ(s.paeIdx1, c.nextIdx);
        if (c.nextIdx >= 0) {
            EXPECT_EQ(s.paeNum1, 29);
            EXPECT_EQ(s.month, 8);
            EXPECT_EQ(pos, c.deckPos + 1);
        }
        // A second pass finds nothing, whether the place now holds an ordinary card or was left
        // empty.
        EXPECT_EQ(roundStart::replaceFloorBonus(f.at, kFloorPlaces, deck, pos, moved), 0);
    }
}

// Cards of one month end on the earliest place: two a pile of two, three a stack dealt that
// way, four the leader's at once.
TEST(RoundStartRules, MonthMatesGatherOnTheEarliestPlace) {
    // January lies on places 0 and 2, February on 1 and 5, March on 3, 4, 6 and 7.
    Floor f({1, 5, 2, 9, 10, 6, 11, 12});
    roundStart::MateStacked mates[3];
    ASSERT_EQ(roundStart::stackMonthMates(f.at, kFloorPlaces, 0, mates), 1);
    EXPECT_EQ(mates[0].from, 2);
    EXPECT_EQ(mates[0].level, 2);
    EXPECT_EQ(f.slots[0].paeNum2, 2);
    // Two cards are only a pair; the stacked mark comes with the third.
    EXPECT_FALSE(f.slots[0].isStacked);
    EXPECT_FALSE(f.slots[2].isUsed);

    ASSERT_EQ(roundStart::stackMonthMates(f.at, kFloorPlaces, 1, mates), 1);  // 5 and 6
    // Place 3 already holds card 9, so the return value counts the three that joined it, at levels
    // 2, 3 and 4.
    ASSERT_EQ(roundStart::stackMonthMates(f.at, kFloorPlaces, 3, mates), 3);  // 9 10 11 12
    EXPECT_EQ(mates[1].level, 3);
    EXPECT_EQ(mates[2].level, 4);
    EXPECT_TRUE(f.slots[3].isStacked);
    EXPECT_EQ(f.slots[3].stackOwner, -1);

    int four[4];
    EXPECT_EQ(roundStart::takeFloorFour(f.at, kFloorPlaces, four), 3);
    // Deck indices are returned, not card numbers: cards 9 to 12 are indices 8 to 11, in the order
    // they were stacked.
    EXPECT_EQ(std::vector<int>(four, four + 4), (std::vector<int>{8, 9, 10, 11}));
    EXPECT_FALSE(f.slots[3].isUsed);
    EXPECT_EQ(roundStart::takeFloorFour(f.at, kFloorPlaces, four), -1);
    EXPECT_TRUE(f.slots[0].isUsed);  // a pile of two stays
}

TEST(RoundStartRules, ChongtongIsFourOfAMonthInHand) {
    auto month = [](std::initializer_list<int> cards) {
        RoundSlot h[kHandSlots];
        const RoundSlot* at[kHandSlots];
        int i = 0;
        // The slots must be filled before the call, but the pointers may be set afterwards, as
        // they only refer to h.
        for (int c : cards) roundStart::fillSlot(h[i++], c - 1, c);
        for (int k = 0; k < kHandSlots; ++k) at[k] = &h[k];
        return roundStart::chongtongMonth(at, kHandSlots);
    };
    EXPECT_EQ(month({1, 5, 9, 13, 17, 21, 25, 29, 33, 37}), 0);
    // Cards 21 to 24 are June; they lie apart in the hand, so the count cannot depend on
    // neighbouring slots.
    EXPECT_EQ(month({1, 5, 21, 22, 9, 23, 13, 24, 33, 37}), 6);
    // Three January cards and two bonus cards must not add up to four.
    EXPECT_EQ(month({49, 50, 1, 2, 3, 5, 9, 13, 17, 21}), 0);  // bonus cards have no month
}

TEST(RoundStartRules, LevelDrawTriesTheKindsInOrderAndSkipsWhatTheFloorLacks) {
    const int always[8] = {100, 100, 100, 100, 100, 100, 100, 100};
    // Bits 2 to 6 are set, so kGwang and kDblPee are passed over despite their full weights and
    // kMission is the first kind tried.
    const uint32_t holds = 0x7c;  // no brights or double pees on the floor
    RandomStream rng(3);
    EXPECT_EQ(roundStart::drawLevelArrangement(always, holds, rng).kind, roundStart::kMission);
    EXPECT_STREQ(roundStart::levelKindName(roundStart::kMission), "mission");

    // With the seven kind weights at 0 no kind is drawn for, and the kiss alone is decided by the
    // eighth weight.
    const int kissOnly[8] = {0, 0, 0, 0, 0, 0, 0, 100};
    const roundStart::LevelDraw d = roundStart::drawLevelArrangement(kissOnly, holds, rng);
    EXPECT_EQ(d.kind, -1);
    EXPECT_TRUE(d.kiss);
}

TEST(RoundStartRules, RiggedTurnUpIsTheFirstCardOfTheWantedMonths) {
    const int months[] = {1, 1, 3, 9, 2, 9};
    auto at = [&](int k) { return months[k]; };
    const int floorMonths[] = {1, 2, 3};
    // Starting at index 1 with only month 3 wanted, the search passes the 1 there and stops at
    // index 2.
    EXPECT_EQ(roundStart::riggedTurnUp(1, 6, at, floorMonths + 2, 1, true), 2);
    // The list is now months to avoid: 1, 1 and 3 are all in it, so the 9 at index 3 is the first
    // outside.
    EXPECT_EQ(roundStart::riggedTurnUp(0, 6, at, floorMonths, 3, false), 3);
    // From index 4 on only months 2 and 9 remain, so no 3 can be found.
    EXPECT_EQ(roundStart::riggedTurnUp(4, 6, at, floorMonths + 2, 1, true), -1);
    // An empty list gives -1 even when searching outside it, where otherwise every card would
    // qualify.
    EXPECT_EQ(roundStart::riggedTurnUp(0, 6, at, floorMonths, 0, false), -1);  // empty list
}

}  // namespace

namespace {

// What each side can see of a month: the floor (every card of a pile), what both see besides,
// and its own hand.
TEST(RoundStartRules, OpenMonthsCountTheFloorWhatBothSeeAndTheOwnHand) {
    // Cards 1 and 9 put one January and one March card on the floor.
    Floor f({1, 9});
    f.slots[0].paeIdx2 = 1;  // a pile of two of January
    f.slots[0].paeIdx3 = 2;  // ... three
    int seen[13] = {};
    seen[3] = 1;  // a March card in a capture pile
    roundStart::addFloorSeen(f.at, kFloorPlaces, seen);
    EXPECT_EQ(seen[1], 3);
    // The March card already counted is kept and the one on the floor is added to it.
    EXPECT_EQ(seen[3], 2);

    RoundSlot h[2];
    roundStart::fillSlot(h[0], 3, 4);
    roundStart::fillSlot(h[1], 10, 11);
    h[1].isBombToken = true;  // a place-holder shows nothing
    const RoundSlot* hand[2] = {&h[0], &h[1]};
    int open[13];
    roundStart::openMonths(seen, hand, 2, open);
    // The three January cards on the floor and card 4 in hand make all four visible.
    EXPECT_EQ(open[1], 4);
    // Card 11 is March too, but as a bomb token it leaves the count at 2.
    EXPECT_EQ(open[3], 2);
}

}  // namespace

namespace {

TEST(RoundStartRules, AFreshRoundKeepsOnlyWhatCarriesOver) {
    // Fields of the state, its sides, tally, mission and turn are all dirtied, so a reset that
    // misses one of these nested parts shows up.
    RoundState s;
    s.leader = s.whoseTurn = 1;
    s.millgi = 4;
    s.stake = 300;
    s.charLevel = 7;
    s.winner = 0;
    s.deckPos = 31;
    s.sides[0].points = 9;
    s.sides[1].go = 2;
    s.sides[0].tally.peePoints = 11;
    s.mission.condition = 2;
    s.scoreEventShown[4] = true;
    s.turn.played.push(3);
    s.phase = Phase::Over;
    roundStart::freshRound(s);
    EXPECT_EQ(s.leader, 1);
    EXPECT_EQ(s.whoseTurn, 1);
    EXPECT_EQ(s.millgi, 4);
    EXPECT_EQ(s.stake, 300);
    EXPECT_EQ(s.charLevel, 7);
    // The blank value of winner is -1, since 0 is a side.
    EXPECT_EQ(s.winner, -1);
    EXPECT_EQ(s.deckPos, 0);
    EXPECT_EQ(s.sides[0].points, 0);
    EXPECT_EQ(s.sides[1].go, 0);
    EXPECT_EQ(s.sides[0].tally.peePoints, 0);
    EXPECT_EQ(s.mission.condition, 0);
    EXPECT_FALSE(s.scoreEventShown[4]);
    EXPECT_TRUE(s.turn.played.empty());
    EXPECT_EQ(s.phase, Phase::Shuffle);
}

}  // namespace

/*
 * Exercises the floor code on twelve slots and a deck dealt in order, where card c lies at deck
 * index c - 1. A typical test fills slots with put, makes holes by setting an index and number to
 * -1 or through clearBadakPae, and then runs arrangeBadak. It checks the packed places, the month
 * lists and where the card views ended up. Later tests use a hand of ten slots for the look-ups by
 * month, deck index and card.
 */
#include "test_support/rules_fixture.h"

namespace {

class RulesFloor : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        dealOrdered(true);
        floor = slots(12);
        // Two places with their own positions (y from the top).
        slotLayout::places().put((*floor)[0], {320, 150});
        // Views count y from the bottom of a height of 640, so 150 here shows up as 490 in the
        // tests, and 326 as 314.
        slotLayout::places().put((*floor)[1], {540, 326});
    }
    // Takes a card number and holds only while the deck is in order.
    eng::ImageView* face(int card) {
        return paeView(deck_[static_cast<std::size_t>(card - 1)])->faceImage;
    }
    eng::ImageView* shadow(int card) {
        return paeView(deck_[static_cast<std::size_t>(card - 1)])->shadowImage;
    }
    PosArray* floor = nullptr;
};

// Floor slot 0 at (320, 150): cards 9 and 10 of March, then 9 was taken.
//   before: [ _ , 10, 11 ]   after: [10, 11, _ ]
TEST_F(RulesFloor, PileWhoseFirstCardWasTakenMovesTheSecondToTheSlot) {
    objPos* s = (*floor)[0];
    put(s, {9, 10, 11});
    s->paeIdx1 = s->paeNum1 = -1;
    // Moved far away first, so the position check proves that the layout placed the card.
    face(10)->setPosition(999, 999);
    EXPECT_EQ(Static::arrangeBadak(floor), 1);
    EXPECT_EQ(s->paeNum1, 10);
    EXPECT_EQ(s->paeNum2, 11);
    EXPECT_EQ(s->paeIdx3, -1);
    EXPECT_EQ(s->month, 3);
    EXPECT_EQ(face(10)->position(), (eng::Vec2{320, 490}));
    EXPECT_EQ(shadow(10)->position(), (eng::Vec2{320, 490}));
    EXPECT_TRUE(shadow(10)->isVisible());
    EXPECT_FLOAT_EQ(shadow(10)->scale(), 0.8f);
    EXPECT_EQ(face(10)->localZOrder(), 1);
    // The third card became the second: 17 right and 17 down.
    EXPECT_EQ(face(11)->position(), (eng::Vec2{337, 640 - 167}));
    // Each further card lies one layer higher, so the second covers the first.
    EXPECT_EQ(face(11)->localZOrder(), 2);
}

TEST_F(RulesFloor, PileWithOnlyTheThirdCardLeftShowsItFirst) {
    objPos* s = (*floor)[1];
    put(s, {25, 26, 27});
    // With two holes the third card goes straight to the first place, and both later places end up
    // empty.
    s->paeIdx1 = s->paeNum1 = s->paeIdx2 = s->paeNum2 = -1;
    EXPECT_EQ(Static::arrangeBadak(floor), 1);
    EXPECT_EQ(s->paeNum1, 27);
    EXPECT_EQ(s->paeIdx2, -1);
    EXPECT_EQ(s->paeIdx3, -1);
    EXPECT_EQ(face(27)->position(), (eng::Vec2{540, 640 - 326}));
}

TEST_F(RulesFloor, EmptiedPileAndUnusedSlotsAreReset) {
    objPos* s = (*floor)[0];
    put(s, {1});
    s->paeIdx1 = s->paeNum1 = -1;
    // This slot is not in use but still carries a month and an index, which must be cleared too.
    objPos* stale = (*floor)[1];
    stale->month = 4;
    stale->paeIdx1 = 13;
    // Neither slot counts: one has lost its only card, the other was not in use.
    EXPECT_EQ(Static::arrangeBadak(floor), 0);
    EXPECT_FALSE(s->isUsed);
    EXPECT_EQ(s->month, 0);
    EXPECT_EQ(stale->month, 0);
    EXPECT_EQ(stale->paeIdx1, -1);
    EXPECT_EQ(Static::arrangeBadak(nullptr), 0);
}

TEST_F(RulesFloor, StackedPileThatLosesACardIsNoLongerStacked) {
    objPos* kept = (*floor)[0];
    put(kept, {17, 18, 19});
    kept->isStacked = true;
    objPos* lost = (*floor)[1];
    put(lost, {21, 22, 23});
    lost->isStacked = true;
    // Card 22 sits in the second place, at deck index 21. Removing it leaves [21, _, 23], which
    // closes to [21, 23, _]; with the third place empty, the stack flag goes.
    Static::clearBadakPae(floor, 22 - 1);
    Static::arrangeBadak(floor);
    EXPECT_TRUE(kept->isStacked);
    EXPECT_FALSE(lost->isStacked);
    EXPECT_EQ(lost->paeNum2, 23);
}

TEST_F(RulesFloor, BonusCardsLieOnTopAndAddNothingToTheLists) {
    objPos* s = (*floor)[0];
    put(s, {41, 42});
    s->bonusIdx1 = 49 - 1;
    s->bonusNum1 = 49;
    s->bonusIdx2 = 50 - 1;
    s->bonusNum2 = 50;
    Static::arrangeBadak(floor);
    // Cards are offset in steps of 17, so 51 is three steps and 68 is four. The bonus cards take
    // the fourth and fifth positions even though this pile has only two cards.
    EXPECT_EQ(face(49)->position(), (eng::Vec2{320 + 51, 640 - (150 + 51)}));
    EXPECT_EQ(face(49)->localZOrder(), 4);
    EXPECT_EQ(face(50)->position(), (eng::Vec2{320 + 68, 640 - (150 + 68)}));
    EXPECT_EQ(face(50)->localZOrder(), 5);
    Static* st = Static::getInstance();
    // Cards 41 and 42 are both of month 11, one a bright and one a double pee, so floorMonths gets
    // 11 twice and the bonus places add nothing.
    EXPECT_EQ(st->gwangMonths, std::vector<int>{11});
    EXPECT_EQ(st->dblPeeMonths, std::vector<int>{11});
    EXPECT_EQ(st->floorMonths, (std::vector<int>{11, 11}));
}

// One entry per card in slot order; 50 enters no list, 49 counts as a double pee of month 0.
TEST_F(RulesFloor, MonthListsByKind) {
    put((*floor)[0], {9, 11, 12});  // bright, pee, pee of March
    put((*floor)[1], {34});         // ribbon of September
    put((*floor)[2], {33});         // animal of September
    // Here 50 and 49 lie in the first place of their own slots, not in the bonus places, so they
    // are considered for the lists and their piles count.
    put((*floor)[3], {50});         // triple pee
    put((*floor)[4], {49});         // double-pee bonus
    EXPECT_EQ(Static::arrangeBadak(floor), 5);
    Static* st = Static::getInstance();
    EXPECT_EQ(st->gwangMonths, std::vector<int>{3});
    EXPECT_EQ(st->peeMonths, (std::vector<int>{3, 3}));
    EXPECT_EQ(st->fiveMonths, std::vector<int>{9});
    EXPECT_EQ(st->tenMonths, std::vector<int>{9});
    EXPECT_EQ(st->dblPeeMonths, std::vector<int>{0});
    // Seven cards give six entries: 50 is left out, and 49 adds the final 0.
    EXPECT_EQ(st->floorMonths, (std::vector<int>{3, 3, 3, 9, 9, 0}));
    EXPECT_TRUE(st->missionMonths.empty());
    // Rebuilt from scratch each time.
    (*floor)[0]->isUsed = false;
    Static::arrangeBadak(floor);
    // Slot 0 held the only bright, so its list must now be empty.
    EXPECT_TRUE(st->gwangMonths.empty());
    Static::clearVecIDX();
    EXPECT_TRUE(st->floorMonths.empty());
}

TEST_F(RulesFloor, MissionMonthsOnlyWhileTheMissionIsOpen) {
    // MISSNUM_1 must not be 0, or isMissionPae would reject every card.
    MISSNUM_1 = 5;
    MISSNUM_2 = 13;
    MISSNUM_3 = 30;
    put((*floor)[0], {13, 15});
    put((*floor)[1], {30});
    Static* st = Static::getInstance();
    Static::arrangeBadak(floor);
    EXPECT_TRUE(st->missionMonths.empty());  // not shown yet
    isViewMission = true;
    Static::arrangeBadak(floor);
    // Card 13 gives month 4 and card 30 month 8. Card 15 is of month 4 too but is no mission card,
    // so 4 appears once.
    EXPECT_EQ(st->missionMonths, (std::vector<int>{4, 8}));
    // A condition other than 0 closes the mission even while isViewMission stays true.
    MISS_CONDISION = 1;
    Static::arrangeBadak(floor);
    EXPECT_TRUE(st->missionMonths.empty());
}

TEST_F(RulesFloor, CountResetsPilesWithoutCards) {
    put((*floor)[0], {1});
    put((*floor)[1], {5});
    (*floor)[1]->paeIdx1 = -1;  // marked in use, no card in the first three places
    (*floor)[2]->month = 7;     // not in use
    // Counting also tidies up: both slots without a countable card are reset on the way.
    EXPECT_EQ(Static::arrangeBadakCount(floor), 1);
    EXPECT_FALSE((*floor)[1]->isUsed);
    EXPECT_EQ((*floor)[2]->month, 0);
    EXPECT_EQ(Static::arrangeBadakCount(nullptr), 0);
    EXPECT_EQ(Static::arrangeBadakCount(slots(0)), 0);
}

TEST_F(RulesFloor, ClearBadakPaeClearsTheFirstMatchingPlace) {
    put((*floor)[0], {1, 2});
    (*floor)[0]->bonusIdx1 = 48;
    (*floor)[0]->bonusNum1 = 49;
    put((*floor)[1], {5, 6, 7, 8});
    // 48 is the deck index of card 49, which lies in a bonus place; index and number must be
    // cleared together.
    Static::clearBadakPae(floor, 48);
    EXPECT_EQ((*floor)[0]->bonusIdx1, -1);
    EXPECT_EQ((*floor)[0]->bonusNum1, -1);
    Static::clearBadakPae(floor, 6);  // card 7, third place
    EXPECT_EQ((*floor)[1]->paeIdx3, -1);
    Static::clearBadakPae(floor, 7);  // the fourth place is not examined
    EXPECT_EQ((*floor)[1]->paeIdx4, 7);
    // -1 marks empty places and never matches them.
    Static::clearBadakPae(floor, -1);
    EXPECT_EQ((*floor)[0]->paeIdx2, 1);
    // A slot not in use is skipped.
    (*floor)[2]->paeIdx1 = 30;
    Static::clearBadakPae(floor, 30);
    EXPECT_EQ((*floor)[2]->paeIdx1, 30);
}

TEST_F(RulesFloor, Lookups) {
    PosArray* hand = slots(10);
    put((*hand)[0], {25});
    put((*hand)[1], {26});
    put((*hand)[2], {33});
    put((*hand)[3], {27});
    (*hand)[4]->paeIdx1 = 40;  // not in use
    (*hand)[4]->month = 7;
    // Cards 25, 26 and 27 are all of month 7, and the first slot wins.
    EXPECT_EQ(Static::checkBadakIdx(7, hand), 0);
    EXPECT_EQ(Static::checkBadakIdx(8, hand), -1);
    EXPECT_EQ(Static::checkBadak_EmptyIDX(hand), 4);
    EXPECT_EQ(Static::checkBadakIdxFromPaeIdx(40, hand), 4);  // used or not
    // 26 is a deck index, so this finds card 27 in slot 3, not card 26 in slot 1.
    EXPECT_EQ(Static::getIndexMyAry(hand, 26), 3);
    EXPECT_EQ(Static::getIndexMyAry(hand, 99), -1);
    // The nine-month animal, card 33, is in slot 2.
    EXPECT_EQ(Static::getFindNinePae(hand), 2);
    // Slot 4 also says month 7 but is not in use, so the count stays at 3.
    EXPECT_EQ(Static::getCountSamePae(hand, 7), 3);
    EXPECT_EQ(Static::getCountSamePae(hand, 1), 0);
    EXPECT_EQ(Static::checkBadakIdx(7, nullptr), -1);
    EXPECT_EQ(Static::checkBadak_EmptyIDX(slots(0)), -1);
    EXPECT_EQ(Static::getCountSamePae(nullptr, 7), 0);
    EXPECT_EQ(Static::getFindNinePae(nullptr), -1);
}

// getSameIdx never reports the card's own slot or the excepted card.
TEST_F(RulesFloor, SameMonthSlotSkipsTheCardAndTheExcepted) {
    PosArray* hand = slots(10);
    put((*hand)[0], {1});
    put((*hand)[1], {25});
    put((*hand)[2], {26});
    put((*hand)[3], {28});
    (*hand)[3]->slotNo = 7;  // the answer is the slot number, not the index
    // Cards 25, 26 and 28 share month 7. Asking for 25 skips its own slot and finds 26; excepting
    // 26 as well leaves 28, whose slot number is 7.
    EXPECT_EQ(Static::getSameIdx(hand, 25, -1), 2);
    EXPECT_EQ(Static::getSameIdx(hand, 25, 26), 7);
    EXPECT_EQ(Static::getSameIdx(hand, 26, 25), 7);
    EXPECT_EQ(Static::getSameIdx(hand, 28, 25), 2);
    // No other January card is in the hand.
    EXPECT_EQ(Static::getSameIdx(hand, 1, -1), -1);
    put((*hand)[4], {49});
    put((*hand)[5], {50});
    // 49 and 50 both report month 0, which must not count as a shared month.
    EXPECT_EQ(Static::getSameIdx(hand, 49, -1), -1);  // bonus cards have no month
}

TEST_F(RulesFloor, ClearAllPaesEmptiesEverySlot) {
    put((*floor)[0], {1, 2});
    // The two filled slots lie apart, so a loop that stopped at the first unused slot would fail
    // here.
    put((*floor)[5], {9});
    Static::clearAllPaes(floor);
    for (const objPos* s : *floor) EXPECT_FALSE(s->isUsed);
    Static::clearAllPaes(nullptr);
}

}  // namespace

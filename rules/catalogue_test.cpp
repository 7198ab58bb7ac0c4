/*
 * Checks the card look-ups against literal expected values, and then checks that the flat table
 * built by cardFacts::build gives the same answers for every card. A mistake in the catalogue
 * therefore fails the first tests, and a drift between the two sources fails the agreement test.
 * The other tests cover finding a card in the dealt deck, resetting a slot and giving back pee.
 * They run on the RulesTest fixture, whose deck_ is what the look-ups read through the global
 * centAry.
 */
#include "rules/card_facts.h"
#include "test_support/rules_fixture.h"

namespace {

using RulesCatalogue = RulesTest;

// The whole deck: kind and pee value of every card, one row per card.
TEST_F(RulesCatalogue, KindAndPeeValueOfEveryCard) {
    // Rows are indexed by card number, so entry 0 is only a filler and the loop starts at 1. Card
    // 42, for example, is want[42], kind 2 with pee value 2.
    struct Row {
        int kind, pee;
    };
    // clang-format off
    const Row want[51] = {
        {1, 0},
        {50, 0}, {5, 0}, {1, 1}, {1, 1},    {10, 0}, {5, 0}, {1, 1}, {1, 1},
        {50, 0}, {5, 0}, {1, 1}, {1, 1},    {10, 0}, {5, 0}, {1, 1}, {1, 1},
        {10, 0}, {5, 0}, {1, 1}, {1, 1},    {10, 0}, {5, 0}, {1, 1}, {1, 1},
        {10, 0}, {5, 0}, {1, 1}, {1, 1},    {50, 0}, {10, 0}, {1, 1}, {1, 1},
        {10, 2}, {5, 0}, {1, 1}, {1, 1},    {10, 0}, {5, 0}, {1, 1}, {1, 1},
        {50, 0}, {2, 2}, {1, 1}, {1, 1},    {50, 0}, {10, 0}, {5, 0}, {2, 2},
        {2, 2}, {3, 3},
    };
    // clang-format on
    for (int c = 1; c <= 50; ++c) {
        EXPECT_EQ(Static::findPaeKind(c), want[c].kind) << "card " << c;
        // Kind alone does not give the pee value: card 33 is of kind 10 like the other animals,
        // yet it counts 2 where they count 0.
        EXPECT_EQ(Static::getOneValue(c), want[c].pee) << "card " << c;
    }
}

TEST_F(RulesCatalogue, OutOfRangeAndMonthLookups) {
    // Numbers on either side of 1 to 50 fall back to the plain pee kind.
    EXPECT_EQ(Static::findPaeKind(0), 1);
    EXPECT_EQ(Static::findPaeKind(51), 1);
    EXPECT_EQ(Static::getOneValue(1), 0);
    // The fallback kind is pee, but the value is 0, so a number without a card adds no points.
    EXPECT_EQ(Static::getOneValue(51), 0);
    // Only the first card of a month, where card % 4 is 1, gives a month: (45 - 1) / 4 + 1 = 12.
    // Card 2 leaves remainder 2 and gives 0.
    EXPECT_EQ(Static::getStartZZakNum(2), 0);
    EXPECT_EQ(Static::getStartZZakNum(45), 12);
    EXPECT_EQ(Static::getStartZZakNum(1), 1);
    // 49 also leaves remainder 1, so it is the upper limit of 45 that rejects it.
    EXPECT_EQ(Static::getStartZZakNum(49), 0);
    EXPECT_EQ(Static::getStartPnumFromZakNum(13), 0);
    EXPECT_EQ(Static::getStartPnumFromZakNum(0), 0);
    // The way back from a month to its first card: 4 * 7 - 3 = 25.
    EXPECT_EQ(Static::getStartPnumFromZakNum(7), 25);
    // The two bonus cards belong to no month and report 0, while 48 is still in month 12.
    EXPECT_EQ(Static::getMonthOfPae(49), 0);
    EXPECT_EQ(Static::getMonthOfPae(50), 0);
    EXPECT_EQ(Static::getMonthOfPae(48), 12);
    EXPECT_TRUE(Static::isBonusPae(49));
    EXPECT_TRUE(Static::isBonusPae(50));
    EXPECT_FALSE(Static::isBonusPae(48));
    // 47 is a ribbon outside every set.
    EXPECT_FALSE(Static::isHongdan(47) || Static::isChungdan(47) || Static::isChodan(47));
}

// The hot paths' one look-up says what the catalogue says, for every number they may be handed.
TEST_F(RulesCatalogue, CardTableAgreesWithTheCatalogue) {
    const cardFacts::Table t = cardFacts::build();
    // The table look-up has to accept numbers far outside the deck and answer with a neutral
    // entry.
    for (int n : {-1, 0, 51, 10000}) {
        const CardFacts& f = cardFacts::of(t, n);
        EXPECT_EQ(f.kind, Static::KIND_PEE) << n;
        // Checks three fields at once, relying on none of them being negative.
        EXPECT_EQ(f.month + f.peeValue + f.set, 0) << n;
        EXPECT_FALSE(f.godori || f.bonus) << n;
    }
    for (int n = 1; n <= 50; ++n) {
        const CardFacts& f = cardFacts::of(t, n);
        EXPECT_EQ(f.kind, Static::findPaeKind(n)) << n;
        EXPECT_EQ(f.month, Static::getMonthOfPae(n)) << n;
        EXPECT_EQ(f.peeValue, Static::getOneValue(n)) << n;
        EXPECT_EQ(f.gain, Static::AI_getPeeGain(n)) << n;
        EXPECT_EQ(f.godori, Static::isGodori(n)) << n;
        EXPECT_EQ(f.bonus, Static::isBonusPae(n)) << n;
        // One field holds the ribbon set, 1 for chodan, 2 for chungdan and 3 for hongdan, so a
        // card can be in one set at most. Comparing both truth values also catches a card that
        // carries a set number without belonging to the set.
        EXPECT_EQ(f.set == 1, Static::isChodan(n)) << n;
        EXPECT_EQ(f.set == 2, Static::isChungdan(n)) << n;
        EXPECT_EQ(f.set == 3, Static::isHongdan(n)) << n;
    }
    // The opponent's worth columns: a bright, a bird, a ribbon, the nine-month animal, card 50.
    EXPECT_EQ(cardFacts::of(t, 1).worthSlot, 0);
    EXPECT_EQ(cardFacts::of(t, 5).worthSlot, 1);
    EXPECT_EQ(cardFacts::of(t, 2).worthSlot, 2);
    EXPECT_EQ(cardFacts::of(t, 33).worthSlot, 3);
    EXPECT_EQ(cardFacts::of(t, 50).worthSlot, 4);
}

TEST_F(RulesCatalogue, PaeObjectByNumberTakesTheFirstInDeckOrder) {
    // Card 7 is dealt twice, so the search has two matches and must return the one at index 0.
    deal({7, 33, 7});
    EXPECT_EQ(Static::getPaeObjFromPaeNum(7)->paeIdx, 0);
    EXPECT_EQ(Static::getPaeObjFromPaeNum(33)->paeIdx, 1);
    EXPECT_EQ(Static::getPaeObjFromPaeNum(8), nullptr);
    // An empty deck lets the search loop run out, whereas a null centAry is caught before the
    // loop. Both must end in nullptr.
    deck_.clear();
    EXPECT_EQ(Static::getPaeObjFromPaeNum(7), nullptr);
    centAry = nullptr;
    EXPECT_EQ(Static::getPaeObjFromPaeNum(7), nullptr);
    EXPECT_EQ(Static::getPaeObj(0), nullptr);
}

TEST_F(RulesCatalogue, ResetKeepsSlotNumber) {
    objPos slot;
    objPos* s = &slot;
    // slotNo tells which place this is, not what lies in it, so it must survive the reset.
    s->slotNo = 4;
    // Four cards fill all four places, so paeIdx4 has a real value to lose.
    put(s, {5, 6, 7, 8});
    s->isStacked = s->bombMark = s->shakeMark = s->bombPending = s->isBombToken = true;
    s->stackOwner = 1;
    s->bonusIdx1 = 48;
    s->peeValue = 2;
    s->reSetVal();
    EXPECT_FALSE(s->isUsed || s->isStacked || s->bombMark || s->shakeMark || s->bombPending ||
                 s->isBombToken);
    EXPECT_EQ(s->month, 0);
    // Emptiness is -1 for indexes because 0 is a valid deck index; month and pee value use 0.
    EXPECT_EQ(s->stackOwner, -1);
    EXPECT_EQ(s->paeIdx4, -1);
    EXPECT_EQ(s->bonusIdx1, -1);
    EXPECT_EQ(s->peeValue, 0);
    EXPECT_EQ(s->slotNo, 4);
}

// Giving back an overshoot: what is dropped and what takenValue becomes.
TEST_F(RulesCatalogue, RemovePeeGivesBackTheOvershoot) {
    // The overshoot is taken minus wanted, and the digit that opens each description is that
    // difference. A value of -1 in a mission field means there is no such card.
    struct Case {
        const char* what;
        int taken, wanted, ms1, ms2, md;
        std::vector<int> singles, doubles;
        // expected
        int takenAfter, ms1After, ms2After, mdAfter;
        std::vector<int> singlesAfter, doublesAfter;
    };
    // clang-format off
    const Case cases[] = {
        {"1: mission single 1 first", 3, 2, 5, 6, -1, {1}, {}, 2, -1, 6, -1, {1}, {}},
        {"1: then mission single 2", 3, 2, -1, 6, -1, {1}, {}, 2, -1, -1, -1, {1}, {}},
        {"1: else the last single", 3, 2, -1, -1, -1, {1, 2}, {3}, 2, -1, -1, -1, {1}, {3}},
        {"1: no single, no change", 3, 2, -1, -1, -1, {}, {3}, 3, -1, -1, -1, {}, {3}},
        {"2: mission double first", 4, 2, 5, 6, 7, {1, 2, 3}, {4}, 2, 5, 6, -1, {1, 2, 3}, {4}},
        {"2: both mission singles", 4, 2, 5, 6, -1, {1}, {4}, 2, -1, -1, -1, {1}, {4}},
        {"2: three singles lose two", 5, 3, -1, -1, -1, {1, 2, 3}, {4}, 3, -1, -1, -1, {1}, {4}},
        {"2: one single + mission s1", 3, 1, 5, -1, -1, {1}, {4}, 1, -1, -1, -1, {}, {4}},
        {"2: one single + mission s2", 3, 1, -1, 6, -1, {1}, {4}, 1, -1, -1, -1, {}, {4}},
        {"2: two singles drop double", 4, 2, -1, -1, -1, {1, 2}, {4}, 2, -1, -1, -1, {1, 2}, {}},
        {"2: one single, no mission", 3, 1, -1, -1, -1, {1}, {4, 5}, 1, -1, -1, -1, {1}, {4}},
        {"2: no double, no change", 4, 2, -1, -1, -1, {1, 2}, {}, 4, -1, -1, -1, {1, 2}, {}},
        {"3: excess 3 changes nothing", 5, 2, -1, -1, -1, {1, 2, 3}, {}, 5, -1, -1, -1, {1, 2, 3}, {}},
        {"0: nothing to give back", 2, 2, 5, -1, -1, {1}, {}, 2, 5, -1, -1, {1}, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        onePees p;
        p.takenValue = c.taken;
        p.missionSingle1 = c.ms1;
        p.missionSingle2 = c.ms2;
        p.missionDouble = c.md;
        p.singles = c.singles;
        p.doubles = c.doubles;
        // Taken 5 and wanted 3 is an overshoot of 2: singles {1, 2, 3} lose the last two and the
        // double stays. With only {1, 2}, the double goes instead and both singles stay.
        p.removePee(c.wanted);
        // takenValue drops only by what was really given back: an overshoot of 1 with nothing but
        // a double leaves it at 3.
        EXPECT_EQ(p.takenValue, c.takenAfter) << c.what;
        EXPECT_EQ(p.missionSingle1, c.ms1After) << c.what;
        EXPECT_EQ(p.missionSingle2, c.ms2After) << c.what;
        EXPECT_EQ(p.missionDouble, c.mdAfter) << c.what;
        EXPECT_EQ(p.singles, c.singlesAfter) << c.what;
        EXPECT_EQ(p.doubles, c.doublesAfter) << c.what;
    }
}

}  // namespace

#include "rules/round_turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Deck index = card number - 1 throughout, as in the other rules tests.
void put(RoundSlot& s, std::vector<int> cards) {
    s.reset();
    if (cards.empty()) return;
    s.isUsed = true;
    int* idx[] = {&s.paeIdx1, &s.paeIdx2, &s.paeIdx3};
    int* num[] = {&s.paeNum1, &s.paeNum2, &s.paeNum3};
    for (std::size_t i = 0; i < cards.size() && i < 3; ++i) {
        *idx[i] = cards[i] - 1;
        *num[i] = cards[i];
    }
    s.month = Static::getMonthOfPae(cards[0]);
}

std::vector<int> listOf(const RoundTurn::List& l) {
    return {l.begin(), l.end()};
}

TEST(TurnRules, PlayedOntoAPileOfOneTakesItOfTwoLeavesAChoice) {
    struct Case {
        const char* name;
        std::vector<int> pile;
        bool stacked;
        std::vector<int> gain;
        bool choice;
    } cases[] = {
        {"one", {1}, false, {0}, false},
        {"two", {1, 3}, false, {}, true},
        {"stacked", {1, 2, 3}, true, {0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundSlot pile;
        put(pile, c.pile);
        pile.isStacked = c.stacked;
        RoundTurn t;
        roundTurn::ontoPile(t, 3, pile);
        EXPECT_EQ(listOf(t.played), std::vector<int>{3});
        EXPECT_EQ(listOf(t.gain), c.gain);
        EXPECT_EQ(t.chooseOneOfTwo, c.choice);
    }
}

// Two bonus cards turned onto one place, then a landing that makes a ttadak with a kiss: the
// place holds both, each owes a pee, and the events come in the transcript's order.
TEST(TurnRules, TurnedBonusCardsAndWhatALandingLeavesForTheTurn) {
    RoundState s;
    RoundSlot& place = s.floor[4];
    put(place, {5});
    EXPECT_FALSE(roundTurn::layTurnedBonus(&place, 48, 49, s.turn));
    EXPECT_TRUE(roundTurn::layTurnedBonus(&place, 49, 50, s.turn));
    EXPECT_EQ(place.bonusNum1, 49);
    EXPECT_EQ(place.bonusNum2, 50);
    EXPECT_EQ(s.turn.peeSteal, 2);
    roundTurn::layTurnedBonus(nullptr, 47, 48, s.turn);  // no place: still the mover's
    EXPECT_EQ(listOf(s.turn.gain), (std::vector<int>{48, 49, 47}));

    landing::Decision d;
    d.bonusCount = 2;
    d.pendingBeat = d.kissCounts = d.pendingKiss = true;
    d.ppukCount = 1;
    d.peeSteal = 1;
    d.addPlayed.push(20);
    d.addPending.push(21);
    s.whoseTurn = 1;
    s.turn.chooseOneOfTwo = true;
    roundTurn::applyLanding(d, s, 1);
    EXPECT_EQ(s.sides[1].ppuk, 1);
    EXPECT_EQ(s.sides[0].ppuk, 0);
    EXPECT_EQ(s.turn.peeSteal, 4);
    EXPECT_FALSE(s.turn.chooseOneOfTwo);
    EXPECT_TRUE(s.turn.pendingKiss && s.turn.pendingBeat);
    EXPECT_FALSE(s.turn.ppuk);
    EXPECT_EQ(listOf(s.turn.played), std::vector<int>{20});
    EXPECT_EQ(listOf(s.turn.pending), std::vector<int>{21});
    std::vector<std::string> events;
    d.turnedTakesStack = true;
    roundTurn::landingEvents(d, [&](const char* e) { events.push_back(e); });
    EXPECT_EQ(events, (std::vector<std::string>{"bonus", "ttadak", "kiss", "ppuk_taken"}));

    roundTurn::startTurn(s.turn);
    EXPECT_FALSE(s.turn.pendingKiss || s.turn.pendingBeat || s.turn.ppuk);
    EXPECT_EQ(s.turn.peeSteal, 0);
}

// Up to two bonus cards are laid on the place, the next card meets the floor; a third bonus card
// in a row is that card. The deck's end stops the turn-up wherever it comes.
TEST(TurnRules, TurnUpLaysTwoBonusCardsAtMostAndStopsAtTheDeckEnd) {
    struct Case {
        const char* name;
        std::vector<int> deck;  // from deckPos on
        int returned;           // offset from deckPos, -1 none
        int bonusLaid;
    } cases[] = {
        {"a plain card", {7, 8}, 0, 0},
        {"two bonus cards, then a card", {49, 50, 7}, 2, 2},
        {"a third bonus card meets the floor", {49, 50, 49}, 2, 2},
        {"the deck ends after a bonus card", {50}, -1, 1},
        {"nothing left", {}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundState s;
        const int start = kRoundCards - static_cast<int>(c.deck.size());
        s.deckPos = start;
        for (std::size_t i = 0; i < c.deck.size(); ++i) s.deck[start + i] = c.deck[i];
        RoundSlot place;
        std::vector<int> turned, laid;
        const int got = roundTurn::turnUp(
            s, &place, kRoundCards, [&s](int i) { return static_cast<int>(s.deck[i]); },
            [&](int card) { turned.push_back(card); },
            [&](int idx, int, bool) { laid.push_back(idx); });
        EXPECT_EQ(got, c.returned < 0 ? -1 : start + c.returned);
        EXPECT_EQ(static_cast<int>(laid.size()), c.bonusLaid);
        EXPECT_EQ(s.turn.peeSteal, c.bonusLaid);
        EXPECT_EQ(turned.size(), c.returned < 0 ? c.deck.size() : c.returned + 1u);
        EXPECT_LE(s.deckPos, kRoundCards);
    }
}

// A card with no pile of its month takes the first free place; a full floor takes none. Only such
// a play, with the deck not out, can carry a rigged kiss.
TEST(TurnRules, ToTheFirstFreePlaceAndTheKissRigWithIt) {
    RoundSlot floor[kFloorPlaces];
    for (int i = 0; i < kFloorPlaces; ++i) put(floor[i], {4 * i + 1});
    floor[7].reset();
    floor[9].reset();
    auto at = [&floor](int i) -> RoundSlot& { return floor[i]; };
    EXPECT_EQ(roundTurn::toEmptyPlace(at, kFloorPlaces, 21, 22, 6), 7);
    EXPECT_EQ(floor[7].paeNum1, 22);
    EXPECT_EQ(floor[7].month, 6);
    EXPECT_EQ(roundTurn::toEmptyPlace(at, kFloorPlaces, 25, 26, 7), 9);
    EXPECT_EQ(roundTurn::toEmptyPlace(at, kFloorPlaces, 29, 30, 8), -1);

    EXPECT_TRUE(roundTurn::kissRigApplies(-1, 30));
    EXPECT_FALSE(roundTurn::kissRigApplies(3, 30));            // onto a pile
    EXPECT_FALSE(roundTurn::kissRigApplies(-1, kRoundCards));  // the deck is out

    RoundSlot h;
    roundTurn::fillSlot(h, 3, 4);
    EXPECT_EQ(h.month, 1);
    roundTurn::emptyHandSlot(h);
    EXPECT_FALSE(h.isUsed);
    EXPECT_EQ(h.paeNum1, roundTurn::kEmptyCard);  // sorts after every card
}

TEST(TurnRules, PeesHandedOverInTheOrderTheyMoveEachPlaceOnce) {
    struct Case {
        const char* name;
        std::vector<int> pile;  // card numbers, 0 an empty place
        int mission, n;
        std::vector<int> places;
    } cases[] = {
        {"nothing owed", {3, 4}, 0, 0, {}},
        {"one single", {3, 4}, 0, 1, {0}},
        {"a double for two points before a single", {3, 42}, 0, 2, {1}},
        {"the triple first, then the singles", {3, 50, 4}, 0, 3, {1, 0, 2}},
        {"a mission card goes first", {48, 50}, 48, 2, {0}},
        {"empty places are never handed over", {0, 3, 0, 4}, 0, 2, {1, 3}},
        {"a short pile gives what it has", {3}, 0, 4, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> cards;
        for (int v : c.pile) cards.push_back(v ? v : -1);
        const int mission[3] = {c.mission, 0, 0};
        onePees scratch;
        int order[8];
        const int n = roundTurn::peesHandedOver(cards.data(), static_cast<int>(cards.size()),
                                                mission, c.n, scratch, order, 8);
        EXPECT_EQ(std::vector<int>(order, order + n), c.places);
    }
}

struct Floor {
    RoundSlot slots[kFloorPlaces];
    auto at() {
        return [this](int i) -> const RoundSlot& { return slots[i]; };
    }
};

// Two pending piles: the last appended is looked at first; a pair of single pees is taken
// without a question, a pile with anything else asks, and a card no longer on the floor is
// passed over.
TEST(TurnRules, OneOfTwoChoicesLastFirstAndSinglePeePairsTakenSilently) {
    Floor f;
    put(f.slots[2], {1, 3});    // a bright and a pee of month 1: a choice
    put(f.slots[5], {23, 24});  // two single pees of month 6
    RoundTurn t;
    t.pending.push(0);   // place 2's first card
    t.pending.push(40);  // not on the floor
    t.pending.push(22);  // place 5's first card
    EXPECT_EQ(roundTurn::nextChoice(t.pending, t.gain, f.at(), kFloorPlaces), 2);
    EXPECT_EQ(listOf(t.gain), std::vector<int>{22});
    EXPECT_TRUE(t.pending.empty());
    EXPECT_EQ(roundTurn::nextChoice(t.pending, t.gain, f.at(), kFloorPlaces), -1);
}

// Arrivals last first, then floor cards last first, a card listed twice (a stacked pile's card
// both gained and played) going once.
TEST(TurnRules, CapturesInFlightOrderEachCardOnce) {
    RoundTurn t;
    for (int i : {5, 7}) t.played.push(i);
    for (int i : {9, 5, 11}) t.gain.push(i);
    std::vector<std::pair<int, bool>> got;
    EXPECT_TRUE(roundTurn::forEachCapture(t, [&](int i, bool floor) {
        got.push_back({i, floor});
    }));
    EXPECT_EQ(got,
              (std::vector<std::pair<int, bool>>{{7, false}, {5, false}, {11, true}, {9, true}}));
    EXPECT_FALSE(roundTurn::forEachCapture(RoundTurn{}, [](int, bool) { FAIL(); }));
}

TEST(TurnRules, SweepOnlyWithTwoCardsInHand) {
    RoundState s;
    s.whoseTurn = 1;
    s.sides[1].handCount = 2;
    EXPECT_TRUE(roundTurn::sweeps(0, s));
    EXPECT_FALSE(roundTurn::sweeps(1, s));
    s.sides[1].handCount = 1;  // the last card clears the floor: no sweep
    EXPECT_FALSE(roundTurn::sweeps(0, s));
}

TEST(TurnRules, StuckPileTurns) {
    struct Case {
        const char* name;
        int plays[2], ppuk[2];
        bool paid, missionShown;
        bool firstPpuk;
        int winner;
        bool missionDue, shownAfter;
    } cases[] = {
        {"first play, none yet", {1, 0}, {1, 0}, false, false, true, -1, false, false},
        {"first play after one: mission seen", {1, 1}, {1, 0}, false, false, true, -1, false, true},
        {"paid already", {1, 1}, {1, 0}, true, false, false, -1, true, false},
        {"a later play", {3, 3}, {1, 0}, false, true, false, -1, false, true},
        {"the third ends the round", {6, 6}, {3, 1}, true, true, false, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundState s;
        for (int i = 0; i < 2; ++i) {
            s.sides[i].plays = c.plays[i];
            s.sides[i].ppuk = c.ppuk[i];
        }
        s.sides[0].ppukShown = c.paid;
        s.missionShown = c.missionShown;
        const roundTurn::PpukTurn r = roundTurn::settlePpuk(s, 0);
        EXPECT_EQ(r.firstPpuk, c.firstPpuk);
        EXPECT_EQ(r.threePpukWinner, c.winner);
        EXPECT_EQ(r.missionDue, c.missionDue);
        EXPECT_EQ(s.missionShown, c.shownAfter);
        EXPECT_EQ(s.sides[0].ppukShown, c.paid || c.firstPpuk);
    }
}

TEST(TurnRules, HandBonusDrawsTheNextDeckCardUntilTheDeckIsOut) {
    int pos = 48;
    EXPECT_EQ(roundTurn::drawForHandBonus(pos, kRoundCards), 48);
    EXPECT_EQ(roundTurn::drawForHandBonus(pos, kRoundCards), 49);
    EXPECT_EQ(roundTurn::drawForHandBonus(pos, kRoundCards), -1);
    EXPECT_EQ(pos, kRoundCards);
}

// Month 1 (cards 1-4) three times in hand among a place-holder and a bonus card: the bomb plays
// the two mates in hand order, then the played card, takes the pile's card and owes a pee.
TEST(TurnRules, BombPlaysTheMonthMatesInHandOrder) {
    RoundSlot hand[kHandSlots];
    put(hand[0], {2});
    hand[1].isUsed = hand[1].isBombToken = true;  // a place-holder
    hand[1].paeNum1 = 99;
    put(hand[2], {49});  // a bonus card: no month
    put(hand[3], {3});
    put(hand[4], {1});
    put(hand[5], {10});
    for (RoundSlot& h : hand) h.shakeMark = h.bombMark = h.isUsed;
    auto at = [&hand](int i) -> RoundSlot& { return hand[i]; };
    int mates[2];
    roundTurn::monthMates(at, kHandSlots, 3, mates);
    EXPECT_EQ(mates[0], 0);
    EXPECT_EQ(mates[1], 4);

    RoundSide side;
    RoundSlot pile;
    put(pile, {4});
    RoundTurn t;
    roundTurn::bomb(side, at, 3, mates, pile, t);
    EXPECT_EQ(side.shakes, 1);
    EXPECT_EQ(side.bombs, 1);
    EXPECT_TRUE(pile.bombPending);
    EXPECT_EQ(listOf(t.played), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(listOf(t.gain), std::vector<int>{3});
    EXPECT_EQ(t.peeSteal, 1);
    for (int i : {0, 3, 4}) EXPECT_FALSE(hand[i].shakeMark || hand[i].bombMark) << i;
    EXPECT_TRUE(hand[5].shakeMark);

    // A bonus card or a lone card has no mates.
    roundTurn::monthMates(at, kHandSlots, 2, mates);
    EXPECT_EQ(mates[0], -1);
    roundTurn::monthMates(at, kHandSlots, 5, mates);
    EXPECT_EQ(mates[0], -1);
}

TEST(TurnRules, NineMonthAnimalFoundInTheTenPile) {
    const int tens[] = {-1, 30, 33};
    EXPECT_EQ(roundTurn::ninePlace([&](int i) { return tens[i]; }, 3), 2);
    EXPECT_EQ(roundTurn::ninePlace([&](int i) { return tens[i]; }, 2), -1);
}

}  // namespace

#pragma once
// What a landed card meets, decided on card numbers and floor records alone: the played card
// (or a bomb place-holder) arrives, the deck is turned until a card that is no bonus card shows,
// and this says what both meet, what the turn lists gain, which events happen and where the
// turned card goes. The capture callbacks animate exactly this and the transcript reports it.
//
// The played card's own additions made by the play itself (the card into turnPlayed, a pile of
// one's or a stacked pile's first card into turnGain, chooseOneOfTwo for a pile of two, the
// bomb's first card and pee) are not repeated here; everything from the landing on is.
#include "rules/static.h"

namespace landing {

// What a card meets on the floor.
enum class Meet { Nothing, One, Two, Stacked };
const char* meetName(Meet m);  // "nothing", "one", "two", "stacked"

// How the played card reached the floor.
enum class From {
    Pile,   // onto a floor pile of its month (the played card is not in the pile record)
    Empty,  // onto an empty place, which the play already filled with the card
    Bomb,   // a bomb place-holder: no card left the hand
};

struct Card {
    int idx = -1;  // deck index (centAry)
    int num = -1;  // card number 1..50
};

// A short list with room fixed in advance: deciding allocates nothing.
template <int N>
struct Few {
    int v[N] = {};
    int n = 0;
    void push(int x) {
        if (n < N) v[n++] = x;
    }
    const int* begin() const { return v; }
    const int* end() const { return v + n; }
    int size() const { return n; }
    bool empty() const { return n == 0; }
    int operator[](int i) const { return v[i]; }
};

struct Play {
    From from = From::Pile;
    Card played;          // unset for a bomb place-holder
    int place = -1;       // floor place of the played card (pile or the filled empty place)
    int playCount = 1;    // the mover's plays this round, this one included (1..10)
    int handAtStart = 0;  // cards in the mover's hand when this play began
    Card deck[3];         // the next deck cards from deckPos; idx -1 past the last deck card
};

struct Decision {
    Meet playedMeets = Meet::Nothing;  // what the played card found on its place
    bool bomb = false;                 // the pile waited for a bomb
    bool takesStack = false;           // the played card took a stacked pile

    Card bonus[2];        // bonus cards turned up on the way, in order
    int bonusCount = 0;   // laid on bonusPlace and captured (except in a ppuk turn)
    int bonusPlace = -1;  // the played card's place; for a place-holder the first empty place
                          // (the first used pile when every place is taken)
    Card turned;          // first turned card that is no bonus card; idx -1: the deck ran out
    Meet turnedMeets = Meet::Nothing;
    int turnedPlace = -1;  // the pile it goes onto, or the empty place it fills
    int deckUsed = 0;      // deck cards turned up (bonus cards and the turned card)

    bool ppuk = false;            // a stuck pile is made: nothing is captured this turn
    bool lastPlayTriple = false;  // as a ppuk, but on the mover's last play: all three taken
    bool kiss = false;            // the turned card met the card just played to an empty place
    bool kissCounts = false;      // ... with two or more cards in hand: pee and announcement
    bool ttadak = false;          // played and turned card both met the pile of two of their month
    bool turnedTakesStack = false;  // the turned card took a stacked pile
    bool oneOfTwo = false;          // a choice between two floor cards is left (turnPending)
    bool sweep = false;             // the floor is left empty with two or more cards in hand

    // Additions to the turn lists from the landing on, in the order they are made.
    Few<4> playedGain;  // from the played card's stacked pile: its other cards and bonus cards
    Few<1> addPlayed;   // the turned card, when it captures or waits for a choice
    Few<6> addGain;     // floor cards the turned card takes
    Few<2> addPending;  // first cards of piles of two whose capture waits for a choice
    int peeSteal = 0;   // pee points to take, besides the one per bonus card turned up
                        // (upSetPae adds those as it lays them down)
    int ppukCount = 0;  // added to the mover's PPUK_ counter (a ppuk or a ttadak on plays 1-9)
    bool pendingKiss = false, pendingGet = false, pendingBeat = false;
    int moveType = 0;       // 3 onto a pile, 4 to an empty place, 0 nothing turned
    float moveOffset = 10;  // the type-3 target is the pile's place plus this (x and y)
};

// Decides the landing. `floor` is the 12 floor places as they stand when the card arrives.
Decision decide(const Play& play, const RoundSlot* const* floor, int places);
Decision decide(const Play& play, const PosArray& floor);

// Whether the choice a pile of two leaves must be asked: two single pees are worth the same, so
// the first is taken without a question.
inline bool needsChoice(const RoundSlot& pile) {
    return !(Static::findPaeKind(pile.paeNum1) == Static::KIND_PEE &&
             Static::findPaeKind(pile.paeNum2) == Static::KIND_PEE);
}

// Writes the decision's floor changes into the records once the deck has been turned (bonus
// cards are laid down by the turn-up itself): the turned card onto its empty place, the ppuk's
// stacked pile, the bomb flag cleared.
void layDown(const Decision& d, const Play& play, RoundSlot* const* floor, int places, int mover);
void layDown(const Decision& d, const Play& play, PosArray& floor, int mover);

// The pees the other side hands over when the mover takes n pee points: places of its pee
// pile into `out` (emptied first). Single pees go first, then double pees, then mission cards
// (MISSNUM_2..4) and last the bonus card worth three; an overshoot is given back where
// onePees::removePee can, so a double pee may pay for one point and the triple goes whole.
// `cards` holds the card of each pile place (-1 for an empty one); `mission` the mission cards
// that go last (the table's form reads MISSNUM_2..4).
void choosePees(const int* cards, int places, const int mission[3], int n, onePees& out);
void choosePees(const PosArray& peePile, int n, onePees& out);

}  // namespace landing

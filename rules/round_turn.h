#pragma once
// What a turn does besides its landing (rules/landing.h), decided on plain values once for the
// model and the table: the pees the other side hands over, what a settled turn takes, a stuck
// pile's turn, a bonus card played from the hand, a bomb and a shake, and the nine-month animal
// counted as a pee. Slots are the round's records through pointers, the turn lists are the
// round's; the model applies the outcome to its RoundState, the table animates it.
#include "rules/landing.h"
#include "rules/records.h"
#include "rules/round_end.h"
#include "rules/rulebook.h"
#include "rules/static.h"
#include "state/round_state.h"

namespace roundTurn {

// --- Hand slots and floor places ---

inline constexpr int kEmptyCard = 10000;  // card number and deck index of an emptied hand slot

// A card leaves its hand slot: the slot sorts after every card until the hand is arranged.
inline void emptyHandSlot(RoundSlot& s) {
    s.isUsed = false;
    s.isBombToken = false;
    s.shakeMark = s.bombMark = false;
    s.paeNum1 = s.paeIdx1 = kEmptyCard;
    s.month = 0;
}

// A slot takes one card (deck index, number and the month it belongs to).
inline void fillSlot(RoundSlot& s, int idx, int card, int month) {
    s.isUsed = true;
    s.paeIdx1 = idx;
    s.paeNum1 = card;
    s.month = month;
}
inline void fillSlot(RoundSlot& s, int idx, int card) {
    fillSlot(s, idx, card, Static::getMonthOfPae(card));
}

// A card whose month has no floor pile goes to the first free floor place. Returns the place,
// -1 when none is free (the card cannot land). `floor(i)` is the slot of place i.
template <typename FloorAt>
int toEmptyPlace(FloorAt floor, int places, int idx, int card, int month) {
    for (int i = 0; i < places; ++i) {
        RoundSlot& f = floor(i);
        if (f.isUsed) continue;
        fillSlot(f, idx, card, month);
        return i;
    }
    return -1;
}

// The opponent's rigged kiss is spent on its next play from the hand, whatever it plays; only a
// card going to an empty place (no floor pile of its month: `floorPile` -1) with the deck not yet
// out can be kissed (onto a pile of its month the exchange would hand it a stuck pile instead).
inline bool kissRigApplies(int floorPile, int deckPos) {
    return floorPile < 0 && deckPos < kRoundCards;
}

// --- A play and its landing ---

// A turn begins: nothing owed, no stuck pile, no choice and no announcement waiting.
inline void startTurn(RoundTurn& t) {
    t.pendingKiss = t.pendingGet = t.pendingBeat = false;
    t.ppuk = false;
    t.chooseOneOfTwo = false;
    t.peeSteal = 0;
}

// The played card onto a floor pile of its month: a pile of one (or a stuck pile) is taken with
// it, a pile of two leaves a choice for when the turn settles.
inline void ontoPile(RoundTurn& t, int playedIdx, const RoundSlot& pile) {
    t.played.push(playedIdx);
    if (pile.paeIdx2 < 0 || pile.isStacked)
        t.gain.push(pile.paeIdx1);
    else
        t.chooseOneOfTwo = true;
}

// What the landing is asked about: how the card reached the floor, the mover's plays and the hand
// it began the play with, and the next three deck cards (deckAt(i) the card at deck index i, up
// to deckEnd). `played` is unset for a place-holder.
template <typename DeckAt>
landing::Play landingPlay(landing::From from, landing::Card played, int place, const RoundState& s,
                          int deckEnd, DeckAt deckAt) {
    landing::Play p;
    p.from = from;
    p.played = played;
    p.place = place;
    const RoundSide& mover = s.side(s.whoseTurn);
    p.playCount = mover.plays;
    p.handAtStart = mover.handCount;
    for (int k = 0; k < 3; ++k) {
        const int i = s.deckPos + k;
        if (i < 0 || i >= deckEnd) break;
        p.deck[k] = deckAt(i);
    }
    return p;
}

// A played card that takes a stacked pile takes its other cards and bonus cards too.
inline void takePlayedStack(const landing::Decision& d, RoundTurn& t) {
    if (d.takesStack)
        for (int i : d.playedGain) t.gain.push(i);
}

// A bonus card turned up: laid on the played card's place (none for a place-holder with a full
// floor), it is the mover's and takes a pee. Returns whether it is the place's second.
inline bool layTurnedBonus(RoundSlot* place, int idx, int card, RoundTurn& t) {
    bool second = false;
    if (place) {
        place->isUsed = true;
        if (place->bonusIdx1 < 0) {
            place->bonusIdx1 = idx;
            place->bonusNum1 = card;
        } else {
            place->bonusIdx2 = idx;
            place->bonusNum2 = card;
            second = true;
        }
    }
    t.gain.push(idx);
    ++t.peeSteal;
    return second;
}

// The deck turned up for a landing: up to two bonus cards (laid down as layTurnedBonus says,
// bonus(deckIdx, card, second) told of each), then the card that meets the floor, whose deck
// index is returned; never past deckEnd (-1: the deck ran out). turned(card) is told of every
// card turned up; cardAt(i) is the card at deck index i.
template <typename CardAt, typename Turned, typename Bonus>
int turnUp(RoundState& s, RoundSlot* place, int deckEnd, CardAt cardAt, Turned&& turned,
           Bonus&& bonus) {
    for (int n = 0; n < 3; ++n) {
        const int i = s.deckPos;
        if (i < 0 || i >= deckEnd) return -1;
        s.deckPos = i + 1;
        const int card = cardAt(i);
        turned(card);
        if (!Static::isBonusPae(card) || n == 2) return i;
        bonus(i, card, layTurnedBonus(place, i, card, s.turn));
    }
    return -1;
}

// What the landing leaves for the turn once the deck is turned: the turn lists' additions, the
// pees owed, the announcements waiting, a stuck pile made and the mover's count of them.
inline void applyLanding(const landing::Decision& d, RoundState& s, int mover) {
    RoundTurn& t = s.turn;
    for (int i : d.addPlayed) t.played.push(i);
    for (int i : d.addGain) t.gain.push(i);
    for (int i : d.addPending) t.pending.push(i);
    t.peeSteal += d.peeSteal;
    t.chooseOneOfTwo = false;
    t.pendingKiss = d.pendingKiss;
    t.pendingGet = d.pendingGet;
    t.pendingBeat = d.pendingBeat;
    if (d.ppuk) t.ppuk = true;
    if (d.ppukCount) s.side(mover).ppuk += d.ppukCount;
}

// The play's events a landing adds, in the transcript's order: add(name) for each.
template <typename Add>
void landingEvents(const landing::Decision& d, Add&& add) {
    if (d.bonusCount) add("bonus");
    if (d.ppuk) add("ppuk");
    if (d.pendingBeat) add("ttadak");
    if (d.kissCounts) add("kiss");
    if (d.takesStack || d.turnedTakesStack) add("ppuk_taken");
}

// --- Pee payments ---

// The places of the other side's pee pile handed over when the mover takes n pee points, in the
// order they move (the mission's cards and the triple first, then double pees, then single
// ones), each place once. `cards` holds the card of each place (-1 for an empty one); `scratch`
// is the caller's, so a payment allocates nothing once warm. Returns the count (at most `cap`).
inline int peesHandedOver(const int* cards, int places, const int mission[3], int n,
                          onePees& scratch, int* order, int cap) {
    if (n <= 0) return 0;
    landing::choosePees(cards, places, mission, n, scratch);
    uint64_t seen = 0;
    int count = 0;
    auto add = [&](int p) {
        if (static_cast<unsigned>(p) >= static_cast<unsigned>(places) || p >= 64 || cards[p] < 0 ||
            (seen >> p & 1) || count >= cap)
            return;
        seen |= uint64_t{1} << p;
        order[count++] = p;
    };
    add(scratch.missionSingle1);
    add(scratch.missionSingle2);
    add(scratch.missionDouble);
    add(scratch.tripleBonus);
    for (int p : scratch.doubles) add(p);
    for (int p : scratch.singles) add(p);
    return count;
}

// --- Settling a turn ---

// The next one-of-two choice of the turn, the last appended first. A pile of two single pees is
// no choice: its first card goes to `gain` and the next is looked at. Returns the floor place
// whose choice must be asked (taken off `pending`), or -1 once none is left. `floor(i)` is the
// slot of floor place i (the model's array or the table's records).
template <typename FloorAt>
int nextChoice(RoundTurn::List& pending, RoundTurn::List& gain, FloorAt floor, int places) {
    while (!pending.empty()) {
        const int first = pending.pop();
        int place = -1;
        for (int i = 0; i < places && place < 0; ++i)
            if (floor(i).paeIdx1 == first) place = i;
        if (place < 0) continue;
        if (!landing::needsChoice(floor(place))) {
            gain.push(floor(place).paeIdx1);
            continue;
        }
        return place;
    }
    return -1;
}

// The cards a settled turn takes, in the order they go to the mover's piles: the arrivals
// (played) last first, then the floor cards (gain) last first; a card listed twice goes once.
// take(deckIdx, fromFloor) is called for each; returns whether anything was taken.
template <typename Take>
bool forEachCapture(const RoundTurn& t, Take&& take) {
    uint64_t seen = 0;
    auto one = [&](int idx, bool fromFloor) {
        const uint64_t bit = uint64_t{1} << (idx & 63);
        if (static_cast<unsigned>(idx) >= kRoundCards || (seen & bit)) return;
        seen |= bit;
        take(idx, fromFloor);
    };
    for (int i = t.played.n; i-- > 0;) one(t.played.idx[i], false);
    for (int i = t.gain.n; i-- > 0;) one(t.gain.idx[i], true);
    return seen != 0;
}

// A floor left empty by a mover who held two or more cards (as its hand was last arranged) is a
// sweep: one more pee.
inline bool sweeps(int floorCards, const RoundState& s) {
    return floorCards == 0 && s.side(s.whoseTurn).handCount >= 2;
}
inline constexpr int kSweepPees = 1;

// A stuck pile's turn captures nothing: its lists are dropped.
inline void dropTurn(RoundTurn& t) {
    t.played.clear();
    t.pending.clear();
    t.gain.clear();
    t.peeSteal = 0;
    t.ppuk = false;
}

// What a stuck pile's turn leads to, in this order: the first-play payment (its animation ends
// the turn; with the other side's first play made too the mission counts as seen), three stuck
// piles ending the round (which comes before the mission), the mission shown. Marks the payment
// as made in `s`; the caller marks the mission as shown when it shows it.
struct PpukTurn {
    bool firstPpuk = false;
    int threePpukWinner = -1;  // -1 play goes on
    bool missionDue = false;
};
inline PpukTurn settlePpuk(RoundState& s, int mover) {
    PpukTurn r;
    RoundSide& me = s.side(mover);
    if (roundOver::firstPpukDue(me.ppukShown, me.plays, me.ppuk)) {
        r.firstPpuk = true;
        me.ppukShown = true;
        if (s.side(1 - mover).plays == 1) s.missionShown = true;
    }
    r.threePpukWinner = rulebook::threePpukWinner(s.sides[0].ppuk, s.sides[1].ppuk);
    r.missionDue = roundOver::missionDue(s.sides[0].plays, s.sides[1].plays, s.missionShown);
    return r;
}

// --- Plays from the hand ---

// A bonus card played from the hand: it goes to the mover's pees, the next deck card (if any)
// takes its hand slot and the other side pays one pee; the mover plays again. Returns the deck
// index drawn (deckPos moves past it), -1 when the deck is used up.
inline constexpr int kHandBonusPees = 1;
inline int drawForHandBonus(int& deckPos, int deckEnd) {
    return deckPos < deckEnd ? deckPos++ : -1;
}

// The played card's two month-mates in the hand (slot positions, in hand order; -1 where the
// hand holds fewer): the cards a bomb or a shake plays with it. `hand(i)` is slot i.
template <typename HandAt>
void monthMates(HandAt hand, int slots, int played, int out[2]) {
    out[0] = out[1] = -1;
    const int month =
        played >= 0 && played < slots ? Static::getMonthOfPae(hand(played).paeNum1) : 0;
    if (month == 0) return;  // bonus cards share no month
    int found = 0;
    for (int i = 0; i < slots && found < 2; ++i) {
        const RoundSlot& q = hand(i);
        if (i == played || !q.isUsed || q.isBombToken || Static::getMonthOfPae(q.paeNum1) != month)
            continue;
        out[found++] = i;
    }
}

// A bomb: the played card and its mates onto the pile of their month. Counts the shake and the
// bomb, clears the three cards' hints, marks the pile as waiting for them, lists its card as
// taken and owes one pee; the mates (which become place-holders) and then the played card are
// listed as played. `mates` as monthMates gives them.
template <typename HandAt>
void bomb(RoundSide& side, HandAt hand, int played, const int mates[2], RoundSlot& pile,
          RoundTurn& t) {
    ++side.shakes;
    ++side.bombs;
    for (int i : {played, mates[0], mates[1]}) {
        if (i < 0) continue;
        RoundSlot& q = hand(i);
        q.shakeMark = q.bombMark = false;
    }
    pile.bombPending = true;
    t.gain.push(pile.paeIdx1);
    ++t.peeSteal;
    for (int k = 0; k < 2; ++k)
        if (mates[k] >= 0) t.played.push(hand(mates[k]).paeIdx1);
    t.played.push(hand(played).paeIdx1);
}

// A shake answered yes (the opponent always shakes): one more shake counted.
inline void shake(RoundSide& side) {
    ++side.shakes;
}

// --- The nine-month animal ---

inline constexpr int kNineMonthAnimal = 33;
// Its place in the ten pile (`card(i)` the card at place i), -1 when it is not there.
template <typename CardAt>
int ninePlace(CardAt card, int n) {
    for (int i = 0; i < n; ++i)
        if (card(i) == kNineMonthAnimal) return i;
    return -1;
}

}  // namespace roundTurn

/*
 * Works out what one turn does to the floor, then writes the part that leaves a card lying there.
 * decide changes nothing: it settles the played card, turns the deck, matches the turned card by
 * month and last tests for a sweep, each step building on the ones before. layDown then applies
 * that Decision to the same floor, so it has to run after decide. choosePees stands apart: it
 * picks the places of a pee pile that pay a debt of n.
 */
#include "match/landing.h"

#include <algorithm>

#include "state/globals.h"

namespace landing {

namespace {

// Size of the used array in decide, which looks at no place beyond it.
constexpr int kMaxPlaces = 16;

// Tests from the fullest pile down, since a place with three cards also has its first and second
// index set.
Meet meetOf(const objPos* p) {
    if (!p || !p->isUsed) return Meet::Nothing;
    if (p->isStacked || p->paeIdx3 >= 0) return Meet::Stacked;
    if (p->paeIdx2 >= 0) return Meet::Two;
    if (p->paeIdx1 >= 0) return Meet::One;
    return Meet::Nothing;  // only bonus cards lie there
}

bool hasCards(const objPos* p) {
    return p->paeIdx1 >= 0 || p->paeIdx2 >= 0 || p->paeIdx3 >= 0;
}

// True for plays 1 to 9. Outside that range a triple is captured instead of becoming a ppuk, and a
// ttadak steals no pee.
bool playOfHand(int playCount) {
    return playCount >= 1 && playCount <= 9;
}

}  // namespace

const char* meetName(Meet m) {
    switch (m) {
        case Meet::One:
            return "one";
        case Meet::Two:
            return "two";
        case Meet::Stacked:
            return "stacked";
        default:
            return "nothing";
    }
}

// Every floor entry must point to an object, used or not. For From::Empty the played card must
// already lie on play.place, or the month search below could not find it and no kiss would be
// seen.
Decision decide(const Play& play, const PosArray& floor) {
    Decision d;
    const int places = static_cast<int>(std::min<std::size_t>(floor.size(), kMaxPlaces));
    auto at = [&](int i) -> const objPos* {
        return i >= 0 && i < places ? floor[static_cast<std::size_t>(i)] : nullptr;
    };
    // A working copy of the occupied flags, so that a place given to bonus cards can be marked
    // taken while the floor itself stays untouched.
    bool used[kMaxPlaces] = {};
    for (int i = 0; i < places; ++i) used[i] = at(i)->isUsed;
    auto firstEmpty = [&] {
        for (int i = 0; i < places; ++i)
            if (!used[i]) return i;
        return -1;
    };

    // The played card on its place.
    const objPos* own = play.from == From::Bomb ? nullptr : at(play.place);
    bool choose = false;
    if (play.from == From::Pile && own) {
        d.playedMeets = meetOf(own);
        d.bomb = own->bombPending;
        if (d.playedMeets == Meet::Stacked) {
            // A stack is worth one pee, and each bonus card lying with it one more: a stack with
            // both bonus slots filled gives peeSteal 3.
            d.takesStack = true;
            d.playedGain.push(own->paeIdx2);
            d.playedGain.push(own->paeIdx3);
            d.peeSteal += 1;
            for (int b : {own->bonusIdx1, own->bonusIdx2})
                if (b >= 0) {
                    d.playedGain.push(b);
                    d.peeSteal += 1;
                }
        }
        // Only noted here, because the turned card may still settle the pair as a ttadak.
        choose = d.playedMeets == Meet::Two;
    }

    // Bonus cards turned up lie on the played card's place; a place-holder has none, so they
    // go to the first empty place, or onto the first pile when every place is taken.
    if (play.from == From::Bomb) {
        d.bonusPlace = firstEmpty();
        if (d.bonusPlace < 0)
            for (int i = 0; i < places && d.bonusPlace < 0; ++i)
                if (used[i]) d.bonusPlace = i;
    } else {
        d.bonusPlace = play.place;
    }

    // Turn the deck until a card that is no bonus card shows; never past the last card.
    for (const Card& c : play.deck) {
        // A negative idx marks the end of the deck; turned then stays unset, and the code below
        // takes that as no card turned. A bonus, a bonus and a plain card give bonusCount 2 and
        // deckUsed 3. After two bonus cards the next card is the turned one, whatever it is.
        if (c.idx < 0) break;
        ++d.deckUsed;
        if (Static::isBonusPae(c.num) && d.bonusCount < 2) {
            d.bonus[d.bonusCount++] = c;
            continue;
        }
        d.turned = c;
        break;
    }
    // Keeps firstEmpty from giving the turned card the place where the bonus cards now lie.
    if (d.bonusCount > 0 && d.bonusPlace >= 0) used[d.bonusPlace] = true;

    // A pile of two met by the played card waits for a choice unless the turned card takes
    // the other two.
    auto chooseRule = [&] {
        // Clearing choose makes this push at most once. Only the first card of the pair goes into
        // addPending.
        if (choose && own) {
            d.addPending.push(own->paeIdx1);
            choose = false;
        }
    };
    // Adds to peeSteal rather than setting it, since both cards of a turn can take a stack: a
    // played card taking one with a single bonus card (2) and a turned card taking a plain one (1)
    // steal 3 in all.
    auto takeStack = [&](const objPos* p) {
        d.addGain.push(p->paeIdx1);
        d.addGain.push(p->paeIdx2);
        d.addGain.push(p->paeIdx3);
        d.peeSteal += 1;
        for (int b : {p->bonusIdx1, p->bonusIdx2})
            if (b >= 0) {
                d.addGain.push(b);
                d.peeSteal += 1;
            }
        d.turnedTakesStack = true;
        d.pendingGet = true;
    };

    int fp = -1;
    if (d.turned.idx >= 0) {
        const int month = Static::getMonthOfPae(d.turned.num);
        // The month > 0 test keeps a card without a month from matching a place whose month is 0.
        for (int i = 0; i < places && fp < 0; ++i)
            if (used[i] && at(i)->month == month && month > 0) fp = i;
    }
    const objPos* pile = at(fp);

    // With no turned card, the played card's pair can only be settled by a choice.
    if (d.turned.idx < 0) {
        chooseRule();
    } else if (!pile) {
        chooseRule();
        d.turnedMeets = Meet::Nothing;
        // Stays -1 when no place is free and the exception below does not apply; layDown then puts
        // nothing down.
        d.turnedPlace = firstEmpty();
        // A place-holder's bonus cards may have taken the last empty place; the turned card
        // then lies down there (the bonus cards leave it with the mover's capture).
        if (d.turnedPlace < 0 && play.from == From::Bomb && d.bonusCount > 0 && at(d.bonusPlace) &&
            !hasCards(at(d.bonusPlace)))
            d.turnedPlace = d.bonusPlace;
        d.moveType = 4;
    } else {
        d.turnedMeets = meetOf(pile);
        d.turnedPlace = fp;
        d.moveType = 3;
        if (play.from == From::Bomb) d.moveOffset = 5;
        // A place-holder puts no card on the floor, so play.place says nothing about where it
        // landed.
        const bool samePlace = fp == play.place && play.from != From::Bomb;
        if (play.from == From::Pile) {
            switch (d.turnedMeets) {
                case Meet::Stacked:
                    d.addPlayed.push(d.turned.idx);
                    takeStack(pile);
                    // The turned card took a different pile, so a pair met by the played card
                    // still needs its choice.
                    chooseRule();
                    break;
                case Meet::One:
                    // The floor card, the played card and the turned card are now three of one
                    // month on one place. During plays 1 to 9 they stay there as a ppuk, so
                    // nothing is added to the gains; otherwise the mover takes them.
                    if (samePlace && playOfHand(play.playCount)) {
                        d.ppuk = true;
                        d.ppukCount = 1;
                    } else if (samePlace) {
                        d.lastPlayTriple = true;
                        d.addPlayed.push(d.turned.idx);
                    } else {
                        d.addPlayed.push(d.turned.idx);
                        d.addGain.push(pile->paeIdx1);
                        chooseRule();
                    }
                    break;
                case Meet::Two:
                    d.addPlayed.push(d.turned.idx);
                    // Played and turned card met the same pair, so all four cards of the month are
                    // out and both floor cards are taken without a choice.
                    if (choose && samePlace) {
                        choose = false;
                        d.ttadak = true;
                        d.addGain.push(pile->paeIdx1);
                        d.addGain.push(pile->paeIdx2);
                        if (playOfHand(play.playCount)) {
                            d.peeSteal += 1;
                            d.ppukCount = 1;
                            d.pendingBeat = true;
                        }
                    } else if (choose) {
                        choose = false;
                        d.addPending.push(pile->paeIdx1);
                        d.addPending.push(own->paeIdx1);
                    } else {
                        d.addPending.push(pile->paeIdx1);
                    }
                    break;
                case Meet::Nothing:
                    break;
            }
        } else {
            // The turned card matches the card just laid on an empty place. The kiss is recorded
            // in any case, but it steals a pee only if the hand held at least two cards when the
            // turn began.
            if (samePlace) {
                d.kiss = true;
                if (play.handAtStart >= 2) {
                    d.kissCounts = true;
                    d.pendingKiss = true;
                    d.peeSteal += 1;
                }
            }
            d.addPlayed.push(d.turned.idx);
            switch (d.turnedMeets) {
                case Meet::Stacked:
                    takeStack(pile);
                    break;
                case Meet::One:
                    d.addGain.push(pile->paeIdx1);
                    break;
                case Meet::Two:
                    d.addPending.push(pile->paeIdx1);
                    break;
                case Meet::Nothing:
                    break;
            }
        }
    }
    // Must follow the whole switch, since either card can add a pending choice; the sweep test
    // below reads it.
    d.oneOfTwo = !d.addPending.empty();

    // A sweep: nothing of the floor stays. Every place holding cards must be one the turn
    // empties whole; the turned card lying alone on a new place, a choice, or a ppuk keep some.
    if (play.handAtStart >= 2 && !d.ppuk && !d.oneOfTwo && d.turnedMeets != Meet::Nothing) {
        // One place left standing is enough to fail. If the played card takes a single on place 3
        // and the turned card a single on place 7, the floor is swept only when no other place
        // holds cards. Places with nothing but bonus cards do not count against it. Only the flag
        // is set; peeSteal is not raised here.
        bool clean = true;
        for (int i = 0; i < places && clean; ++i) {
            const objPos* p = at(i);
            if (!p->isUsed || !hasCards(p)) continue;
            bool taken = false;
            if (i == play.place && play.from == From::Pile)
                taken = d.playedMeets == Meet::One || d.playedMeets == Meet::Stacked ||
                        (d.playedMeets == Meet::Two && d.ttadak);
            else if (i == play.place && play.from == From::Empty)
                taken = d.kiss;
            if (i == fp) taken = true;  // one, stacked, or a ttadak (a choice is ruled out)
            clean = taken;
        }
        d.sweep = clean;
    } else if (play.handAtStart >= 2 && d.turned.idx < 0 && play.from == From::Pile &&
               (d.playedMeets == Meet::One || d.playedMeets == Meet::Stacked)) {
        // The deck ran out: the played card's capture alone may clear the floor.
        bool clean = true;
        for (int i = 0; i < places && clean; ++i) {
            const objPos* p = at(i);
            if (p->isUsed && hasCards(p) && i != play.place) clean = false;
        }
        d.sweep = clean;
    }
    return d;
}

// Writes to the floor in two cases only: the turned card met nothing and lies down, or a ppuk
// forms. In the others it is captured and leaves no trace here. bombPending is cleared even when
// no card was turned, and decide reads it, which is one more reason for the order.
void layDown(const Decision& d, const Play& play, PosArray& floor, int mover) {
    const int places = static_cast<int>(floor.size());
    auto at = [&](int i) -> objPos* {
        return i >= 0 && i < places ? floor[static_cast<std::size_t>(i)] : nullptr;
    };
    objPos* own = play.from == From::Bomb ? nullptr : at(play.place);
    if (own && play.from == From::Pile) own->bombPending = false;
    if (d.turned.idx < 0) return;
    objPos* target = at(d.turnedPlace);
    if (!target) return;
    if (d.turnedMeets == Meet::Nothing) {
        target->isUsed = true;
        target->paeIdx1 = d.turned.idx;
        target->paeNum1 = d.turned.num;
        target->month = Static::getMonthOfPae(d.turned.num);
    } else if (d.ppuk) {
        target->isStacked = true;
        target->stackOwner = mover;
        target->paeIdx2 = play.played.idx;
        target->paeNum2 = play.played.num;
        target->paeIdx3 = d.turned.idx;
        target->paeNum3 = d.turned.num;
    }
}

// Spends the cheapest cards first: plain singles, plain doubles, mission singles, the mission
// double, then the triple, stopping once takenValue reaches n. A pile worth less than n is used up
// and takenValue stays below n.
void choosePees(const PosArray& peePile, int n, onePees& t) {
    t.removeAll();
    if (n <= 0) return;
    Few<32> singles, doubles;
    // Indexes of places in peePile, -1 while none is found.
    int missionSingleFirst = -1, missionSingleLast = -1, missionDouble = -1, triple = -1;
    for (std::size_t i = 0; i < peePile.size(); ++i) {
        const objPos* s = peePile[i];
        if (!s->isUsed || s->paeNum1 < 1) continue;
        const int card = s->paeNum1;
        const int value = Static::getOneValue(card);
        const int place = static_cast<int>(i);
        if (card == MISSNUM_2 || card == MISSNUM_3 || card == MISSNUM_4) {
            if (value == 2) missionDouble = place;
            if (value == 1) {
                if (missionSingleFirst < 0)
                    missionSingleFirst = place;
                else
                    missionSingleLast = place;
            }
        } else if (value == 1) {
            singles.push(place);
        } else if (value == 2) {
            doubles.push(place);
        } else if (value == 3) {
            triple = place;
        }
    }
    for (int p : singles) {
        if (t.takenValue >= n) break;
        t.singles.push_back(p);
        t.takenValue += 1;
    }
    // A double can overshoot. For n = 3, one single and one double make exactly 3, but two singles
    // and one double make 4, and removePee is then called at the end.
    for (int p : doubles) {
        if (t.takenValue >= n) break;
        t.doubles.push_back(p);
        t.takenValue += 2;
    }
    // Does nothing once the debt is met or when the pile had no such card, so the calls below can
    // simply follow in order of preference.
    auto takeOne = [&](int& field, int place, int value) {
        if (t.takenValue >= n || place < 0) return;
        field = place;
        t.takenValue += value;
    };
    takeOne(t.missionSingle1, missionSingleFirst, 1);
    takeOne(t.missionSingle2, missionSingleLast, 1);
    takeOne(t.missionDouble, missionDouble, 2);
    takeOne(t.tripleBonus, triple, 3);
    if (t.takenValue > n) t.removePee(n);
}

}  // namespace landing

#include "rules/landing.h"

#include <algorithm>

#include "state/globals.h"

namespace landing {

namespace {

constexpr int kMaxPlaces = 16;

Meet meetOf(const RoundSlot* p) {
    if (!p || !p->isUsed) return Meet::Nothing;
    if (p->isStacked || p->paeIdx3 >= 0) return Meet::Stacked;
    if (p->paeIdx2 >= 0) return Meet::Two;
    if (p->paeIdx1 >= 0) return Meet::One;
    return Meet::Nothing;  // only bonus cards lie there
}

bool hasCards(const RoundSlot* p) {
    return p->paeIdx1 >= 0 || p->paeIdx2 >= 0 || p->paeIdx3 >= 0;
}

bool playOfHand(int playCount) {
    return playCount >= 1 && playCount <= 9;
}

// One landing being decided, phase by phase: the played card on its place, the deck turned up,
// what the turned card meets, and the sweep the whole turn may make.
class Decider {
  public:
    // Decides into `out`, which starts as a fresh Decision.
    Decider(const Play& play, const RoundSlot* const* floor, int n, Decision& out)
        : play_(play), floor_(floor), d_(out) {
        places_ = std::min(n, kMaxPlaces);
        own_ = play.from == From::Bomb ? nullptr : at(play.place);
    }

    void run() {
        playedCardLands();
        placeBonusCards();
        turnUpDeck();
        turnedCardMeets();
        d_.oneOfTwo = !d_.addPending.empty();
        checkSweep();
    }

  private:
    const RoundSlot* at(int i) const { return i >= 0 && i < places_ ? floor_[i] : nullptr; }
    bool used(int i) const { return floor_[i]->isUsed || i == bonusLaid_; }

    int firstEmpty() const {
        for (int i = 0; i < places_; ++i)
            if (!used(i)) return i;
        return -1;
    }

    void playedCardLands() {
        if (play_.from != From::Pile || !own_) return;
        d_.playedMeets = meetOf(own_);
        d_.bomb = own_->bombPending;
        if (d_.playedMeets == Meet::Stacked) {
            d_.takesStack = true;
            d_.playedGain.push(own_->paeIdx2);
            d_.playedGain.push(own_->paeIdx3);
            d_.peeSteal += 1;
            for (int b : {own_->bonusIdx1, own_->bonusIdx2})
                if (b >= 0) {
                    d_.playedGain.push(b);
                    d_.peeSteal += 1;
                }
        }
        choose_ = d_.playedMeets == Meet::Two;
    }

    // Bonus cards turned up lie on the played card's place; a place-holder has none, so they
    // go to the first empty place, or onto the first pile when every place is taken.
    void placeBonusCards() {
        if (play_.from != From::Bomb) {
            d_.bonusPlace = play_.place;
            return;
        }
        d_.bonusPlace = firstEmpty();
        if (d_.bonusPlace < 0)
            for (int i = 0; i < places_ && d_.bonusPlace < 0; ++i)
                if (used(i)) d_.bonusPlace = i;
    }

    // Turn the deck until a card that is no bonus card shows; never past the last card.
    void turnUpDeck() {
        for (const Card& c : play_.deck) {
            if (c.idx < 0) break;
            ++d_.deckUsed;
            if (Static::isBonusPae(c.num) && d_.bonusCount < 2) {
                d_.bonus[d_.bonusCount++] = c;
                continue;
            }
            d_.turned = c;
            break;
        }
        if (d_.bonusCount > 0 && d_.bonusPlace >= 0) bonusLaid_ = d_.bonusPlace;
    }

    // A pile of two met by the played card waits for a choice unless the turned card takes
    // the other two.
    void keepChoice() {
        if (choose_ && own_) {
            d_.addPending.push(own_->paeIdx1);
            choose_ = false;
        }
    }

    void turnedTakesStack(const RoundSlot* p) {
        d_.addGain.push(p->paeIdx1);
        d_.addGain.push(p->paeIdx2);
        d_.addGain.push(p->paeIdx3);
        d_.peeSteal += 1;
        for (int b : {p->bonusIdx1, p->bonusIdx2})
            if (b >= 0) {
                d_.addGain.push(b);
                d_.peeSteal += 1;
            }
        d_.turnedTakesStack = true;
        d_.pendingGet = true;
    }

    void turnedCardMeets() {
        if (d_.turned.idx < 0) {
            keepChoice();
            return;
        }
        const int month = Static::getMonthOfPae(d_.turned.num);
        for (int i = 0; i < places_ && turnedPile_ < 0; ++i)
            if (floor_[i]->month == month && month > 0 && used(i)) turnedPile_ = i;
        const RoundSlot* pile = at(turnedPile_);
        if (!pile) {
            turnedToEmptyPlace();
            return;
        }
        d_.turnedMeets = meetOf(pile);
        d_.turnedPlace = turnedPile_;
        d_.moveType = 3;
        if (play_.from == From::Bomb) d_.moveOffset = 5;
        const bool samePlace = turnedPile_ == play_.place && play_.from != From::Bomb;
        if (play_.from == From::Pile)
            turnedMeetsAfterPile(pile, samePlace);
        else
            turnedMeetsAfterEmpty(pile, samePlace);
    }

    void turnedToEmptyPlace() {
        keepChoice();
        d_.turnedMeets = Meet::Nothing;
        d_.turnedPlace = firstEmpty();
        // A place-holder's bonus cards may have taken the last empty place; the turned card
        // then lies down there (the bonus cards leave it with the mover's capture).
        if (d_.turnedPlace < 0 && play_.from == From::Bomb && d_.bonusCount > 0 &&
            at(d_.bonusPlace) && !hasCards(at(d_.bonusPlace)))
            d_.turnedPlace = d_.bonusPlace;
        d_.moveType = 4;
    }

    // The played card went onto a pile of its month: a stuck pile, the last play's triple and
    // ttadak are made here.
    void turnedMeetsAfterPile(const RoundSlot* pile, bool samePlace) {
        switch (d_.turnedMeets) {
            case Meet::Stacked:
                d_.addPlayed.push(d_.turned.idx);
                turnedTakesStack(pile);
                keepChoice();
                break;
            case Meet::One:
                if (samePlace && playOfHand(play_.playCount)) {
                    d_.ppuk = true;
                    d_.ppukCount = 1;
                } else if (samePlace) {
                    d_.lastPlayTriple = true;
                    d_.addPlayed.push(d_.turned.idx);
                } else {
                    d_.addPlayed.push(d_.turned.idx);
                    d_.addGain.push(pile->paeIdx1);
                    keepChoice();
                }
                break;
            case Meet::Two:
                d_.addPlayed.push(d_.turned.idx);
                if (choose_ && samePlace) {
                    choose_ = false;
                    d_.ttadak = true;
                    d_.addGain.push(pile->paeIdx1);
                    d_.addGain.push(pile->paeIdx2);
                    if (playOfHand(play_.playCount)) {
                        d_.peeSteal += 1;
                        d_.ppukCount = 1;
                        d_.pendingBeat = true;
                    }
                } else if (choose_) {
                    choose_ = false;
                    d_.addPending.push(pile->paeIdx1);
                    d_.addPending.push(own_->paeIdx1);
                } else {
                    d_.addPending.push(pile->paeIdx1);
                }
                break;
            case Meet::Nothing:
                break;
        }
    }

    // The played card went to an empty place (or was a place-holder): a kiss is made here.
    void turnedMeetsAfterEmpty(const RoundSlot* pile, bool samePlace) {
        if (samePlace) {
            d_.kiss = true;
            if (play_.handAtStart >= 2) {
                d_.kissCounts = true;
                d_.pendingKiss = true;
                d_.peeSteal += 1;
            }
        }
        d_.addPlayed.push(d_.turned.idx);
        switch (d_.turnedMeets) {
            case Meet::Stacked:
                turnedTakesStack(pile);
                break;
            case Meet::One:
                d_.addGain.push(pile->paeIdx1);
                break;
            case Meet::Two:
                d_.addPending.push(pile->paeIdx1);
                break;
            case Meet::Nothing:
                break;
        }
    }

    // A sweep: nothing of the floor stays. Every place holding cards must be one the turn
    // empties whole; the turned card lying alone on a new place, a choice, or a ppuk keep some.
    void checkSweep() {
        if (play_.handAtStart < 2) return;
        if (!d_.ppuk && !d_.oneOfTwo && d_.turnedMeets != Meet::Nothing) {
            bool clean = true;
            for (int i = 0; i < places_ && clean; ++i) {
                const RoundSlot* p = at(i);
                if (!p->isUsed || !hasCards(p)) continue;
                bool taken = false;
                if (i == play_.place && play_.from == From::Pile)
                    taken = d_.playedMeets == Meet::One || d_.playedMeets == Meet::Stacked ||
                            (d_.playedMeets == Meet::Two && d_.ttadak);
                else if (i == play_.place && play_.from == From::Empty)
                    taken = d_.kiss;
                if (i == turnedPile_) taken = true;  // one, stacked, or a ttadak (no choice)
                clean = taken;
            }
            d_.sweep = clean;
        } else if (d_.turned.idx < 0 && play_.from == From::Pile &&
                   (d_.playedMeets == Meet::One || d_.playedMeets == Meet::Stacked)) {
            // The deck ran out: the played card's capture alone may clear the floor.
            bool clean = true;
            for (int i = 0; i < places_ && clean; ++i) {
                const RoundSlot* p = at(i);
                if (p->isUsed && hasCards(p) && i != play_.place) clean = false;
            }
            d_.sweep = clean;
        }
    }

    const Play& play_;
    const RoundSlot* const* floor_;
    int places_ = 0;
    int bonusLaid_ = -1;  // the place the turned-up bonus cards took, in use from then on
    const RoundSlot* own_ = nullptr;  // the played card's pile (none for a place-holder)
    bool choose_ = false;             // the played card met a pile of two
    int turnedPile_ = -1;             // the pile of the turned card's month
    Decision& d_;
};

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

Decision decide(const Play& play, const RoundSlot* const* floor, int places) {
    Decision d;
    Decider(play, floor, places, d).run();
    return d;
}

Decision decide(const Play& play, const PosArray& floor) {
    const RoundSlot* at[kMaxPlaces] = {};
    const int n = std::min(static_cast<int>(floor.size()), kMaxPlaces);
    for (int i = 0; i < n; ++i) at[i] = floor[static_cast<std::size_t>(i)];
    return decide(play, at, n);
}

void layDown(const Decision& d, const Play& play, RoundSlot* const* floor, int places, int mover) {
    auto at = [&](int i) -> RoundSlot* { return i >= 0 && i < places ? floor[i] : nullptr; };
    RoundSlot* own = play.from == From::Bomb ? nullptr : at(play.place);
    if (own && play.from == From::Pile) own->bombPending = false;
    if (d.turned.idx < 0) return;
    RoundSlot* target = at(d.turnedPlace);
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

void layDown(const Decision& d, const Play& play, PosArray& floor, int mover) {
    RoundSlot* at[kMaxPlaces] = {};
    const int n = std::min(static_cast<int>(floor.size()), kMaxPlaces);
    for (int i = 0; i < n; ++i) at[i] = floor[static_cast<std::size_t>(i)];
    layDown(d, play, at, n, mover);
}

void choosePees(const int* cards, int places, const int mission[3], int n, onePees& t) {
    t.removeAll();
    if (n <= 0) return;
    Few<32> singles, doubles;
    int missionSingleFirst = -1, missionSingleLast = -1, missionDouble = -1, triple = -1;
    for (int i = 0; i < places; ++i) {
        const int card = cards[i];
        if (card < 1) continue;
        const int value = Static::getOneValue(card);
        const int place = i;
        if (card == mission[0] || card == mission[1] || card == mission[2]) {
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
    for (int p : doubles) {
        if (t.takenValue >= n) break;
        t.doubles.push_back(p);
        t.takenValue += 2;
    }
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

void choosePees(const PosArray& peePile, int n, onePees& out) {
    int cards[64];
    const int places = std::min(static_cast<int>(peePile.size()), 64);
    for (int i = 0; i < places; ++i) {
        const RoundSlot* s = peePile[static_cast<std::size_t>(i)];
        cards[i] = s->isUsed ? s->paeNum1 : -1;
    }
    const int mission[3] = {MISSNUM_2, MISSNUM_3, MISSNUM_4};
    choosePees(cards, places, mission, n, out);
}

}  // namespace landing

// Floor piles: compaction, layout, the month lists by kind, counting and removing a card.
#include "rules/card_layout.h"
#include "rules/static.h"
#include "state/globals.h"

namespace {

// Only appends, so the lists must be cleared before a floor is read in. Each card adds its own
// entry: two pees of March give {3, 3}.
void addToLists(Static* s, int card, bool missionOpen) {
    const int month = Static::getMonthOfPae(card);
    const int kind = Static::findPaeKind(card);
    switch (kind) {
        case Static::KIND_GWANG:
            s->gwangMonths.push_back(month);
            break;
        case Static::KIND_DBLPEE:
            s->dblPeeMonths.push_back(month);
            break;
        case Static::KIND_PEE:
            s->peeMonths.push_back(month);
            break;
        case Static::KIND_FIVE:
            s->fiveMonths.push_back(month);
            break;
        case Static::KIND_TEN:
            s->tenMonths.push_back(month);
            break;
        default:
            break;  // the triple pee enters no list
    }
    // Card 49 has the double-pee kind and so enters with month 0.
    if (kind != Static::KIND_TRIPLE) s->floorMonths.push_back(month);
    if (missionOpen && Static::isMissionPae(card)) s->missionMonths.push_back(month);
}

}  // namespace

// Packs the piles, rebuilds the month lists and returns how many piles hold a card. The lists are
// cleared before the early return, so a null or empty floor leaves them empty, not stale.
int Static::arrangeBadak(PosArray* floor) {
    clearVecIDX();
    if (!floor || floor->empty()) return 0;
    Static* s = getInstance();
    const bool missionOpen = isMissionOpen();
    int count = 0;
    CardLayout* table = s->cardLayout;
    for (objPos* slot : *floor) {
        if (!slot->isUsed) {
            slot->reSetVal();
            continue;
        }
        // Close the gaps left by taken cards.
        bool firstMoved = false, secondMoved = false;
        if (slot->paeIdx1 < 0) {
            // Index and number move together. [_, 10, 11] becomes [10, _, 11] here, and the next
            // step closes the second gap to give [10, 11, _].
            if (slot->paeIdx2 >= 0) {
                slot->paeIdx1 = slot->paeIdx2;
                slot->paeNum1 = slot->paeNum2;
                slot->paeIdx2 = slot->paeNum2 = -1;
            } else if (slot->paeIdx3 >= 0) {
                slot->paeIdx1 = slot->paeIdx3;
                slot->paeNum1 = slot->paeNum3;
                slot->paeIdx3 = slot->paeNum3 = -1;
            } else {
                // Nothing is left in the first three places, so the slot is reset, bonus cards
                // included, and not counted.
                slot->reSetVal();
                continue;
            }
            firstMoved = true;
        }
        if (slot->paeIdx2 < 0 && slot->paeIdx3 >= 0) {
            slot->paeIdx2 = slot->paeIdx3;
            slot->paeNum2 = slot->paeNum3;
            slot->paeIdx3 = slot->paeNum3 = -1;
            secondMoved = true;
        }
        // A stack needs three cards. The flag is only cleared here, never set.
        if (slot->isStacked && (slot->paeIdx2 < 0 || slot->paeIdx3 < 0)) slot->isStacked = false;

        // Read from the first place, so the gaps must be closed before this.
        slot->month = getMonthOfPae(slot->paeNum1);
        if (table) table->floorPileLaidOut(*slot, firstMoved, secondMoved);

        for (int card : {slot->paeNum1, slot->paeNum2, slot->paeNum3})
            if (card >= 1) addToLists(s, card, missionOpen);
        ++count;
    }
    return count;
}

// Counts like arrangeBadak and resets slots without cards, but closes no gaps and leaves the month
// lists alone.
int Static::arrangeBadakCount(PosArray* floor) {
    if (!floor) return 0;
    int count = 0;
    for (objPos* slot : *floor) {
        if (!slot->isUsed || (slot->paeIdx1 < 0 && slot->paeIdx2 < 0 && slot->paeIdx3 < 0)) {
            slot->reSetVal();
            continue;
        }
        ++count;
    }
    return count;
}

// Takes a deck index, not a card number, and clears the first match only. The gap stays, with the
// slot still in use, until arrangeBadak packs the pile.
void Static::clearBadakPae(PosArray* floor, int paeIdx) {
    // -1 marks an empty place: it must never be "found".
    if (!floor || paeIdx < 0) return;
    for (objPos* slot : *floor) {
        if (!slot->isUsed) continue;
        if (slot->paeIdx1 == paeIdx) {
            slot->paeIdx1 = slot->paeNum1 = -1;
        } else if (slot->paeIdx2 == paeIdx) {
            slot->paeIdx2 = slot->paeNum2 = -1;
        } else if (slot->paeIdx3 == paeIdx) {
            slot->paeIdx3 = slot->paeNum3 = -1;
        } else if (slot->bonusIdx1 == paeIdx) {
            slot->bonusIdx1 = slot->bonusNum1 = -1;
        } else if (slot->bonusIdx2 == paeIdx) {
            slot->bonusIdx2 = slot->bonusNum2 = -1;
        } else {
            continue;
        }
        return;
    }
}

void Static::clearVecIDX() {
    // clear() keeps the capacity reserved in the constructor, so refilling the lists within it
    // allocates nothing.
    Static* s = getInstance();
    s->gwangMonths.clear();
    s->dblPeeMonths.clear();
    s->peeMonths.clear();
    s->fiveMonths.clear();
    s->tenMonths.clear();
    s->floorMonths.clear();
    s->missionMonths.clear();
}

// Floor piles: compaction, layout, the month lists by kind, counting and removing a card.
#include "rules/static.h"
#include "state/globals.h"

namespace {

// Slot y runs down from the top and image y runs up from the bottom, so placing an image flips it:
// slot y 150 becomes 640 - 150 = 490.
constexpr float kScreenH = 640;
constexpr float kPileOffset = 17;  // each further card of a pile lies 17 right and 17 down

// Puts the face and shadow on the slot itself, without a pile offset. It serves cards that move up
// into a freed place; a card landing in the second place gets its face offset later from layOn.
void moveToSlot(objPae* p, const objPos* slot) {
    if (!p) return;
    if (p->faceImage) p->faceImage->setPosition(slot->posX, kScreenH - slot->posY);
    if (p->shadowImage) p->shadowImage->setPosition(slot->posX, kScreenH - slot->posY);
}

void showShadow(objPae* p) {
    if (!p || !p->shadowImage) return;
    p->shadowImage->setVisible(true);
    p->shadowImage->setScale(0.8f);
}

// Card number k places down the pile (0 = the first card).
void layOn(objPae* p, const objPos* slot, int k) {
    if (!p) return;
    if (p->faceImage) {
        // For k = 2 the offset is 34, so a slot at (320, 150) puts the face at (354, 640 - 184 =
        // 456).
        const float d = kPileOffset * static_cast<float>(k);
        p->faceImage->setPosition(slot->posX + d, kScreenH - (slot->posY + d));
        p->faceImage->setLocalZOrder(k + 1);
    }
    showShadow(p);
}

// Appends without looking for duplicates, so two pee of March give two entries of 3. The lists
// must be cleared before a pass, or old months would remain.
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
    if (kind != Static::KIND_TRIPLE) s->floorMonths.push_back(month);
    if (missionOpen && Static::isMissionPae(card)) s->missionMonths.push_back(month);
}

}  // namespace

// Each slot goes through three steps in order: close gaps, lay out the cards, list their months.
// The later steps read the places as the first step left them. Returns the number of piles that
// still hold a card.
int Static::arrangeBadak(PosArray* floor) {
    // Runs before the null check, so a missing or empty floor also leaves the lists empty.
    clearVecIDX();
    if (!floor || floor->empty()) return 0;
    Static* s = getInstance();
    const bool missionOpen = isMissionOpen();
    int count = 0;
    for (objPos* slot : *floor) {
        if (!slot->isUsed) {
            slot->reSetVal();
            continue;
        }
        // Close the gaps left by taken cards.
        if (slot->paeIdx1 < 0) {
            // With the first card taken, [_, 10, 11] becomes [10, _, 11] here, and the next gap
            // step turns that into [10, 11, _].
            if (slot->paeIdx2 >= 0) {
                slot->paeIdx1 = slot->paeIdx2;
                slot->paeNum1 = slot->paeNum2;
                slot->paeIdx2 = slot->paeNum2 = -1;
            } else if (slot->paeIdx3 >= 0) {
                slot->paeIdx1 = slot->paeIdx3;
                slot->paeNum1 = slot->paeNum3;
                slot->paeIdx3 = slot->paeNum3 = -1;
            } else {
                slot->reSetVal();
                continue;
            }
            moveToSlot(getPaeObj(slot->paeIdx1), slot);
        }
        if (slot->paeIdx2 < 0 && slot->paeIdx3 >= 0) {
            slot->paeIdx2 = slot->paeIdx3;
            slot->paeNum2 = slot->paeNum3;
            slot->paeIdx3 = slot->paeNum3 = -1;
            moveToSlot(getPaeObj(slot->paeIdx2), slot);
        }
        // Only a pile with all three places filled may stay stacked; this is tested after the gaps
        // are closed.
        if (slot->isStacked && (slot->paeIdx2 < 0 || slot->paeIdx3 < 0)) slot->isStacked = false;

        // Lay the pile out.
        if (objPae* first = getPaeObj(slot->paeIdx1)) {
            // The shadow follows the face where it is now, since a first card that did not move up
            // is not repositioned in this pass.
            if (first->shadowImage && first->faceImage)
                first->shadowImage->setPosition(first->faceImage->position());
            showShadow(first);
            if (first->faceImage) first->faceImage->setLocalZOrder(1);
        }
        // Taken from the card now in the first place, so it must come after the gaps are closed.
        slot->month = getMonthOfPae(slot->paeNum1);
        if (slot->paeIdx2 >= 0) layOn(getPaeObj(slot->paeIdx2), slot, 1);
        if (slot->paeIdx3 >= 0) layOn(getPaeObj(slot->paeIdx3), slot, 2);
        // Bonus cards keep offsets 3 and 4 however many cards lie below: over two cards the first
        // bonus still sits 51 away.
        if (slot->bonusIdx1 >= 0) layOn(getPaeObj(slot->bonusIdx1), slot, 3);
        if (slot->bonusIdx2 >= 0) layOn(getPaeObj(slot->bonusIdx2), slot, 4);

        // Empty places hold -1 and are skipped; bonus places are not listed at all.
        for (int card : {slot->paeNum1, slot->paeNum2, slot->paeNum3})
            if (card >= 1) addToLists(s, card, missionOpen);
        ++count;
    }
    return count;
}

// Counts piles without closing gaps, moving images or touching the month lists. A pile with a gap
// still counts, as one filled place of the first three is enough.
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

// Takes a deck index, not a card number: card 22 is index 21. It empties one place at most and
// leaves the gap and the month as they are, for arrangeBadak to settle.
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

// The lists live in the single shared instance, so clearing them affects every reader of it.
void Static::clearVecIDX() {
    Static* s = getInstance();
    s->gwangMonths.clear();
    s->dblPeeMonths.clear();
    s->peeMonths.clear();
    s->fiveMonths.clear();
    s->tenMonths.clear();
    s->floorMonths.clear();
    s->missionMonths.clear();
}

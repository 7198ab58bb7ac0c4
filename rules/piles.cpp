// Capture piles: drawing order, layout of the animal and pee piles, and the tally they feed.
#include "rules/static.h"
#include "state/globals.h"

namespace {

// Changes the drawing order only; the image keeps its position.
void raise(objPos* slot, int z) {
    if (objPae* p = Static::getPaeObj(slot->paeIdx1))
        if (p->pileImage) p->pileImage->setLocalZOrder(z);
}

// Stable sort by slotNo without allocating: occupied slots were numbered first.
void sortBySlotNo(PosArray* a) {
    // If only the second and fourth of four slots are occupied, layRow numbers them 2, 0, 3, 1,
    // and sorting brings the occupied two to the front in their old order.
    for (std::size_t i = 1; i < a->size(); ++i) {
        objPos* p = (*a)[i];
        std::size_t j = i;
        while (j > 0 && (*a)[j - 1]->slotNo > p->slotNo) --j;
        if (j == i) continue;
        p->retain();  // keep it alive between erase and insert
        a->erase(i);
        a->insert(j, p);
        p->release();
    }
}

// Lays a pile out in a row from startX; returns the number of occupied slots. For the pee pile
// the step depends on the number of cards, so it is passed in.
int layRow(PosArray* pile, float startX, float step) {
    int b = 0;
    for (std::size_t i = 0; i < pile->size(); ++i) {
        objPos* slot = (*pile)[i];
        if (!slot->isUsed) continue;
        slot->slotNo = b;
        slot->posX = startX + step * static_cast<float>(b);
        if (objPae* p = Static::getPaeObj(slot->paeIdx1)) {
            if (p->pileImage) {
                p->pileImage->setPositionX(slot->posX);
                // The order comes from the old array index and not from b. It still rises along
                // the row, so each card is drawn over the one to its left.
                p->pileImage->setLocalZOrder(static_cast<int>(i));
            }
        }
        ++b;
    }
    const int occupied = b;
    // Numbering goes on from the occupied count, so empty slots follow the cards and already have
    // the x that the next card in the row would take at this step.
    for (objPos* slot : *pile) {
        if (slot->isUsed) continue;
        slot->slotNo = b;
        slot->clearCards();
        slot->peeValue = 0;
        slot->posX = startX + step * static_cast<float>(b);
        ++b;
    }
    // Must wait until both passes have numbered the slots; afterwards array index and slotNo
    // agree.
    sortBySlotNo(pile);
    return occupied;
}

}  // namespace

// Recounts from zero and overwrites the tally, so a missing pile gives zeros. Slots are neither
// moved nor sorted.
void Static::arrangeGWANG(PosArray* pile, int isAi) {
    objJumsu& t = tally(isAi);
    const bool missionOpen = isMissionOpen();
    int n = 0, mission = 0;
    bool rain = false;
    if (pile) {
        for (std::size_t i = 0; i < pile->size(); ++i) {
            objPos* slot = (*pile)[i];
            if (!slot->isUsed) continue;
            raise(slot, static_cast<int>(i));
            ++n;
            if (slot->paeNum1 == 45) rain = true;
            if (missionOpen && isMissionPae(slot->paeNum1)) ++mission;
        }
    }
    t.gwangCount = n;
    t.hasRainGwang = rain;
    t.missionGwang = mission;
}

void Static::arrangeFive(PosArray* pile, int isAi) {
    objJumsu& t = tally(isAi);
    const bool missionOpen = isMissionOpen();
    int n = 0, chung = 0, cho = 0, hong = 0, mission = 0;
    if (pile) {
        for (std::size_t i = 0; i < pile->size(); ++i) {
            objPos* slot = (*pile)[i];
            if (!slot->isUsed) continue;
            raise(slot, static_cast<int>(i));
            ++n;
            const int c = slot->paeNum1;
            // The set checks are independent; a ribbon that belongs to none of them still counts
            // in fiveCount.
            if (isChungdan(c)) ++chung;
            if (isChodan(c)) ++cho;
            if (isHongdan(c)) ++hong;
            if (missionOpen && isMissionPae(c)) ++mission;
        }
    }
    t.fiveCount = n;
    t.chungdanCount = chung;
    t.chodanCount = cho;
    t.hongdanCount = hong;
    t.missionFive = mission;
}

void Static::arrangeTEN(PosArray* pile, int isAi) {
    objJumsu& t = tally(isAi);
    int n = 0, godori = 0, mission = 0;
    if (pile) {
        // layRow closes the holes first and returns the card count, which becomes tenCount.
        n = layRow(pile, isAi ? 240.0f : 245.0f, isAi ? 15.0f : 16.0f);
        const bool missionOpen = isMissionOpen();
        for (const objPos* slot : *pile) {
            if (!slot->isUsed) continue;
            if (isGodori(slot->paeNum1)) ++godori;
            if (missionOpen && isMissionPae(slot->paeNum1)) ++mission;
        }
    }
    t.tenCount = n;
    t.godoriCount = godori;
    t.missionTen = mission;
}

// The step shrinks with the count to hold the row's length down: 9 cards span 8 x 16 = 128, and 10
// cards span 9 x 14.4 = 129.6.
float Static::peePileStep(int n) {
    if (n < 10) return 16.0f;
    if (n <= 13) return 14.4f;
    if (n <= 15) return 12.8f;
    if (n <= 18) return 11.2f;
    return 9.6f;
}

// Returns the deck index of the last card in the row, or -1 for an empty or missing pile. The
// value of each card is stored in its slot and summed into the side's tally.
int Static::arrangeOne(PosArray* pile, int isAi) {
    objJumsu& t = tally(isAi);
    int points = 0, mission = 0, last = -1;
    if (pile) {
        int n = 0;
        // The cards are counted before layRow runs, because the step depends on their number.
        for (const objPos* slot : *pile)
            if (slot->isUsed) ++n;
        layRow(pile, isAi ? 540.0f : 615.0f, peePileStep(n));
        const bool missionOpen = isMissionOpen();
        for (objPos* slot : *pile) {
            if (!slot->isUsed) continue;
            slot->peeValue = getOneValue(slot->paeNum1);
            points += slot->peeValue;
            if (missionOpen && isMissionPae(slot->paeNum1)) ++mission;
            // The pile is sorted by now, so the final value belongs to the rightmost card.
            last = slot->paeIdx1;
        }
    }
    t.peePoints = points;
    t.missionPee = mission;
    return last;
}

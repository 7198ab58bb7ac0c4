// Capture piles: drawing order, layout of the animal and pee piles, and the tally they feed.
#include "rules/card_layout.h"
#include "rules/static.h"
#include "state/globals.h"

namespace {

Static* s() {
    return Static::getInstance();
}

// Stable sort by slotNo without allocating: occupied slots were numbered first.
void sortBySlotNo(PosArray* a) {
    for (std::size_t i = 1; i < a->size(); ++i) {
        objPos* p = (*a)[i];
        std::size_t j = i;
        while (j > 0 && (*a)[j - 1]->slotNo > p->slotNo) --j;
        if (j == i) continue;
        a->move(i, j);
    }
}

// Numbers a row's slots (occupied ones first, in their order), lets the table place them, then
// sorts the row by number. Returns the number of occupied slots.
int numberRow(PosArray* pile, CardLayout::Pile kind, int isAi) {
    int b = 0;
    for (objPos* slot : *pile)
        if (slot->isUsed) slot->slotNo = b++;
    const int occupied = b;
    for (objPos* slot : *pile) {
        if (slot->isUsed) continue;
        slot->slotNo = b++;
        slot->clearCards();
        slot->peeValue = 0;
    }
    if (CardLayout* table = Static::getInstance()->cardLayout)
        table->pileLaidOut(kind, isAi, *pile);
    sortBySlotNo(pile);
    return occupied;
}

}  // namespace

void Static::arrangeGWANG(PosArray* pile, int isAi) {
    objJumsu& t = tally(isAi);
    const bool missionOpen = isMissionOpen();
    int n = 0, mission = 0;
    bool rain = false;
    if (pile) {
        for (std::size_t i = 0; i < pile->size(); ++i) {
            objPos* slot = (*pile)[i];
            if (!slot->isUsed) continue;
            ++n;
            if (slot->paeNum1 == 45) rain = true;
            if (missionOpen && isMissionPae(slot->paeNum1)) ++mission;
        }
    }
    if (pile && s()->cardLayout) s()->cardLayout->pileLaidOut(CardLayout::Gwang, isAi, *pile);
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
            ++n;
            const int c = slot->paeNum1;
            if (isChungdan(c)) ++chung;
            if (isChodan(c)) ++cho;
            if (isHongdan(c)) ++hong;
            if (missionOpen && isMissionPae(c)) ++mission;
        }
    }
    if (pile && s()->cardLayout) s()->cardLayout->pileLaidOut(CardLayout::Five, isAi, *pile);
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
        n = numberRow(pile, CardLayout::Ten, isAi);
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

int Static::arrangeOne(PosArray* pile, int isAi) {
    objJumsu& t = tally(isAi);
    int points = 0, mission = 0, last = -1;
    if (pile) {
        numberRow(pile, CardLayout::Pee, isAi);
        const bool missionOpen = isMissionOpen();
        for (objPos* slot : *pile) {
            if (!slot->isUsed) continue;
            slot->peeValue = getOneValue(slot->paeNum1);
            points += slot->peeValue;
            if (missionOpen && isMissionPae(slot->paeNum1)) ++mission;
            last = slot->paeIdx1;
        }
    }
    t.peePoints = points;
    t.missionPee = mission;
    return last;
}

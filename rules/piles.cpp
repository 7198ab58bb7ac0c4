// Capture piles: drawing order, layout of the animal and pee piles, and the tally they feed.
#include "rules/card_layout.h"
#include "rules/round_tally.h"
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

// The side's tally from the cards in the pile's used slots.
void tallyOf(const PosArray* pile, PileKind kind, int isAi) {
    int cards[64];
    int n = 0;
    if (pile)
        for (const objPos* slot : *pile)
            if (slot->isUsed && n < 64) cards[n++] = slot->paeNum1;
    roundTally::tallyPile(kind, cards, n, tableRound().mission, Static::tally(isAi));
}

}  // namespace

void Static::arrangeGWANG(PosArray* pile, int isAi) {
    if (pile && s()->cardLayout) s()->cardLayout->pileLaidOut(CardLayout::Gwang, isAi, *pile);
    tallyOf(pile, PileKind::Gwang, isAi);
}

void Static::arrangeFive(PosArray* pile, int isAi) {
    if (pile && s()->cardLayout) s()->cardLayout->pileLaidOut(CardLayout::Five, isAi, *pile);
    tallyOf(pile, PileKind::Five, isAi);
}

void Static::arrangeTEN(PosArray* pile, int isAi) {
    if (pile) numberRow(pile, CardLayout::Ten, isAi);
    tallyOf(pile, PileKind::Ten, isAi);
}

int Static::arrangeOne(PosArray* pile, int isAi) {
    int last = -1;
    if (pile) {
        numberRow(pile, CardLayout::Pee, isAi);
        for (objPos* slot : *pile) {
            if (!slot->isUsed) continue;
            slot->peeValue = getOneValue(slot->paeNum1);
            last = slot->paeIdx1;
        }
    }
    tallyOf(pile, PileKind::Pee, isAi);
    return last;
}

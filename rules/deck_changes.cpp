// Swapping cards inside the deck, for the level-based rearrangement of the turn-ups.
#include <algorithm>

#include "rules/static.h"
#include "state/globals.h"

void Static::exchangePAE(int i, int j) {
    objPae* a = getPaeObj(i);
    objPae* b = getPaeObj(j);
    if (!a || !b) return;
    std::swap(a->paeNum, b->paeNum);
    std::swap(a->month, b->month);
    std::swap(a->peeValue, b->peeValue);
    if (CardLayout* table = getInstance()->cardLayout) table->cardsExchanged(i, j);
}

void Static::changeCentAryTo(int pos, const std::vector<int>& months, bool wantIn) {
    if (!centAry || pos < 0 || static_cast<std::size_t>(pos) >= centAry->size() || months.empty())
        return;
    for (std::size_t k = static_cast<std::size_t>(pos); k < centAry->size(); ++k) {
        const int m = (*centAry)[k]->month;
        const bool in = std::find(months.begin(), months.end(), m) != months.end();
        if (in != wantIn) continue;
        if (k != static_cast<std::size_t>(pos)) exchangePAE(static_cast<int>(k), pos);
        return;
    }
}

void Static::changeCentAry_GWANG(int pos) {
    changeCentAryTo(pos, getInstance()->gwangMonths, true);
}
void Static::changeCentAry_DPEE(int pos) {
    changeCentAryTo(pos, getInstance()->dblPeeMonths, true);
}
void Static::changeCentAry_PEE(int pos) {
    changeCentAryTo(pos, getInstance()->peeMonths, true);
}
void Static::changeCentAry_FIVE(int pos) {
    changeCentAryTo(pos, getInstance()->fiveMonths, true);
}
void Static::changeCentAry_TEN(int pos) {
    changeCentAryTo(pos, getInstance()->tenMonths, true);
}
void Static::changeCentAry_MISS(int pos) {
    changeCentAryTo(pos, getInstance()->missionMonths, true);
}
void Static::changeCentAry_NOTHING(int pos) {
    changeCentAryTo(pos, getInstance()->floorMonths, false);
}

void Static::changeCentAry_ZZOK(int pos, int month) {
    if (!centAry || pos < 0) return;
    for (std::size_t k = static_cast<std::size_t>(pos); k < centAry->size(); ++k) {
        if ((*centAry)[k]->month != month) continue;
        if (k != static_cast<std::size_t>(pos)) exchangePAE(static_cast<int>(k), pos);
        return;
    }
}

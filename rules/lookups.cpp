// Slot lookups: each scans in array order and answers the first hit, -1 when there is none.
#include "rules/static.h"

// Compares the month stored in the slot, so that field must be up to date. Slots not in use are
// skipped, as they may still hold an old month.
int Static::checkBadakIdx(int month, PosArray* array) {
    if (!array) return -1;
    for (std::size_t i = 0; i < array->size(); ++i) {
        const objPos* s = (*array)[i];
        if (s->isUsed && s->month == month) return static_cast<int>(i);
    }
    return -1;
}

int Static::checkBadak_EmptyIDX(PosArray* array) {
    if (!array) return -1;
    for (std::size_t i = 0; i < array->size(); ++i)
        if (!(*array)[i]->isUsed) return static_cast<int>(i);
    return -1;
}

// Looks at the first place only and does not ask whether the slot is in use.
int Static::checkBadakIdxFromPaeIdx(int paeIdx, PosArray* array) {
    if (!array) return -1;
    for (std::size_t i = 0; i < array->size(); ++i)
        if ((*array)[i]->paeIdx1 == paeIdx) return static_cast<int>(i);
    return -1;
}

int Static::getIndexMyAry(PosArray* array, int paeIdx) {
    return checkBadakIdxFromPaeIdx(paeIdx, array);
}

int Static::getFindNinePae(PosArray* array) {
    if (!array) return -1;
    for (std::size_t i = 0; i < array->size(); ++i) {
        const objPos* s = (*array)[i];
        // 33 is a card number; the matching deck index would be 32.
        if (s->isUsed && s->paeNum1 == 33) return static_cast<int>(i);
    }
    return -1;
}

int Static::getCountSamePae(PosArray* array, int month) {
    if (!array) return 0;
    int n = 0;
    for (const objPos* s : *array)
        if (s->isUsed && s->month == month) ++n;
    return n;
}

// Works the month out from the card numbers instead of the stored month, and returns the slot's
// slotNo, which need not equal its array index.
int Static::getSameIdx(PosArray* array, int card, int except) {
    const int month = getMonthOfPae(card);
    // Bonus cards belong to no month, so nothing shares theirs.
    if (!array || month == 0) return -1;
    for (const objPos* s : *array) {
        // An except of -1 means that no further card is left out.
        if (!s->isUsed || s->paeNum1 == card || (except != -1 && s->paeNum1 == except)) continue;
        if (getMonthOfPae(s->paeNum1) == month) return s->slotNo;
    }
    return -1;
}

// True once a fourth card of the month turns up: the count reaches 4, which is above 3. Months
// below 1 are refused, so bonus cards with month 0 cannot form a set.
bool Static::checkChongTong(PosArray* array, int month) {
    if (!array || month < 1) return false;
    int n = 0;
    for (const objPos* s : *array)
        if (s->isUsed && s->month == month && ++n > 3) return true;
    return false;
}

void Static::clearAllPaes(PosArray* array) {
    if (!array) return;
    for (objPos* s : *array) s->reSetVal();
}

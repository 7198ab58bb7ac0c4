// The fifty cards: kind, pee value, month and the scoring sets.
#include "rules/static.h"
#include "state/globals.h"

Static::Static() {
    // At most one entry per floor card: no growth once a round runs.
    for (auto* v : {&gwangMonths, &dblPeeMonths, &peeMonths, &fiveMonths, &tenMonths, &floorMonths,
                    &missionMonths})
        v->reserve(64);
}

Static::~Static() = default;

// Any nonzero isAi picks aiJumsu. The caller gets a reference to the tally the singleton holds, so
// writes through it change the shared score.
objJumsu& Static::tally(int isAi) {
    Static* s = getInstance();
    return isAi ? *s->aiJumsu : *s->myJumsu;
}

// Nonzero just for the first card of a month: 45 gives 44 / 4 + 1 = 12. The bound of 45 matters
// because bonus card 49 also leaves remainder 1 and would come out as month 13.
int Static::getStartZZakNum(int card) {
    if (card < 1 || card > 45 || card % 4 != 1) return 0;
    return (card - 1) / 4 + 1;
}

int Static::getStartPnumFromZakNum(int month) {
    if (month < 1 || month > 12) return 0;
    return 4 * month - 3;
}

objPae* Static::getPaeObjFromPaeNum(int card) {
    if (!centAry) return nullptr;
    for (objPae* p : *centAry)
        if (p->paeNum == card) return p;
    return nullptr;
}

objPae* Static::getPaeObj(int paeIdx) {
    // The sign test has to come before the cast, which would turn -1 into a huge index.
    if (!centAry || paeIdx < 0) return nullptr;
    return centAry->at(static_cast<std::size_t>(paeIdx));
}

// MISSNUM_1 at 0 means no mission is set, whatever the other three hold. Rejecting cards below 1
// keeps a zero or negative number from matching an unset MISSNUM.
bool Static::isMissionPae(int card) {
    if (MISSNUM_1 == 0 || card < 1) return false;
    return card == MISSNUM_1 || card == MISSNUM_2 || card == MISSNUM_3 || card == MISSNUM_4;
}

bool Static::isMissionOpen() {
    return isViewMission && MISS_CONDISION == 0;
}

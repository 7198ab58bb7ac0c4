// The fifty cards: kind, pee value, month and the scoring sets.
#include "rules/static.h"
#include "state/globals.h"

namespace {

// Kind code of cards 1..50 (index 0 unused).
// clang-format off
constexpr int kKind[51] = {
    1,
    50, 5,  1,  1,   // 1  January
    10, 5,  1,  1,   // 2  February
    50, 5,  1,  1,   // 3  March
    10, 5,  1,  1,   // 4  April
    10, 5,  1,  1,   // 5  May
    10, 5,  1,  1,   // 6  June
    10, 5,  1,  1,   // 7  July
    50, 10, 1,  1,   // 8  August
    10, 5,  1,  1,   // 9  September
    10, 5,  1,  1,   // 10 October
    50, 2,  1,  1,   // 11 November
    50, 10, 5,  2,   // 12 December
    2,  3,           // bonus cards
};
// clang-format on

}  // namespace

Static::Static() {
    // At most one entry per floor card: no growth once a round runs.
    for (auto* v : {&gwangMonths, &dblPeeMonths, &peeMonths, &fiveMonths, &tenMonths, &floorMonths,
                    &missionMonths})
        v->reserve(64);
}

Static::~Static() = default;

objJumsu& Static::tally(int isAi) {
    Static* s = getInstance();
    return isAi ? *s->aiJumsu : *s->myJumsu;
}

int Static::findPaeKind(int card) {
    if (card < 1 || card > 50) return KIND_PEE;
    return kKind[card];
}

int Static::getOneValue(int card) {
    if (card < 3 || card > 50) return 0;
    if (card == 33 || card == 42 || card == 48 || card == 49) return 2;
    if (card == 50) return 3;
    return kKind[card] == KIND_PEE ? 1 : 0;
}

bool Static::isBonusPae(int card) {
    return card == 49 || card == 50;
}

int Static::getStartZZakNum(int card) {
    if (card < 1 || card > 45 || card % 4 != 1) return 0;
    return (card - 1) / 4 + 1;
}

int Static::getStartPnumFromZakNum(int month) {
    if (month < 1 || month > 12) return 0;
    return 4 * month - 3;
}

int Static::getMonthOfPae(int card) {
    if (card < 1 || card > 48) return 0;
    return (card - 1) / 4 + 1;
}

objPae* Static::getPaeObjFromPaeNum(int card) {
    if (!centAry) return nullptr;
    for (objPae* p : *centAry)
        if (p->paeNum == card) return p;
    return nullptr;
}

objPae* Static::getPaeObj(int paeIdx) {
    if (!centAry || paeIdx < 0) return nullptr;
    return centAry->at(static_cast<std::size_t>(paeIdx));
}

bool Static::isGodori(int card) {
    return card == 5 || card == 13 || card == 30;
}
bool Static::isHongdan(int card) {
    return card == 2 || card == 6 || card == 10;
}
bool Static::isChungdan(int card) {
    return card == 22 || card == 34 || card == 38;
}
bool Static::isChodan(int card) {
    return card == 14 || card == 18 || card == 26;
}

bool Static::isMissionPae(int card) {
    if (MISSNUM_1 == 0 || card < 1) return false;
    return card == MISSNUM_1 || card == MISSNUM_2 || card == MISSNUM_3 || card == MISSNUM_4;
}

bool Static::isMissionOpen() {
    return isViewMission && MISS_CONDISION == 0;
}

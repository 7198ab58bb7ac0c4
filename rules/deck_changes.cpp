// Swapping cards inside the deck, for the level-based rearrangement of the turn-ups.
#include <algorithm>

#include "rules/round_start.h"
#include "rules/static.h"
#include "state/globals.h"

// Writes the round's deck and the deck object together so they cannot disagree, and derives month
// and pee value from the new card. paeIdx stays, as it belongs to the position.
void Static::setDeckCard(objPae* p, int card) {
    if (!p || p->paeIdx < 0 || p->paeIdx >= kRoundCards) return;
    tableRound().deck[p->paeIdx] = static_cast<int8_t>(card);
    p->paeNum = card;
    p->month = getMonthOfPae(card);
    p->peeValue = getOneValue(card);
}

void Static::exchangePAE(int i, int j) {
    objPae* a = getPaeObj(i);
    objPae* b = getPaeObj(j);
    if (!a || !b) return;
    // Both cards are read before the first write, which would otherwise overwrite deck[i] and lose
    // its card.
    const int8_t* deck = tableRound().deck;
    const int atI = deck[i], atJ = deck[j];
    setDeckCard(a, atJ);
    setDeckCard(b, atI);
    // The layout is told last, when both positions already hold their new cards.
    if (CardLayout* table = getInstance()->cardLayout) table->cardsExchanged(i, j);
}

namespace {

void bringUp(int pos, const int* months, int n, bool wantIn) {
    if (!centAry || pos < 0) return;
    const int end = static_cast<int>(centAry->size());
    const int k = roundStart::riggedTurnUp(
        pos, end, [](int i) { return (*centAry)[static_cast<std::size_t>(i)]->month; }, months, n,
        wantIn);
    // Only a later position is swapped in, so cards before pos stay put and a fitting card at pos
    // is left alone.
    if (k > pos) Static::exchangePAE(k, pos);
}

}  // namespace

void Static::changeCentAryTo(int pos, const std::vector<int>& months, bool wantIn) {
    bringUp(pos, months.data(), static_cast<int>(months.size()), wantIn);
}

// The lists are as fresh as the last arrangeBadak call.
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
    // Here floorMonths names the months to avoid.
    changeCentAryTo(pos, getInstance()->floorMonths, false);
}

void Static::changeCentAry_ZZOK(int pos, int month) {
    bringUp(pos, &month, 1, true);
}

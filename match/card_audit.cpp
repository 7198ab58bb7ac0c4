/*
 * Walks the undealt deck, both hands, the floor and the capture piles, tallying deck indices in
 * one array of 50 counts, then turns record mismatches and counts other than one into text
 * appended to a single string.
 */
#include "match/card_audit.h"

#include "match/game_run.h"
#include "rules/static.h"

std::string misplacedCards(const gameRun& g) {
    int seen[50] = {};
    auto mark = [&](int idx) {
        // Open places can carry an index such as -1, which must not write outside the array.
        if (idx >= 0 && idx < 50) ++seen[idx];
    };
    for (int i = g.deckPos; i < 50; ++i) mark(i);
    for (const PosArray* hand : {&g.myHand, &g.othHand})
        for (objPos* s : *hand)
            if (s->isUsed && !s->isBombToken) mark(s->paeIdx1);
    // A floor place can hold several cards, so all six of its indices are tallied.
    for (objPos* s : g.badak)
        if (s->isUsed)
            for (int idx :
                 {s->paeIdx1, s->paeIdx2, s->paeIdx3, s->paeIdx4, s->bonusIdx1, s->bonusIdx2})
                mark(idx);
    for (const PosArray* pile : {&g.myGwangPile, &g.myTenPile, &g.myFivePile, &g.myPeePile,
                                 &g.othGwangPile, &g.othTenPile, &g.othFivePile, &g.othPeePile})
        for (objPos* s : *pile)
            if (s->isUsed) mark(s->paeIdx1);
    std::string bad;
    // The card records are written from the round's deck: one that differs has drifted.
    for (int i = 0; i < 50; ++i)
        if (const objPae* p = Static::getPaeObj(i); p && p->paeNum != tableRound().cardAt(i))
            bad += " deck index " + std::to_string(i) + " holds card " + std::to_string(p->paeNum) +
                   " but the round's deck says " + std::to_string(tableRound().cardAt(i)) + ";";
    // A lost card reads "seen 0x", a duplicated one "seen 2x"; a missing record prints as card -1.
    for (int i = 0; i < 50; ++i)
        if (seen[i] != 1) {
            objPae* p = Static::getPaeObj(i);
            bad += " card " + std::to_string(p ? p->paeNum : -1) + " (deck index " +
                   std::to_string(i) + ") seen " + std::to_string(seen[i]) + "x;";
        }
    return bad;
}

/*
 * Resets the round state for a new deal, makes the seeded draws of a round's start, and sorts out
 * floor and hands once the cards are dealt. The floor functions take an array of slot pointers,
 * change the caller's slots in place and return what moved. Bonus cards should be replaced before
 * month mates are stacked, since a card drawn afterwards joins no pile by itself. takeFloorFour in
 * turn finds a four only once its cards share one place.
 */
#include "rules/round_start.h"

#include <algorithm>

#include "data/level_data.h"
#include "rules/static.h"

namespace roundStart {

void freshRound(RoundState& s) {
    // One copy of a blank round, made once: the round is large and this runs every deal.
    static const RoundState kBlank;
    // The assignment below overwrites the whole state, so a value that carries over must be both
    // saved here and put back after it.
    const int leader = s.leader, whoseTurn = s.whoseTurn, millgi = s.millgi, stake = s.stake,
              charLevel = s.charLevel;
    s = kBlank;
    s.leader = leader;
    s.whoseTurn = whoseTurn;
    s.millgi = millgi;
    s.stake = stake;
    s.charLevel = charLevel;
}

int drawDealProfile(int opponent, int change, RandomStream& rng) {
    // Returning before the draw leaves the stream untouched, so later draws of the same seed do
    // not shift.
    if (change < 1) return opponent;
    const int r = rng.randomLimit(0, 100);
    // The comparison keeps the row only above change: with change 30, a draw of 30 still changes
    // it and 31 does not. The new row may turn out to be the opponent's own.
    return r > change ? opponent : rng.randomLimit(0, 10);
}

void dealWeights(int row, int out[8]) {
    LevelData::getInstance()->getLevelRow(row, out);
}

RoundMission drawMission(RandomStream& rng) {
    RoundMission m;
    // Draws 13 to 17: three named cards each.
    static constexpr int kGroups[5][3] = {
        {5, 13, 30},   // the three birds
        {22, 34, 38},  // the blue ribbons
        {2, 6, 10},    // the red-poem ribbons
        {14, 18, 26},  // the grass ribbons
        {1, 41, 45},   // the brights of January, November and December
    };
    const int r = rng.randomLimit(0, 18);
    if (r >= 1 && r <= 12) {
        // The four cards of month r are consecutive: r = 10 gives 37, 38, 39 and 40, at x4.
        for (int k = 0; k < 4; ++k) m.cards[k] = 4 * r - 3 + k;
        m.multiplier = r <= 5 ? 2 : (r <= 9 ? 3 : 4);
    } else if (r >= 13 && r <= 17) {
        m.multiplier = rng.randomLimit(3, 5);
        // Only three places are filled; the fourth stays 0, which is how a three-card mission is
        // told from a month.
        for (int k = 0; k < 3; ++k) m.cards[k] = kGroups[r - 13][k];
    } else {
        // Draws 0 and 18 name no cards, so the round has a multiplier but no mission to fulfil.
        m.multiplier = rng.randomLimit(2, 5);
    }
    // randomLimit can reach its upper bound now and then; the table has pictures up to x4.
    m.multiplier = std::clamp(m.multiplier, 2, 4);
    return m;
}

// A replacement may itself be a bonus card, and this pass has already moved beyond its place, so a
// caller repeats the pass until it returns 0.
int replaceFloorBonus(RoundSlot* const* floor, int places, const int8_t* deck, int& deckPos,
                      BonusReplaced out[kFloorPlaces]) {
    int n = 0;
    for (int i = 0; i < places; ++i) {
        RoundSlot& slot = *floor[i];
        if (!slot.isUsed || !Static::isBonusPae(slot.paeNum1)) continue;
        BonusReplaced& r = out[n++];
        r.place = i;
        r.bonusIdx = slot.paeIdx1;
        r.nextIdx = -1;
        // With the deck out the place is emptied, nextIdx stays -1 and deckPos does not move.
        if (deckPos >= kRoundCards) {
            slot.reset();
            continue;
        }
        slot.clearCards();
        r.nextIdx = deckPos++;
        fillSlot(slot, r.nextIdx, deck[r.nextIdx]);
    }
    return n;
}

int stackMonthMates(RoundSlot* const* floor, int places, int place, MateStacked out[3]) {
    RoundSlot& pos = *floor[place];
    if (!pos.isUsed) return 0;
    int n = 0;
    for (int i = 0; i < places; ++i) {
        RoundSlot& q = *floor[i];
        // Skips the target itself, which would otherwise be stacked on its own pile and then
        // reset.
        if (&q == &pos || !q.isUsed || q.paeNum1 < 1 || q.paeNum1 > 48 || q.month != pos.month)
            continue;
        int level;
        // The first negative index is the lowest free level, so cards 9, 10, 11 and 12 on four
        // places end as one pile with mates at levels 2, 3 and 4. Only q's first card is moved
        // before q is emptied, so a mate's place is expected to hold a single card.
        if (pos.paeIdx2 < 0) {
            pos.paeIdx2 = q.paeIdx1;
            pos.paeNum2 = q.paeNum1;
            level = 2;
        } else if (pos.paeIdx3 < 0) {
            pos.paeIdx3 = q.paeIdx1;
            pos.paeNum3 = q.paeNum1;
            pos.isStacked = true;
            pos.stackOwner = -1;  // dealt that way
            level = 3;
        } else if (pos.paeIdx4 < 0) {
            pos.paeIdx4 = q.paeIdx1;
            pos.paeNum4 = q.paeNum1;
            level = 4;
        } else {
            continue;
        }
        if (n < 3) out[n++] = {i, q.paeIdx1, level};
        q.reset();
    }
    return n;
}

int takeFloorFour(RoundSlot* const* floor, int places, int idx[4]) {
    for (int i = 0; i < places; ++i) {
        RoundSlot& slot = *floor[i];
        if (!slot.isUsed || slot.paeIdx1 < 0 || slot.paeIdx2 < 0 || slot.paeIdx3 < 0 ||
            slot.paeIdx4 < 0)
            continue;
        // The indices must be copied out before the reset wipes them. One call takes one place,
        // the earliest that qualifies.
        idx[0] = slot.paeIdx1;
        idx[1] = slot.paeIdx2;
        idx[2] = slot.paeIdx3;
        idx[3] = slot.paeIdx4;
        slot.reset();
        return i;
    }
    return -1;
}

int chongtongMonth(const RoundSlot* const* hand, int slots) {
    int same[13] = {};
    for (int i = 0; i < slots; ++i)
        if (hand[i]->isUsed && hand[i]->month >= 0 && hand[i]->month <= 12) ++same[hand[i]->month];
    // Scans in slot order, so if two months had four cards each, the one met first in the hand
    // would be returned.
    for (int i = 0; i < slots; ++i) {
        const RoundSlot& h = *hand[i];
        if (h.isUsed && !h.isBombToken && h.month >= 1 && h.month <= 12 && same[h.month] > 3)
            return h.month;
    }
    return 0;
}

void addFloorSeen(const RoundSlot* const* floor, int places, int seen[13]) {
    for (int i = 0; i < places; ++i) {
        const RoundSlot& f = *floor[i];
        if (!f.isUsed || f.month < 0 || f.month > 12) continue;
        // Adds to what the caller already counted, so seen must start zeroed or prefilled. A place
        // with a second and third card adds 3.
        seen[f.month] += 1 + (f.paeIdx2 >= 0) + (f.paeIdx3 >= 0);
    }
}

void openMonths(const int seen[13], const RoundSlot* const* hand, int slots, int open[13]) {
    for (int m = 0; m < 13; ++m) open[m] = seen[m];
    for (int i = 0; i < slots; ++i) {
        const RoundSlot& h = *hand[i];
        // A bomb token is no real card and reveals nothing of its month.
        if (h.isUsed && !h.isBombToken && h.month >= 0 && h.month <= 12) ++open[h.month];
    }
}

const char* levelKindName(int kind) {
    // The order must match LevelKind, because the kind is used directly as the index.
    static constexpr const char* kNames[kLevelKinds] = {"gwang", "double_pee", "mission", "pee",
                                                        "five",  "ten",        "nothing"};
    return kind >= 0 && kind < kLevelKinds ? kNames[kind] : "";
}

}  // namespace roundStart

#pragma once
// What a round's start decides, on plain values: the deal profile, the shuffle, the mission,
// where each dealt card goes, the floor's bonus cards and month mates, a dealt chongtong and the
// opponent's level arrangements of the turn-ups. The model applies these to its RoundState; the
// table applies them to its slot records and animates what they decided.
#include <array>
#include <cstdint>

#include "rules/static.h"
#include "state/round_state.h"
#include "util/random_stream.h"

namespace roundStart {

// A new round: nothing of the last one stays but who leads (and moves first), the carried
// multiplier, the stake and the deal profile row.
void freshRound(RoundState& s);

// The deal profile row of a round: with `change` percent another row (0..9), else the
// opponent's own. No draw when change is below 1.
int drawDealProfile(int opponent, int change, RandomStream& rng);
// The row's eight weights: gwang, double pee, mission, pee, five, ten, nothing, then the kiss.
void dealWeights(int row, int out[8]);

// Each position swaps with one drawn from the whole deck.
template <class T>
void shuffle(T* deck, RandomStream& rng) {
    for (int i = 0; i < kRoundCards; ++i) {
        const int j = rng.randomIndex(kRoundCards);
        const T t = deck[i];
        deck[i] = deck[j];
        deck[j] = t;
    }
}

RoundMission drawMission(RandomStream& rng);

// Where the n-th dealt card (deck index n, 0..27) goes: a hand slot of side 0/1 or a floor place
// (side 2). Cards go out in six groups; the leader receives his second.
struct DealTo {
    int side = 2;
    int slot = 0;
    int group = 0;
};
inline constexpr int kDealtCards = 28;

namespace detail {
// Four to the floor, five to each hand, four more to the floor, five more to each hand.
struct DealAt {
    int8_t who = 0;  // 0 the floor, 1 the hand dealt first, 2 the other
    int8_t slot = 0;
    int8_t group = 0;
};
constexpr std::array<DealAt, kDealtCards> dealTable() {
    constexpr int kCount[6] = {4, 5, 5, 4, 5, 5};
    constexpr int kFirstSlot[6] = {0, 0, 0, 4, 5, 5};
    constexpr int kWho[6] = {0, 1, 2, 0, 1, 2};
    std::array<DealAt, kDealtCards> t{};
    int n = 0;
    for (int g = 0; g < 6; ++g)
        for (int k = 0; k < kCount[g]; ++k)
            t[n++] = {static_cast<int8_t>(kWho[g]), static_cast<int8_t>(kFirstSlot[g] + k),
                      static_cast<int8_t>(g)};
    return t;
}
inline constexpr std::array<DealAt, kDealtCards> kDealTable = dealTable();
}  // namespace detail

inline DealTo dealTo(int leader, int n) {
    const detail::DealAt& a = detail::kDealTable[n];
    const int first = leader == 1 ? 0 : 1;
    return {a.who == 0 ? 2 : a.who == 1 ? first : 1 - first, a.slot, a.group};
}

// Fills a slot with the card at deck index idx.
inline void fillSlot(RoundSlot& slot, int idx, int card) {
    slot.isUsed = true;
    slot.paeIdx1 = idx;
    slot.paeNum1 = card;
    slot.month = Static::getMonthOfPae(card);
    slot.peeValue = Static::getOneValue(card);
}

// One pass of the floor's bonus cards: each goes to the leader's pee pile and the next deck card
// takes its place (none once the deck is out). Returns how many were replaced; `next` is -1 when
// the deck had nothing left.
struct BonusReplaced {
    int place = -1;
    int bonusIdx = -1;
    int nextIdx = -1;
};
int replaceFloorBonus(RoundSlot* const* floor, int places, const int8_t* deck, int& deckPos,
                      BonusReplaced out[kFloorPlaces]);

// The floor cards of place's month laid onto it (a third one makes it a stuck pile dealt that
// way); their places empty. Returns how many moved; `level` 2..4 is where each went.
struct MateStacked {
    int from = -1;
    int idx = -1;
    int level = 2;
};
int stackMonthMates(RoundSlot* const* floor, int places, int place, MateStacked out[3]);

// A floor place holding four of a month: those cards are the leader's at once. Returns the
// place's four deck indices in `idx` and empties it; -1 when no place holds four.
int takeFloorFour(RoundSlot* const* floor, int places, int idx[4]);

// The month of which the hand holds four (a dealt chongtong), 0 none.
int chongtongMonth(const RoundSlot* const* hand, int slots);

// What a side can see of each month: `seen` is what both sides see (add the floor's cards with
// addFloorSeen, every capture pile's too), `open` that plus the side's own hand.
void addFloorSeen(const RoundSlot* const* floor, int places, int seen[13]);
void openMonths(const int seen[13], const RoundSlot* const* hand, int slots, int open[13]);

// The kinds of turn-up a deal profile may bring up at the opponent's turns, in the order tried.
enum LevelKind { kGwang, kDblPee, kMission, kPee, kFive, kTen, kNothing, kLevelKinds };
const char* levelKindName(int kind);  // the transcript's why: "gwang" ... "nothing"

// One turn's draws: the first kind whose weight hits (skipping those the floor cannot serve:
// bit k of `floorHolds` for LevelKind k), else whether the opponent's next play to an empty
// place is kissed.
struct LevelDraw {
    int kind = -1;
    bool kiss = false;
};
inline LevelDraw drawLevelArrangement(const int weights[8], uint32_t floorHolds,
                                      RandomStream& rng) {
    for (int k = 0; k < kLevelKinds; ++k) {
        if (weights[k] < 1 || ((floorHolds >> k) & 1) == 0) continue;
        if (rng.randomLimit(0, 100) >= weights[k]) continue;
        return {k, false};
    }
    return {-1, weights[7] >= 1 && rng.randomLimit(0, 100) < weights[7]};
}

// The deck index (from pos to the end) the rigged turn-up comes from: the first whose month is
// among `months` (wantIn) or outside them; -1 when none is or the list is empty. Moving it to
// pos is the caller's.
// The same with the months as bits (bit m for month m; none set is an empty list).
template <class MonthAt>
int riggedTurnUpOf(int pos, int end, MonthAt monthAt, uint32_t bits, bool wantIn) {
    if (bits == 0) return -1;
    for (int k = pos; k < end; ++k)
        if ((((bits >> (static_cast<unsigned>(monthAt(k)) & 31)) & 1) != 0) == wantIn) return k;
    return -1;
}
template <class MonthAt, class T>
int riggedTurnUp(int pos, int end, MonthAt monthAt, const T* months, int n, bool wantIn) {
    if (n <= 0) return -1;
    // The months as bits: every deck card is tested against them.
    uint32_t bits = 0;
    for (int i = 0; i < n; ++i) bits |= uint32_t{1} << (static_cast<unsigned>(months[i]) & 31);
    return riggedTurnUpOf(pos, end, monthAt, bits, wantIn);
}

}  // namespace roundStart

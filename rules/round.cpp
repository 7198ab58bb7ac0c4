#include "rules/round.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <utility>

#include "rules/card_facts.h"
#include "rules/round_end.h"
#include "rules/round_start.h"
#include "rules/round_tally.h"
#include "rules/round_turn.h"
#include "rules/rulebook.h"
#include "rules/settlement.h"
#include "rules/static.h"

namespace {

#ifdef NDEBUG
constexpr bool kDebugChecks = false;
#else
constexpr bool kDebugChecks = true;  // counts kept on the way are checked against a recount
#endif

using roundTurn::emptyHandSlot;
using roundTurn::fillSlot;
using roundTurn::kEmptyCard;
constexpr int kTokenSortCard = 99;  // a place-holder sorts after every card

const cardFacts::Table kCards = cardFacts::build();  // this file's own copy

const CardFacts& facts(int card) {
    return cardFacts::of(kCards, card);
}

// The floor's cards of each level arrangement kind, as bits of their numbers.
struct LevelCards {
    uint64_t allCards = 0;                               // bits 1..50
    uint64_t ofLevelKind[roundStart::kLevelKinds] = {};  // kNothing: every card but the triple
    LevelCards() {
        for (int n = 1; n <= 50; ++n) {
            const uint64_t bit = uint64_t{1} << n;
            const int kind = facts(n).kind;
            const int level = kind == Static::KIND_GWANG    ? roundStart::kGwang
                              : kind == Static::KIND_DBLPEE ? roundStart::kDblPee
                              : kind == Static::KIND_PEE    ? roundStart::kPee
                              : kind == Static::KIND_FIVE   ? roundStart::kFive
                              : kind == Static::KIND_TEN    ? roundStart::kTen
                                                            : -1;
            allCards |= bit;
            if (level >= 0) ofLevelKind[level] |= bit;
            if (kind != Static::KIND_TRIPLE) ofLevelKind[roundStart::kNothing] |= bit;
        }
    }
};
const LevelCards kLevelCards;

int monthOf(int card) {
    return facts(card).month;
}

PileKind pileOfCard(int card) {
    switch (facts(card).kind) {
        case Static::KIND_GWANG:
            return PileKind::Gwang;
        case Static::KIND_TEN:
            return PileKind::Ten;
        case Static::KIND_FIVE:
            return PileKind::Five;
        default:
            return PileKind::Pee;
    }
}

// roundStart::fillSlot with the month and the pee value from the card table (the deal's 28).
void dealSlot(RoundSlot& s, int idx, int card) {
    const CardFacts& f = facts(card);
    s.isUsed = true;
    s.paeIdx1 = idx;
    s.paeNum1 = card;
    s.month = f.month;
    s.peeValue = f.peeValue;
}

int sortKey(const RoundSlot& s) {
    return s.isUsed ? s.paeNum1 : kEmptyCard;
}

// The mission's card numbers as bits: every pile and floor scan tests each card against them.
uint64_t missionBits(const RoundMission& m) {
    uint64_t b = 0;
    for (int c : m.cards)
        if (c >= 1 && c < 64) b |= uint64_t{1} << c;
    return b;
}

bool hasBit(uint64_t bits, int card) {
    return card >= 1 && card < 64 && ((bits >> card) & 1) != 0;
}

// One floor card into the month lists of its kind.
inline void listFloorCard(Round::FloorMonths& m, int card, uint64_t mission) {
    if (card < 1) return;
    const CardFacts& f = facts(card);
    const int8_t month = f.month;
    switch (f.kind) {
        case Static::KIND_GWANG:
            m.gwang[m.nGwang++] = month;
            break;
        case Static::KIND_DBLPEE:
            m.dblPee[m.nDblPee++] = month;
            break;
        case Static::KIND_PEE:
            m.pee[m.nPee++] = month;
            break;
        case Static::KIND_FIVE:
            m.five[m.nFive++] = month;
            break;
        case Static::KIND_TEN:
            m.ten[m.nTen++] = month;
            break;
        default:
            break;
    }
    if (f.kind != Static::KIND_TRIPLE) m.floor[m.nFloor++] = month;
    if (hasBit(mission, card)) m.mission[m.nMission++] = month;
}

// Stable sort of a hand's slots by key. Each key carries its place in the low bits, so sorting
// the packed keys is the stable sort, and each misplaced slot then moves once.
void sortSlots(RoundSlot* h, const int* key) {
    int packed[kHandSlots];
    for (int i = 0; i < kHandSlots; ++i) packed[i] = key[i] * 16 + i;
    for (int i = 1; i < kHandSlots; ++i) {
        const int v = packed[i];
        int j = i;
        for (; j > 0 && packed[j - 1] > v; --j) packed[j] = packed[j - 1];
        packed[j] = v;
    }
    int order[kHandSlots];
    for (int i = 0; i < kHandSlots; ++i) order[i] = packed[i] & 15;
    // Slot i takes the slot that was at order[i]: each cycle moves through one spare.
    for (int i = 0; i < kHandSlots; ++i) {
        if (order[i] == i) continue;
        const RoundSlot first = h[i];
        int j = i;
        for (;;) {
            const int from = order[j];
            order[j] = j;
            if (from == i) {
                h[j] = first;
                break;
            }
            h[j] = h[from];
            j = from;
        }
    }
    for (int i = 0; i < kHandSlots; ++i) h[i].slotNo = i;
}

// Every field of a slot but its number, for the debug builds' comparisons.
[[maybe_unused]] auto slotFields(const RoundSlot& q) {
    return std::tie(q.isUsed, q.isStacked, q.stackOwner, q.isBombToken, q.month, q.paeIdx1,
                    q.paeNum1, q.paeIdx2, q.paeNum2, q.paeIdx3, q.paeNum3, q.paeIdx4, q.paeNum4,
                    q.bonusIdx1, q.bonusIdx2, q.bonusNum1, q.bonusNum2, q.peeValue, q.bombMark,
                    q.shakeMark, q.bombPending);
}

// Whether the keys are in order without the one at `skip`; those before it are.
bool inOrderWithout(const int* key, int skip) {
    int prev = skip > 0 ? key[skip - 1] : INT_MIN;
    for (int i = skip + 1; i < kHandSlots; ++i) {
        if (key[i] < prev) return false;
        prev = key[i];
    }
    return true;
}

// When taking out one slot leaves the rest in order, that slot and where the stable sort puts
// it; else {-1, -1}. `descent` is the first place whose key is above the next one's.
std::pair<int, int> oneMisplaced(const int* key, int descent) {
    if (inOrderWithout(key, descent)) {
        // Too large: past every following key below its own, before the first equal one.
        int to = descent;
        while (to + 1 < kHandSlots && key[to + 1] < key[descent]) ++to;
        return {descent, to};
    }
    const int low = descent + 1;
    if (inOrderWithout(key, low)) {
        // Too small: before the first earlier key above its own, after the equal ones.
        int to = low;
        while (to > 0 && key[to - 1] > key[low]) --to;
        return {low, to};
    }
    return {-1, -1};
}

// Moves the slot at `from` to `to`, the slots between closing up; they take their new numbers.
void moveSlot(RoundSlot* h, int from, int to) {
    if (from == to) return;
    const RoundSlot moving = h[from];
    // A few slots at most: copied one by one, numbered as they go.
    for (int i = from; i < to; ++i) {
        h[i] = h[i + 1];
        h[i].slotNo = i;
    }
    for (int i = from; i > to; --i) {
        h[i] = h[i - 1];
        h[i].slotNo = i;
    }
    h[to] = moving;
    h[to].slotNo = to;
}

}  // namespace

bool RoundPlayRecord::has(const char* e) const {
    for (int i = 0; i < eventCount; ++i)
        if (std::strcmp(events[i], e) == 0) return true;
    return false;
}

void RoundPlayRecord::add(const char* e) {
    if (!has(e)) push(e);
}

void RoundPlayRecord::push(const char* e) {
    if (eventCount < 12) events[eventCount++] = e;
}

Round::Round() {
    events_.reserve(64);
}

void Round::toSink(const RoundEvent& e) {
    sink_->onEvent(*this, e);
}

// --- Lookups ---------------------------------------------------------------------------------

int Round::handSlotOf(int side, int deckIdx) const {
    const RoundSide& sd = s_.side(side);
    for (int i = 0; i < kHandSlots; ++i)
        if (sd.hand[i].paeIdx1 == deckIdx) return i;
    return -1;
}

int Round::floorPlaceOfMonth(int month) const {
    for (int i = 0; i < kFloorPlaces; ++i)
        if (s_.floor[i].month == month && s_.floor[i].isUsed) return i;
    return -1;
}

int Round::sameMonthInHand(int side, int month) const {
    int n = 0;
    for (const RoundSlot& h : s_.side(side).hand)
        if (h.isUsed && h.month == month) ++n;
    return n;
}

int Round::legalPlays(int out[kHandSlots]) const {
    if (s_.phase != Phase::Play) return 0;
    // The mover's hand is arranged whenever it may play: its empty slots come last.
    const RoundSlot* h = s_.side(s_.whoseTurn).hand;
    int n = 0, i = 0;
    for (; i < kHandSlots && h[i].isUsed; ++i)
        if (h[i].paeIdx1 >= 0 && h[i].paeIdx1 < kRoundCards) out[n++] = h[i].paeIdx1;
    assert(std::none_of(h + i, h + kHandSlots, [](const RoundSlot& q) { return q.isUsed; }));
    return n;
}

void Round::oneOfTwoCards(int& first, int& second) const {
    first = second = -1;
    if (s_.pending.place < 0) return;
    first = s_.floor[s_.pending.place].paeIdx1;
    second = s_.floor[s_.pending.place].paeIdx2;
}

// --- Round start -----------------------------------------------------------------------------

const Round::Events& Round::deal(const RoundSetup& setup, RandomStream& rng) {
    events_.clear();
    rng_ = &rng;
    setup_ = setup;
    startRound(setup);

    if (setup.fixedDeck) {
        for (int i = 0; i < kRoundCards; ++i) s_.deck[i] = static_cast<int8_t>(setup.fixedDeck[i]);
    } else {
        for (int i = 0; i < kRoundCards; ++i) s_.deck[i] = static_cast<int8_t>(i + 1);
        roundStart::shuffle(s_.deck, rng);
    }
    s_.phase = Phase::DeckBuild;
    emit(RoundEvent::Kind::Round);
    drawMission();
    s_.phase = Phase::Deal;
    dealCards();
    checkGoodunja();
    arrangeFloorAtStart();
    arrangeHand(1);
    arrangeHand(0);
    checkChongtong();
    beginPlay();
    return events_;
}

void Round::startRound(const RoundSetup& setup) {
    roundStart::freshRound(s_);
    play_.clear();
    end_ = RoundEnd();
    months_.clear();
    monthsListed_ = true;
    for (PileCounts& c : counts_) c = PileCounts();
    handChanged(0);
    handChanged(1);
    floorArranged_ = false;
    floorWalked_ = false;

    std::memset(pileMonths_, 0, sizeof pileMonths_);
    missionBits_ = 0;
    queuedCount_ = 0;
    missionTallyDue_ = false;
    clickAt_ = 1;
    landAt_ = 0;
    touchAfterBonus_ = announced_ = false;
    money_[0] = setup.moneyUser;
    money_[1] = setup.moneyOpponent;
    s_.leader = s_.whoseTurn = setup.leader ? 1 : 0;
    s_.millgi = setup.millgi;
    s_.stake = setup.stake;
    for (int i = 0; i < kHandSlots; ++i)
        s_.sides[0].hand[i].slotNo = s_.sides[1].hand[i].slotNo = i;

    int row = setup.opponent;
    for (int k = setup.followsRound ? 2 : 1; k > 0; --k)
        row = roundStart::drawDealProfile(setup.opponent, setup.change, *rng_);
    s_.charLevel = row;
    roundStart::dealWeights(row, per_);
}

void Round::drawMission() {
    s_.mission = roundStart::drawMission(*rng_);
    missionBits_ = missionBits(s_.mission);
    emit(RoundEvent::Kind::Mission, -1, "drawn");
}

void Round::dealCards() {
    // Each hand goes into its slots in card order, as arranging it would leave it: the cards of
    // a hand as bits, read from the lowest. A fixed deck may repeat a card; its hands are dealt
    // slot by slot and sorted when arranged.
    uint64_t cards[2] = {};
    int8_t idxOf[kRoundCards + 1];
    bool repeats = false;
    for (int n = 0; n < roundStart::kDealtCards; ++n) {
        const roundStart::DealTo to = roundStart::dealTo(s_.leader, n);
        const int card = s_.deck[n];
        if (to.side == 2) {
            dealSlot(s_.floor[to.slot], n, card);
        } else if (card < 1 || card > kRoundCards || hasBit(cards[0] | cards[1], card)) {
            repeats = true;
        } else {
            cards[to.side] |= uint64_t{1} << card;
            idxOf[card] = static_cast<int8_t>(n);
        }
    }
    s_.deckPos = roundStart::kDealtCards;
    if (repeats) {
        for (int n = 0; n < roundStart::kDealtCards; ++n)
            if (const roundStart::DealTo to = roundStart::dealTo(s_.leader, n); to.side != 2)
                dealSlot(s_.side(to.side).hand[to.slot], n, s_.deck[n]);
        return;
    }
    for (int side = 0; side < 2; ++side) {
        RoundSlot* h = s_.side(side).hand;
        int slot = 0;
        for (uint64_t b = cards[side]; b != 0; b &= b - 1) {
            const int card = std::countr_zero(b);
            dealSlot(h[slot++], idxOf[card], card);
        }
        assert(slot == kHandSlots);
    }
}

bool Round::replaceFloorBonus() {
    // Most deals lay no bonus card on the floor.
    if (std::none_of(s_.floor, s_.floor + kFloorPlaces,
                     [](const RoundSlot& f) { return f.isUsed && Static::isBonusPae(f.paeNum1); }))
        return false;
    roundStart::BonusReplaced moved[kFloorPlaces];
    const int n =
        roundStart::replaceFloorBonus(floorPlaces(), kFloorPlaces, s_.deck, s_.deckPos, moved);
    for (int k = 0; k < n; ++k) toPile(s_.leader, PileKind::Pee, moved[k].bonusIdx);
    return n > 0;
}

void Round::arrangeFloorAtStart() {
    if (replaceFloorBonus() && replaceFloorBonus()) replaceFloorBonus();
    RoundSlot* const* floor = floorPlaces();
    // Only a place whose month lies elsewhere on the floor takes mates (a bonus card has none),
    // and only a month dealt four times makes a place of four.
    int sameMonth[kMonthRow] = {};
    for (const RoundSlot& f : s_.floor)
        if (f.isUsed) ++sameMonth[f.month];
    sameMonth[0] = 0;
    roundStart::MateStacked mates[3];
    for (int i = 0; i < kFloorPlaces; ++i)
        if (s_.floor[i].isUsed && sameMonth[s_.floor[i].month] > 1)
            roundStart::stackMonthMates(floor, kFloorPlaces, i, mates);
    // Four of a month on the floor belong to the leader at once.
    if (std::none_of(sameMonth, sameMonth + kMonthRow, [](int n) { return n == 4; })) return;
    int four[4];
    while (roundStart::takeFloorFour(floor, kFloorPlaces, four) >= 0)
        for (int idx : four) toPile(s_.leader, pileOfCard(s_.deck[idx]), idx);
}

void Round::checkGoodunja() {
    // What both sides see (the floor and every pile) is counted once, then each own hand.
    checkPileCounts();
    // The floor as last arranged; the deal counts it before its first arrangement.
    const int* floor = floorMonthsSeen_;
    int floorSeen[kMonthRow];
    if (!floorArranged_ || kDebugChecks) {
        std::fill(floorSeen, floorSeen + kMonthRow, 0);
        roundStart::addFloorSeen(floorPlaces(), kFloorPlaces, floorSeen);
        if (!floorArranged_) floor = floorSeen;
        assert(std::equal(floorSeen, floorSeen + kMonthRow, floor));
    }
    int seen[kMonthRow];
    for (int m = 0; m < kMonthRow; ++m) seen[m] = pileMonths_[m] + floor[m];
    for (int side = 0; side < 2; ++side) {
        const int* own = handMonths(side);
        int open[kMonthRow];
        for (int m = 0; m < kMonthRow; ++m) open[m] = seen[m] + own[m];
        std::memcpy(s_.side(side).open, open, sizeof s_.side(side).open);
    }
}

// The month a hand slot shows to its side, -1 none: what roundStart::openMonths counts of it.
int Round::shownMonth(const RoundSlot& h) {
    return h.isUsed && !h.isBombToken && h.month >= 0 && h.month <= 12 ? h.month : -1;
}

// The months of a hand's cards: counted after the deal, then kept as slots change.
const int* Round::handMonths(int side) {
    HandCache& c = hand_[side];
    if (!c.monthsStale && !kDebugChecks) return c.months;  // kept as slots change
    int fresh[kMonthRow] = {};
    {
        const RoundSlot* hand[kHandSlots];
        for (int i = 0; i < kHandSlots; ++i) hand[i] = &s_.side(side).hand[i];
        const int none[13] = {};
        roundStart::openMonths(none, hand, kHandSlots, fresh);
    }
    if (c.monthsStale) {
        std::memcpy(c.months, fresh, sizeof fresh);
        c.monthsStale = false;
    }
    assert(std::memcmp(c.months, fresh, sizeof fresh) == 0);
    return c.months;
}

void Round::handChanged(int side) {
    HandCache& c = hand_[side ? 1 : 0];
    c.changed = HandCache::kSeveral;
    c.monthsStale = c.usedStale = true;
}

// Before a hand slot changes: its card no longer counts.
void Round::leaveHand(int side, int slot) {
    HandCache& c = hand_[side ? 1 : 0];
    const RoundSlot& h = s_.side(side).hand[slot];
    c.used -= h.isUsed;
    if (const int m = shownMonth(h); m >= 0 && !c.monthsStale) --c.months[m];
}

// After a hand slot changed: its card counts, and the slot is to be arranged.
void Round::touchHand(int side, int slot) {
    HandCache& c = hand_[side ? 1 : 0];
    const RoundSlot& h = s_.side(side).hand[slot];
    c.used += h.isUsed;
    if (const int m = shownMonth(h); m >= 0 && !c.monthsStale) ++c.months[m];
    c.changed = c.changed == HandCache::kNone || c.changed == slot ? slot : HandCache::kSeveral;
}

// Hand order: by card number, an empty slot last (stable).
void Round::arrangeHand(int side) {
    RoundSide& sd = s_.side(side);
    RoundSlot* h = sd.hand;
    HandCache& c = hand_[side];
#ifndef NDEBUG
    // What the full stable sort makes of the hand, to compare with below.
    RoundSlot sorted[kHandSlots];
    int keys[kHandSlots];
    for (int i = 0; i < kHandSlots; ++i) keys[i] = sortKey(h[i]);
    std::copy(h, h + kHandSlots, sorted);
    sortSlots(sorted, keys);
#endif
    if (c.changed == HandCache::kSeveral) {
        int key[kHandSlots];
        int descent = -1;  // the first slot whose key is above the next one's
        for (int i = 0; i < kHandSlots; ++i) {
            key[i] = sortKey(h[i]);
            if (i > 0 && descent < 0 && key[i - 1] > key[i]) descent = i - 1;
        }
        if (descent >= 0) {
            const auto [from, to] = oneMisplaced(key, descent);
            if (from >= 0)
                moveSlot(h, from, to);
            else
                sortSlots(h, key);
        }
    } else if (c.changed != HandCache::kNone) {
        // The hand was in order before this one slot changed (emptied, or refilled by a bonus
        // card's draw): it moves once and the slots between close up.
        const int from = c.changed, key = sortKey(h[from]);
        int to = from;
        if (!h[from].isUsed && !c.usedStale) {
            // The card was played: its slot goes after the cards left, first of the empty ones.
            to = c.used;
        } else {
            while (to > 0 && sortKey(h[to - 1]) > key) --to;
            if (to == from)
                while (to + 1 < kHandSlots && sortKey(h[to + 1]) < key) ++to;
        }
        moveSlot(h, from, to);
    }
#ifndef NDEBUG
    for (int i = 0; i < kHandSlots; ++i) assert(slotFields(sorted[i]) == slotFields(h[i]));
#endif
    if (c.changed != HandCache::kNone) {
        if (c.usedStale) {  // the deal: nothing kept yet
            c.used = 0;
            for (int i = 0; i < kHandSlots; ++i) c.used += h[i].isUsed;
            c.usedStale = false;
        }
        sd.handCount = c.used;
        c.changed = HandCache::kNone;
    }
    assert(sd.handCount ==
           std::count_if(h, h + kHandSlots, [](const RoundSlot& q) { return q.isUsed; }));
    if (side == 1) {
        ++arrangedOpp_;
        emit(RoundEvent::Kind::Arranged, 1);
    }
}

// Four of a month dealt to the user: announced once, before the first play.
void Round::checkChongtong() {
    if (s_.sides[0].plays != 0 || s_.chongtongAnnounced) return;
    // Before the first play the hand holds no place-holder, and it was just arranged: its months
    // counted, the lowest with four is the one its first such slot shows.
    const int* own = handMonths(0);
    int month = 0;
    for (int m = 1; m <= 12 && month == 0; ++m)
        if (own[m] > 3) month = m;
#ifndef NDEBUG
    const RoundSlot* hand[kHandSlots];
    for (int i = 0; i < kHandSlots; ++i) hand[i] = &s_.sides[0].hand[i];
    assert(month == roundStart::chongtongMonth(hand, kHandSlots));
#endif
    if (month == 0) return;
    s_.chongtongAnnounced = true;
    s_.pending.side = 0;
    s_.pending.card = Static::getStartPnumFromZakNum(month);
    queued_[queuedCount_++] = Phase::Chongtong;
}

void Round::beginPlay() {
    s_.phase = Phase::Play;
    arrangeFloor();
    if (s_.whoseTurn == 1) levelArrangement();
    emit(RoundEvent::Kind::Setup);
    afterDialog();
}

// Brings the first deck card from deckPos on that passes `wanted` to the top. The deck changed
// when it came from below the top (the cards are all different); returns whether it did.
template <typename Wanted>
bool Round::bringToTop(Wanted wanted) {
    for (int i = s_.deckPos; i < kRoundCards; ++i) {
        if (!wanted(s_.deck[i])) continue;
        std::swap(s_.deck[i], s_.deck[s_.deckPos]);
        return i != s_.deckPos;
    }
    return false;
}

void Round::levelArrangement() {
    s_.zzokRigged = false;
    if (!setup_.levelArrangements || s_.charLevel == 10 || s_.deckPos >= kRoundCards) return;
    // The draws ask which kinds the floor holds, the rigged turn-up only whether a deck card's
    // month is among the drawn kind's: both from the floor's cards as bits.
    const uint64_t cards = floorCardBits();
    auto ofKind = [&](int k) {
        return cards & (k == roundStart::kMission ? floorMission_ : kLevelCards.ofLevelKind[k]);
    };
    uint32_t holds = 0;
    for (int k = 0; k < roundStart::kLevelKinds; ++k) holds |= (ofKind(k) != 0 ? 1u : 0u) << k;
    holds |= 1u << roundStart::kNothing;
#ifndef NDEBUG
    {
        const FloorMonths& m = floorMonths();
        const int n[roundStart::kLevelKinds] = {m.nGwang, m.nDblPee, m.nMission, m.nPee,
                                                m.nFive,  m.nTen,    1};
        for (int k = 0; k < roundStart::kLevelKinds; ++k)
            assert(((holds >> k) & 1) == (n[k] > 0 ? 1u : 0u));
    }
#endif
    const roundStart::LevelDraw d = roundStart::drawLevelArrangement(per_, holds, *rng_);
    if (d.kind < 0) {
        s_.zzokRigged = d.kiss;
        return;
    }
    uint32_t months = 0;
    for (uint64_t b = ofKind(d.kind); b != 0; b &= b - 1)
        months |= uint32_t{1} << facts(std::countr_zero(b)).month;
#ifndef NDEBUG
    {
        const FloorMonths& m = floorMonths();
        const struct {
            const int8_t* v;
            int n;
        } list[roundStart::kLevelKinds] = {
            {m.gwang, m.nGwang}, {m.dblPee, m.nDblPee}, {m.mission, m.nMission}, {m.pee, m.nPee},
            {m.five, m.nFive},   {m.ten, m.nTen},       {m.floor, m.nFloor}};
        uint32_t listed = 0;
        for (int i = 0; i < list[d.kind].n; ++i) listed |= uint32_t{1} << list[d.kind].v[i];
        assert(listed == months);
    }
#endif
    const int k = roundStart::riggedTurnUpOf(
        s_.deckPos, kRoundCards, [this](int i) { return monthOf(s_.deck[i]); }, months,
        d.kind != roundStart::kNothing);
    if (k > s_.deckPos) {
        std::swap(s_.deck[k], s_.deck[s_.deckPos]);
        emit(RoundEvent::Kind::Deck, -1, roundStart::levelKindName(d.kind));
    }
}

// --- Plays -----------------------------------------------------------------------------------

const Round::Events& Round::apply(int deckIdx) {
    events_.clear();
    if (s_.phase != Phase::Play) return events_;
    playStep(deckIdx);
    if (missionTallyDue_ && play_.side < 0 && lastWasHandBonus_ && s_.whoseTurn == 0 &&
        !announced_) {
        // A bonus card from the hand settled before the panel was in: the user's next touch
        // follows it, still under the panel's clock (an announcement would hold it past that).
        clickAt_ += bonusSettles_;
        touchAfterBonus_ = true;
    } else if (s_.phase != Phase::Shake) {  // a shake question is answered first
        missionTally();
        clickAt_ = 1;
    }
    return events_;
}

void Round::playStep(int deckIdx) {
    if (touchAfterBonus_) {
        touchAfterBonus_ = false;
        clickAt_ += touchDelayAfterBonus(deckIdx);
    }
    if (clickAt_ > kPanelFrames) missionTally();  // the panel was in before the touch
    const int side = s_.whoseTurn;
    const int slot = handSlotOf(side, deckIdx);
    if (slot < 0) return;
    RoundSlot& h = s_.side(side).hand[slot];
    if (!h.isUsed) return;

    // When the card lands, in frames from the mission panel's start (a place-holder waits
    // before it lands, a bomb's cards fly one after another): the panel's tally falls between.
    // Both waits are 0.24 s at the table's default speed.
    landAt_ = clickAt_ + (h.isBombToken ? kSlowLanding : 8);
    lastWasHandBonus_ = false;
    if (h.isBombToken) {
        // A place-holder: no card leaves the hand.
        startTurn(side, kBombTokenCard);
        leaveHand(side, slot);
        emptyHandSlot(h);
        touchHand(side, slot);
        ++s_.side(side).plays;
        land(landing::From::Bomb, -1, -1);
        return;
    }
    const int card = h.paeNum1;
    startTurn(side, card);
    lastWasHandBonus_ = Static::isBonusPae(card);
    if (lastWasHandBonus_) {
        playBonusFromHand(side, slot);
        return;
    }
    const int month = monthOf(card);
    const int f = floorPlaceOfMonth(month);
    if (side == 1 && s_.zzokRigged) {
        s_.zzokRigged = false;
        if (roundTurn::kissRigApplies(f, s_.deckPos)) {
            if (bringToTop([&](int card) { return monthOf(card) == month; }))
                emit(RoundEvent::Kind::Deck, -1, "zzok");
        }
    }
    ++s_.side(side).plays;
    // The hand's months are kept up to date (a bonus card played from it has none).
    const int n =
        hand_[side].monthsStale ? sameMonthInHand(side, month) : hand_[side].months[month];
    assert(n == sameMonthInHand(side, month));
    switch (rulebook::playKind(f >= 0, n)) {
        case rulebook::PlayKind::ToEmpty:
            playToEmpty(side, slot);
            break;
        case rulebook::PlayKind::ShakeAsked:
            s_.pending.side = side;
            s_.pending.card = deckIdx;
            queued_[queuedCount_++] = Phase::Shake;
            afterDialog();
            break;
        case rulebook::PlayKind::OntoPile:
            playOntoPile(side, slot, f);
            break;
        case rulebook::PlayKind::Bomb:
            landAt_ = clickAt_ + kSlowLanding;
            playBomb(side, slot, f);
            break;
    }
}

void Round::startTurn(int side, int card) {
    roundTurn::startTurn(s_.turn);
    play_.clear();
    play_.side = side;
    play_.card = card;
    announced_ = false;
}

// The hand is sorted again as a hand bonus settles: over six frames every card slides to its
// new place, the drawn card (the newest, drawn above the others) from the bonus card's place
// across the cards it passes. A touch on a card lands once the drawn card has left its centre.
int Round::touchDelayAfterBonus(int deckIdx) const {
    const RoundSlot* h = s_.sides[0].hand;
    auto placeIn = [](auto&& idxAt, int idx) {
        for (int i = 0; i < kHandSlots; ++i)
            if (idxAt(i) == idx) return i;
        return -1;
    };
    const auto before = [&](int i) { return static_cast<int>(handBeforeSort_[i]); };
    const auto after = [&](int i) { return h[i].isUsed && !h[i].isBombToken ? h[i].paeIdx1 : -1; };
    const int fromD = placeIn(before, drawnIdx_), toD = placeIn(after, drawnIdx_);
    const int fromT = placeIn(before, deckIdx), toT = placeIn(after, deckIdx);
    if (drawnIdx_ < 0 || deckIdx == drawnIdx_ || fromD < 0 || toD < 0 || fromT < 0 || toT < 0)
        return 1;
    // In sixths of the 112-point spacing; the cards are 100 points wide.
    for (int f = 1; f < kSortFrames; ++f) {
        const int d = kSortFrames * fromD + (toD - fromD) * f;
        const int t = kSortFrames * fromT + (toT - fromT) * f;
        if (2 * std::abs(d - t) * kHandSpacing >= kSortFrames * kCardWidth) return f;
    }
    return kSortFrames;
}

void Round::playBonusFromHand(int side, int slot) {
    RoundSide& sd = s_.side(side);
    RoundSlot& h = sd.hand[slot];
    play_.fromHandBonus = true;
    play_.push("bonus");
    toPile(side, PileKind::Pee, h.paeIdx1);
    leaveHand(side, slot);
    if (const int i = roundTurn::drawForHandBonus(s_.deckPos, kRoundCards); i >= 0) {
        play_.drawn = s_.deck[i];
        fillSlot(h, i, s_.deck[i], monthOf(s_.deck[i]));
    } else {
        emptyHandSlot(h);
    }
    touchHand(side, slot);
    bonusSlot_ = slot;
    getOtherPees(roundTurn::kHandBonusPees);
    // The bonus card's flights settle the play 20 frames after the touch, 30 with a pee taken.
    bonusSettles_ = play_.peeTaken.n > 0 ? 30 : 20;
    if (clickAt_ + bonusSettles_ > kPanelFrames) missionTally();
    bonusContinuation(side);
}

void Round::bonusContinuation(int side) {
    arrangePiles(0);
    arrangePiles(1);
    checkGoodunja();
    if (side == 0) {
        for (int i = 0; i < kHandSlots; ++i) {
            const RoundSlot& q = s_.sides[0].hand[i];
            handBeforeSort_[i] = static_cast<int8_t>(q.isUsed && !q.isBombToken ? q.paeIdx1 : -1);
        }
        drawnIdx_ = play_.drawn >= 0 ? s_.sides[0].hand[bonusSlot_].paeIdx1 : -1;
        arrangeHand(0);
        checkChongtong();
    }
    tallySides();
    emit(RoundEvent::Kind::Play, side);
    play_.side = -1;
    if (side == 1) {
        // The opponent's hand is sorted a moment after its play is reported.
        arrangeHand(1);
        levelArrangement();
    }
    afterDialog();
}

void Round::playToEmpty(int side, int slot) {
    RoundSlot& h = s_.side(side).hand[slot];
    const int idx = h.paeIdx1;
    const int e = roundTurn::toEmptyPlace([this](int i) -> RoundSlot& { return s_.floor[i]; },
                                          kFloorPlaces, idx, h.paeNum1, h.month);
    if (e < 0) return;
    leaveHand(side, slot);
    emptyHandSlot(h);
    touchHand(side, slot);
    land(landing::From::Empty, idx, e);
}

void Round::playOntoPile(int side, int slot, int place) {
    RoundSlot& h = s_.side(side).hand[slot];
    RoundSlot& pile = s_.floor[place];
    const int idx = h.paeIdx1;
    roundTurn::ontoPile(s_.turn, idx, pile);
    leaveHand(side, slot);
    emptyHandSlot(h);
    touchHand(side, slot);
    land(landing::From::Pile, idx, place);
}

void Round::playBomb(int side, int slot, int place) {
    RoundSide& sd = s_.side(side);
    play_.push("bomb");
    RoundSlot& own = sd.hand[slot];
    const int idx = own.paeIdx1;
    // The two month-mates in hand order (by slot number, as the hand was last arranged).
    auto hand = [&sd](int i) -> RoundSlot& { return sd.hand[i]; };
    int mates[2];
    roundTurn::monthMates(hand, kHandSlots, slot, mates);
    roundTurn::bomb(sd, hand, slot, mates, s_.floor[place], s_.turn);
    for (int m : mates) {
        if (m < 0) continue;
        leaveHand(side, m);
        RoundSlot& q = sd.hand[m];
        q.isBombToken = true;
        q.paeNum1 = kTokenSortCard;
        q.month = -1;
        touchHand(side, m);
    }
    leaveHand(side, slot);
    emptyHandSlot(own);
    touchHand(side, slot);
    land(landing::From::Pile, idx, place);
}

void Round::playShaken(int side) {
    const int deckIdx = s_.pending.card;
    const int e =
        roundTurn::toEmptyPlace([this](int i) -> RoundSlot& { return s_.floor[i]; }, kFloorPlaces,
                                deckIdx, s_.deck[deckIdx], monthOf(s_.deck[deckIdx]));
    if (e < 0) return;
    const int slot = handSlotOf(side, deckIdx);
    if (slot >= 0) {
        leaveHand(side, slot);
        emptyHandSlot(s_.side(side).hand[slot]);
        touchHand(side, slot);
    }
    land(landing::From::Empty, deckIdx, e);
}

void Round::land(landing::From from, int played, int place) {
    const int mover = s_.whoseTurn;
    if (landAt_ > kPanelFrames) missionTally();  // the panel is in before the card lands
    const bool bombLanding = from == landing::From::Pile && s_.floor[place].bombPending;
    if (bombLanding) play_.add("bomb");
    const landing::Play p = roundTurn::landingPlay(
        from, played >= 0 ? landing::Card{played, s_.deck[played]} : landing::Card{}, place, s_,
        kRoundCards, [this](int i) {
            return landing::Card{i, s_.deck[i]};
        });
    RoundSlot* const* floor = floorPlaces();
    const landing::Decision d = landing::decide(p, floor, kFloorPlaces);
    roundTurn::takePlayedStack(d, s_.turn);
    upSetPae(d.bonusPlace);
    landing::layDown(d, p, floor, kFloorPlaces, mover);
    roundTurn::applyLanding(d, s_, mover);
    roundTurn::landingEvents(d, [this](const char* e) { play_.add(e); });
    // A play is captured (or settles) 30 frames after it lands, later with bonus cards turned.
    if (d.bonusCount > 0 || landAt_ + 30 > kPanelFrames) missionTally();
    settleTurn();
}

// The floor places as the landing rules take them, made again should this round have moved.
RoundSlot* const* Round::floorPlaces() {
    if (floorPlaces_[0] != &s_.floor[0])
        for (int i = 0; i < kFloorPlaces; ++i) floorPlaces_[i] = &s_.floor[i];
    return floorPlaces_;
}

// Up to two bonus cards onto the place, then the card that is returned (-1: the deck ran out).
int Round::upSetPae(int place) {
    RoundSlot* pos = place >= 0 && place < kFloorPlaces ? &s_.floor[place] : nullptr;
    return roundTurn::turnUp(
        s_, pos, kRoundCards, [this](int i) { return static_cast<int>(s_.deck[i]); },
        [this](int card) { play_.turnedUp.push(card); }, [](int, int, bool) {});
}

void Round::capture(int deckIdx, bool fromFloor) {
    if (fromFloor) {
        auto take = [deckIdx](int& idx, int& num) {
            if (idx != deckIdx) return false;
            idx = num = -1;
            return true;
        };
        for (RoundSlot& f : s_.floor)
            if (f.isUsed && (take(f.paeIdx1, f.paeNum1) || take(f.paeIdx2, f.paeNum2) ||
                             take(f.paeIdx3, f.paeNum3) || take(f.bonusIdx1, f.bonusNum1) ||
                             take(f.bonusIdx2, f.bonusNum2)))
                break;
    }
    const int card = s_.deck[deckIdx];
    toPile(s_.whoseTurn, pileOfCard(card), deckIdx);
    play_.captured.push(card);
}

void Round::settleTurn() {
    if (s_.turn.ppuk) {
        settlePpukTurn();
        return;
    }
    RoundTurn& t = s_.turn;
    if (!t.pending.empty()) {
        const int place = roundTurn::nextChoice(
            t.pending, t.gain, [this](int i) -> const RoundSlot& { return s_.floor[i]; },
            kFloorPlaces);
        if (place >= 0) {
            missionTally();  // the panel is in before the question is answered
            s_.pending.side = s_.whoseTurn;
            s_.pending.place = place;
            queued_[queuedCount_++] = Phase::OneOfTwo;
            afterDialog();
            return;  // the answer comes back here
        }
    }
    const bool moved =
        roundTurn::forEachCapture(t, [this](int idx, bool fromFloor) { capture(idx, fromFloor); });
    t.played.clear();
    t.gain.clear();
    if (t.peeSteal > 0) getOtherPees(t.peeSteal);
    t.peeSteal = 0;
    if (roundTurn::sweeps(arrangeFloorCount(), s_)) {
        months_.clear();  // the floor is swept
        monthsListed_ = true;
        getOtherPees(roundTurn::kSweepPees);
        play_.add("sweep");
    }
    // Captured cards still fly to their piles when the mission panel is in.
    if (moved) missionTally();
    endOfTurn();
}

void Round::settlePpukTurn() {
    const int mover = s_.whoseTurn;
    roundTurn::dropTurn(s_.turn);
    // A first-play ppuk is paid when its animation ends; the turn is handed over first.
    const roundTurn::PpukTurn r = roundTurn::settlePpuk(s_, mover);
    if (r.threePpukWinner >= 0) {
        emit(RoundEvent::Kind::Play, mover);
        play_.side = -1;
        finish(r.threePpukWinner, rulebook::EndWay::ThreePpuk);
        return;
    }
    if (r.missionDue) {
        s_.missionShown = true;
        queued_[queuedCount_++] = Phase::Mission;
    }
    handOverPpukTurn();
    if (r.firstPpuk) payFirstPpuk(mover);
    afterDialog();
}

void Round::handOverPpukTurn() {
    s_.turn.peeSteal = 0;
    arrangeFloor();
    checkGoodunja();
    arrangeHand(0);
    checkChongtong();
    arrangeHand(1);
    emit(RoundEvent::Kind::Play, s_.whoseTurn);
    play_.side = -1;
    s_.whoseTurn = 1 - s_.whoseTurn;
    ++s_.turnCount;
}

void Round::getOtherPees(int n) {
    if (n <= 0) return;
    const int mover = s_.whoseTurn;
    RoundPile& from = s_.side(1 - mover).pile(PileKind::Pee);
    RoundPile& to = s_.side(mover).pile(PileKind::Pee);
    int cards[RoundPile::kCap];
    for (int i = 0; i < from.n; ++i) cards[i] = s_.deck[from.idx[i]];
    const int mission[3] = {s_.mission.cards[1], s_.mission.cards[2], s_.mission.cards[3]};
    // Places refer to the pile as it was: mark first, remove after.
    int order[RoundPile::kCap];
    const int count =
        roundTurn::peesHandedOver(cards, from.n, mission, n, pees_, order, RoundPile::kCap);
    bool gone[RoundPile::kCap] = {};
    for (int k = 0; k < count; ++k) {
        const int p = order[k];
        gone[p] = true;
        countPile(1 - mover, PileKind::Pee, cards[p], -1);
        if (to.n < RoundPile::kCap) countPile(mover, PileKind::Pee, cards[p], 1);
        to.push(from.idx[p]);
        play_.peeTaken.push(cards[p]);
    }
    int w = 0;
    for (int i = 0; i < from.n; ++i)
        if (!gone[i]) from.idx[w++] = from.idx[i];
    from.n = w;
}

// --- The floor and the piles -------------------------------------------------------------------

void Round::arrangeFloor() {
    // The mission's months are listed while it is open.
    const bool missionOpen = s_.mission.shown && s_.mission.condition == 0;
    const uint64_t mission = missionOpen ? missionBits_ : 0;
    if (floorWalked_) {
        // The turn's count has just walked the floor and no card has moved since.
        floorWalked_ = false;
#ifndef NDEBUG
        RoundSlot before[kFloorPlaces];
        std::copy(s_.floor, s_.floor + kFloorPlaces, before);
        int seen[kMonthRow];
        std::memcpy(seen, floorMonthsSeen_, sizeof seen);
        int8_t first[sizeof floorFirst_];
        std::memcpy(first, floorFirst_, sizeof first);
        walkFloor();
        for (int i = 0; i < kFloorPlaces; ++i)
            assert(slotFields(before[i]) == slotFields(s_.floor[i]));
        assert(std::memcmp(seen, floorMonthsSeen_, sizeof seen) == 0);
        assert(std::memcmp(first, floorFirst_, sizeof first) == 0);
#endif
    } else {
        walkFloor();
    }
    // The month lists are read at the opponent's turns and for a Go/Stop answer, with the floor
    // as arranged here: they are made when first read (debug builds make them now as well).
    floorMission_ = mission;
    monthsListed_ = false;
#ifndef NDEBUG
    listFloorMonths(monthsAtArrangement_);
#endif
}

void Round::listFloorMonths(FloorMonths& m) const {
    m.clear();
    for (const RoundSlot& slot : s_.floor) {
        if (!slot.isUsed) continue;
        listFloorCard(m, slot.paeNum1, floorMission_);
        listFloorCard(m, slot.paeNum2, floorMission_);
        listFloorCard(m, slot.paeNum3, floorMission_);
    }
}

// The floor's card numbers as bits, as of its last arrangement (what listFloorMonths lists).
uint64_t Round::floorCardBits() const {
    uint64_t cards = 0;
    for (const RoundSlot& slot : s_.floor) {
        const uint64_t here = uint64_t{1} << (static_cast<unsigned>(slot.paeNum1) & 63) |
                              uint64_t{1} << (static_cast<unsigned>(slot.paeNum2) & 63) |
                              uint64_t{1} << (static_cast<unsigned>(slot.paeNum3) & 63);
        cards |= slot.isUsed ? here : 0;
    }
    return cards & kLevelCards.allCards;  // no card (-1) is bit 63
}

const Round::FloorMonths& Round::floorMonths() const {
    if (!monthsListed_) {
        listFloorMonths(months_);
        monthsListed_ = true;
#ifndef NDEBUG
        // The floor is as it was arranged whenever the lists are read.
        const FloorMonths& a = monthsAtArrangement_;
        const FloorMonths& b = months_;
        auto same = [](const int8_t* x, const int8_t* y, int n) { return std::equal(x, x + n, y); };
        assert(a.nGwang == b.nGwang && same(a.gwang, b.gwang, a.nGwang));
        assert(a.nDblPee == b.nDblPee && same(a.dblPee, b.dblPee, a.nDblPee));
        assert(a.nPee == b.nPee && same(a.pee, b.pee, a.nPee));
        assert(a.nFive == b.nFive && same(a.five, b.five, a.nFive));
        assert(a.nTen == b.nTen && same(a.ten, b.ten, a.nTen));
        assert(a.nFloor == b.nFloor && same(a.floor, b.floor, a.nFloor));
        assert(a.nMission == b.nMission && same(a.mission, b.mission, a.nMission));
#endif
    }
    return months_;
}

// Each place's cards closed up to its first levels, an emptied place reset, the months counted;
// returns the places in use.
int Round::walkFloor() {
    int count = 0;
    std::memset(floorMonthsSeen_, 0, sizeof floorMonthsSeen_);
    std::memset(floorFirst_, -1, sizeof floorFirst_);
    floorArranged_ = true;
    for (RoundSlot& slot : s_.floor) {
        if (!slot.isUsed) {
            assertEmptied(slot);
            continue;
        }
        if (slot.paeIdx1 < 0) {
            if (slot.paeIdx2 >= 0) {
                slot.paeIdx1 = slot.paeIdx2;
                slot.paeNum1 = slot.paeNum2;
                slot.paeIdx2 = slot.paeNum2 = -1;
            } else if (slot.paeIdx3 >= 0) {
                slot.paeIdx1 = slot.paeIdx3;
                slot.paeNum1 = slot.paeNum3;
                slot.paeIdx3 = slot.paeNum3 = -1;
            } else {
                slot.reset();
                continue;
            }
        }
        if (slot.paeIdx2 < 0 && slot.paeIdx3 >= 0) {
            slot.paeIdx2 = slot.paeIdx3;
            slot.paeNum2 = slot.paeNum3;
            slot.paeIdx3 = slot.paeNum3 = -1;
        }
        if (slot.isStacked && (slot.paeIdx2 < 0 || slot.paeIdx3 < 0)) slot.isStacked = false;
        slot.month = monthOf(slot.paeNum1);
        int& seen = floorMonthsSeen_[slot.month];
        if (seen == 0) floorFirst_[slot.month] = static_cast<int8_t>(&slot - s_.floor);
        seen += 1 + (slot.paeIdx2 >= 0) + (slot.paeIdx3 >= 0);
        ++count;
    }
    return count;
}

// The turn's count of places in use, before its sweep is decided: the floor is walked here, and
// the end of the turn's arrangement that follows at once does not walk it again.
int Round::arrangeFloorCount() {
    const int n = walkFloor();
    floorWalked_ = true;
    return n;
}

// A floor place is only ever given up by emptying it whole, so one not in use needs no reset.
void Round::assertEmptied([[maybe_unused]] const RoundSlot& slot) {
    assert(slotFields(slot) == slotFields(RoundSlot()));
}
void Round::arrangePiles(int side) {
    checkPileCounts();
    const PileCounts& c = counts_[side];
    RoundTally& t = s_.side(side).tally;
    // Mission cards count only while the mission is open.
    const bool missionOpen = s_.mission.shown && s_.mission.condition == 0;
    t.gwangCount = c.gwang;
    t.hasRainGwang = c.rain > 0;
    t.tenCount = c.ten;
    t.godoriCount = c.godori;
    t.fiveCount = c.five;
    t.chungdanCount = c.chungdan;
    t.chodanCount = c.chodan;
    t.hongdanCount = c.hongdan;
    t.peePoints = c.peePoints;
    t.missionGwang = missionOpen ? c.mission[static_cast<int>(PileKind::Gwang)] : 0;
    t.missionTen = missionOpen ? c.mission[static_cast<int>(PileKind::Ten)] : 0;
    t.missionFive = missionOpen ? c.mission[static_cast<int>(PileKind::Five)] : 0;
    t.missionPee = missionOpen ? c.mission[static_cast<int>(PileKind::Pee)] : 0;
}

void Round::toPile(int side, PileKind k, int deckIdx) {
    RoundPile& p = s_.side(side).pile(k);
    if (p.n >= RoundPile::kCap) return;
    p.push(deckIdx);
    countPile(side, k, s_.deck[deckIdx], 1);
}

void Round::countPile(int side, PileKind k, int card, int d) {
    const CardFacts& f = facts(card);
    PileCounts& c = counts_[side];
    pileMonths_[f.month] += d;
    if (hasBit(missionBits_, card)) c.mission[static_cast<int>(k)] += d;
    switch (k) {
        case PileKind::Gwang:
            c.gwang += d;
            if (card == 45) c.rain += d;
            break;
        case PileKind::Ten:
            c.ten += d;
            if (f.godori) c.godori += d;
            break;
        case PileKind::Five:
            c.five += d;
            c.chodan += f.set == 1 ? d : 0;
            c.chungdan += f.set == 2 ? d : 0;
            c.hongdan += f.set == 3 ? d : 0;
            break;
        case PileKind::Pee:
            c.peePoints += f.peeValue * d;
            break;
    }
}

// Debug builds count the piles afresh wherever the running counts are read.
void Round::checkPileCounts() const {
#ifndef NDEBUG
    // The mission's cards counted as if it were open: the counts keep them throughout.
    RoundMission open = s_.mission;
    open.shown = true;
    open.condition = 0;
    int months[kMonthRow] = {};
    for (int side = 0; side < 2; ++side) {
        RoundTally t;
        for (int k = 0; k < 4; ++k) {
            const RoundPile& p = s_.side(side).piles[k];
            int cards[RoundPile::kCap];
            for (int i = 0; i < p.n; ++i) {
                cards[i] = s_.deck[p.idx[i]];
                ++months[monthOf(cards[i])];
            }
            roundTally::tallyPile(static_cast<PileKind>(k), cards, p.n, open, t);
        }
        const PileCounts& c = counts_[side];
        const int counted[] = {c.gwang,      c.rain > 0,   c.ten,       c.godori,    c.five,
                               c.chungdan,   c.chodan,     c.hongdan,   c.peePoints, c.mission[0],
                               c.mission[1], c.mission[2], c.mission[3]};
        const int recounted[] = {t.gwangCount, t.hasRainGwang,  t.tenCount,    t.godoriCount,
                                 t.fiveCount,  t.chungdanCount, t.chodanCount, t.hongdanCount,
                                 t.peePoints,  t.missionGwang,  t.missionTen,  t.missionFive,
                                 t.missionPee};
        assert(std::equal(counted, counted + 13, recounted));
        assert(c.rain <= 1);
    }
    assert(std::memcmp(months, pileMonths_, sizeof months) == 0);
    assert(missionBits_ == missionBits(s_.mission));
#endif
}

// Both sides, the opponent first. Nothing between the two looks changes a pile or the mission,
// so the mission is checked on the first only.
void Round::tallySides() {
    tallySide(1, true);
    tallySide(0, false);
}

void Round::tallySide(int side, bool withMission) {
    RoundSide& sd = s_.side(side);
    sd.points = Static::getJumsu(sd.tally);
    const RoundTally& t = sd.tally;
    const RoundTally& o = s_.side(1 - side).tally;
    // Near-set hints and completed sets are announced once a round: only the flags matter here.
    roundTally::scoreEvents(side, t, o, s_.scoreEventShown);
    if (withMission) checkMission();
    emit(RoundEvent::Kind::Score, side);
}

void Round::checkMission() {
    RoundMission& m = s_.mission;
    if (!m.shown || m.condition != 0 || m.cards[0] == 0) return;
    checkPileCounts();
    auto held = [&](int side) {
        const int* c = counts_[side].mission;
        return c[0] + c[1] + c[2] + c[3];
    };
    m.condition = roundTally::missionOutcome(m, held(0), held(1));
    if (m.condition == 0) return;
    if (play_.side >= 0) play_.push("mission");
    if (m.condition != 1) announced_ = true;  // the won stamp holds the table a while
    emit(RoundEvent::Kind::Mission, -1, m.condition == 1 ? "lost" : "won");
}

// --- The end of a turn -----------------------------------------------------------------------

void Round::payFirstPpuk(int payee) {
    settlement::Purse p;
    p.mine = money_[0];
    p.opponent = money_[1];
    p.stake = s_.stake;
    const settlement::Outcome o = settlement::firstPpuk(p, payee);
    money_[0] = o.after.mine;
    money_[1] = o.after.opponent;
    emit(RoundEvent::Kind::Money, -1, "first_ppuk");
    if (roundOver::missionDue(s_.sides[0].plays, s_.sides[1].plays, s_.mission.shown)) {
        s_.missionShown = true;
        queued_[queuedCount_++] = Phase::Mission;
    }
}

void Round::endOfTurn() {
    const int mover = s_.whoseTurn;
    RoundSide& me = s_.side(mover);
    arrangeFloor();
    arrangePiles(0);
    arrangePiles(1);
    if (!me.ppukShown && me.plays == 1 && me.ppuk == 1) {
        me.ppukShown = true;
        if (s_.sides[0].plays == 1 && s_.sides[1].plays == 1) s_.missionShown = true;
        payFirstPpuk(mover);
    }
    if (s_.sides[0].plays == 1 && s_.sides[1].plays == 1 && !s_.missionShown) {
        s_.missionShown = true;
        queued_[queuedCount_++] = Phase::Mission;
    }
    const RoundPile& tens = me.pile(PileKind::Ten);
    auto nine = [&] {
        return std::any_of(tens.begin(), tens.end(), [&](int i) { return s_.deck[i] == 33; });
    };
    if (!me.nineAsked && rulebook::nineMonthOffered(me.tally.peePoints) && nine()) {
        if (mover == 0) {
            queued_[queuedCount_++] = Phase::NineMonth;
            afterDialog();
            return;  // the answer runs this routine again
        }
        me.nineAsked = true;
        moveNineToPee(1);
        return;
    }
    checkGoodunja();
    arrangeHand(0);
    checkChongtong();
    arrangeHand(1);
    tallySides();
    emit(RoundEvent::Kind::Play, mover);
    play_.side = -1;
    s_.whoseTurn = 1 - s_.whoseTurn;
    ++s_.turnCount;
    if (const int w = rulebook::threePpukWinner(s_.sides[0].ppuk, s_.sides[1].ppuk); w >= 0) {
        finish(w, rulebook::EndWay::ThreePpuk);
        return;
    }
    if (s_.whoseTurn == 1) levelArrangement();
    if (goStopOrEnd()) return;
    afterDialog();
}

void Round::moveNineToPee(int side) {
    RoundSide& sd = s_.side(side);
    RoundPile& ten = sd.pile(PileKind::Ten);
    const int k = roundTurn::ninePlace([&](int i) { return s_.deck[ten.idx[i]]; }, ten.n);
    if (k < 0) {
        endOfTurn();
        return;
    }
    if (side) emit(RoundEvent::Kind::Decision, 1, "nine_month", 1);
    play_.push("nine_double_pee");
    countPile(side, PileKind::Ten, roundTurn::kNineMonthAnimal, -1);
    toPile(side, PileKind::Pee, ten.idx[k]);
    ten.eraseAt(k);
    endOfTurn();
}

bool Round::goStopOrEnd() {
    const roundOver::AfterTurn a = roundOver::afterTurn(s_);
    switch (a.due) {
        case roundOver::Due::PlayOn:
            return false;
        case roundOver::Due::LastCard:
            finish(a.side, rulebook::EndWay::LastCard);
            return true;
        case roundOver::Due::HandsEmpty:
            finish(a.side, rulebook::EndWay::HandsEmpty);
            return true;
        case roundOver::Due::GoStop:
            break;
    }
    s_.pending.side = a.side;
    queued_[queuedCount_++] = Phase::GoStop;
    afterDialog();
    return true;
}

void Round::declareGo(int side) {
    RoundSide& sd = s_.side(side);
    roundOver::declareGo(sd.go, sd.tally.lastGoScore, sd.points);
    emit(RoundEvent::Kind::Decision, side, "go_stop", 1);
}

rulebook::Baesu Round::baesuFor(int side) const {
    return roundOver::baesuOf(s_, side);
}

int Round::baesuOf(int side) const {
    return baesuFor(side).total;
}

void Round::finish(int winner, rulebook::EndWay way) {
    s_.winner = winner;
    s_.phase = Phase::Over;
    queuedCount_ = 0;
    end_ = roundOver::termsOf(s_, winner, way, s_.stake);
    if (winner == 0 && rulebook::canCarryOver(s_.millgi)) s_.phase = Phase::CarryOver;
}

// The phase is the first dialog still open, else play goes on.
void Round::afterDialog() {
    if (s_.phase == Phase::Over || s_.phase == Phase::CarryOver) return;
    s_.phase = queuedCount_ > 0 ? queued_[0] : Phase::Play;
}

// --- Choices ---------------------------------------------------------------------------------

const Round::Events& Round::choose(int value) {
    events_.clear();
    const Phase p = s_.phase;
    if (p == Phase::CarryOver) {
        emit(RoundEvent::Kind::Decision, 0, "carry_over", value ? 1 : 0);
        s_.phase = Phase::Over;
        return events_;
    }
    if (queuedCount_ == 0 || queued_[0] != p) return events_;
    for (int i = 1; i < queuedCount_; ++i) queued_[i - 1] = queued_[i];
    --queuedCount_;
    const int side = s_.pending.side;
    switch (p) {
        case Phase::Shake:
            if (clickAt_ + 6 > kPanelFrames) missionTally();  // in before the answer
            emit(RoundEvent::Kind::Decision, side, "shake", value ? 1 : 0);
            if (value) {
                roundTurn::shake(s_.side(side));
                play_.push("shake");
            }
            // The question is answered six frames on; a shaken card then waits a second
            // before it flies, an unshaken one lands eight frames later.
            landAt_ = value ? kPanelFrames + 100 : clickAt_ + 14;
            playShaken(side);
            break;
        case Phase::OneOfTwo: {
            int a = -1, b = -1;
            oneOfTwoCards(a, b);
            takeOneOfTwo(side, value == b ? b : a);
            break;
        }
        case Phase::NineMonth:
            s_.sides[0].nineAsked = true;
            emit(RoundEvent::Kind::Decision, 0, "nine_month", value ? 1 : 0);
            if (value)
                moveNineToPee(0);
            else
                endOfTurn();
            break;
        case Phase::GoStop:
            if (value) {
                declareGo(side);
                afterDialog();
            } else {
                emit(RoundEvent::Kind::Decision, side, "go_stop", 0);
                s_.stopCalled = true;
                finish(side, rulebook::EndWay::Stop);
            }
            break;
        case Phase::Chongtong:
            emit(RoundEvent::Kind::Decision, 0, "chongtong", value ? 1 : 0);
            if (value)
                finish(0, rulebook::EndWay::Chongtong);
            else
                afterDialog();
            break;
        case Phase::Mission:
            s_.mission.shown = true;
            emit(RoundEvent::Kind::Mission, -1, "shown");
            afterDialog();
            missionTallyDue_ = true;
            // The panel's tally waits while the user acts next: its play, or the nine-month
            // question of the play that brought the mission (answered at once).
            if ((s_.phase != Phase::Play && s_.phase != Phase::NineMonth) || s_.whoseTurn != 0)
                missionTally();
            break;
        default:
            afterDialog();
            break;
    }
    if (p != Phase::Mission) {
        missionTally();
        clickAt_ = 1;
        touchAfterBonus_ = false;
    }
    return events_;
}

const Round::Events& Round::wait(int frames) {
    events_.clear();
    clickAt_ = 1 + std::max(frames, 0);
    touchAfterBonus_ = false;
    return events_;
}

void Round::missionTally() {
    if (!missionTallyDue_) return;
    missionTallyDue_ = false;
    tallySides();
}

void Round::takeOneOfTwo(int side, int deckIdx) {
    s_.turn.gain.push(deckIdx);
    const int card = s_.cardAt(deckIdx);
    play_.push("one_of_two");
    play_.pick = card;
    emit(RoundEvent::Kind::Decision, side, "one_of_two", card);
    s_.pending.place = -1;
    settleTurn();
}

// The computer opponent's valuation: what a card is worth to it, what taking a floor card
// gains, how dangerous a discard is, the candidates of a turn, the move, and Go or Stop.
#include <algorithm>
#include <cstdint>

#include "data/level_data.h"
#include "rules/card_facts.h"
#include "rules/rulebook.h"
#include "rules/static.h"
#include "state/globals.h"
#include "state/table_round.h"
#include "util/user_math.h"

namespace {

// Counts one card short of what the rulebook scores: the opponent's sense of a near score.
constexpr int kSetNear = rulebook::kSetSize - 1;
constexpr int kRibbonsNear = rulebook::kRibbonsFrom - 1;
constexpr int kAnimalsNear = rulebook::kAnimalsFrom - 1;
constexpr int kGwangNear = rulebook::kGwangFrom - 1;
constexpr int kPeeNear = rulebook::kPeeFrom - 1;
constexpr int kWeights = 20;  // columns of a char.dat row

const cardFacts::Table kCards = cardFacts::build();  // this file's own copy

inline const CardFacts& factsOf(int card) {
    return cardFacts::of(kCards, card);
}

// A view's weights, the mission and what each tally is near to scoring, worked out once per
// decision: a turn's candidates weigh some forty cards, each in a few table look-ups.
class Valuer {
  public:
    explicit Valuer(const AiView& v)
        : v_(v),
          w_(weightsOf(v.level)),
          worth_{w_[0], w_[1], w_[2] + 1, w_[3], 3},
          own_(tallyOf(v.own)),
          rival_(tallyOf(v.rival)),
          ownPee_(tallyOf(v.own).peePoints),
          rivalPeeOut_(tallyOf(v.rival).peePoints >= kPeeNear ? w_[19] : 0) {
        if (v.missionOpen)
            for (int m : v.mission) {
                if (m >= 1 && m < 64)
                    missionMask_ |= uint64_t{1} << m;
                else if (m >= 64)
                    missionFar_ = true;
            }
    }

    int gibon(int card) const { return gibon(card, factsOf(card)); }
    int kindBonus(int card) const { return kindBonus(factsOf(card)); }

    int peeBonus(int gain) const {
        if (gain == 0) return 0;
        int b = gain * w_[11];
        if (ownPee_ >= kPeeNear || ownPee_ + gain >= rulebook::kPeeFrom) b += w_[19];
        return b;
    }

    int compute(int card, int floorCard) const {
        const CardFacts& a = factsOf(card);
        const CardFacts& b = factsOf(floorCard);
        return worth(card, a) + worth(floorCard, b) + peeBonus(a.gain + b.gain);
    }

    int compute(int card) const {
        const CardFacts& a = factsOf(card);
        return worth(card, a) + peeBonus(a.gain);
    }

    // The take values of cand against pile, the first floor pile of its month.
    void take(const RoundSlot& pile, objAI* cand) const {
        const CardFacts& f = factsOf(cand->paeNum);
        take(pile, cand, worth(cand->paeNum, f), f.gain);
    }

    void outValue(objAI* cand) const {
        const CardFacts& f = factsOf(cand->paeNum);
        cand->outValue = outValue(f, gibon(cand->paeNum, f));
    }

    // Fills a fresh (or reset) record c as the candidate for the hand card h against the first
    // floor piles of floor.
    template <class Floor>
    [[gnu::always_inline]] void fill(objAI* c, const RoundSlot& h, const Floor& floor) const {
        c->paeNum = h.paeNum1;
        c->paeIdx = h.paeIdx1;
        if (h.isBombToken) {
            c->isBombToken = true;
            return;
        }
        const int card = h.paeNum1;
        const CardFacts& f = factsOf(card);
        const int base = gibon(card, f);
        c->baseValue = base;
        if (f.bonus) {
            c->isBonus = true;
            return;
        }
        // A bonus card belongs to no month and never matches the floor. Kept in locals: the
        // record's stores would otherwise be read back.
        const int month = f.month;
        c->month = month;
        const RoundSlot* pile = floor.of(month);
        if (pile) take(*pile, c, base + kindBonus(f), f.gain);
        const bool safe = static_cast<unsigned>(month - 1) < 12u && v_.open[month] > 3;
        c->isSafe = safe;
        if (!pile && !safe) c->outValue = outValue(f, base);
    }

  private:
    static constexpr int kNoWeights[kWeights] = {};

    static const int* weightsOf(int level) {
        const int* row = LevelData::getInstance()->charRow(level);
        return row ? row : kNoWeights;
    }
    static const RoundTally& tallyOf(const RoundTally* t) {
        static const RoundTally kNone;
        return t ? *t : kNone;
    }

    // What a card adds to the animal, ribbon and bright counts of a tally close to scoring, by
    // kind; the same measure values a capture (the own tally) and a discard (the rival's). Asked
    // of a few cards per decision, so worked out when asked.
    int near(const RoundTally& t, const CardFacts& f) const {
        switch (f.kind) {
            case Static::KIND_FIVE: {
                int n = t.fiveCount >= kRibbonsNear ? w_[18] : 0;
                const int set = f.set == 1   ? t.chodanCount
                                : f.set == 2 ? t.chungdanCount
                                : f.set == 3 ? t.hongdanCount
                                             : 0;
                if (f.set != 0 && set == kSetNear) n += w_[14];
                return n;
            }
            case Static::KIND_TEN: {
                int n = t.tenCount >= kAnimalsNear ? w_[17] : 0;
                if (f.godori && t.godoriCount == kSetNear) n += w_[13];
                return n;
            }
            case Static::KIND_GWANG:
                return t.gwangCount < kGwangNear
                           ? 0
                           : w_[16] + (t.gwangCount > rulebook::kGwangFrom ? w_[12] : 0);
            default:
                return 0;
        }
    }

    int gibon(int card, const CardFacts& f) const {
        int worth = worth_[f.worthSlot] + (f.godori ? 1 : 0);
        if (missionMask_ != 0 || missionFar_) {
            if (card >= 1 && card < 64 ? (missionMask_ >> card & 1u) != 0
                                       : missionFar_ && isMission(card))
                worth += w_[7];
        }
        return worth;
    }

    bool isMission(int card) const {
        return card >= 1 && (card == v_.mission[0] || card == v_.mission[1] ||
                             card == v_.mission[2] || card == v_.mission[3]);
    }

    [[gnu::always_inline]] int kindBonus(const CardFacts& f) const {
        switch (f.kind) {
            case Static::KIND_FIVE:
                return w_[10] + near(own_, f);
            case Static::KIND_TEN:
                return w_[9] + near(own_, f);
            case Static::KIND_GWANG:
                return w_[8] + near(own_, f);
            default:
                return 0;
        }
    }

    // A card's worth and kind bonus together.
    [[gnu::always_inline]] int worth(int card, const CardFacts& f) const {
        return gibon(card, f) + kindBonus(f);
    }

    // own and gain: the played card's worth and pee gain, the same against either floor card.
    [[gnu::always_inline]] void take(const RoundSlot& pile, objAI* cand, int own, int gain) const {
        const bool two = pile.paeIdx2 >= 0;
        cand->matchCount = 1 + two + (pile.paeIdx3 >= 0);
        cand->floorPae1 = pile.paeNum1;
        const CardFacts& f1 = factsOf(pile.paeNum1);
        cand->takeValue1 = own + worth(pile.paeNum1, f1) + peeBonus(gain + f1.gain);
        if (two) {
            cand->floorPae2 = pile.paeNum2;
            const CardFacts& f2 = factsOf(pile.paeNum2);
            cand->takeValue2 = own + worth(pile.paeNum2, f2) + peeBonus(gain + f2.gain);
        }
    }

    int outValue(const CardFacts& f, int base) const {
        switch (f.kind) {
            case Static::KIND_PEE:
                return base + rivalPeeOut_;
            case Static::KIND_DBLPEE:
                return base + 1 + rivalPeeOut_;
            default:
                return base + near(rival_, f);  // nothing for card 50
        }
    }

    const AiView& v_;
    const int* w_;
    int worth_[5];
    uint64_t missionMask_ = 0;  // the mission's cards below 64 while it is open
    bool missionFar_ = false;   // one of them above (never a real card)
    const RoundTally &own_, &rival_;
    int ownPee_ = 0;
    int rivalPeeOut_ = 0;
};

// The first floor pile of each month a card can take from, in floor order: one pass over the
// floor per list of candidates instead of one per candidate.
AiFloor floorByMonth(const PosArray* floor) {
    AiFloor f;
    if (floor)
        for (const objPos* s : *floor) f.add(*s);
    return f;
}

// The list is rebuilt every turn: its records are refilled in place. each(fill) calls fill once
// per hand card, in hand order.
template <class Each>
void refill(AiArray* ary, Each each) {
    std::size_t k = 0;
    each([&](const Valuer& val, const RoundSlot& h, const AiFloor& floor) {
        objAI* c;
        if (k < ary->size()) {
            c = (*ary)[k];
            c->reset();
        } else {
            c = ary->add();  // a fresh record
        }
        val.fill(c, h, floor);
        ++k;
    });
    ary->shrink(k);
}

}  // namespace

AiView AiView::ofRound(const RoundState& s, int side, int level, int kind,
                       const RecordList<objAI>* candidates) {
    const RoundSide& me = s.side(side);
    const RoundSide& other = s.side(1 - side);
    AiView v;
    v.level = level;
    v.kind = kind;
    v.own = &me.tally;
    v.rival = &other.tally;
    v.open = me.open;
    v.ownPoints = me.points;
    v.rivalPoints = other.points;
    v.ownGo = me.go;
    v.rivalGo = other.go;
    v.candidates = candidates;
    const RoundMission& m = s.mission;
    v.missionOpen = m.shown && m.condition == 0 && m.cards[0] != 0;
    for (int i = 0; i < 4; ++i) v.mission[i] = m.cards[i];
    return v;
}

namespace {
// The table's view: its own round (the globals are that round's fields) and the floor's month
// lists as the table last arranged them.
AiView viewOf(int side, int level, int kind, const RecordList<objAI>* candidates) {
    AiView v = AiView::ofRound(tableRound(), side, level, kind, candidates);
    const Static* s = Static::getInstance();
    v.gwangOnFloor = !s->gwangMonths.empty();
    v.tenOnFloor = !s->tenMonths.empty();
    v.peeOnFloor = !s->peeMonths.empty();
    v.floorMonthCount = static_cast<int>(s->floorMonths.size());
    for (int i = 0; i < 2 && i < v.floorMonthCount; ++i)
        v.floorMonths[i] = s->floorMonths[static_cast<std::size_t>(i)];
    return v;
}
}  // namespace

AiView AiView::opponent() {
    return viewOf(1, PC_LEVEL, PC_KIND, aiAry);
}

AiView AiView::user(int level, const RecordList<objAI>* candidates) {
    return viewOf(0, level, LevelData::getInstance()->getLevelType(level), candidates);
}

// --- The opponent at the table ---

int Static::AI_weight(int k) {
    return AI_weight(AiView::opponent(), k);
}
int Static::AI_getGibonJumsu(int card) {
    return AI_getGibonJumsu(AiView::opponent(), card);
}
int Static::AI_getKindBonus(int card) {
    return AI_getKindBonus(AiView::opponent(), card);
}
int Static::AI_getPeeBonus(int v) {
    return AI_getPeeBonus(AiView::opponent(), v);
}
int Static::AI_getComputeJumsu(int card, int floorCard) {
    return AI_getComputeJumsu(AiView::opponent(), card, floorCard);
}
int Static::AI_getComputeJumsu(int card) {
    return AI_getComputeJumsu(AiView::opponent(), card);
}
void Static::checkBadakToAI(PosArray* floor, objAI* cand) {
    checkBadakToAI(AiView::opponent(), floor, cand);
}
void Static::AI_checkAiOutJumsu(objAI* cand) {
    AI_checkAiOutJumsu(AiView::opponent(), cand);
}
objAI* Static::AI_makeCandidate(const objPos* slot, PosArray* floor) {
    return AI_makeCandidate(AiView::opponent(), slot, floor);
}
void Static::AI_buildCandidates(PosArray* hand, PosArray* floor, AiArray* ary) {
    AI_buildCandidates(AiView::opponent(), hand, floor, ary);
}
int Static::AI_selectOneOfTwo(int firstCard, int secondCard) {
    return AI_selectOneOfTwo(AiView::opponent(), firstCard, secondCard);
}
int Static::checkGoStopAI(int aiPlayCount) {
    return checkGoStopAI(AiView::opponent(), aiPlayCount);
}

// --- Any side's view ---

int Static::AI_weight(const AiView& v, int k) {
    return LevelData::getInstance()->getCharValue(v.level, k);
}

int Static::AI_getGibonJumsu(const AiView& v, int card) {
    return Valuer(v).gibon(card);
}

int Static::AI_getKindBonus(const AiView& v, int card) {
    return Valuer(v).kindBonus(card);
}

int Static::AI_getPeeGain(int card) {
    return cardFacts::peeGainOf(findPaeKind(card));
}

int Static::AI_getPeeBonus(const AiView& v, int gain) {
    return Valuer(v).peeBonus(gain);
}

int Static::AI_getComputeJumsu(const AiView& v, int card, int floorCard) {
    return Valuer(v).compute(card, floorCard);
}

int Static::AI_getComputeJumsu(const AiView& v, int card) {
    return Valuer(v).compute(card);
}

void Static::checkBadakToAI(const AiView& v, PosArray* floor, objAI* cand) {
    // A bonus card belongs to no month and never matches the floor.
    if (!floor || !cand || cand->month < 1) return;
    for (const objPos* s : *floor) {
        if (!s->isUsed || s->month != cand->month || s->paeIdx1 < 0) continue;
        Valuer(v).take(*s, cand);
        return;
    }
}

void Static::AI_checkAiOutJumsu(const AiView& v, objAI* cand) {
    if (!cand) return;
    Valuer(v).outValue(cand);
}

objAI* Static::AI_makeCandidate(const AiView& v, const objPos* slot, PosArray* floor) {
    auto* c = new objAI();
    Valuer(v).fill(c, *slot, floorByMonth(floor));
    return c;
}

void Static::AI_buildCandidates(const AiView& v, PosArray* hand, PosArray* floor, AiArray* ary) {
    if (!ary) return;
    const AiFloor byMonth = floorByMonth(floor);
    refill(ary, [&](auto fill) {
        const Valuer val(v);
        if (hand)
            for (const objPos* s : *hand)
                if (s->isUsed) fill(val, *s, byMonth);
    });
}

namespace {
// The move among a turn's candidates, seen one at a time in hand order.
class Chooser {
  public:
    // first: the first candidate, played when nothing else qualifies (null: no candidates).
    explicit Chooser(const objAI* first) : first_(first) {}
    [[gnu::always_inline]] void see(const objAI* c) {
        if (c->isBombToken) token_ = c;
        if (c->isBonus) bonus_ = c;
        if (c->isSafe) safe_ = c;
        if (c->matchCount >= 1) {
            const int v1 = c->takeValue1, v2 = c->takeValue2;
            if (v1 > bestValue_) bestValue_ = v1, best_ = c;
            if (v2 > bestValue_) bestValue_ = v2, best_ = c;
            const int top = c->floorPae2 >= 0 ? std::max(v1, v2) : v1;
            if (!anyCapture_ || top > anyValue_) anyCapture_ = c, anyValue_ = top;
        } else if (!c->isBombToken && !c->isBonus && c->outValue < lowestOut_) {
            lowestOut_ = c->outValue;
            discard_ = c;
        }
    }
    AiMove move() const {
        if (best_) return {AiMove::Click, best_->paeIdx};
        if (bonus_) return {AiMove::Click, bonus_->paeIdx};
        if (safe_) return {AiMove::Click, safe_->paeIdx};
        if (token_) return {AiMove::Poktan, token_->paeIdx};
        if (discard_) return {AiMove::Click, discard_->paeIdx};
        // Nothing qualified (every card matches and no capture is worth anything, or every
        // discard is off the scale): play anyway, or the opponent would stall for the rest of
        // the round.
        if (anyCapture_) return {AiMove::Click, anyCapture_->paeIdx};
        if (!first_) return {};
        return {first_->isBombToken ? AiMove::Poktan : AiMove::Click, first_->paeIdx};
    }

  private:
    const objAI* first_;
    const objAI *token_ = nullptr, *bonus_ = nullptr, *safe_ = nullptr;
    const objAI *best_ = nullptr, *discard_ = nullptr;
    const objAI* anyCapture_ = nullptr;  // best capture whatever its value
    int bestValue_ = 0, anyValue_ = 0, lowestOut_ = 10000;
};

}  // namespace

AiMove Static::AI_chooseMove(const AiArray* ary) {
    if (!ary || ary->empty()) return {};
    Chooser ch((*ary)[0]);
    for (const objAI* c : *ary) ch.see(c);
    return ch.move();
}

AiMove Static::AI_chooseMove(const objAI* cands, int n) {
    if (!cands || n <= 0) return {};
    Chooser ch(cands);
    for (int i = 0; i < n; ++i) ch.see(&cands[i]);
    return ch.move();
}

namespace {
// The first floor pile of each month as the round's arrangement listed it.
struct FloorPlaces {
    const RoundSlot* floor;
    const int8_t* first;  // by month, -1 none
    const RoundSlot* of(int month) const {
        const int p = static_cast<unsigned>(month - 1) < 12u ? first[month] : -1;
        return p >= 0 ? floor + p : nullptr;
    }
};

template <class Floor>
int buildInto(const AiView& v, const RoundSlot* hand, const Floor& floor, objAI* out) {
    const Valuer val(v);
    int n = 0;
    for (int i = 0; i < kHandSlots; ++i) {
        if (!hand[i].isUsed) continue;
        objAI& c = out[n++];
        c.reset();
        val.fill(&c, hand[i], floor);
    }
    return n;
}
}  // namespace

int Static::AI_buildCandidates(const AiView& v, const RoundSlot* hand, const RoundSlot* floor,
                               objAI out[kHandSlots], const int8_t* firstPlaces) {
    if (firstPlaces) return buildInto(v, hand, FloorPlaces{floor, firstPlaces}, out);
    AiFloor byMonth;
    byMonth.addAll(floor, kFloorPlaces);
    return buildInto(v, hand, byMonth, out);
}

int Static::AI_selectOneOfTwo(const AiView& v, int firstCard, int secondCard) {
    const Valuer val(v);
    return val.compute(firstCard) < val.compute(secondCard) ? 1 : 0;
}

int Static::checkGoStopAI(const AiView& v, int aiPlayCount) {
    const RoundTally& me = *v.rival;
    const RoundTally& ai = *v.own;
    const int J = v.rivalPoints, L = v.level, K = v.kind;
    constexpr int GO = 1, STOP = 0;

    if (J > 4) return STOP;
    if (L < 3) return GO;
    if (aiPlayCount <= 5 && J <= 3) {
        if (K == 2) return GO;
        const int r = UserMath::randomLimit(0, 10);
        if ((r <= 4 && K == 1) || (r <= 1 && K == 0)) return GO;
    }
    if (L < 4) return GO;
    // Stop while the user is held in a bak it could still escape from the floor.
    if (rulebook::gwangBak(ai, me) && v.gwangOnFloor) return STOP;
    if (ai.tenCount >= rulebook::kMungBakAnimals && me.tenCount == kAnimalsNear && v.tenOnFloor)
        return STOP;
    if (ai.peePoints >= rulebook::kPeeFrom && me.peePoints == rulebook::kPeeBakLoserBelow - 2 &&
        v.peeOnFloor)
        return STOP;
    if (L < 5) return GO;
    if (v.floorMonthCount <= 2) {
        bool goodun = false;
        for (int i = 0; i < v.floorMonthCount; ++i) {
            const int m = v.floorMonths[i];
            if (m >= 0 && m <= 12 && v.open[m] > 3) goodun = true;
        }
        if (goodun) return GO;
        const int r = UserMath::randomLimit(0, 10);
        if ((r <= 7 && K == 2) || K == 0 || (K == 1 && r < 3)) return STOP;
    }
    if (L < 6) return GO;
    if (v.candidates)
        for (const objAI* c : *v.candidates)
            if (c->matchCount >= 1) return GO;
    for (int i = 0; i < v.candidateCount; ++i)
        if (v.candidateArray[i].matchCount >= 1) return GO;
    return STOP;
}

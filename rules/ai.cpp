// The computer opponent's valuation: what a card is worth to it, what taking a floor card
// gains, how dangerous a discard is, the candidates of a turn, the move, and Go or Stop.
#include <algorithm>

#include "data/level_data.h"
#include "rules/rulebook.h"
#include "rules/static.h"
#include "state/globals.h"
#include "util/user_math.h"

namespace {

// Counts one card short of what the rulebook scores: the opponent's sense of a near score.
constexpr int kSetNear = rulebook::kSetSize - 1;
constexpr int kRibbonsNear = rulebook::kRibbonsFrom - 1;
constexpr int kAnimalsNear = rulebook::kAnimalsFrom - 1;
constexpr int kGwangNear = rulebook::kGwangFrom - 1;
constexpr int kPeeNear = rulebook::kPeeFrom - 1;
constexpr int kWeights = 20;  // columns of a char.dat row

// A view's weights and the mission, read once per decision: a turn's candidates weigh some
// forty cards. Each card's kind is looked up once for all the measures of it.
class Valuer {
  public:
    explicit Valuer(const AiView& v) : v_(v) {
        const int* row = LevelData::getInstance()->charRow(v.level);
        w_ = row ? row : kNoWeights;
    }

    int gibon(int card) const { return gibon(card, Static::findPaeKind(card)); }

    // What card adds to the animal, ribbon and bright counts of tally t that are close to
    // scoring; the same measure values a capture (the own tally) and a discard (the rival's).
    int nearScore(const RoundTally& t, int card, int kind) const {
        switch (kind) {
            case Static::KIND_FIVE:
                return (t.fiveCount >= kRibbonsNear ? w_[18] : 0) + setBonus(t, card);
            case Static::KIND_TEN:
                return (t.tenCount >= kAnimalsNear ? w_[17] : 0) +
                       (t.godoriCount == kSetNear && Static::isGodori(card) ? w_[13] : 0);
            case Static::KIND_GWANG:
                if (t.gwangCount < kGwangNear) return 0;
                return w_[16] + (t.gwangCount > rulebook::kGwangFrom ? w_[12] : 0);
            default:
                return 0;
        }
    }

    int kindBonus(int card) const { return kindBonus(card, Static::findPaeKind(card)); }

    int peeBonus(int gain) const {
        if (gain == 0) return 0;
        const int pee = v_.own->peePoints;
        int b = gain * w_[11];
        if (pee >= kPeeNear || pee + gain >= rulebook::kPeeFrom) b += w_[19];
        return b;
    }

    int compute(int card, int floorCard) const {
        int gain = 0, floorGain = 0;
        const int a = worth(card, gain), b = worth(floorCard, floorGain);
        return a + b + peeBonus(gain + floorGain);
    }

    int compute(int card) const {
        int gain = 0;
        const int a = worth(card, gain);
        return a + peeBonus(gain);
    }

    // The take values of cand against pile, the first floor pile of its month.
    void take(const AiCards::Pile& pile, objAI* cand) const {
        int gain = 0;
        const int own = worth(cand->paeNum, gain);
        take(pile, cand, own, gain);
    }

    void outValue(objAI* cand) const {
        const int card = cand->paeNum;
        const int kind = Static::findPaeKind(card);
        cand->outValue = outValue(card, kind, gibon(card, kind));
    }

    // Fills a fresh (or reset) record c as the candidate for the hand card h; byMonth holds the
    // first floor pile of each month.
    void fill(objAI* c, const AiCards::Card& h, const AiCards::Pile* byMonth) const {
        c->paeNum = h.num;
        c->paeIdx = h.idx;
        if (h.token) {
            c->isBombToken = true;
            return;
        }
        const int card = h.num;
        const int kind = Static::findPaeKind(card);
        c->month = Static::getMonthOfPae(card);
        c->baseValue = gibon(card, kind);
        if (Static::isBonusPae(card)) {
            c->isBonus = true;
            c->month = 0;
            return;
        }
        // A bonus card belongs to no month and never matches the floor.
        if (c->month >= 1 && byMonth[c->month].any)
            take(byMonth[c->month], c, c->baseValue + kindBonus(card, kind), peeGain(kind));
        c->isSafe = c->month >= 1 && c->month <= 12 && v_.open[c->month] > 3;
        if (c->matchCount == 0 && !c->isSafe) c->outValue = outValue(card, kind, c->baseValue);
    }

  private:
    static constexpr int kNoWeights[kWeights] = {};

    static int peeGain(int kind) {
        switch (kind) {
            case Static::KIND_PEE:
                return 1;
            case Static::KIND_DBLPEE:
                return 2;
            default:
                return 0;  // card 33 is an animal here, card 50 counts nothing
        }
    }

    int gibon(int card, int kind) const {
        int worth;
        if (card == 50)
            worth = 3;
        else if (kind == Static::KIND_GWANG)
            worth = w_[0];
        else if (kind == Static::KIND_TEN && card != 33)  // the nine-month animal is a pee here
            worth = w_[1] + (Static::isGodori(card) ? 1 : 0);
        else if (kind == Static::KIND_FIVE)
            worth = w_[2] + 1;
        else
            worth = w_[3];  // single and double pees, and card 33
        if (v_.missionOpen && card >= 1 &&
            (card == v_.mission[0] || card == v_.mission[1] || card == v_.mission[2] ||
             card == v_.mission[3]))
            worth += w_[7];
        return worth;
    }

    int kindBonus(int card, int kind) const {
        switch (kind) {
            case Static::KIND_FIVE:
                return w_[10] + nearScore(*v_.own, card, kind);
            case Static::KIND_TEN:
                return w_[9] + nearScore(*v_.own, card, kind);
            case Static::KIND_GWANG:
                return w_[8] + nearScore(*v_.own, card, kind);
            default:
                return 0;
        }
    }

    // A card's worth and kind bonus together, with its pee gain.
    int worth(int card, int& gain) const {
        const int kind = Static::findPaeKind(card);
        gain = peeGain(kind);
        return gibon(card, kind) + kindBonus(card, kind);
    }

    // own and gain: the played card's worth and pee gain, the same against either floor card.
    void take(const AiCards::Pile& pile, objAI* cand, int own, int gain) const {
        cand->matchCount = 1 + pile.two + pile.three;
        int floorGain = 0;
        cand->floorPae1 = pile.num1;
        cand->takeValue1 = own + worth(pile.num1, floorGain);
        cand->takeValue1 += peeBonus(gain + floorGain);
        if (pile.two) {
            cand->floorPae2 = pile.num2;
            cand->takeValue2 = own + worth(pile.num2, floorGain);
            cand->takeValue2 += peeBonus(gain + floorGain);
        }
    }

    int outValue(int card, int kind, int base) const {
        const RoundTally& u = *v_.rival;
        int out = base;
        switch (kind) {
            case Static::KIND_PEE:
                if (u.peePoints >= kPeeNear) out += w_[19];
                break;
            case Static::KIND_DBLPEE:
                out += 1;
                if (u.peePoints >= kPeeNear) out += w_[19];
                break;
            default:
                out += nearScore(u, card, kind);  // nothing for card 50
                break;
        }
        return out;
    }

    // Ribbon-set bonus: W(14) for each set of which t holds exactly two and to which card
    // belongs.
    int setBonus(const RoundTally& t, int card) const {
        int b = 0;
        if (t.chodanCount == kSetNear && Static::isChodan(card)) b += w_[14];
        if (t.chungdanCount == kSetNear && Static::isChungdan(card)) b += w_[14];
        if (t.hongdanCount == kSetNear && Static::isHongdan(card)) b += w_[14];
        return b;
    }

    const AiView& v_;
    const int* w_;
};

// The first floor pile of each month a card can take from, in floor order: one pass over the
// floor per list of candidates instead of one per candidate.
void floorByMonth(const PosArray* floor, AiCards& cards) {
    cards.clearFloor();
    if (!floor) return;
    for (const objPos* s : *floor) cards.addFloor(*s);
}

AiCards::Card cardOf(const RoundSlot& s) {
    return {s.paeNum1, s.paeIdx1, s.isBombToken};
}

// The list is rebuilt every turn: its records are refilled in place. each(fill) calls fill once
// per hand card, in hand order.
template <class Each>
void refill(AiArray* ary, Each each) {
    std::size_t k = 0;
    each([&](const Valuer& val, const AiCards::Card& h, const AiCards::Pile* byMonth) {
        objAI* c = k < ary->size() ? (*ary)[k] : ary->add();
        c->reset();
        val.fill(c, h, byMonth);
        ++k;
    });
    ary->shrink(k);
}

}  // namespace

namespace {
// Side 1 the opponent, 0 the user: its tally, months and score against the other side's.
AiView viewOf(int side, int level, int kind, const RecordList<objAI>* candidates) {
    AiView v;
    v.level = level;
    v.kind = kind;
    v.own = &Static::tally(side);
    v.rival = &Static::tally(1 - side);
    v.open = side ? OPEN_OTHE : OPEN_MINE;
    v.ownPoints = side ? JUM_Ai : JUM_My;
    v.rivalPoints = side ? JUM_My : JUM_Ai;
    v.ownGo = side ? GO_Ai : GO_My;
    v.rivalGo = side ? GO_My : GO_Ai;
    v.candidates = candidates;
    v.missionOpen = Static::isMissionOpen() && MISSNUM_1 != 0;
    v.mission[0] = MISSNUM_1;
    v.mission[1] = MISSNUM_2;
    v.mission[2] = MISSNUM_3;
    v.mission[3] = MISSNUM_4;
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
    switch (findPaeKind(card)) {
        case KIND_PEE:
            return 1;
        case KIND_DBLPEE:
            return 2;
        default:
            return 0;  // card 33 is an animal here, card 50 counts nothing
    }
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
        Valuer(v).take({true, s->paeNum1, s->paeNum2, s->paeIdx2 >= 0, s->paeIdx3 >= 0}, cand);
        return;
    }
}

void Static::AI_checkAiOutJumsu(const AiView& v, objAI* cand) {
    if (!cand) return;
    Valuer(v).outValue(cand);
}

objAI* Static::AI_makeCandidate(const AiView& v, const objPos* slot, PosArray* floor) {
    auto* c = new objAI();
    AiCards cards;
    floorByMonth(floor, cards);
    Valuer(v).fill(c, cardOf(*slot), cards.byMonth);
    return c;
}

void Static::AI_buildCandidates(const AiView& v, PosArray* hand, PosArray* floor, AiArray* ary) {
    if (!ary) return;
    AiCards cards;
    floorByMonth(floor, cards);
    refill(ary, [&](auto fill) {
        const Valuer val(v);
        if (hand)
            for (const objPos* s : *hand)
                if (s->isUsed) fill(val, cardOf(*s), cards.byMonth);
    });
}

void Static::AI_buildCandidates(const AiView& v, const AiCards& cards, AiArray* ary) {
    if (!ary) return;
    refill(ary, [&](auto fill) {
        const Valuer val(v);
        for (int i = 0; i < cards.nHand; ++i) fill(val, cards.hand[i], cards.byMonth);
    });
}

AiMove Static::AI_chooseMove(const AiArray* ary) {
    if (!ary || ary->empty()) return {};
    const objAI *token = nullptr, *bonus = nullptr, *safe = nullptr;
    const objAI *best = nullptr, *discard = nullptr;
    const objAI* anyCapture = nullptr;  // best capture whatever its value
    int bestValue = 0, anyValue = 0, lowestOut = 10000;
    for (const objAI* c : *ary) {
        if (c->isBombToken) token = c;
        if (c->isBonus) bonus = c;
        if (c->isSafe) safe = c;
        if (c->matchCount >= 1) {
            for (int v : {c->takeValue1, c->takeValue2}) {
                if (v > bestValue) {
                    bestValue = v;
                    best = c;
                }
            }
            const int top =
                c->floorPae2 >= 0 ? std::max(c->takeValue1, c->takeValue2) : c->takeValue1;
            if (!anyCapture || top > anyValue) {
                anyCapture = c;
                anyValue = top;
            }
        } else if (!c->isBombToken && !c->isBonus && c->outValue < lowestOut) {
            lowestOut = c->outValue;
            discard = c;
        }
    }
    if (best) return {AiMove::Click, best->paeIdx};
    if (bonus) return {AiMove::Click, bonus->paeIdx};
    if (safe) return {AiMove::Click, safe->paeIdx};
    if (token) return {AiMove::Poktan, token->paeIdx};
    if (discard) return {AiMove::Click, discard->paeIdx};
    // Nothing qualified (every card matches and no capture is worth anything, or every discard
    // is off the scale): play anyway, or the opponent would stall for the rest of the round.
    if (anyCapture) return {AiMove::Click, anyCapture->paeIdx};
    const objAI* first = (*ary)[0];
    return {first->isBombToken ? AiMove::Poktan : AiMove::Click, first->paeIdx};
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
    return STOP;
}

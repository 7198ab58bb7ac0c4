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

// Ribbon-set bonus: W(14) for each set of which t holds exactly two and to which card belongs.
int setBonus(const RoundTally& t, int card, int w14) {
    int b = 0;
    if (t.chodanCount == kSetNear && Static::isChodan(card)) b += w14;
    if (t.chungdanCount == kSetNear && Static::isChungdan(card)) b += w14;
    if (t.hongdanCount == kSetNear && Static::isHongdan(card)) b += w14;
    return b;
}

// What card adds to the animal, ribbon and bright counts of tally t that are close to scoring;
// the same measure values a capture (the opponent's tally) and a discard (the user's).
int nearScoreBonus(const AiView& v, const RoundTally& t, int card) {
    switch (Static::findPaeKind(card)) {
        case Static::KIND_FIVE:
            return (t.fiveCount >= kRibbonsNear ? Static::AI_weight(v, 18) : 0) +
                   setBonus(t, card, Static::AI_weight(v, 14));
        case Static::KIND_TEN:
            return (t.tenCount >= kAnimalsNear ? Static::AI_weight(v, 17) : 0) +
                   (t.godoriCount == kSetNear && Static::isGodori(card) ? Static::AI_weight(v, 13)
                                                                        : 0);
        case Static::KIND_GWANG:
            if (t.gwangCount < kGwangNear) return 0;
            return Static::AI_weight(v, 16) +
                   (t.gwangCount > rulebook::kGwangFrom ? Static::AI_weight(v, 12) : 0);
        default:
            return 0;
    }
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
    int worth;
    const int kind = findPaeKind(card);
    if (card == 50)
        worth = 3;
    else if (kind == KIND_GWANG)
        worth = AI_weight(v, 0);
    else if (kind == KIND_TEN && card != 33)  // the nine-month animal is valued as a pee
        worth = AI_weight(v, 1) + (isGodori(card) ? 1 : 0);
    else if (kind == KIND_FIVE)
        worth = AI_weight(v, 2) + 1;
    else
        worth = AI_weight(v, 3);  // single and double pees, and card 33
    if (isMissionOpen() && isMissionPae(card)) worth += AI_weight(v, 7);
    return worth;
}

int Static::AI_getKindBonus(const AiView& v, int card) {
    switch (findPaeKind(card)) {
        case KIND_FIVE:
            return AI_weight(v, 10) + nearScoreBonus(v, *v.own, card);
        case KIND_TEN:
            return AI_weight(v, 9) + nearScoreBonus(v, *v.own, card);
        case KIND_GWANG:
            return AI_weight(v, 8) + nearScoreBonus(v, *v.own, card);
        default:
            return 0;
    }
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
    if (gain == 0) return 0;
    const int pee = v.own->peePoints;
    int b = gain * AI_weight(v, 11);
    if (pee >= kPeeNear || pee + gain >= rulebook::kPeeFrom) b += AI_weight(v, 19);
    return b;
}

int Static::AI_getComputeJumsu(const AiView& v, int card, int floorCard) {
    return AI_getGibonJumsu(v, card) + AI_getGibonJumsu(v, floorCard) + AI_getKindBonus(v, card) +
           AI_getKindBonus(v, floorCard) +
           AI_getPeeBonus(v, AI_getPeeGain(card) + AI_getPeeGain(floorCard));
}

int Static::AI_getComputeJumsu(const AiView& v, int card) {
    return AI_getGibonJumsu(v, card) + AI_getKindBonus(v, card) +
           AI_getPeeBonus(v, AI_getPeeGain(card));
}

void Static::checkBadakToAI(const AiView& v, PosArray* floor, objAI* cand) {
    // A bonus card belongs to no month and never matches the floor.
    if (!floor || !cand || cand->month < 1) return;
    for (const objPos* s : *floor) {
        if (!s->isUsed || s->month != cand->month || s->paeIdx1 < 0) continue;
        cand->matchCount = 1 + (s->paeIdx2 >= 0) + (s->paeIdx3 >= 0);
        cand->floorPae1 = s->paeNum1;
        cand->takeValue1 = AI_getComputeJumsu(v, cand->paeNum, s->paeNum1);
        if (s->paeIdx2 >= 0) {
            cand->floorPae2 = s->paeNum2;
            cand->takeValue2 = AI_getComputeJumsu(v, cand->paeNum, s->paeNum2);
        }
        return;
    }
}

void Static::AI_checkAiOutJumsu(const AiView& v, objAI* cand) {
    if (!cand) return;
    const RoundTally& u = *v.rival;
    const int card = cand->paeNum;
    int out = AI_getGibonJumsu(v, card);
    switch (findPaeKind(card)) {
        case KIND_PEE:
            if (u.peePoints >= kPeeNear) out += AI_weight(v, 19);
            break;
        case KIND_DBLPEE:
            out += 1;
            if (u.peePoints >= kPeeNear) out += AI_weight(v, 19);
            break;
        default:
            out += nearScoreBonus(v, u, card);  // nothing for card 50
            break;
    }
    cand->outValue = out;
}

namespace {
// Fills a fresh (or reset) record c as the candidate for the card on slot.
void fillCandidate(const AiView& v, objAI* c, const objPos* slot, PosArray* floor) {
    c->paeNum = slot->paeNum1;
    c->paeIdx = slot->paeIdx1;
    if (slot->isBombToken) {
        c->isBombToken = true;
        return;
    }
    c->month = Static::getMonthOfPae(c->paeNum);
    c->baseValue = Static::AI_getGibonJumsu(v, c->paeNum);
    if (Static::isBonusPae(c->paeNum)) {
        c->isBonus = true;
        c->month = 0;
        return;
    }
    Static::checkBadakToAI(v, floor, c);
    c->isSafe = c->month >= 1 && c->month <= 12 && v.open[c->month] > 3;
    if (c->matchCount == 0 && !c->isSafe) Static::AI_checkAiOutJumsu(v, c);
}
}  // namespace

objAI* Static::AI_makeCandidate(const AiView& v, const objPos* slot, PosArray* floor) {
    auto* c = new objAI();
    fillCandidate(v, c, slot, floor);
    return c;
}

void Static::AI_buildCandidates(const AiView& v, PosArray* hand, PosArray* floor, AiArray* ary) {
    if (!ary) return;
    // The list is rebuilt every turn: its records are refilled in place.
    std::size_t k = 0;
    if (hand)
        for (const objPos* s : *hand) {
            if (!s->isUsed) continue;
            objAI* c = k < ary->size() ? (*ary)[k] : ary->add();
            c->reset();
            fillCandidate(v, c, s, floor);
            ++k;
        }
    while (ary->size() > k) ary->erase(ary->size() - 1);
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
    return AI_getComputeJumsu(v, firstCard) < AI_getComputeJumsu(v, secondCard) ? 1 : 0;
}

int Static::checkGoStopAI(const AiView& v, int aiPlayCount) {
    const Static* s = getInstance();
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
    if (rulebook::gwangBak(ai, me) && !s->gwangMonths.empty()) return STOP;
    if (ai.tenCount >= rulebook::kMungBakAnimals && me.tenCount == kAnimalsNear &&
        !s->tenMonths.empty())
        return STOP;
    if (ai.peePoints >= rulebook::kPeeFrom && me.peePoints == rulebook::kPeeBakLoserBelow - 2 &&
        !s->peeMonths.empty())
        return STOP;
    if (L < 5) return GO;
    if (s->floorMonths.size() <= 2) {
        bool goodun = false;
        for (int m : s->floorMonths)
            if (m >= 0 && m <= 12 && v.open[m] > 3) goodun = true;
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

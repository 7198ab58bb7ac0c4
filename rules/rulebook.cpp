/*
 * Turns card tallies and play counts into points, a multiplier and the reason a round ended. The
 * bak tests feed baesu, which records each step in a Baesu and then folds the steps into total in
 * a fixed order: doublings, five brights, mission, carry-over. endWayOf reuses the stuck-pile and
 * Go/Stop tests to name an ending after the fact. Nothing is kept between calls.
 */
#include "rules/rulebook.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace rulebook {

namespace {

// a x b for a, b >= 0, held at INT_MAX instead of wrapping.
int satMul(int a, int b) {
    // The product of two ints fits in 64 bits, so the comparison below sees the true value.
    const int64_t r = static_cast<int64_t>(a) * b;
    return r > INT_MAX ? INT_MAX : static_cast<int>(r);
}

}  // namespace

Points pointsOf(const RoundTally& t) {
    Points p;
    // Subtracting one less than the threshold makes the first scoring card worth a point: 10 pee
    // points give 10 - 9 = 1, 14 give 5.
    if (t.peePoints >= kPeeFrom) p.pee = t.peePoints - (kPeeFrom - 1);
    if (t.fiveCount >= kRibbonsFrom) p.ribbons = t.fiveCount - (kRibbonsFrom - 1);
    if (t.tenCount >= kAnimalsFrom) p.animals = t.tenCount - (kAnimalsFrom - 1);
    // The rain bright matters at exactly three brights; four or five score the same with or
    // without it.
    if (t.gwangCount == kGwangFrom)
        p.gwang = t.hasRainGwang ? kThreeGwangRainPoints : kThreeGwangPoints;
    else if (t.gwangCount == 4)
        p.gwang = kFourGwangPoints;
    else if (t.gwangCount >= 5)
        p.gwang = kFiveGwangPoints;
    if (t.godoriCount == kSetSize) p.godori = kGodoriPoints;
    if (t.hongdanCount == kSetSize) p.hongdan = kRibbonSetPoints;
    if (t.chungdanCount == kSetSize) p.chungdan = kRibbonSetPoints;
    if (t.chodanCount == kSetSize) p.chodan = kRibbonSetPoints;
    return p;
}

bool peeBak(const RoundTally& winner, const RoundTally& loser) {
    return winner.peePoints >= kPeeFrom && loser.peePoints < kPeeBakLoserBelow;
}

bool mungBak(const RoundTally& winner, const RoundTally& loser) {
    return winner.tenCount >= kMungBakAnimals && loser.tenCount < kAnimalsFrom;
}

bool gwangBak(const RoundTally& winner, const RoundTally& loser) {
    return winner.gwangCount >= kGwangFrom && loser.gwangCount == 0;
}

bool goBak(int loserGo) {
    return loserGo >= 1;
}

bool missionPays(bool shown, int condition, int missionCard, int winner) {
    // Condition 2 is a mission won by side 0, condition 3 one won by side 1.
    const bool won = winner ? condition == 3 : condition == 2;
    return shown && (won || missionCard == 0);
}

Baesu baesu(const RoundTally& win, const RoundTally& lose, const BaesuInput& in) {
    Baesu b;
    // Shakes are floored first because they are the upper bound of the clamp below, which must not
    // be under 0.
    b.shakes = std::max(0, in.shakes);
    b.bombs = std::clamp(in.bombs, 0, b.shakes);
    b.goSteps = in.winnerGo >= kGoDoublesFrom ? in.winnerGo - (kGoDoublesFrom - 1) : 0;
    b.peeBak = peeBak(win, lose);
    b.mungBak = mungBak(win, lose);
    b.gwangBak = gwangBak(win, lose);
    b.goBak = goBak(in.loserGo);
    b.fiveGwang = win.gwangCount >= 5;
    b.mission = in.missionPays;
    b.missionTimes = std::max(in.missionTimes, 0);
    b.millgi = in.millgi >= 2 ? in.millgi : 0;

    // Bombs are left out of the exponent since they are already among the shakes. Each bak that
    // holds adds 1.
    const int64_t p =
        static_cast<int64_t>(b.shakes) + b.goSteps + b.peeBak + b.mungBak + b.gwangBak + b.goBak;
    // 2^p held at 2^30 so that the steps below cannot overflow.
    int m = p >= 1 ? (1 << std::min<int64_t>(p, 30)) : 0;
    // m is still 0 when nothing has doubled, which selects the lone value. One shake and a third
    // Go give 2^2 = 4, five brights make it 8, and a carry-over of 4 makes it 32.
    if (b.fiveGwang) m = m ? satMul(m, 2) : kFiveGwangAlone;
    if (b.mission) m = satMul(std::max(m, 1), b.missionTimes);
    if (b.millgi) m = satMul(std::max(m, 1), b.millgi);
    b.total = m;
    return b;
}

bool canCarryOver(int millgi) {
    return millgi < kMaxMillgi;
}

int carriedOver(int millgi) {
    // Comparing with half the cap before doubling keeps large values from overflowing: 4 gives 8,
    // while 8 and above give 16.
    return millgi >= kMaxMillgi / 2 ? kMaxMillgi : millgi * 2;
}

// sameMonthInHand counts the played card too.
PlayKind playKind(bool floorHasMonth, int sameMonthInHand) {
    if (!floorHasMonth) return sameMonthInHand <= 2 ? PlayKind::ToEmpty : PlayKind::ShakeAsked;
    return sameMonthInHand <= 2 ? PlayKind::OntoPile : PlayKind::Bomb;
}

bool goStopDue(int points, int goCount, int lastGoScore) {
    return points >= kGoStopPoints && (goCount == 0 || points > lastGoScore);
}

bool nineMonthOffered(int peePoints) {
    return peePoints >= kNineMonthPeePoints;
}

const char* endWayName(EndWay w) {
    switch (w) {
        case EndWay::Stop:
            return "stop";
        case EndWay::Chongtong:
            return "chongtong";
        case EndWay::ThreePpuk:
            return "three_ppuk";
        case EndWay::LastCard:
            return "last_card";
        case EndWay::HandsEmpty:
            return "hands_empty";
    }
    return "hands_empty";
}

bool thirdPpuk(int ppuk) {
    return ppuk >= kPpukToWin;
}

int threePpukWinner(int ppukMine, int ppukAi) {
    if (thirdPpuk(ppukAi)) return 1;
    if (thirdPpuk(ppukMine)) return 0;
    return -1;
}

bool lastCardWins(int plays) {
    return plays == kPlaysPerRound;
}

int handsEmptyWinner(int myPlays, int aiPlays, int myPoints, int aiPoints) {
    if (myPlays != kPlaysPerRound || aiPlays != kPlaysPerRound) return -1;
    return aiPoints > myPoints ? 1 : 0;
}

EndWay endWayOf(bool stopCalled, int winnerPpuk, int winnerPoints, int winnerGo,
                int winnerLastGoScore) {
    // The order decides when several reasons hold: a called stop outranks three stuck piles, and
    // those outrank a due decision.
    if (stopCalled) return EndWay::Stop;
    if (thirdPpuk(winnerPpuk)) return EndWay::ThreePpuk;
    if (goStopDue(winnerPoints, winnerGo, winnerLastGoScore)) return EndWay::LastCard;
    return EndWay::HandsEmpty;
}

}  // namespace rulebook

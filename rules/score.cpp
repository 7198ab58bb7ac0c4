// Points of a tally, the multiplier of a won round, and the money it is worth.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "rules/static.h"
#include "state/globals.h"

namespace {

// a x b for a, b >= 0, held at INT_MAX instead of wrapping.
int satMul(int a, int b) {
    const int64_t r = static_cast<int64_t>(a) * b;
    return r > INT_MAX ? INT_MAX : static_cast<int>(r);
}

}  // namespace

int Static::getJumsu(const objJumsu& t) {
    int points = 0;
    if (t.peePoints >= 10) points += t.peePoints - 9;
    if (t.fiveCount >= 5) points += t.fiveCount - 4;
    if (t.tenCount >= 5) points += t.tenCount - 4;
    if (t.gwangCount == 3)
        points += t.hasRainGwang ? 2 : 3;
    else if (t.gwangCount == 4)
        points += 4;
    else if (t.gwangCount >= 5)
        points += 15;
    if (t.godoriCount == 3) points += 5;
    if (t.hongdanCount == 3) points += 3;
    if (t.chungdanCount == 3) points += 3;
    if (t.chodanCount == 3) points += 3;
    return points;
}

int Static::getJumsu(int isAi) {
    return getJumsu(tally(isAi));
}

int Static::getBaesu(int isAi) {
    const objJumsu& win = tally(isAi);
    const objJumsu& lose = tally(isAi ? 0 : 1);
    const int winGo = isAi ? GO_Ai : GO_My;
    const int loseGo = isAi ? GO_My : GO_Ai;

    int64_t p = std::max(0, isAi ? HUN_Ai : HUN_My);
    if (winGo >= 3) p += winGo - 2;
    if (win.peePoints >= 10 && lose.peePoints < 8) ++p;
    if (win.tenCount >= 7 && lose.tenCount < 5) ++p;
    if (win.gwangCount >= 3 && lose.gwangCount == 0) ++p;
    if (loseGo >= 1) ++p;

    // 2^p held at 2^30 so that the steps below cannot overflow.
    int m = p >= 1 ? (1 << std::min<int64_t>(p, 30)) : 0;
    if (win.gwangCount >= 5) m = m ? satMul(m, 2) : 5;
    const bool missionWon = isAi ? MISS_CONDISION == 3 : MISS_CONDISION == 2;
    if (isViewMission && (missionWon || MISSNUM_1 == 0))
        m = satMul(std::max(m, 1), std::max(MissBaeNum, 0));
    if (MILLGI >= 2) m = satMul(std::max(m, 1), MILLGI);
    return m;
}

int Static::getJum_Gumek() {
    return JUM_GUMEK;
}

bool Static::isGoStopDue(int points, const objJumsu& t) {
    return points >= 7 && points > t.lastGoScore;
}

int Static::getShownScore(int points, int goCount, int baesu) {
    const int64_t sum = std::max<int64_t>(0, static_cast<int64_t>(points) + goCount);
    const int64_t r = sum * std::max(baesu, 1);
    return r > INT_MAX ? INT_MAX : static_cast<int>(r);
}

int64_t Static::getRoundMoney(int points, int goCount, int baesu, int64_t stake) {
    const int64_t sum = std::max<int64_t>(0, static_cast<int64_t>(points) + goCount);
    int64_t r = 0;
    if (__builtin_mul_overflow(sum, static_cast<int64_t>(std::max(baesu, 1)), &r) ||
        __builtin_mul_overflow(r, std::max<int64_t>(stake, 0), &r))
        return INT64_MAX;
    return r;
}

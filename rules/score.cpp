// Points of a tally, the multiplier of a won round, and the money it is worth.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "rules/round_end.h"
#include "rules/rulebook.h"
#include "rules/settlement.h"
#include "rules/static.h"
#include "state/globals.h"

int Static::getJumsu(const RoundTally& t) {
    return rulebook::pointsOf(t).total();
}

// Scores the side's tally as it stands now; isAi picks the side.
int Static::getJumsu(int isAi) {
    return getJumsu(tally(isAi));
}

rulebook::Baesu Static::getBaesuSteps(int isAi) {
    return roundOver::baesuOf(tableRound(), isAi);
}

int64_t Static::getInstantWinMoney() {
    return settlement::instantAmount(MILLGI, getJum_Gumek());
}

// Works out all the steps again on each call. The result is 0, not 1, when no step applies.
int Static::getBaesu(int isAi) {
    return getBaesuSteps(isAi).total;
}

int Static::getJum_Gumek() {
    return JUM_GUMEK;
}

// A multiplier below 1 counts as 1 and a negative sum as 0, so 7 points, one Go and multiplier 0
// show 8. The 64-bit product cannot overflow before it is capped.
int Static::getShownScore(int points, int goCount, int baesu) {
    const int64_t sum = std::max<int64_t>(0, static_cast<int64_t>(points) + goCount);
    const int64_t r = sum * std::max(baesu, 1);
    return r > INT_MAX ? INT_MAX : static_cast<int>(r);
}

int64_t Static::getRoundMoney(int points, int goCount, int baesu, int64_t stake) {
    return settlement::roundAmount(points, goCount, baesu, stake);
}

/*
 * Puts the small match records back to their empty state and trims a pee payment that collected
 * too much. Empty means -1 for card numbers, slot numbers and the owner of a stack, and 0 for
 * counts and values. removePee works on the slots and takenValue of a payment already filled in,
 * and removeAll clears both together so that the sum and the lists stay in step.
 */
#include "rules/records.h"

void objPos::clearCards() {
    paeIdx1 = paeNum1 = paeIdx2 = paeNum2 = -1;
    paeIdx3 = paeNum3 = paeIdx4 = paeNum4 = -1;
    bonusIdx1 = bonusIdx2 = bonusNum1 = bonusNum2 = -1;
}

void objPos::reSetVal() {
    isStacked = isUsed = isBombToken = false;
    bombMark = shakeMark = bombPending = false;
    month = 0;
    peeValue = 0;
    stackOwner = -1;
    clearCards();
}

void objJumsu::resetJumsu() {
    gwangCount = tenCount = fiveCount = peePoints = 0;
    godoriCount = chungdanCount = chodanCount = hongdanCount = 0;
    hasRainGwang = false;
    missionGwang = missionTen = missionFive = missionPee = 0;
    lastGoScore = 0;
}

void onePees::removeAll() {
    takenValue = 0;
    missionSingle1 = missionSingle2 = missionDouble = tripleBonus = -1;
    singles.clear();
    doubles.clear();
}

void onePees::removePee(int wanted) {
    // Only an overshoot of exactly 1 or 2 is corrected; with 5 taken and 4 wanted, a single goes
    // back and takenValue ends at 4.
    const int excess = takenValue - wanted;
    if (excess == 1) {
        if (missionSingle1 != -1) {
            missionSingle1 = -1;
        } else if (missionSingle2 != -1) {
            missionSingle2 = -1;
        } else {
            // Returning before the subtraction keeps takenValue unchanged when no single was given
            // back.
            if (singles.empty()) return;
            singles.pop_back();
        }
        takenValue -= 1;
    } else if (excess == 2) {
        const bool anyMissionSingle = missionSingle1 != -1 || missionSingle2 != -1;
        if (missionDouble != -1) {
            missionDouble = -1;
        } else if (missionSingle1 != -1 && missionSingle2 != -1) {
            missionSingle1 = missionSingle2 = -1;
        } else if (singles.size() >= 3) {
            singles.pop_back();
            singles.pop_back();
        } else if (singles.size() == 1 && anyMissionSingle) {
            singles.pop_back();
            if (missionSingle1 != -1)
                missionSingle1 = -1;
            else
                missionSingle2 = -1;
        } else {
            if (doubles.empty()) return;
            doubles.pop_back();
        }
        takenValue -= 2;
    }
}

/*
 * Empties a pee payment, or trims it when more was collected than asked for. The trim is measured
 * from takenValue, so whoever fills the record must keep that total in step with the cards listed.
 */
#include "rules/records.h"

void onePees::removeAll() {
    takenValue = 0;
    missionSingle1 = missionSingle2 = missionDouble = tripleBonus = -1;
    singles.clear();
    doubles.clear();
}

void onePees::removePee(int wanted) {
    const int excess = takenValue - wanted;
    if (excess == 1) {
        if (missionSingle1 != -1) {
            missionSingle1 = -1;
        } else if (missionSingle2 != -1) {
            missionSingle2 = -1;
        } else {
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
            // With singles {4, 6, 9}, takenValue 3 and wanted 1, places 9 and 6 go back and
            // takenValue drops to 1.
            singles.pop_back();
            singles.pop_back();
        } else if (singles.size() == 1 && anyMissionSingle) {
            singles.pop_back();
            if (missionSingle1 != -1)
                missionSingle1 = -1;
            else
                missionSingle2 = -1;
        } else {
            // Without a double to give back, the record and takenValue stay unchanged.
            if (doubles.empty()) return;
            doubles.pop_back();
        }
        takenValue -= 2;
    }
}

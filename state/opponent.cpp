/*
 * Copies one opponent's row of the level table into the globals.
 */
#include "state/opponent.h"

#include "data/level_data.h"
#include "state/globals.h"

void setDealWeights(int row) {
    int per[8];
    LevelData::getInstance()->getLevelRow(row, per);
    // Must follow the order getLevelRow fills: per[0] goes to PER_Gwang, per[7] to PER_Zzok.
    int* to[8] = {&PER_Gwang, &PER_DblPee, &PER_Miss, &PER_Pee,
                  &PER_Five,  &PER_Ten,    &PER_Not,  &PER_Zzok};
    for (int i = 0; i < 8; ++i) *to[i] = per[i];
}

void setOpponentParams(int k) {
    PC_LEVEL = CHAR_LEVEL = k;
    LevelData* lv = LevelData::getInstance();
    PC_KIND = lv->getLevelType(k);
    PC_CHANGE = lv->getLevelChange(k);
    setDealWeights(k);
}

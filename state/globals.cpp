/*
 * Holds the storage of the process-wide state and gives it its start values. A constant in this
 * file calls resetGlobalsToStart during static initialisation, and the same function can restore
 * those values later. Names such as JUM_GUMEK and WHO_WIN are references into the table's round,
 * so the reset writes through to it.
 */
#include "state/globals.h"

// Definitions; every start value is written once, in resetGlobalsToStart().
int64_t GUM_MY;
int64_t CH1_GUM, CH2_GUM, CH3_GUM, CH4_GUM, CH5_GUM, CH6_GUM, CH7_GUM, CH8_GUM, CH9_GUM;
int CH1_PSN, CH2_PSN, CH3_PSN, CH4_PSN, CH5_PSN, CH6_PSN, CH7_PSN, CH8_PSN, CH9_PSN;
int GBACKVIEW;
int GOTHVIEW;
int64_t CTIME;
int64_t DTIME;
int TIME_24;
int TIME_D;
int gProlog, gSound, gSpeed, gWho, gPan, GPAN2, GPAN3, GO_PYENGA;

int gINI;

int PC_LEVEL;
int PC_KIND;
int PC_CHANGE;
int PER_Gwang, PER_DblPee, PER_Miss, PER_Pee, PER_Five, PER_Ten, PER_Not, PER_Zzok;
int64_t GUM_AI;

bool isINGAME;
bool isExit;
RecordList<objPae>* centAry = nullptr;
RecordList<objAI>* aiAry = nullptr;
int allPaes[50];

std::string GO_URL;

// Opponent n is at index n - 1, so opponent 1 starts with 50,000 and opponent 9 with 100,000,000.
const int64_t kCharStartGum[9] = {50000,   100000,   300000,   1000000,  2000000,
                                  5000000, 10000000, 30000000, 100000000};
// Indexed the same way: opponent 1 has a refill of 0, opponent 9 one of 50,000,000, half its
// start.
const int64_t kCharRefillGum[9] = {0,       100000,  300000,   1000000, 2000000,
                                   3000000, 5000000, 10000000, 50000000};

// The loop stays within 1 to 9, where the slot functions never return null, so their results are
// dereferenced unchecked.
void resetGlobalsToStart() {
    GUM_MY = kUserStartGum;
    for (int n = 1; n <= 9; ++n) {
        *charGumSlot(n) = kCharStartGum[n - 1];
        *charPasanSlot(n) = 0;
    }
    JUM_GUMEK = kStartStake;
    GBACKVIEW = GOTHVIEW = 20;
    CTIME = DTIME = 0;
    TIME_24 = TIME_D = 600;
    gProlog = gSound = gSpeed = gWho = gPan = GPAN2 = GPAN3 = GO_PYENGA = 0;
    gINI = 0;
    PC_LEVEL = 1;
    CHAR_LEVEL = 10;
    PC_KIND = PC_CHANGE = 0;
    PER_Gwang = PER_DblPee = PER_Miss = PER_Pee = PER_Five = PER_Ten = PER_Not = PER_Zzok = 0;
    GUM_AI = 0;
    WHO_WIN = -1;
    MILLGI = 1;
    JUM_My = JUM_Ai = GO_My = GO_Ai = HUN_My = HUN_Ai = BOMB_My = BOMB_Ai = PPUK_My = PPUK_Ai = 0;
    // Months index these arrays directly, hence 13 entries; entry 0 is cleared too.
    for (int m = 0; m < 13; ++m) OPEN_MINE[m] = OPEN_OTHE[m] = 0;
    isINGAME = isExit = false;
    for (int& c : allPaes) c = 0;
    MISSNUM_1 = MISSNUM_2 = MISSNUM_3 = MISSNUM_4 = 0;
    MISS_CONDISION = 0;
    MissBaeNum = 0;
    isViewMission = false;
}

namespace {
// The globals hold their start values before main() runs.
const bool kStarted = (resetGlobalsToStart(), true);
}  // namespace

// Callers must check for null unless n is known to be in range: 1 gives CH1_GUM, while 0 and 10
// give null.
int64_t* charGumSlot(int n) {
    static int64_t* const slots[9] = {&CH1_GUM, &CH2_GUM, &CH3_GUM, &CH4_GUM, &CH5_GUM,
                                      &CH6_GUM, &CH7_GUM, &CH8_GUM, &CH9_GUM};
    return n >= 1 && n <= 9 ? slots[n - 1] : nullptr;
}

int* charPasanSlot(int n) {
    static int* const slots[9] = {&CH1_PSN, &CH2_PSN, &CH3_PSN, &CH4_PSN, &CH5_PSN,
                                  &CH6_PSN, &CH7_PSN, &CH8_PSN, &CH9_PSN};
    return n >= 1 && n <= 9 ? slots[n - 1] : nullptr;
}

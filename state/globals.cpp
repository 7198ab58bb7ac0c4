#include "state/globals.h"

int64_t GUM_MY = 50000;
int64_t CH1_GUM = 50000, CH2_GUM = 100000, CH3_GUM = 300000, CH4_GUM = 1000000, CH5_GUM = 2000000,
        CH6_GUM = 5000000, CH7_GUM = 10000000, CH8_GUM = 30000000, CH9_GUM = 100000000;
int CH1_PSN = 0, CH2_PSN = 0, CH3_PSN = 0, CH4_PSN = 0, CH5_PSN = 0, CH6_PSN = 0, CH7_PSN = 0,
    CH8_PSN = 0, CH9_PSN = 0;
int JUM_GUMEK = 100;
int GBACKVIEW = 20;
int GOTHVIEW = 20;
int64_t CTIME = 0;
int64_t DTIME = 0;
int TIME_24 = 600;
int TIME_D = 600;
int gProlog = 0, gSound = 0, gSpeed = 0, gWho = 0, gPan = 0, GPAN2 = 0, GPAN3 = 0, GO_PYENGA = 0;

int gINI = 0;

int PC_LEVEL = 1;
int CHAR_LEVEL = 10;
int PC_KIND = 0;
int PC_CHANGE = 0;
int PER_Gwang = 0, PER_DblPee = 0, PER_Miss = 0, PER_Pee = 0, PER_Five = 0, PER_Ten = 0,
    PER_Not = 0, PER_Zzok = 0;
int64_t GUM_AI = 0;

int WHO_WIN = -1;
int MILLGI = 1;
int JUM_My = 0, JUM_Ai = 0;
int GO_My = 0, GO_Ai = 0;
int HUN_My = 0, HUN_Ai = 0;
int PPUK_My = 0, PPUK_Ai = 0;
int OPEN_MINE[13] = {};
int OPEN_OTHE[13] = {};
bool isINGAME = false;
bool isExit = false;
eng::RefList<objPae>* centAry = nullptr;
eng::RefList<objAI>* aiAry = nullptr;
int allPaes[50] = {};

int MISSNUM_1 = 0, MISSNUM_2 = 0, MISSNUM_3 = 0, MISSNUM_4 = 0;
int MISS_CONDISION = 0;
int MissBaeNum = 0;
bool isViewMission = false;

std::string GO_URL;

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

// Placeholder definitions; replaced as this file is written.
#include "match/game_run.h"

using namespace eng;

void gameRun::missionIni() {}

void gameRun::missionViewDisp() {}

void gameRun::missStep1() {}

void gameRun::missStep2() {}

void gameRun::missStep3() {}

void gameRun::missStep4() {}

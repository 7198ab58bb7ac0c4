// Placeholder definitions; replaced as this file is written.
#include "match/game_run.h"

using namespace eng;

void gameRun::clickStart(eng::Widget*, eng::TouchPhase) {}

void gameRun::endStartAny() {}

void gameRun::Shuffle_PAE() {}

void gameRun::gameStartIni() {}

void gameRun::makeDeal_Pae() {}

void gameRun::Badak_ArrangeIni() {}

bool gameRun::checkBonusBadakPae() {
    return false;
}

void gameRun::getMachPae(objPos*) {}

void gameRun::CheckGoodunJa() {}

void gameRun::checkChangePaeFromLevel() {}

void gameRun::endBaseMoveToBadak(eng::Node*) {}

void gameRun::endBaseMoveToMine(eng::Node*) {}

void gameRun::endBaseMoveToOther(eng::Node*) {}

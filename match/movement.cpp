// Placeholder definitions; replaced as this file is written.
#include "match/game_run.h"

using namespace eng;

void gameRun::checkAnimate() {}

void gameRun::checkAniCommon() {}

void gameRun::endMoveUpSetBonusToBadak(eng::Node*) {}

void gameRun::endMoveFromBtnToGain(eng::Node*) {}

void gameRun::endBaseMoveToMine2(eng::Node*) {}

void gameRun::endBaseMoveToOther2(eng::Node*) {}

void gameRun::endMoveFromGainToGain(eng::Node*) {}

void gameRun::endMoveFromBadakToGain(eng::Node*) {}

void gameRun::endScaleMinimun(eng::Node*) {}

void gameRun::unvisibleMe(eng::Node*) {}

void gameRun::removeSPD(eng::Node*) {}

void gameRun::endMoveMYPAE(eng::Node*) {}

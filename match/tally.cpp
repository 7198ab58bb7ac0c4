// Placeholder definitions; replaced as this file is written.
#include "match/game_run.h"

using namespace eng;

void gameRun::computeAiJumsu() {}

void gameRun::computeMyJumsu() {}

void gameRun::checkAniARM() {}

void gameRun::endArmatureAni_DELAYTURN(eng::Armature*, eng::MovementEvent, const std::string&) {}

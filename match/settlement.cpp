// Placeholder definitions; replaced as this file is written.
#include "match/game_run.h"

using namespace eng;

void gameRun::endArmatureAni_WIN(eng::Armature*, eng::MovementEvent, const std::string&) {}

void gameRun::endArmatureAni_Stop(eng::Armature*, eng::MovementEvent, const std::string&) {}

void gameRun::endArmatureAni_FAIL(eng::Armature*, eng::MovementEvent, const std::string&) {}

void gameRun::callSetOkBtn(int) {}

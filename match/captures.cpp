// Placeholder definitions; replaced as this file is written.
#include "match/game_run.h"

using namespace eng;

void gameRun::endMoveBtnToBadak(eng::Node*, objPos*) {}

void gameRun::endMoveBtnToBadak_Empty(eng::Node*, objPos*) {}

void gameRun::endMovePoktanBtnToBadak() {}

objPae* gameRun::upSetPae(objPos*, int) {
    return nullptr;
}

void gameRun::endMoveCloseToBadak(eng::Node*) {}

void gameRun::endMoveCloseToBadakWithEffect(eng::Node*) {}

void gameRun::endMoveCloseToBadak_Empty(eng::Node*) {}

void gameRun::findBadakToOwner() {}

void gameRun::getOtherPees(int) {}

objPos* gameRun::findPosFromPaekind(int) {
    return nullptr;
}

void gameRun::checkBAK() {}

void gameRun::endArmatureAni(eng::Armature*, eng::MovementEvent, const std::string&) {}

void gameRun::endArmatureAni_SSAK(eng::Armature*, eng::MovementEvent, const std::string&) {}

void gameRun::endArmatureAni_PPUK(eng::Armature*, eng::MovementEvent, const std::string&) {}

void gameRun::endArmatureAni_PPUK_AI(eng::Armature*, eng::MovementEvent, const std::string&) {}

void gameRun::endArmatureAni_3PPUK(eng::Armature*, eng::MovementEvent, const std::string&) {}

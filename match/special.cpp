// Placeholder definitions; replaced as this file is written.
#include "match/game_run.h"

using namespace eng;

void gameRun::HundlePop(int) {}

void gameRun::HundlePopAI(int) {}

void gameRun::setPoktanMyArrayPos(int) {}

void gameRun::setPoktanOthArrayPos(int) {}

objPos* gameRun::getMyPoktanPae(int) {
    return nullptr;
}

objPos* gameRun::getOthPoktanPae(int) {
    return nullptr;
}

void gameRun::endMovePokTan(eng::Node*) {}

void gameRun::clickMyPoktan(eng::Widget*, eng::TouchPhase) {}

void gameRun::endArmatureAni_ChongTong(eng::Armature*, eng::MovementEvent, const std::string&) {}

void gameRun::SelectOneOfTwo_AI(objPos*) {}

void gameRun::makePop_SelectOneOfTwo(objPos*) {}

void gameRun::endMoveToNineToDoublePee(eng::Node*) {}

void gameRun::callSetOtherPoktan(int) {}

void gameRun::callSetHundle(int, bool) {}

void gameRun::callSetOneOfTwoPae(int) {}

void gameRun::callSetHundleAI(int) {}

void gameRun::callSetNineToDoublePee(bool) {}

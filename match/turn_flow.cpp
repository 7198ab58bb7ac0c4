// Placeholder definitions; replaced as this file is written.
#include "match/game_run.h"

using namespace eng;

void gameRun::ChangeStep() {}

void gameRun::clickMyPae(eng::Widget*, eng::TouchPhase) {}

void gameRun::otherClickPae(int) {}

void gameRun::MinePae_Arrange() {}

void gameRun::OtherPae_Arrange() {}

void gameRun::MinePaeArrowVisible() {}

void gameRun::checkMyPaeIsPKIcon() {}

void gameRun::testNextPae() {}

void gameRun::clickBackView(eng::Widget*, eng::TouchPhase) {}

void gameRun::clickOtherView(eng::Widget*, eng::TouchPhase) {}

void gameRun::clickExit(eng::Widget*, eng::TouchPhase) {}

void gameRun::clickShop(eng::Widget*, eng::TouchPhase) {}

void gameRun::dispTagOne(int, int) {}

objPos* gameRun::getMyArrayPos(int) {
    return nullptr;
}

objPos* gameRun::getOthArrayPos(int) {
    return nullptr;
}

void gameRun::setEmptyMyArrayPos(int) {}

void gameRun::setEmptyOthArrayPos(int) {}

void gameRun::createAni_ArrageAndTurn() {}

void gameRun::createAni_StartMyArrange() {}

void gameRun::createAni_StartAiArrange() {}

void gameRun::update(float) {}

void gameRun::onKeyReleased(int) {}

void gameRun::callSetOtherClick(int) {}

void gameRun::callSetFromTestLay() {}

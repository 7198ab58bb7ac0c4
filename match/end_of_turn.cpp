// The end of a turn: tally, decisions, hand-over; and the continuations after a bonus card.
#include <cstdio>

#include "bridge/rez_native.h"
#include "data/global_string.h"
#include "dialogs/popup_layer.h"
#include "engine/action.h"
#include "engine/timing.h"
#include "match/armature_wait.h"
#include "match/flow_kit.h"
#include "match/game_run.h"
#include "match/test_layer.h"
#include "rules/rulebook.h"
#include "rules/static.h"
#include "state/globals.h"
#include "ui/sound.h"
#include "ui/util_image.h"
#include "util/utilss.h"

using namespace eng;
using namespace flowkit;

// --- End of a turn --------------------------------------------------------------------------

void gameRun::createAni_ArrageAndTurn() {
    const int mover = rules().whoseTurn;
    const Badges badges = layOutCaptures();
    payFirstPpuk(mover);
    offerMission();
    if (offerNineMonth(mover)) return;  // the answer runs this routine again
    refreshTable(badges);
    handOver();
    if (endOnThirdPpuk()) return;
    wakeNextMover();
    aniBusy = false;
    checkBAK();
    if (offerGoStopIfDue()) return;
    checkMyPaeIsPKIcon();
    endOnHandsEmpty();
}

gameRun::Badges gameRun::layOutCaptures() {
    Static::arrangeBadak(&badak);
    Static::arrangeGWANG(&myGwangPile, 0);
    Static::arrangeTEN(&myTenPile, 0);
    Static::arrangeFive(&myFivePile, 0);
    Badges b;
    b.mine = Static::arrangeOne(&myPeePile, 0);
    Static::arrangeGWANG(&othGwangPile, 1);
    Static::arrangeTEN(&othTenPile, 1);
    Static::arrangeFive(&othFivePile, 1);
    b.other = Static::arrangeOne(&othPeePile, 1);
    return b;
}

// A stuck pile on the mover's first play is paid at once.
void gameRun::payFirstPpuk(int mover) {
    bool& shown = mover ? ppukShownAi : ppukShownMine;
    const int plays = mover ? aiPlayCount : myPlayCount;
    const int ppuk = mover ? PPUK_Ai : PPUK_My;
    if (!roundOver::firstPpukDue(shown, plays, ppuk)) return;
    shown = true;
    Sound::playEffect("fx/fx_popup.mp3");
    if (popup) popup->dispPPuk(mover == 1);
    if (aiLayer) aiLayer->popupBusy = true;
    // The ppuk notice shows the mission.
    if (roundOver::missionDue(myPlayCount, aiPlayCount, false)) missionShown = true;
}

// The mission, once both sides have played their first card.
void gameRun::offerMission() {
    if (!roundOver::missionDue(myPlayCount, aiPlayCount, missionShown)) return;
    missionShown = true;
    setShown(myTurnMark, false);
    if (aiLayer) aiLayer->popupBusy = true;
    Sound::playEffect("fx/fx_popup.mp3");
    if (popup) popup->dispMission();
}

// The nine-month animal may count as a double pee: the user is asked, the opponent moves it.
// True when the end of the turn waits for that.
bool gameRun::offerNineMonth(int mover) {
    const bool asked = mover ? nineAskedAi : nineAskedMine;
    PosArray& tens = mover ? othTenPile : myTenPile;
    if (!roundOver::nineMonthDue(asked, Static::tally(mover).peePoints,
                                 Static::getFindNinePae(&tens) >= 0))
        return false;
    if (mover == 0) {
        Sound::playEffect("fx/fx_popup.mp3");
        if (popup) popup->dispNineToDoublePee();
    } else {
        nineAskedAi = true;
        moveNineToPee(1);  // its arrival runs this routine again
    }
    return true;
}

// Badges, hints, hands, and the tally.
void gameRun::refreshTable(Badges badges) {
    dispTagOne(badges.mine, 0);
    dispTagOne(badges.other, 1);
    CheckGoodunJa();
    MinePae_Arrange();
    OtherPae_Arrange();
    if (!chongtongHold) block(blockLayout, false);  // a chongtong waits for its answer
    computeAiJumsu();
    computeMyJumsu();
    reportPlay();
}

void gameRun::handOver() {
    Static& st = rules();
    st.whoseTurn = st.whoseTurn == 0 ? 1 : 0;
    testNextPae();
    if (st.whoseTurn == 0) MinePaeArrowVisible();
    ++turnCount;
}

bool gameRun::endOnThirdPpuk() {
    const int winner = rulebook::threePpukWinner(PPUK_My, PPUK_Ai);
    if (step != 3 || winner < 0) return false;
    if (aiLayer) aiLayer->setAiSleep();
    endRound(winner, rulebook::EndWay::ThreePpuk);
    aniBusy = false;
    return true;
}

void gameRun::wakeNextMover() {
    if (rules().whoseTurn == 1) {
        if (aiLayer) aiLayer->AITurn();
        setShown(othTurnMark, aiPlayCount < rulebook::kPlaysPerRound);
        setShown(myTurnMark, false);
        checkChangePaeFromLevel();
    } else {
        if (aiLayer) aiLayer->setAiSleep();
        setShown(othTurnMark, false);
        setShown(myTurnMark, myPlayCount < rulebook::kPlaysPerRound);
        Sound::playEffect(kFxPlayer);
    }
}

roundOver::AfterTurn gameRun::afterTurn() const {
    return roundOver::afterTurn(tableRound());
}

// Go or Stop, the user asked first. True when a decision was due.
bool gameRun::offerGoStopIfDue() {
    const roundOver::AfterTurn a = afterTurn();
    if (a.due != roundOver::Due::GoStop && a.due != roundOver::Due::LastCard) return false;
    offerGoStop(a.side, a.due == roundOver::Due::LastCard);
    return true;
}

void gameRun::offerGoStop(int side, bool lastCard) {
    setShown(myTurnMark, false);
    setShown(othTurnMark, false);
    block(blockLayout, true);
    if (aiLayer) aiLayer->decisionHold = true;
    if (lastCard) {
        endRound(side, rulebook::EndWay::LastCard);
    } else if (aiLayer && aiLayer->popupBusy) {
        (side == 0 ? goStopPendingMine : goStopPendingAi) = true;  // shown once the popup closes
        popupWaitFrames = 0;
    } else {
        showGoStop(side);
    }
}

void gameRun::showGoStop(int side) {
    Sound::playEffect("fx/fx_popup.mp3");
    if (side == 0) {
        if (popup) popup->dispGoStop();
        return;
    }
    aiGoStopPending = true;
    if (popup) popup->dispGoStop_AI(Static::checkGoStopAI(aiPlayCount) != 0);
}

void gameRun::endOnHandsEmpty() {
    const roundOver::AfterTurn a = afterTurn();
    if (a.due != roundOver::Due::HandsEmpty) return;
    if (aiLayer) aiLayer->setAiSleep();
    endRound(a.side, rulebook::EndWay::HandsEmpty);
}

// --- Continuing after a bonus card from the hand --------------------------------------------

void gameRun::createAni_StartMyArrange() {
    const int myBadge = Static::arrangeOne(&myPeePile, 0);
    const int othBadge = Static::arrangeOne(&othPeePile, 1);
    dispTagOne(myBadge, 0);
    dispTagOne(othBadge, 1);
    CheckGoodunJa();
    MinePae_Arrange();
    if (!chongtongHold) block(blockLayout, false);  // a chongtong waits for its answer
    computeAiJumsu();
    computeMyJumsu();
    reportPlay();
    testNextPae();
    aniBusy = false;
    checkMyPaeIsPKIcon();
    MinePaeArrowVisible();
}

void gameRun::createAni_StartAiArrange() {
    const int myBadge = Static::arrangeOne(&myPeePile, 0);
    const int othBadge = Static::arrangeOne(&othPeePile, 1);
    dispTagOne(myBadge, 0);
    dispTagOne(othBadge, 1);
    CheckGoodunJa();
    scheduleOnce(
        "flow.othArrange", [this](float) { OtherPae_Arrange(); }, 0.1f * speedFactor);
    if (!chongtongHold) block(blockLayout, false);  // a chongtong waits for its answer
    computeAiJumsu();
    computeMyJumsu();
    reportPlay();
    testNextPae();
    checkChangePaeFromLevel();
    if (aiLayer) aiLayer->AITurn();
    aniBusy = false;
}

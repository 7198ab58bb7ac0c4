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
#include "rules/static.h"
#include "rules/test_layer.h"
#include "state/globals.h"
#include "ui/sound.h"
#include "ui/util_image.h"
#include "util/utilss.h"

using namespace eng;
using namespace flowkit;

// --- End of a turn --------------------------------------------------------------------------

void gameRun::createAni_ArrageAndTurn() {
    const int mover = rules().whoseTurn;

    // 1. Floor and piles laid out again.
    Static::arrangeBadak(&badak);
    Static::arrangeGWANG(&myGwangPile, 0);
    Static::arrangeTEN(&myTenPile, 0);
    Static::arrangeFive(&myFivePile, 0);
    const int myBadge = Static::arrangeOne(&myPeePile, 0);
    Static::arrangeGWANG(&othGwangPile, 1);
    Static::arrangeTEN(&othTenPile, 1);
    Static::arrangeFive(&othFivePile, 1);
    const int othBadge = Static::arrangeOne(&othPeePile, 1);

    // 2. A stuck pile on the first play is paid at once.
    if (mover == 0 && !ppukShownMine && myPlayCount == 1 && PPUK_My == 1) {
        ppukShownMine = true;
        Sound::playEffect("fx/fx_popup.mp3");
        if (popup) popup->dispPPuk(false);
        if (aiLayer) aiLayer->popupBusy = true;
        if (myPlayCount == 1 && aiPlayCount == 1) missionShown = true;
    } else if (mover == 1 && !ppukShownAi && aiPlayCount == 1 && PPUK_Ai == 1) {
        ppukShownAi = true;
        Sound::playEffect("fx/fx_popup.mp3");
        if (popup) popup->dispPPuk(true);
        if (aiLayer) aiLayer->popupBusy = true;
        if (myPlayCount == 1 && aiPlayCount == 1) missionShown = true;
    }

    // 3. The mission once both sides have played their first card.
    if (myPlayCount == 1 && aiPlayCount == 1 && !missionShown) {
        missionShown = true;
        setShown(myTurnMark, false);
        if (aiLayer) aiLayer->popupBusy = true;
        Sound::playEffect("fx/fx_popup.mp3");
        if (popup) popup->dispMission();
    }

    // 4. The nine-month animal may count as a double pee.
    if (mover == 0 && !nineAskedMine && Static::tally(0).peePoints >= 8 &&
        Static::getFindNinePae(&myTenPile) >= 0) {
        Sound::playEffect("fx/fx_popup.mp3");
        if (popup) popup->dispNineToDoublePee();
        return;  // the answer runs this routine again
    }
    if (mover == 1 && !nineAskedAi && Static::tally(1).peePoints >= 8 &&
        Static::getFindNinePae(&othTenPile) >= 0) {
        nineAskedAi = true;
        moveNineToPee(1);  // its arrival runs this routine again
        return;
    }

    // 5. Badges, hints, hands, and the tally.
    dispTagOne(myBadge, 0);
    dispTagOne(othBadge, 1);
    CheckGoodunJa();
    MinePae_Arrange();
    OtherPae_Arrange();
    if (!chongtongHold) block(blockLayout, false);  // a chongtong waits for its answer
    computeAiJumsu();
    computeMyJumsu();
    reportPlay();

    // 6. The turn goes over.
    Static& st = rules();
    st.whoseTurn = st.whoseTurn == 0 ? 1 : 0;
    testNextPae();
    if (st.whoseTurn == 0) MinePaeArrowVisible();
    ++turnCount;

    // 7. A third stuck pile wins the round at once.
    if (step == 3 && (PPUK_Ai > 2 || PPUK_My > 2)) {
        if (aiLayer) aiLayer->setAiSleep();
        endFrameCount = 0;
        WHO_WIN = PPUK_Ai > 2 ? 1 : 0;
        step = 4;
        aniBusy = false;
        return;
    }

    // 8, 9. The next mover.
    if (st.whoseTurn == 1) {
        if (aiLayer) aiLayer->AITurn();
        setShown(othTurnMark, aiPlayCount < 10);
        setShown(myTurnMark, false);
        checkChangePaeFromLevel();
    } else {
        if (aiLayer) aiLayer->setAiSleep();
        setShown(othTurnMark, false);
        setShown(myTurnMark, myPlayCount < 10);
        Sound::playEffect(kFxPlayer);
    }

    // 10.
    aniBusy = false;
    checkBAK();

    // 11, 12. Go or Stop, the user first.
    auto decide = [this](int side) {
        setShown(myTurnMark, false);
        setShown(othTurnMark, false);
        block(blockLayout, true);
        if (aiLayer) aiLayer->decisionHold = true;
        const int plays = side == 0 ? myPlayCount : aiPlayCount;
        if (plays == 10) {
            WHO_WIN = side;
            endFrameCount = 0;
            step = 4;
        } else if (aiLayer && aiLayer->popupBusy) {
            (side == 0 ? goStopPendingMine : goStopPendingAi) = true;
            popupWaitFrames = 0;
        } else if (side == 0) {
            Sound::playEffect("fx/fx_popup.mp3");
            if (popup) popup->dispGoStop();
        } else {
            aiGoStopPending = true;
            Sound::playEffect("fx/fx_popup.mp3");
            if (popup) popup->dispGoStop_AI(Static::checkGoStopAI(aiPlayCount) != 0);
        }
    };
    if (JUM_My >= 7 && (GO_My == 0 || JUM_My > Static::tally(0).lastGoScore)) {
        decide(0);
        return;
    }
    if (JUM_Ai >= 7 && (GO_Ai == 0 || JUM_Ai > Static::tally(1).lastGoScore)) {
        decide(1);
        return;
    }

    // 13. Both hands played out: the higher score wins, a tie goes to the user.
    checkMyPaeIsPKIcon();
    if (myPlayCount == 10 && aiPlayCount == 10) {
        if (aiLayer) aiLayer->setAiSleep();
        endFrameCount = 0;
        WHO_WIN = JUM_Ai > JUM_My ? 1 : 0;
        step = 4;
    }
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

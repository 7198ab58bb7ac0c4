// Round end: the result animation, the result codes the dialogs send back, the next round and
// leaving the match.
#include <string>

#include "bridge/rez_native.h"
#include "bridge/service_ids.h"
#include "data/global_string.h"
#include "dialogs/popup_layer.h"
#include "engine/action.h"
#include "engine/director.h"
#include "match/armature_wait.h"
#include "match/game_run.h"
#include "match/match_exits.h"
#include "match/test_layer.h"
#include "rules/rulebook.h"
#include "rules/static.h"
#include "rules/table_tags.h"
#include "state/globals.h"
#include "state/records.h"
#include "ui/sound.h"
#include "ui/util_image.h"
#include "util/utilss.h"

using namespace eng;

// --- Step 4 ---------------------------------------------------------------------------------

void gameRun::updateRoundOver() {
    // The guard makes this block run on the first frame after the round ends, because the layout
    // it shows then stays visible. The turn marks go out with it.
    if (blockLayout && !blockLayout->isVisible()) {
        blockLayout->setVisible(true);
        blockLayout->setTouchEnabled(true);
        if (othTurnMark) othTurnMark->setVisible(false);
        if (myTurnMark) myTurnMark->setVisible(false);
    }
    if (!driverWaitDone()) return;  // the shared 99-frame rule
    popupWaitFrames = 0;
    // endRound() zeroes the counter, so the tenth call that gets past the wait starts the
    // animation. Testing for exactly 10 makes it start once, though the counter keeps rising.
    if (++endFrameCount == 10) startResultAnimation();
}

// The end record is armed before any animation or dialog, because callSettled() and
// reportRoundEnd() ignore a round that is not armed.
void gameRun::startResultAnimation() {
    armRoundEnd(roundEndWay());
    const bool won = WHO_WIN == 0;
    // A win plays one movement. A loss starts at stage 1, whose end handler plays "ani_lose" as
    // stage 2 before the dialog opens.
    playRoundEndArmature(won ? "ani_vitory" : "ani_stop", won ? 0 : 1);
    Sound::playEffect(won ? "fx/fx_win.mp3" : "fx/fx_lose.mp3");
}

// stage 0 win, 1 stop (the loss's first half), 2 loss.
void gameRun::playRoundEndArmature(const char* movement, int stage) {
    Armature* arm = Armature::create("go_eff_re");
    arm->setPosition(568, 320);
    addChild(arm, 2000, kRoundEndArmTag);
    // Once, on the movement's end or after 5 s of frame time if it never ends.
    armatureWait::onEnd(arm, [this, stage](Armature* a, MovementEvent ev, const std::string& m) {
        // Whatever event ends the wait, the handler receives Complete. Their own checks for
        // Complete would otherwise drop an ending that came from the timeout, and no dialog would
        // open.
        if (ev == MovementEvent::Start) return;
        if (stage == 0)
            endArmatureAni_WIN(a, MovementEvent::Complete, m);
        else if (stage == 1)
            endArmatureAni_Stop(a, MovementEvent::Complete, m);
        else
            endArmatureAni_FAIL(a, MovementEvent::Complete, m);
    });
    arm->play(movement, -1, 0);
}

// Accepts null and an armature that has already left the scene.
void gameRun::removeRoundEndArmature(eng::Armature* arm) {
    if (arm && arm->parent()) arm->removeFromParent();
}

void gameRun::endArmatureAni_WIN(eng::Armature* arm, eng::MovementEvent ev, const std::string&) {
    if (ev != MovementEvent::Complete) return;
    removeRoundEndArmature(arm);
    Sound::playEffect("fx/fx_popup.mp3");
    if (popup) popup->dispWIN();
}

// First half of a loss: swaps the finished armature for a new one under the same tag and opens no
// dialog yet.
void gameRun::endArmatureAni_Stop(eng::Armature* arm, eng::MovementEvent ev, const std::string&) {
    if (ev != MovementEvent::Complete) return;
    removeRoundEndArmature(arm);
    playRoundEndArmature("ani_lose", 2);
    // Keeps the counter past 10, so updateRoundOver() cannot start the result animation a second
    // time: its next increment gives 12.
    endFrameCount = 11;
}

void gameRun::endArmatureAni_FAIL(eng::Armature* arm, eng::MovementEvent ev, const std::string&) {
    if (ev != MovementEvent::Complete) return;
    removeRoundEndArmature(arm);
    Sound::playEffect("fx/fx_popup.mp3");
    if (popup) popup->dispFAIL();
}

// --- Why the round ended, and the transcript's end record ------------------------------------

void gameRun::endRound(int winner, rulebook::EndWay way) {
    // Moves the table to step 4 and restarts the count that leads to the animation. Storing the
    // way here makes roundEndWay() return it instead of working it out from the scores.
    WHO_WIN = winner;
    endFrameCount = 0;
    step = 4;
    endWay = way;
    endWayKnown = true;
}

rulebook::EndWay gameRun::roundEndWay() const {
    if (endWayKnown) return endWay;
    // A table put into step 4 directly (tests stage rounds that way): read from the state.
    const int w = WHO_WIN == 1 ? 1 : 0;
    // Judged from the winner's own counts. Without a stop or three ppuk, 7 points with no Go gives
    // "last_card", while 8 points after a Go made at 8 gives "hands_empty", since the score has
    // not risen since.
    return rulebook::endWayOf(stopCalled, w ? PPUK_Ai : PPUK_My, w ? JUM_Ai : JUM_My,
                              w ? GO_Ai : GO_My, Static::tally(w).lastGoScore);
}

const char* gameRun::roundEndWhy() const {
    return rulebook::endWayName(roundEndWay());
}

// Takes the winner from WHO_WIN, so that must be set first; any value other than 1 counts as the
// user. It also hands GUM_MY to the records as it stands before the result dialog opens.
void gameRun::armRoundEnd(rulebook::EndWay way) {
    const int w = WHO_WIN == 1 ? 1 : 0;
    const RoundEnd e = roundOver::termsOf(tableRound(), w, way, Static::getJum_Gumek());
    roundEnd = RoundEndRecord::of(e);
    roundEndArmed = true;
    const int baks = roundEnd.peeBak + roundEnd.gwangBak + roundEnd.mungBak + roundEnd.goBak;
    records::arm({.opponent = PC_LEVEL,
                  .winner = w,
                  .points = roundEnd.points,
                  .go = roundEnd.go,
                  .baks = baks},
                 GUM_MY);
}

void gameRun::callSettled(const settlement::Outcome& o) {
    // Only what settles the armed round goes into its record: a first stuck pile's payment
    // during play does not.
    if (!roundEndArmed) return;
    // The amount moved is taken from the round's own payment, but a bankruptcy is recorded
    // whatever kind of settlement caused it.
    if (o.kind == settlement::Kind::Round) roundEnd.moved = o.moved;
    if (o.opponentBankrupt) {
        roundEnd.bankruptcies = o.bankruptcy.count;
        roundEnd.refill = o.bankruptcy.refill;
        roundEnd.newStake = o.bankruptcy.stake;
    }
}

void gameRun::reportRoundEnd(int code) {
    if (!roundEndArmed) return;
    // Disarming first means a second result code for the same round reports nothing, so the
    // transcript gets one end record per armed round.
    roundEndArmed = false;
    if (code == resultCode::CarryOver) roundEnd.carryOver = true;
    if (code == resultCode::OpponentBankrupt) roundEnd.opponentBankrupt = true;
    // The carry-over choice is logged only when the user won and the round could be carried over:
    // 1 if taken, 0 if any other code closed the round. It reads the record's millgi because the
    // global one changes with a carry-over, for example from 1 to 2.
    if (roundEnd.winner == 0 && rulebook::canCarryOver(roundEnd.millgi))
        matchLog().onDecision(*this, 0, "carry_over", code == resultCode::CarryOver ? 1 : 0);
    matchLog().onRoundEnd(*this, roundEnd);
}

// --- Result codes ----------------------------------------------------------------------------

void gameRun::freeDriver() {
    // Lets the opponent's driver run again after a popup. decisionHold is left alone; the Go and
    // play-on paths release that themselves.
    if (!aiLayer) return;
    aiLayer->popupBusy = false;
    aiLayer->aiTimer = 0;
}

// Rewrites both captions but can only enable the buttons. With a count of 0 the caption changes,
// while opacity and touch stay as they were.
void gameRun::refreshPeekButtons() {
    if (backViewBtn) {
        if (auto* l = dynamic_cast<Label*>(backViewBtn->getChildByTag(tableTag::PeekCount)))
            l->setString(Utilss::formatNumber(strings->getString(1501), GBACKVIEW));
        // The deck peek works once a round: a used one stays spent.
        if (GBACKVIEW >= 1 && !backViewOn) {
            backViewBtn->setOpacity(255);
            backViewBtn->setTouchEnabled(true);
        }
    }
    if (otherViewBtn) {
        if (auto* l = dynamic_cast<Label*>(otherViewBtn->getChildByTag(tableTag::PeekCount)))
            l->setString(Utilss::formatNumber(strings->getString(1503), GOTHVIEW));
        if (GOTHVIEW >= 1) {
            otherViewBtn->setOpacity(255);
            otherViewBtn->setTouchEnabled(true);
        }
    }
}

// Dialogs report the user's choice here as a code. Codes without a case, such as 0 or 8002, change
// nothing.
void gameRun::callSetOkBtn(int code) {
    switch (code) {
        case resultCode::MissionSeen:
            isViewMission = true;
            missionViewDisp();
            freeDriver();
            break;
        case resultCode::NextRoundUserLeads:
        case resultCode::CarryOver:
        case resultCode::NextRoundOpponentLeads:
            // The report goes out before the next round starts, while the table still holds the
            // finished round.
            reportRoundEnd(code);
            startNextRound(code);
            break;
        case resultCode::LeaveMatch:
        case resultCode::OpponentBankrupt:
            reportRoundEnd(code);
            // The epilogue needs both the bankruptcy code and opponent 9. The same code against
            // opponent 3 leads to the menu, as does a plain leave.
            leaveMatch(code == resultCode::OpponentBankrupt && PC_LEVEL == 9);
            break;
        case resultCode::PlayerBankrupt:
            reportRoundEnd(code);
            leaveFor(matchExits().bankruptcy, "bankruptcy");
            break;
        case resultCode::ChongtongCollect:
            // A claimed chongtong skips endRound() and the result animation, so the winner is set
            // and the record armed here, in that order, before the dialog opens.
            WHO_WIN = 0;
            armRoundEnd(rulebook::EndWay::Chongtong);
            matchLog().onDecision(*this, 0, "chongtong", 1);
            Sound::playEffect("fx/fx_popup.mp3");
            if (popup) popup->dispWinChongTong();
            break;
        case resultCode::ChongtongPlayOn:
            matchLog().onDecision(*this, 0, "chongtong", 0);
            if (aiLayer) {
                aiLayer->decisionHold = false;
                aiLayer->aiTimer = 0;
            }
            break;
        case resultCode::FirstPpukClosed:
            changeGumek();
            // While the mission is on screen popupBusy holds the driver; MissionSeen releases it
            // through freeDriver(). If no mission is due, the driver is freed at once.
            if (roundOver::missionDue(myPlayCount, aiPlayCount, isViewMission)) {
                missionShown = true;
                if (myTurnMark) myTurnMark->setVisible(false);
                if (aiLayer) aiLayer->popupBusy = true;
                Sound::playEffect("fx/fx_popup.mp3");
                if (popup) popup->dispMission();
            } else {
                freeDriver();
            }
            break;
        case resultCode::UserGo:
            declareGo(0);
            break;
        case resultCode::OpponentGo:
            aiGoStopPending = false;
            declareGo(1);
            break;
        case resultCode::UserStop:
        case resultCode::OpponentStop:
            // The pending flag belongs to the opponent's choice, so a stop by the user leaves it
            // alone.
            if (code == resultCode::OpponentStop) aiGoStopPending = false;
            matchLog().onDecision(*this, code == resultCode::UserStop ? 0 : 1, "go_stop", 0);
            stopCalled = true;
            // The hold keeps the driver from acting while the table moves on to the round end.
            if (aiLayer) aiLayer->decisionHold = true;
            endRound(code == resultCode::UserStop ? 0 : 1, rulebook::EndWay::Stop);
            break;
        case resultCode::PeekCountsChanged:
            refreshPeekButtons();
            break;
        default:
            break;
    }
}

void gameRun::declareGo(int side) {
    // A reference, so the shared rule updates the side's global directly. With 8 points and no Go
    // yet, the count becomes 1 and lastGoScore becomes 8, the mark later scores are compared with.
    int& go = side ? GO_Ai : GO_My;
    roundOver::declareGo(go, Static::tally(side).lastGoScore, side ? JUM_Ai : JUM_My);
    if (side) {
        changeAiInfo();
    } else {
        changeMyInfo();
    }
    matchLog().onDecision(*this, side, "go_stop", 1);
    if (aiLayer) {
        aiLayer->aiTimer = 0;
        // The decision is over, so its hold is lifted, but popupBusy is set for the announcement
        // queued below.
        aiLayer->popupBusy = true;
        aiLayer->decisionHold = false;
    }
    // Queued after the count has gone up, so a first Go is announced with 1.
    queueAnnouncement(7, 568, 320, go);
    if (side == 0 && NativeUtils::isSignedIn()) {
        NativeUtils::incrementAchievement(ServiceIds::kGoCalls, 1);
        if (GO_My >= 9) NativeUtils::unlockAchievement(ServiceIds::kNineGo);
    }
}

// --- Next round and leaving ------------------------------------------------------------------

void gameRun::removeCardWidgets() {
    if (!centAry) return;
    // Each card may own up to six widgets, some of them missing or already detached. The list is
    // emptied last because the widgets are reached through its cards.
    for (objPae* p : *centAry) {
        for (Node* n : {static_cast<Node*>(paeView(p)->shadowImage.get()),
                        static_cast<Node*>(paeView(p)->backImage.get()),
                        static_cast<Node*>(paeView(p)->faceImage.get()),
                        static_cast<Node*>(paeView(p)->pileImage.get()),
                        static_cast<Node*>(paeView(p)->miniImage.get()),
                        static_cast<Node*>(paeView(p)->handButton.get())})
            if (n && n->parent()) n->removeFromParent();
    }
    centAry->clear();
}

// Clears the old table first, then resets the round state, hides leftover marks and schedules the
// deal. The scene itself is reused, so anything not cleared here or in the reset carries over.
void gameRun::startNextRound(int code) {
    for (PosArray* a : {&badak, &myHand, &othHand, &myPeePile, &myFivePile, &myTenPile,
                        &myGwangPile, &othPeePile, &othFivePile, &othTenPile, &othGwangPile})
        Static::clearAllPaes(a);
    removeCardWidgets();
    if (aiLayer && aiLayer->cardPanel) aiLayer->cardPanel->removeAllChildren();
    if (aiAry) aiAry->clear();
    removePoktanWidgets();
    gameStartIni();

    if (tableLayout) {
        // Each hand slot has two arrows, tagged as a base plus the slot index.
        for (int k = 0; k < tableTag::kHandSlots; ++k)
            for (int tag : {tableTag::HandMatchArrow + k, tableTag::HandGoodunjaArrow + k})
                if (Node* n = tableLayout->getChildByTag(tag)) n->setVisible(false);
        for (int tag : {tableTag::PileBadgeMine, tableTag::PileBadgeAi})
            if (Node* n = tableLayout->getChildByTag(tag)) n->setVisible(false);
    }
    for (ImageView* m : {setMark1, setMark2, setMark3, setMark4, setMark5, myTurnMark, othTurnMark})
        if (m) m->setVisible(false);
    if (missionPanel) {
        missionPanel->removeAllChildren();
        missionPanel->setPositionX(1200);
    }
    removeChildByTag(tableTag::MissionStamp);

    // The opponent leads only on its own code (802). The user leads after 8001 and also after a
    // carry-over (8008). whoseTurn must agree with firstPlayer.
    firstPlayer = code == resultCode::NextRoundOpponentLeads ? 1 : 0;
    Static::getInstance()->whoseTurn = firstPlayer;
    // A leftover stop would make roundEndWay() read a later round as stopped when it has to judge
    // from the state.
    stopCalled = false;

    if (startLayout) {
        startLayout->setVisible(false);
        startLayout->setTouchEnabled(false);
    }
    if (blockLayout) {
        blockLayout->setVisible(true);
        blockLayout->setTouchEnabled(true);
    }
    step = 0;
    // The deal waits a short, speed-scaled moment, so the card list is still empty when this
    // method returns.
    runAction(act::sequence({act::delay(0.1 * speedFactor), act::call([this] { Shuffle_PAE(); })}));
    Sound::playEffect("fx/fx_start.mp3");
}

void gameRun::removePoktanWidgets() {
    // Place-holders carry tableTag::Token + deck index; their records go with the lists.
    if (tableLayout) {
        // Matches are collected first because removing a node changes the child list being walked.
        // The tag range excludes its upper end.
        std::vector<Node*> doomed;
        for (Node* n : tableLayout->children())
            if (n->tag() >= tableTag::Token && n->tag() < tableTag::Token + tableTag::kSpan)
                doomed.push_back(n);
        for (Node* n : doomed) n->removeFromParent();
    }
    // The records are looked up through these lists, so they must be forgotten before the lists
    // are cleared.
    slotLayout::places().forgetAll(myPoktanList);
    slotLayout::places().forgetAll(othPoktanList);
    myPoktanList.clear();
    othPoktanList.clear();
}

void gameRun::leaveMatch(bool toEpilogue) {
    // Marks the match as over and switches to the menu music before changing scene. The player's
    // bankruptcy does not pass through here; it calls leaveFor() directly.
    isINGAME = false;
    Sound::playBGM("bgm/bgm_main.mp3", true);
    if (toEpilogue)
        leaveFor(matchExits().epilogue, "epilogue");
    else
        leaveFor(matchExits().menu, "menu");
}

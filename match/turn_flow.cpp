// Turn flow: the per-frame step machine and the user's and the opponent's plays.
#include <cstdio>

#include "bridge/rez_native.h"
#include "bridge/service_ids.h"
#include "data/global_string.h"
#include "dialogs/popup_layer.h"
#include "engine/action.h"
#include "engine/timing.h"
#include "match/armature_wait.h"
#include "match/flow_kit.h"
#include "match/game_run.h"
#include "match/test_layer.h"
#include "rules/round_turn.h"
#include "rules/rulebook.h"
#include "rules/static.h"
#include "rules/table_tags.h"
#include "state/globals.h"
#include "ui/sound.h"
#include "ui/util_image.h"
#include "util/utilss.h"

using namespace eng;
using namespace flowkit;

// --- Small helpers ------------------------------------------------------------------------

Node* gameRun::tableMark(int tag) {
    // Tags 0 to 99 are indexes into the cache; anything else gives null, as does a missing table.
    if (tag < 0 || tag >= 100 || !tableLayout) return nullptr;
    // A child once found is kept and not searched for again. One that was not found stays null and
    // is looked up on the next call.
    if (!tableMarks_[tag]) tableMarks_[tag] = tableLayout->getChildByTag(tag);
    return tableMarks_[tag];
}

// Hands the finished play to the observer before clearing it, since the observer gets the record
// itself. With no side set there is no play to report and the call does nothing.
void gameRun::reportPlay() {
    if (curPlay.side < 0) return;
    matchLog().onPlay(*this, curPlay);
    curPlay.clear();
}

// Counts its own calls, so it must be asked once a frame and only while a decision waits. The
// hundredth call (waited == 99) stops waiting: it clears popupBusy and answers true, so a popup
// flag left set cannot hold the decision forever. The caller puts popupWaitFrames back to 0
// afterwards.
bool gameRun::driverWaitDone() {
    const int waited = popupWaitFrames++;
    if (!aiLayer) return true;
    if (waited >= 99) {
        aiLayer->popupBusy = false;
        return true;
    }
    return !aiLayer->popupBusy;
}

// The single gate for a tap on a hand card. A play raises blockLayout as it starts, so a second
// tap during the same play fails here.
bool gameRun::userMayPlay() const {
    if (step != 3 || rules().whoseTurn != 0 || aiGoStopPending) return false;
    if (aniBusy) return false;
    if (blockLayout && blockLayout->isVisible()) return false;
    if (aiLayer && (aiLayer->decisionHold || !aiLayer->viewClosed)) return false;
    return true;
}

// Finds the slot by card index alone. The click handlers check isUsed and isBombToken themselves
// before they play from it.
objPos* gameRun::getMyArrayPos(int deckIdx) {
    for (objPos* s : myHand)
        if (s->paeIdx1 == deckIdx) return s;
    return nullptr;
}

objPos* gameRun::getOthArrayPos(int deckIdx) {
    for (objPos* s : othHand)
        if (s->paeIdx1 == deckIdx) return s;
    return nullptr;
}

void gameRun::setEmptyMyArrayPos(int deckIdx) {
    if (objPos* s = getMyArrayPos(deckIdx)) emptySlot(s);
}

void gameRun::setEmptyOthArrayPos(int deckIdx) {
    if (objPos* s = getOthArrayPos(deckIdx)) emptySlot(s);
}

// --- The step machine ---------------------------------------------------------------------

void gameRun::update(float dt) {
    // Steps 0 and 2 have no work per frame: ChangeStep leads out of them, from 0 to 1 and from 2
    // to 3.
    switch (step) {
        case 1:
            showDeckCard();
            return;
        case 3:
            updatePlaying(dt);
            return;
        case 4:
            updateRoundOver();
            return;
        default:
            return;
    }
}

// One deck back a frame; the deal starts once all are shown.
void gameRun::showDeckCard() {
    if (!centAry) return;
    if (deckShown < static_cast<int>(centAry->size())) {
        if (objPae* p = (*centAry)[deckShown])
            if (paeView(p)->backImage) paeView(p)->backImage->setVisible(true);
        ++deckShown;
    }
    // Tested after the increment, so the frame that shows the last card also starts the deal, and
    // an empty deck starts it at once.
    if (deckShown >= static_cast<int>(centAry->size())) {
        // The step moves on before the deal is made, so this routine does not run again and
        // ChangeStep finds step 2 when it is called.
        step = 2;
        makeDeal_Pae();
    }
}

void gameRun::updatePlaying(float dt) {
    coverHandWhileOpponentPlays();
    releaseChongtongHold();
    // A queued move starts only when none is running; aniBusy keeps the next one waiting.
    if (aniQueueActive && !aniBusy) checkAnimate();
    if (!effectQueue.empty()) checkAniCommon();
    if (!armQueue.empty()) checkAniARM();
    if (step != 3) return;  // a queued routine may have ended the round
    showDeferredGoStop();
    hurryUp(dt);
}

void gameRun::coverHandWhileOpponentPlays() {
    if (!myCover) return;
    const int turn = rules().whoseTurn;
    // The visible and touch flags together tell where the cover is. Setting both as the slide
    // starts makes this test fail on the next frame, so the slide is not restarted each frame.
    if (turn == 1 && !myCover->isVisible() && !myCover->isTouchEnabled()) {
        myCover->stopAllActions();
        myCover->setVisible(true);
        myCover->setTouchEnabled(true);
        myCover->runAction(act::moveTo(0.3, {0, 0}));
    } else if (turn == 0 && myCover->isVisible() && myCover->isTouchEnabled()) {
        myCover->stopAllActions();
        // Touch goes off at once but the cover stays visible until the slide ends. If the
        // opponent's turn comes back within those 0.3 seconds, the cover first finishes hiding and
        // then slides in again.
        myCover->setTouchEnabled(false);
        myCover->runAction(act::sequence({act::moveTo(0.3, {0, -225}), act::hide()}));
    }
}

// A chongtong announced before the first play keeps the table blocked until it is answered
// (the answer clears the driver's halt flag).
void gameRun::releaseChongtongHold() {
    if (!chongtongHold || !aiLayer || aiLayer->decisionHold) return;
    chongtongHold = false;
    // On the opponent's turn, or with card moves still queued, the table stays blocked even though
    // the hold is over.
    if (rules().whoseTurn == 0 && !aniQueueActive) block(blockLayout, false);
}

// A Go/Stop decision that came while a popup was up, shown once the driver is free.
void gameRun::showDeferredGoStop() {
    // The pending flag is tested first, so driverWaitDone counts only frames in which a decision
    // is really waiting.
    if (goStopPendingMine && driverWaitDone()) {
        popupWaitFrames = 0;
        goStopPendingMine = false;
        showGoStop(0);
    }
    if (goStopPendingAi && driverWaitDone()) {
        popupWaitFrames = 0;
        goStopPendingAi = false;
        block(blockLayout, true);
        showGoStop(1);
    }
}

// The hurry-up voice, once a turn, seven seconds into the user's turn.
void gameRun::hurryUp(float dt) {
    if (rules().whoseTurn == 1) {
        turnTimer = 0;
        return;
    }
    turnTimer += dt;
    if (secondsReached(turnTimer, 7.0f)) {
        // Far below zero, so the voice would need another 1007 seconds to repeat in this turn. The
        // opponent's turn sets the timer back to 0 and arms it again.
        turnTimer = -1000;
        playVoice("fx/fx_5seconds");
    }
}

// Moves the round on from the two resting steps: 0 to the showing of the deck, 2 to play. In any
// other step the call does nothing.
void gameRun::ChangeStep() {
    if (step == 0) {
        step = 1;
        deckShown = 0;
        chongtongAnnounced = false;
        chongtongHold = false;
        return;
    }
    if (step != 2) return;
    // Set before the opponent's clock is started below, because callSetOtherClick drops moves
    // outside step 3.
    step = 3;
    checkMyPaeIsPKIcon();
    scheduleOnce(
        "flow.pkIcon", [this](float) { checkMyPaeIsPKIcon(); }, 0.5f * speedFactor);
    Static::arrangeBadak(&badak);
    // A chongtong announcement keeps the table blocked until it is answered.
    if (!chongtongHold) block(blockLayout, false);
    if (rules().whoseTurn == 1) {
        setShown(othTurnMark, true);
        setShown(myTurnMark, false);
        checkChangePaeFromLevel();
        if (aiLayer) aiLayer->AITurn();
    } else {
        setShown(othTurnMark, false);
        setShown(myTurnMark, true);
        MinePaeArrowVisible();
    }
    // Both buttons are first restored in full, which undoes the dimming of an earlier round. The
    // checks below then dim a button whose count is used up; it stays visible but takes no touch.
    for (Button* b : {backViewBtn, otherViewBtn}) {
        if (!b) continue;
        b->setVisible(true);
        b->setTouchEnabled(true);
        b->setOpacity(255);
    }
    if (backViewBtn && GBACKVIEW <= 0) {
        backViewBtn->setTouchEnabled(false);
        backViewBtn->setOpacity(150);
    }
    if (otherViewBtn && GOTHVIEW < 1) {
        otherViewBtn->setTouchEnabled(false);
        otherViewBtn->setOpacity(150);
    }
}

// --- The user's play ----------------------------------------------------------------------

void gameRun::clickMyPae(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::Ended || !sender || !userMayPlay()) return;
    // A hand button's tag is its card's deck index plus tableTag::HandButton.
    const int deckIdx = sender->tag() - tableTag::HandButton;
    objPae* card = Static::getPaeObj(deckIdx);
    objPos* slot = getMyArrayPos(deckIdx);
    // Only a card that lies in the hand now (not one in flight, not a place-holder).
    if (!card || !slot || !slot->isUsed || slot->isBombToken) return;

    setShown(nextPaeView, false);
    roundTurn::startTurn(tableRound().turn);
    // Raised before anything flies, so userMayPlay turns down further taps until the table is
    // freed.
    block(blockLayout, true);

    const int k = Static::getIndexMyAry(&myHand, deckIdx);
    if (k >= 0 && tableLayout) {
        setShown(tableMark(tableTag::HandMatchArrow + k), false);
        setShown(tableMark(tableTag::HandGoodunjaArrow + k), false);
    }
    setShown(paeView(card)->shadowImage, false);
    curPlay.clear();
    curPlay.side = 0;
    curPlay.card = card->paeNum;
    matchLog().onPlayStart(*this, 0, curPlay.card);

    Button* button = paeView(card)->handButton;

    if (Static::isBonusPae(card->paeNum)) {
        // Returns before myPlayCount goes up: a bonus card is not counted as one of the round's
        // plays.
        playBonusFromHand(0, card, slot);  // the user keeps the turn
        return;
    }

    ++myPlayCount;
    const int month = card->month;
    // Index of the floor pile of this month, negative when there is none.
    const int f = Static::checkBadakIdx(month, &badak);
    if (!playUnasked(0, rulebook::playKind(f >= 0, Static::getCountSamePae(&myHand, month)), card,
                     deckIdx, f)) {
        if (button) button->setTouchEnabled(false);
        // The card stays in its slot while the shake question is open (the question finds
        // its partners there, and the card is nowhere else yet); it leaves when it flies.
        HundlePop(deckIdx);
    }
}

// Starts the play and empties the card's slot, or returns false for ShakeAsked with nothing moved,
// so the caller can ask first. For OntoPile and Bomb, f must be a valid floor index; ToEmpty does
// not use it.
bool gameRun::playUnasked(int side, rulebook::PlayKind kind, objPae* card, int deckIdx, int f) {
    switch (kind) {
        case rulebook::PlayKind::ToEmpty:
            playToEmpty(side, card);
            break;
        case rulebook::PlayKind::ShakeAsked:
            return false;
        case rulebook::PlayKind::OntoPile:
            playOntoPile(side, card, badak[static_cast<std::size_t>(f)]);
            break;
        case rulebook::PlayKind::Bomb:
            playBomb(side, card, badak[static_cast<std::size_t>(f)]);
            break;
    }
    // Emptied only after the play has started: playBomb looks up the card's slot to find its
    // partners and would not find it in an emptied one.
    if (side)
        setEmptyOthArrayPos(deckIdx);
    else
        setEmptyMyArrayPos(deckIdx);
    return true;
}

void gameRun::playToEmpty(int side, objPae* card) {
    Button* button = paeView(card)->handButton;
    // Without a button nothing can fly, so the rules are not asked for a place.
    if (!button) return;
    const int e = roundTurn::toEmptyPlace(
        [this](int i) -> RoundSlot& { return *badak[static_cast<std::size_t>(i)]; },
        static_cast<int>(badak.size()), card->paeIdx, card->paeNum, card->month);
    // A negative index means no place was found, and the card does not fly.
    if (e < 0) return;
    objPos* place = badak[static_cast<std::size_t>(e)];
    // A hand arrangement still running would pull the button back towards its hand position during
    // the flight.
    button->stopActionByTag(kHandArrangeActionTag);
    button->setTouchEnabled(false);
    button->setLocalZOrder(100);
    // The place is captured now, so the landing works on the place chosen here even if the floor
    // changes meanwhile.
    Action* arrive = act::callN([this, place](Node* nd) { endMoveBtnToBadak_Empty(nd, place); });
    if (side == 0)
        button->runAction(act::sequence({act::moveTo(0.13, screenOf(place)), arrive}));
    else
        button->runAction(act::sequence(
            {act::delay(0.1 * speedFactor), act::moveTo(0.15, screenOf(place)), arrive}));
}

void gameRun::playOntoPile(int side, objPae* card, objPos* pile) {
    // The rules learn of the play as the flight starts, not when the card lands, and even if there
    // is no button to move.
    roundTurn::ontoPile(tableRound().turn, card->paeIdx, *pile);
    Button* button = paeView(card)->handButton;
    if (!button) return;
    button->stopActionByTag(kHandArrangeActionTag);
    button->setTouchEnabled(false);
    button->setLocalZOrder(100);
    const double secs = side == 0 ? 0.13 : 0.15;
    // The card shrinks as it flies and lands 10 off the pile's position each way, so the cards
    // below stay in sight.
    Action* fly =
        act::parallel({act::scaleTo(secs, 0.8f), act::moveTo(secs, screenOf(pile, 10, 10))});
    Action* arrive = act::callN([this, pile](Node* nd) { endMoveBtnToBadak(nd, pile); });
    if (side == 0)
        button->runAction(act::sequence({fly, arrive}));
    else
        button->runAction(act::sequence({act::delay(0.1 * speedFactor), fly, arrive}));
}

// Sends up to three cards of one month onto the pile, the played one last. At speedFactor 1 the
// user's cards start at 0.1, 0.15 and 0.2 seconds and the opponent's at 0, 0.2 and 0.3. Only the
// waits scale with speedFactor; the flight times are fixed. The partners land through
// endMovePokTan and the played card through endMoveBtnToBadak.
void gameRun::playBomb(int side, objPae* card, objPos* pile) {
    PosArray& hand = side == 0 ? myHand : othHand;
    auto slots = [&hand](int i) -> RoundSlot& { return *hand[static_cast<std::size_t>(i)]; };
    const int n = static_cast<int>(hand.size());
    const int played =
        hand.indexOf(side == 0 ? getMyArrayPos(card->paeIdx) : getOthArrayPos(card->paeIdx));
    // Hand positions of the partners. A negative entry means no partner; mate turns it into null,
    // which flyBombPartner skips.
    int mates[2];
    roundTurn::monthMates(slots, n, played, mates);
    // Applied before the panel is refreshed and the cards fly, while the partners are still in
    // their slots.
    if (played >= 0)
        roundTurn::bomb(tableRound().side(side), slots, played, mates, *pile, tableRound().turn);
    countBomb(side);
    auto mate = [&](int k) {
        return mates[k] >= 0 ? hand[static_cast<std::size_t>(mates[k])] : nullptr;
    };
    flyBombPartner(side, mate(0), pile, 10, side == 0 ? 0.1 : 0.0);
    flyBombPartner(side, mate(1), pile, 20, side == 0 ? 0.15 : 0.2);
    if (Button* b = liftForBomb(side, card)) {
        b->runAction(
            act::sequence({act::delay((side == 0 ? 0.2 : 0.3) * speedFactor),
                           act::moveTo(bombFlightSecs(side), screenOf(pile, 30, 30)),
                           act::callN([this, pile](Node* nd) { endMoveBtnToBadak(nd, pile); })}));
    }
    if (side == 0 && NativeUtils::isSignedIn())
        NativeUtils::incrementAchievement(ServiceIds::kBombs, 1);
}

// The bomb's counts are the rules' (roundTurn::bomb): the panel shows them.
void gameRun::countBomb(int side) {
    if (side == 0)
        changeMyInfo();
    else
        changeAiInfo();
    curPlay.events.push_back("bomb");
}

double gameRun::bombFlightSecs(int side) const {
    return side == 0 ? 0.13 : 0.15;
}

// A bomb card's button made ready to fly; the opponent's are shown face up in its corner first.
eng::Button* gameRun::liftForBomb(int side, objPae* p) {
    Button* b = paeView(p)->handButton;
    if (!b) return nullptr;
    b->stopAllActions();
    removeHandIcons(b);
    b->setTouchEnabled(false);
    b->setLocalZOrder(side == 0 ? 10 : 100);
    if (side == 1) {
        // The small picture is hidden, or the card would show twice: in the opponent's hand and
        // face up in the corner.
        if (paeView(p)->miniImage) paeView(p)->miniImage->setVisible(false);
        b->setPosition(755, 560);
        b->setScale(1);
        b->setVisible(true);
    }
    return b;
}

void gameRun::flyBombPartner(int side, objPos* slot, objPos* pile, float offset, double wait) {
    if (!slot) return;
    objPae* p = Static::getPaeObj(slot->paeIdx1);
    if (!p) return;
    setShown(paeView(p)->shadowImage, false);
    if (Button* b = liftForBomb(side, p)) {
        // The delay is optional, so the sequence is built in an array: the opponent's first
        // partner has wait 0 and gets two steps, the others three.
        Action* steps[3];
        std::size_t n = 0;
        if (wait > 0) steps[n++] = act::delay(wait * speedFactor);
        steps[n++] = act::moveTo(bombFlightSecs(side), screenOf(pile, offset, offset));
        steps[n++] = act::callN([this](Node* nd) { endMovePokTan(nd); });
        b->runAction(act::sequence(steps, n));
    }
    if (side == 0 && tableLayout) {
        const int k = myHand.indexOf(slot);
        setShown(tableMark(tableTag::HandMatchArrow + k), false);
        setShown(tableMark(tableTag::HandGoodunjaArrow + k), false);
    }
    // A partner's slot is handed to the poktan routine instead of being emptied here. The played
    // card's own slot is emptied by playUnasked.
    if (side == 0)
        setPoktanMyArrayPos(p->paeIdx);
    else
        setPoktanOthArrayPos(p->paeIdx);
}

// A bonus card from side's hand goes to its junk pile, the next deck card takes its hand slot,
// the other side pays one pee and the side plays again.
void gameRun::playBonusFromHand(int side, objPae* card, objPos* slot) {
    PosArray& pee = side == 0 ? myPeePile : othPeePile;
    int& peeCount = side == 0 ? myPeeCount : othPeeCount;
    curPlay.fromHandBonus = true;
    curPlay.events.push_back("bonus");
    // The count is also the index of the next free place: with 3 cards in the pile this one goes
    // to index 3 and the count becomes 4.
    if (objPos* pile = pee.at(static_cast<std::size_t>(peeCount))) {
        ++peeCount;
        fillSlot(pile, card);
        if (paeView(card)->pileImage) {
            paeView(card)->pileImage->setPosition(screenOf(pile));
            paeView(card)->pileImage->setLocalZOrder(pee.indexOf(pile));
            // Placed but kept hidden, because the hand button is still to fly there from the
            // queue.
            paeView(card)->pileImage->setVisible(false);
        }
        const Vec2 to = screenOf(pile);
        queueAni(kAniBtnToGain, card->paeIdx, to.x, to.y);
    }
    const int deckEnd = centAry ? static_cast<int>(centAry->size()) : 0;
    // The drawn card goes into the slot the bonus card left, so the hand keeps its size. A
    // negative result means nothing was drawn, and the slot is emptied instead.
    if (const int drawn = roundTurn::drawForHandBonus(deckPos, deckEnd); drawn >= 0) {
        objPae* next = (*centAry)[static_cast<std::size_t>(drawn)];
        curPlay.drawn = next->paeNum;
        fillSlot(slot, next);
        const Vec2 to = screenOf(slot);
        queueAni(side == 0 ? kAniToMyHand : kAniToOthHand, next->paeIdx, to.x, to.y);
    } else {
        emptySlot(slot);
    }
    getOtherPees(roundTurn::kHandBonusPees);
    // Queued last, so the hand is arranged after the moves queued above.
    queueAni(side == 0 ? kAniStartMyArrange : kAniStartAiArrange, -1);
    playVoice("fx/fx_piget");
    aniQueueActive = true;
}

// --- The opponent's play --------------------------------------------------------------------

void gameRun::callSetOtherClick(int deckIdx) {
    // A move from the driver that arrives outside play or on the user's turn is dropped.
    if (step != 3 || rules().whoseTurn != 1) return;
    otherClickPae(deckIdx);
}

// The opponent's counterpart of clickMyPae. It raises the same block and opens the play record in
// the same way, but its turn check is in callSetOtherClick.
void gameRun::otherClickPae(int deckIdx) {
    objPae* card = Static::getPaeObj(deckIdx);
    objPos* slot = getOthArrayPos(deckIdx);
    if (!card || !slot || !slot->isUsed || slot->isBombToken) return;

    block(blockLayout, true);
    roundTurn::startTurn(tableRound().turn);
    curPlay.clear();
    curPlay.side = 1;
    curPlay.card = card->paeNum;
    matchLog().onPlayStart(*this, 1, curPlay.card);

    setShown(paeView(card)->miniImage, false);
    if (Button* b = paeView(card)->handButton) {
        // The hand button serves as the face-up card in play.
        b->stopAllActions();
        b->setPosition(833, 570);
        b->setVisible(true);
        b->setTouchEnabled(false);
    }

    if (Static::isBonusPae(card->paeNum)) {
        playBonusFromHand(1, card, slot);
        return;
    }

    const int month = card->month;
    const int f = Static::checkBadakIdx(month, &badak);
    if (zzokRigged) {
        // Used up by this play even if the rig does not apply. A bonus card returns earlier and
        // leaves the flag for the next play.
        zzokRigged = false;
        if (roundTurn::kissRigApplies(f, deckPos)) {
            // The snapshot must come before the deck is changed, since the report compares against
            // it.
            const DeckSnapshot before = snapshotDeck();
            Static::changeCentAry_ZZOK(deckPos, month);
            reportDeckChange(before, "zzok");
        }
    }
    ++aiPlayCount;
    if (!playUnasked(1, rulebook::playKind(f >= 0, Static::getCountSamePae(&othHand, month)), card,
                     deckIdx, f))
        HundlePopAI(deckIdx);  // the card leaves its slot when the notice has closed
}

void gameRun::callSetFromTestLay() {
    Sound::playEffect("fx/fx_touch.mp3");  // the view's close button
    // Lift only the block the view itself set: a turn's moves may hold the table too.
    if (!viewBlockedTable) return;
    // Cleared along with the block, so a later call cannot lift a block that belongs to a turn.
    viewBlockedTable = false;
    block(blockLayout, false);
}

// Turn flow: the per-frame step machine, the user's and the opponent's plays, hand sorting and
// hints, the end of a turn, the peek items, the table's buttons and the Back key.
#include <cstdio>

#include "bridge/rez_native.h"
#include "data/global_string.h"
#include "dialogs/popup_layer.h"
#include "engine/action.h"
#include "engine/timing.h"
#include "match/armature_wait.h"
#include "match/game_run.h"
#include "rules/static.h"
#include "rules/test_layer.h"
#include "state/globals.h"
#include "ui/sound.h"
#include "ui/util_image.h"
#include "util/utilss.h"

using namespace eng;

namespace {

// Sound names past the short-string size, made once rather than on every play.
const std::string kFxPlayer = "fx/fx_player.mp3";

#ifndef GOSTOP_ACH_BOMB
#define GOSTOP_ACH_BOMB "achievement_bomb"
#endif
#ifndef GOSTOP_ACH_CHONGTONG
#define GOSTOP_ACH_CHONGTONG "achievement_chongtong"
#endif

constexpr int kEmptyCard = 10000;  // card number and deck index of an empty hand slot

Static& rules() {
    return *Static::getInstance();
}

// Hand order: by card number, an empty slot last whatever its fields say.
int sortKey(const objPos* s) {
    return s->isUsed ? s->paeNum1 : kEmptyCard;
}

// Stable insertion sort in place (no allocation; a hand has ten slots).
void sortHand(PosArray& hand) {
    for (std::size_t i = 1; i < hand.size(); ++i) {
        objPos* p = hand[i];
        std::size_t j = i;
        while (j > 0 && sortKey(hand[j - 1]) > sortKey(p)) --j;
        if (j == i) continue;
        p->retain();
        hand.erase(i);
        hand.insert(j, p);
        p->release();
    }
}

void emptySlot(objPos* s) {
    s->isUsed = false;
    s->isBombToken = false;
    s->shakeMark = false;
    s->bombMark = false;
    s->paeNum1 = kEmptyCard;
    s->paeIdx1 = kEmptyCard;
    s->month = 0;
}

void fillSlot(objPos* s, const objPae* p) {
    s->isUsed = true;
    s->paeIdx1 = p->paeIdx;
    s->paeNum1 = p->paeNum;
    s->month = p->month;
}

Vec2 screenOf(const objPos* s, float dx = 0, float dy = 0) {
    return {s->posX + dx, 640 - (s->posY + dy)};
}

void playVoice(const std::string& base) {
    // One buffer for every voice name: it keeps its capacity, so a play builds no new string.
    static std::string name;
    name.assign(base).append(gWho == 1 ? "_m.mp3" : "_w.mp3");
    Sound::playEffect(name);
}

void setShown(Node* n, bool on) {
    if (n) n->setVisible(on);
}

void block(Panel* p, bool on) {
    if (!p) return;
    p->setVisible(on);
    p->setTouchEnabled(on);
}

void removeHandIcons(Button* b) {
    if (!b) return;
    b->removeChildByTag(1);
    b->removeChildByTag(2);
}

}  // namespace

// --- Small helpers ------------------------------------------------------------------------

Node* gameRun::tableMark(int tag) {
    if (tag < 0 || tag >= 100 || !tableLayout) return nullptr;
    if (!tableMarks_[tag]) tableMarks_[tag] = tableLayout->getChildByTag(tag);
    return tableMarks_[tag];
}

void gameRun::reportPlay() {
    if (curPlay.side < 0) return;
    matchLog().onPlay(*this, curPlay);
    curPlay.clear();
}

bool gameRun::driverWaitDone() {
    const int waited = popupWaitFrames++;
    if (!aiLayer) return true;
    if (waited >= 99) {
        aiLayer->popupBusy = false;
        return true;
    }
    return !aiLayer->popupBusy;
}

bool gameRun::userMayPlay() const {
    if (step != 3 || rules().whoseTurn != 0 || aiGoStopPending) return false;
    if (aniBusy) return false;
    if (blockLayout && blockLayout->isVisible()) return false;
    if (aiLayer && (aiLayer->decisionHold || !aiLayer->viewClosed)) return false;
    return true;
}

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
    switch (step) {
        case 1: {
            if (!centAry) return;
            if (deckShown < static_cast<int>(centAry->size())) {
                if (objPae* p = (*centAry)[deckShown])
                    if (p->backImage) p->backImage->setVisible(true);
                ++deckShown;
            }
            if (deckShown >= static_cast<int>(centAry->size())) {
                step = 2;
                makeDeal_Pae();
            }
            return;
        }
        case 3:
            break;
        case 4:
            updateRoundOver();
            return;
        default:
            return;
    }

    const int turn = rules().whoseTurn;

    // a. The user's hand is covered while the opponent plays.
    if (myCover) {
        if (turn == 1 && !myCover->isVisible() && !myCover->isTouchEnabled()) {
            myCover->stopAllActions();
            myCover->setVisible(true);
            myCover->setTouchEnabled(true);
            myCover->runAction(act::moveTo(0.3, {0, 0}));
        } else if (turn == 0 && myCover->isVisible() && myCover->isTouchEnabled()) {
            myCover->stopAllActions();
            myCover->setTouchEnabled(false);
            myCover->runAction(act::sequence({act::moveTo(0.3, {0, -225}), act::hide()}));
        }
    }

    // A chongtong announced before the first play keeps the table blocked until it is
    // answered (the answer clears the driver's halt flag).
    if (chongtongHold && aiLayer && !aiLayer->decisionHold) {
        chongtongHold = false;
        if (rules().whoseTurn == 0 && !aniQueueActive) block(blockLayout, false);
    }

    // b, c. The queues.
    if (aniQueueActive && !aniBusy) checkAnimate();
    if (!effectQueue.empty()) checkAniCommon();
    if (!armQueue.empty()) checkAniARM();
    if (step != 3) return;  // a queued routine may have ended the round

    // d. The user's deferred Go/Stop.
    if (goStopPendingMine && driverWaitDone()) {
        popupWaitFrames = 0;
        goStopPendingMine = false;
        Sound::playEffect("fx/fx_popup.mp3");
        if (popup) popup->dispGoStop();
    }
    // e. The opponent's deferred Go/Stop notice.
    if (goStopPendingAi && driverWaitDone()) {
        popupWaitFrames = 0;
        goStopPendingAi = false;
        block(blockLayout, true);
        aiGoStopPending = true;
        Sound::playEffect("fx/fx_popup.mp3");
        if (popup) popup->dispGoStop_AI(Static::checkGoStopAI(aiPlayCount) != 0);
    }

    // f. The hurry-up voice, once a turn, seven seconds into the user's turn.
    if (rules().whoseTurn == 1) {
        turnTimer = 0;
    } else {
        turnTimer += dt;
        if (secondsReached(turnTimer, 7.0f)) {
            turnTimer = -1000;
            playVoice("fx/fx_5seconds");
        }
    }
}

void gameRun::ChangeStep() {
    if (step == 0) {
        step = 1;
        deckShown = 0;
        chongtongAnnounced = false;
        chongtongHold = false;
        return;
    }
    if (step != 2) return;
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
    const int deckIdx = sender->tag() - 1500;
    objPae* card = Static::getPaeObj(deckIdx);
    objPos* slot = getMyArrayPos(deckIdx);
    // Only a card that lies in the hand now (not one in flight, not a place-holder).
    if (!card || !slot || !slot->isUsed || slot->isBombToken) return;

    setShown(nextPaeView, false);
    pendingKiss = pendingGet = pendingBeat = false;
    block(blockLayout, true);

    const int k = Static::getIndexMyAry(&myHand, deckIdx);
    if (k >= 0 && tableLayout) {
        setShown(tableMark(60 + k), false);
        setShown(tableMark(80 + k), false);
    }
    ppukThisTurn = false;
    chooseOneOfTwo = false;
    peeStealCount = 0;
    setShown(card->shadowImage, false);
    curPlay.clear();
    curPlay.side = 0;
    curPlay.card = card->paeNum;

    Button* button = card->handButton;

    if (Static::isBonusPae(card->paeNum)) {
        // The bonus card goes to the junk pile and the user keeps the turn.
        curPlay.fromHandBonus = true;
        curPlay.events.push_back("bonus");
        if (objPos* pile = myPeePile.at(static_cast<std::size_t>(myPeeCount))) {
            ++myPeeCount;
            fillSlot(pile, card);
            if (card->pileImage) {
                card->pileImage->setPosition(screenOf(pile));
                card->pileImage->setLocalZOrder(myPeePile.indexOf(pile));
                card->pileImage->setVisible(false);
            }
            const Vec2 to = screenOf(pile);
            queueAni(kAniBtnToGain, deckIdx, to.x, to.y);
        }
        if (centAry && deckPos < static_cast<int>(centAry->size())) {
            objPae* next = (*centAry)[deckPos++];
            fillSlot(slot, next);
            const Vec2 to = screenOf(slot);
            queueAni(kAniToMyHand, next->paeIdx, to.x, to.y);
        } else {
            emptySlot(slot);
        }
        getOtherPees(1);
        queueAni(kAniStartMyArrange, -1);
        playVoice("fx/fx_piget");
        aniQueueActive = true;
        return;
    }

    ++myPlayCount;
    const int month = card->month;
    const int f = Static::checkBadakIdx(month, &badak);
    const int n = Static::getCountSamePae(&myHand, month);
    if (f < 0 && n <= 2) {
        playToEmpty(0, card);
    } else if (f < 0) {
        if (button) button->setTouchEnabled(false);
        // The card stays in its slot while the shake question is open (the question finds its
        // partners there, and the card is nowhere else yet); it leaves when it flies.
        HundlePop(deckIdx);
        return;
    } else if (n <= 2) {
        playOntoPile(0, card, badak[static_cast<std::size_t>(f)]);
    } else {
        playBomb(0, card, badak[static_cast<std::size_t>(f)]);
    }
    setEmptyMyArrayPos(deckIdx);
}

void gameRun::playToEmpty(int side, objPae* card) {
    Button* button = card->handButton;
    const int e = Static::checkBadak_EmptyIDX(&badak);
    if (e < 0 || !button) return;
    objPos* place = badak[static_cast<std::size_t>(e)];
    fillSlot(place, card);
    button->stopActionByTag(kHandArrangeActionTag);
    button->setTouchEnabled(false);
    button->setLocalZOrder(100);
    Action* arrive = act::callN([this, place](Node* nd) { endMoveBtnToBadak_Empty(nd, place); });
    if (side == 0)
        button->runAction(act::sequence({act::moveTo(0.13, screenOf(place)), arrive}));
    else
        button->runAction(act::sequence(
            {act::delay(0.1 * speedFactor), act::moveTo(0.15, screenOf(place)), arrive}));
}

void gameRun::playOntoPile(int side, objPae* card, objPos* pile) {
    turnPlayed.push_back(card->paeIdx);
    if (pile->paeIdx2 < 0 || pile->isStacked)
        turnGain.push_back(pile->paeIdx1);
    else
        chooseOneOfTwo = true;
    Button* button = card->handButton;
    if (!button) return;
    button->stopActionByTag(kHandArrangeActionTag);
    button->setTouchEnabled(false);
    button->setLocalZOrder(100);
    const double secs = side == 0 ? 0.13 : 0.15;
    Action* fly =
        act::parallel({act::scaleTo(secs, 0.8f), act::moveTo(secs, screenOf(pile, 10, 10))});
    Action* arrive = act::callN([this, pile](Node* nd) { endMoveBtnToBadak(nd, pile); });
    if (side == 0)
        button->runAction(act::sequence({fly, arrive}));
    else
        button->runAction(act::sequence({act::delay(0.1 * speedFactor), fly, arrive}));
}

void gameRun::playBomb(int side, objPae* card, objPos* pile) {
    PosArray& hand = side == 0 ? myHand : othHand;
    auto slotNo = [&hand](int no) -> objPos* {
        for (objPos* s : hand)
            if (s->slotNo == no) return s;
        return nullptr;
    };
    if (side == 0) {
        ++HUN_My;
        changeMyInfo();
    } else {
        ++HUN_Ai;
        changeAiInfo();
    }
    curPlay.events.push_back("bomb");
    // The partners are looked up while the played card still lies in its slot.
    objPos* own = side == 0 ? getMyArrayPos(card->paeIdx) : getOthArrayPos(card->paeIdx);
    objPos* q = slotNo(Static::getSameIdx(&hand, card->paeNum, -1));
    objPos* r = q ? slotNo(Static::getSameIdx(&hand, card->paeNum, q->paeNum1)) : nullptr;
    for (objPos* s : {own, q, r})
        if (s) s->shakeMark = s->bombMark = false;

    pile->bombPending = true;
    turnGain.push_back(pile->paeIdx1);
    ++peeStealCount;

    struct Flight {
        objPos* slot;
        float offset;
        double wait;
    };
    const Flight flights[2] = {
        {q, 10, side == 0 ? 0.1 : 0.0},
        {r, 20, side == 0 ? 0.15 : 0.2},
    };
    const double secs = side == 0 ? 0.13 : 0.15;
    const int z = side == 0 ? 10 : 100;
    auto prepare = [&](objPae* p) -> Button* {
        Button* b = p->handButton;
        if (!b) return nullptr;
        b->stopAllActions();
        removeHandIcons(b);
        b->setTouchEnabled(false);
        b->setLocalZOrder(z);
        if (side == 1) {
            // The opponent's cards are shown face up in its corner before they fly.
            if (p->miniImage) p->miniImage->setVisible(false);
            b->setPosition(755, 560);
            b->setScale(1);
            b->setVisible(true);
        }
        return b;
    };
    for (const Flight& fl : flights) {
        if (!fl.slot) continue;
        objPae* p = Static::getPaeObj(fl.slot->paeIdx1);
        if (!p) continue;
        setShown(p->shadowImage, false);
        turnPlayed.push_back(p->paeIdx);
        if (Button* b = prepare(p)) {
            Action* steps[3];
            std::size_t n = 0;
            if (fl.wait > 0) steps[n++] = act::delay(fl.wait * speedFactor);
            steps[n++] = act::moveTo(secs, screenOf(pile, fl.offset, fl.offset));
            steps[n++] = act::callN([this](Node* nd) { endMovePokTan(nd); });
            b->runAction(act::sequence(steps, n));
        }
        if (side == 0 && tableLayout) {
            const int k = myHand.indexOf(fl.slot);
            setShown(tableMark(60 + k), false);
            setShown(tableMark(80 + k), false);
        }
        if (side == 0)
            setPoktanMyArrayPos(p->paeIdx);
        else
            setPoktanOthArrayPos(p->paeIdx);
    }
    turnPlayed.push_back(card->paeIdx);
    if (Button* b = prepare(card)) {
        b->runAction(
            act::sequence({act::delay((side == 0 ? 0.2 : 0.3) * speedFactor),
                           act::moveTo(secs, screenOf(pile, 30, 30)),
                           act::callN([this, pile](Node* nd) { endMoveBtnToBadak(nd, pile); })}));
    }
    if (side == 0 && NativeUtils::isSignedIn())
        NativeUtils::incrementAchievement(GOSTOP_ACH_BOMB, 1);
}

// --- The opponent's play --------------------------------------------------------------------

void gameRun::callSetOtherClick(int deckIdx) {
    if (step != 3 || rules().whoseTurn != 1) return;
    otherClickPae(deckIdx);
}

void gameRun::otherClickPae(int deckIdx) {
    objPae* card = Static::getPaeObj(deckIdx);
    objPos* slot = getOthArrayPos(deckIdx);
    if (!card || !slot || !slot->isUsed || slot->isBombToken) return;

    block(blockLayout, true);
    ppukThisTurn = false;
    chooseOneOfTwo = false;
    pendingKiss = pendingGet = pendingBeat = false;
    peeStealCount = 0;
    curPlay.clear();
    curPlay.side = 1;
    curPlay.card = card->paeNum;

    setShown(card->miniImage, false);
    if (Button* b = card->handButton) {
        // The hand button serves as the face-up card in play.
        b->stopAllActions();
        b->setPosition(833, 570);
        b->setVisible(true);
        b->setTouchEnabled(false);
    }

    if (Static::isBonusPae(card->paeNum)) {
        curPlay.fromHandBonus = true;
        curPlay.events.push_back("bonus");
        if (objPos* pile = othPeePile.at(static_cast<std::size_t>(othPeeCount))) {
            ++othPeeCount;
            fillSlot(pile, card);
            if (card->pileImage) {
                card->pileImage->setPosition(screenOf(pile));
                card->pileImage->setLocalZOrder(othPeePile.indexOf(pile));
                card->pileImage->setVisible(false);
            }
            const Vec2 to = screenOf(pile);
            queueAni(kAniBtnToGain, deckIdx, to.x, to.y);
        }
        if (centAry && deckPos < static_cast<int>(centAry->size())) {
            objPae* next = (*centAry)[deckPos++];
            fillSlot(slot, next);
            const Vec2 to = screenOf(slot);
            queueAni(kAniToOthHand, next->paeIdx, to.x, to.y);
        } else {
            emptySlot(slot);
        }
        getOtherPees(1);
        queueAni(kAniStartAiArrange, -1);
        playVoice("fx/fx_piget");
        aniQueueActive = true;
        return;
    }

    const int month = card->month;
    const int f = Static::checkBadakIdx(month, &badak);
    if (zzokRigged) {
        zzokRigged = false;
        // Only a card going to an empty place can be kissed; onto a pile of its month the
        // exchange would hand the opponent a stuck pile instead.
        if (f < 0 && deckPos < 50) {
            const DeckSnapshot before = snapshotDeck();
            Static::changeCentAry_ZZOK(deckPos, month);
            reportDeckChange(before, "zzok");
        }
    }
    ++aiPlayCount;
    const int n = Static::getCountSamePae(&othHand, month);
    if (f < 0 && n <= 2)
        playToEmpty(1, card);
    else if (f < 0) {
        HundlePopAI(deckIdx);  // the card leaves its slot when the notice has closed
        return;
    } else if (n <= 2)
        playOntoPile(1, card, badak[static_cast<std::size_t>(f)]);
    else
        playBomb(1, card, badak[static_cast<std::size_t>(f)]);
    setEmptyOthArrayPos(deckIdx);
}

void gameRun::callSetFromTestLay() {
    block(blockLayout, false);
}

// --- Hands ----------------------------------------------------------------------------------

void gameRun::MinePae_Arrange() {
    myHandCount = 0;
    sortHand(myHand);
    for (std::size_t i = 0; i < myHand.size(); ++i) {
        objPos* s = myHand[i];
        s->slotNo = static_cast<int>(i);
        s->posX = 64 + 112 * static_cast<float>(i);
        s->posY = 566;
        if (tableLayout) {
            setShown(tableMark(80 + static_cast<int>(i)), false);
            setShown(tableMark(60 + static_cast<int>(i)), false);
        }
        if (!s->isUsed) continue;
        ++myHandCount;
        objPae* p = Static::getPaeObj(s->paeIdx1);
        if (!p) continue;
        const Vec2 to = screenOf(s);
        if (s->isBombToken) {
            arrangePoktan(s, true);
            continue;
        }
        if (Button* b = p->handButton) {
            b->stopActionByTag(kHandArrangeActionTag);
            Action* a = b->runAction(act::sequence(
                {act::moveTo(0.1, to), act::callN([this](Node* nd) { endMoveMYPAE(nd); })}));
            a->setTag(kHandArrangeActionTag);
        }
        if (p->shadowImage) p->shadowImage->setPosition(to);
    }

    // Four of a month dealt to the user: announced once, before the first play.
    if (myPlayCount != 0 || chongtongAnnounced) return;
    int month = 0;
    for (const objPos* s : myHand) {
        if (s->isUsed && !s->isBombToken && Static::checkChongTong(&myHand, s->month)) {
            month = s->month;
            break;
        }
    }
    if (month == 0) return;
    chongtongAnnounced = true;
    chongtongHold = true;
    block(blockLayout, true);
    if (aiLayer) aiLayer->decisionHold = true;
    if (NativeUtils::isSignedIn()) NativeUtils::incrementAchievement(GOSTOP_ACH_CHONGTONG, 1);
    Armature* arm = Armature::create("go_eff_re");
    arm->setPosition(568, 320);
    arm->setTag(Static::getStartPnumFromZakNum(month));
    addChild(arm, 2000);
    armatureWait::onEnd(arm, [this](Armature* a, MovementEvent ev, const std::string& name) {
        endArmatureAni_ChongTong(a, ev, name);
    });
    arm->play("ani_chongtong");
}

void gameRun::OtherPae_Arrange() {
    othHandCount = 0;
    sortHand(othHand);
    for (std::size_t i = 0; i < othHand.size(); ++i) {
        objPos* s = othHand[i];
        s->slotNo = static_cast<int>(i);
        s->posX = 800 + 21 * static_cast<float>(i % 5);
        s->posY = i < 5 ? 26 : 55;
        if (!s->isUsed) continue;
        ++othHandCount;
        const Vec2 to = screenOf(s);
        if (s->isBombToken) {
            arrangePoktan(s, false);
        } else if (objPae* p = Static::getPaeObj(s->paeIdx1)) {
            if (p->miniImage) p->miniImage->setPosition(to);
        }
    }
    // The opponent's candidates, one per card in its hand, refilled in place.
    Static::AI_buildCandidates(&othHand, &badak, aiAry);
    if (aiLayer) aiLayer->dispAI();
}

void gameRun::MinePaeArrowVisible() {
    for (std::size_t k = 0; k < myHand.size(); ++k) {
        Node* goodunja = tableLayout ? tableMark(80 + static_cast<int>(k)) : nullptr;
        Node* match = tableLayout ? tableMark(60 + static_cast<int>(k)) : nullptr;
        setShown(goodunja, false);
        setShown(match, false);
        const objPos* s = myHand[k];
        if (!s->isUsed || s->isBombToken) continue;
        const int m = s->month;
        if (m >= 0 && m <= 12 && OPEN_MINE[m] > 3)
            setShown(goodunja, true);
        else if (Static::checkBadakIdx(m, &badak) >= 0)
            setShown(match, true);
    }
}

void gameRun::checkMyPaeIsPKIcon() {
    for (objPos* s : myHand) {
        if (!s->isUsed || s->isBombToken) continue;
        objPae* p = Static::getPaeObj(s->paeIdx1);
        Button* b = p ? p->handButton.get() : nullptr;
        if (!b) continue;
        const int sameInHand = Static::getCountSamePae(&myHand, s->month);
        if (!s->shakeMark && sameInHand >= 3) {
            s->shakeMark = true;
            const float y = b->contentSize().height - 37;
            UtilImage::createUIImage(b, "bell_icon.png", true, 1, 1, true, 0, y, 0, 0, 0, 1);
            UtilImage::createUIImage(b, "bumb_icon.png", true, 2, 2, false, 0, y, 0, 0, 0, 1);
        }
        if (s->shakeMark && !s->bombMark && sameInHand >= 3 &&
            Static::checkBadakIdx(s->month, &badak) >= 0) {
            setShown(b->getChildByTag(1), false);
            setShown(b->getChildByTag(2), true);
            s->bombMark = true;
        }
    }
}

// --- Peek items -----------------------------------------------------------------------------

void gameRun::testNextPae() {
    if (!centAry || !nextPaeView || !backViewOn) return;
    if (deckPos >= static_cast<int>(centAry->size()) || rules().whoseTurn == 1) return;
    objPae* p = (*centAry)[deckPos];
    std::snprintf(textBuf, sizeof textBuf, "p%d.png", p->paeNum);
    nextPaeView->loadPicture(textBuf, true);
    if (p->backImage) nextPaeView->setPosition(p->backImage->position());
    nextPaeView->setVisible(true);
}

void gameRun::clickBackView(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended || step != 3 || backViewOn || GBACKVIEW < 1) return;
    if (aiLayer && aiLayer->decisionHold) return;
    Sound::playEffect("fx/fx_touch.mp3");
    backViewOn = true;
    --GBACKVIEW;
    UtilImage::saveVIEWS();
    if (backViewBtn) {
        backViewBtn->setTouchEnabled(false);
        if (auto* l = dynamic_cast<Label*>(backViewBtn->getChildByTag(10)))
            l->setString(Utilss::formatNumber(strings ? strings->getString(1501) : "", GBACKVIEW));
        backViewBtn->setOpacity(150);
    }
    testNextPae();
}

void gameRun::clickOtherView(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended || step != 3 || rules().whoseTurn != 0 || GOTHVIEW < 1) return;
    if (!aiLayer || aiLayer->decisionHold || !aiLayer->viewClosed) return;
    // Not while a card of this turn is still in flight.
    if (blockLayout && blockLayout->isVisible()) return;
    Sound::playEffect("fx/fx_touch.mp3");
    --GOTHVIEW;
    UtilImage::saveVIEWS();
    if (otherViewBtn) {
        if (auto* l = dynamic_cast<Label*>(otherViewBtn->getChildByTag(10)))
            l->setString(Utilss::formatNumber(strings ? strings->getString(1503) : "", GOTHVIEW));
        if (GOTHVIEW < 1) {
            otherViewBtn->setTouchEnabled(false);
            otherViewBtn->setOpacity(150);
        }
    }
    block(blockLayout, true);
    aiLayer->clickView();
}

// --- Buttons and keys -----------------------------------------------------------------------

void gameRun::clickExit(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended || isExit || !exitLayer) return;
    Sound::playEffect("fx/fx_touch.mp3");
    isExit = true;
    exitLayer->goOutGame();
}

void gameRun::clickShop(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended || step != 3 || rules().whoseTurn != 0 || !popup) return;
    // Never over another dialog, and never while the table waits for something.
    if (popup->isDialogOpen() || (blockLayout && blockLayout->isVisible())) return;
    if (aniBusy || isExit) return;
    Sound::playEffect("fx/fx_touch.mp3");
    popup->dispShop_1();
}

void gameRun::onKeyReleased(int code) {
    if (code != 6 && code != 7) return;
    // Only the quit dialog's own layer is ever removed, never the match's.
    if (exitLayer) exitLayer->onBackKey(code, true);
}

void gameRun::dispTagOne(int deckIdx, int side) {
    Node* badge = tableLayout ? tableMark(side == 0 ? 12 : 13) : nullptr;
    if (!badge) return;
    objPae* p = Static::getPaeObj(deckIdx);
    if (deckIdx < 0 || !p || !p->pileImage) {
        badge->setVisible(false);
        return;
    }
    badge->setVisible(true);
    badge->setPositionX(p->pileImage->position().x);
    const Size sz = badge->contentSize();
    const std::string points = Utilss::itos(Static::tally(side).peePoints);
    // The badge keeps its one label from turn to turn and only changes the number on it.
    const auto& kids = badge->children();
    if (kids.size() == 1)
        if (auto* label = dynamic_cast<Label*>(kids[0])) {
            label->setString(points);
            label->setPosition(sz.width / 2, sz.height / 2);
            return;
        }
    badge->removeAllChildren();
    UtilImage::createUILabelTTF(badge, points, "fonts/NanumGothic.ttf", 19, -1, 1, sz.width / 2,
                                sz.height / 2);
}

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

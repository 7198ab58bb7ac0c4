// Round start: the start screen, the per-round reset, the shuffle, the deal, the floor set-up and
// the opponent's level deck arrangements.
#include <cstdio>
#include <initializer_list>

#include "engine/action.h"
#include "match/deal_fixture.h"
#include "match/game_run.h"
#include "match/test_layer.h"
#include "rules/table_tags.h"
#include "state/globals.h"
#include "state/opponent.h"
#include "ui/sound.h"
#include "ui/util_image.h"
#include "util/user_math.h"

using namespace eng;

namespace {

Vec2 drawn(const objPos* slot, float offset = 0) {
    return {slot->posX + offset, 640 - (slot->posY + offset)};
}

objPae* cardOf(Node* node, int tagBase) {
    return node ? Static::getPaeObj(node->tag() - tagBase) : nullptr;
}

}  // namespace

void gameRun::clickStart(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Began) return;
    if (!startLayout->isVisible()) return;
    beginRound();
}

void gameRun::endStartAny() {
    if (startLayout->isVisible()) beginRound();
}

void gameRun::beginRound() {
    if (Node* start = startLayout->getChildByTag(0)) start->stopAllActions();  // pulse done
    startLayout->setVisible(false);
    startLayout->setTouchEnabled(false);
    blockLayout->setVisible(true);
    blockLayout->setTouchEnabled(true);
    step = 0;
    runAction(act::sequence({act::delay(0.1 * speedFactor), act::call([this] { Shuffle_PAE(); })}));
    Sound::playEffect("fx/fx_start.mp3");
}

void gameRun::gameStartIni() {
    curPlay.clear();  // nothing of a round that ended early is reported in the next
    backViewBtn->setVisible(false);
    otherViewBtn->setVisible(false);
    nextPaeView->setVisible(false);
    backViewOn = false;
    aiLayer->closeView();
    viewBlockedTable = false;
    for (ImageView* m : {myBakMark1, myBakMark2, myBakMark3, othBakMark1, othBakMark2, othBakMark3,
                         setMark1, setMark2, setMark3, setMark4, setMark5})
        m->setVisible(false);

    popupWaitFrames = effectCount = endFrameCount = turnCount = 0;
    turnTimer = 0;
    aiGoStopPending = armBusy = zzokRigged = missionShown = false;
    nineAskedMine = nineAskedAi = ppukShownMine = ppukShownAi = false;
    myPlayCount = aiPlayCount = 0;
    aniQueueActive = aniBusy = ppukThisTurn = chooseOneOfTwo = false;
    for (bool& shown : scoreEventShown) shown = false;
    pendingKiss = pendingGet = pendingBeat = false;
    goStopPendingMine = goStopPendingAi = false;
    myHandCount = othHandCount = 0;
    step = deckShown = deckPos = 0;
    myGwangCount = myTenCount = myFiveCount = myPeeCount = 0;
    othGwangCount = othTenCount = othFiveCount = othPeeCount = 0;
    // Nothing of a round that ended early carries into this one.
    armQueue.clear();
    aniQueue.clear();
    effectQueue.clear();
    turnPlayed.clear();
    turnGain.clear();
    turnPending.clear();
    aiLayer->popupBusy = false;
    aiLayer->decisionHold = false;

    WHO_WIN = -1;

    if (PC_CHANGE >= 1) {
        const int r = UserMath::randomLimit(0, 100);
        CHAR_LEVEL = r > PC_CHANGE ? PC_LEVEL : UserMath::randomLimit(0, 10);
    }
    setDealWeights(CHAR_LEVEL);

    MISS_CONDISION = MISSNUM_1 = MISSNUM_2 = MISSNUM_3 = MISSNUM_4 = 0;
    isViewMission = false;

    JUM_My = JUM_Ai = GO_My = GO_Ai = HUN_My = HUN_Ai = BOMB_My = BOMB_Ai = PPUK_My = PPUK_Ai = 0;
    changeMyInfo();
    changeAiInfo();
    callChangeInfo();

    Static* s = Static::getInstance();
    s->myJumsu->resetJumsu();
    s->aiJumsu->resetJumsu();

    tableLayout->getChildByTag(tableTag::CarryOverSign)->setVisible(false);
    tableLayout->getChildByTag(tableTag::CarryOverFigure)->setVisible(false);

    for (int m = 0; m < 13; ++m) OPEN_MINE[m] = OPEN_OTHE[m] = 0;
}

void gameRun::Shuffle_PAE() {
    matchLog().onShuffle(*this);
    gameStartIni();

    // Cards of an earlier round that nobody took off the table.
    for (CardView& v : viewStore)
        for (Node* n :
             std::initializer_list<Node*>{v.backImage.get(), v.shadowImage.get(), v.faceImage.get(),
                                          v.pileImage.get(), v.miniImage.get(), v.handButton.get()})
            if (n) n->removeFromParent();
    centStore.clear();
    centAry = &centStore;
    viewStore.assign(50, CardView{});
    useCardViews(&viewStore);

    if (hasFixedDeal()) {
        for (int i = 0; i < 50; ++i) allPaes[i] = fixedDeal()[i];
        if (fixedLeader() >= 0) {
            firstPlayer = fixedLeader();
            Static::getInstance()->whoseTurn = firstPlayer;
        }
    } else {
        for (int i = 0; i < 50; ++i) allPaes[i] = i + 1;
        // Each position swaps with one drawn from the whole array.
        for (int i = 0; i < 50; ++i) {
            const int j = UserMath::randomIndex(50);
            const int t = allPaes[i];
            allPaes[i] = allPaes[j];
            allPaes[j] = t;
        }
    }

    deckOffsetX = deckOffsetY = 0;
    for (int i = 0; i < 50; ++i) {
        const int n = allPaes[i];
        objPae* p = centStore.add();
        p->paeIdx = i;
        p->paeNum = n;
        p->month = Static::getMonthOfPae(n);
        p->peeValue = Static::getOneValue(n);
        const float x = 430 - deckOffsetX, y = 400 + deckOffsetY;

        paeView(p)->backImage = UtilImage::createUIImage(
            tableLayout, "p0.png", true, tableTag::Back + i, 50 - i, false, x, y, 0, 0.8f);
        paeView(p)->shadowImage = UtilImage::createUIImage(
            tableLayout, "shadow.png", true, tableTag::Shadow + i, 0, false, x, y, 0, 1);
        std::snprintf(textBuf, sizeof textBuf, "p%d.png", n);
        paeView(p)->faceImage = UtilImage::createUIImage(
            tableLayout, textBuf, true, tableTag::Face + i, 0, false, x, y, 0, 0.8f);
        Button* b = UtilImage::createUIButton(tableLayout, textBuf, textBuf, "", true,
                                              tableTag::HandButton + i, 0, x, y, 0);
        b->setTouchEnabled(false);
        b->setPressZoom(false);
        b->setVisible(false);
        b->setTouchCallback([this](Widget* w, TouchPhase ph) { clickMyPae(w, ph); });
        paeView(p)->handButton = b;
        std::snprintf(textBuf, sizeof textBuf, "h_p%d.png", n);
        paeView(p)->pileImage = UtilImage::createUIImage(tableLayout, textBuf, true,
                                                         tableTag::Pile + i, 0, false, x, y, 0, 1);
        paeView(p)->miniImage = UtilImage::createUIImage(tableLayout, "p_mini.png", true,
                                                         tableTag::Mini + i, 0, false, x, y, 0, 1);
        deckOffsetX -= 0.4f;
        deckOffsetY -= 0.2f;
    }

    runAction(act::sequence({act::delay(0.1 * speedFactor), act::call([this] { ChangeStep(); })}));
    matchLog().onRound(*this);
    missionIni();
}

void gameRun::dealCard(objPos* slot, int side, float delaySeconds) {
    objPae* p = Static::getPaeObj(deckPos);
    if (!p || !slot) return;
    Node* target =
        side == 0 ? static_cast<Node*>(paeView(p)->handButton.get()) : paeView(p)->faceImage.get();
    target->setPosition(drawn(slot));
    slot->isUsed = true;
    slot->paeIdx1 = p->paeIdx;
    slot->paeNum1 = p->paeNum;
    slot->month = p->month;
    slot->peeValue = p->peeValue;
    void (gameRun::*arrived)(Node*) = side == 0   ? &gameRun::endBaseMoveToMine
                                      : side == 1 ? &gameRun::endBaseMoveToOther
                                                  : &gameRun::endBaseMoveToBadak;
    paeView(p)->backImage->runAction(
        act::sequence({act::delay(delaySeconds * speedFactor), act::moveTo(0.1, target->position()),
                       act::callN([this, arrived](Node* n) { (this->*arrived)(n); })}));
    ++deckPos;
}

void gameRun::makeDeal_Pae() {
    deckPos = 0;
    peeStealCount = 0;
    // The leader receives his cards second.
    const int firstSide = firstPlayer == 1 ? 0 : 1;
    const int secondSide = 1 - firstSide;
    auto hand = [this](int side) -> PosArray& { return side == 0 ? myHand : othHand; };

    for (int k = 0; k < 4; ++k) dealCard(badak[k], 2, 0.05f + 0.05f * k);
    for (int k = 0; k < 5; ++k) dealCard(hand(firstSide)[k], firstSide, 0.6f + 0.05f * k);
    for (int k = 0; k < 5; ++k) dealCard(hand(secondSide)[k], secondSide, 1.2f + 0.05f * k);
    for (int s = 4; s < 8; ++s) dealCard(badak[s], 2, 1.8f + 0.05f * s);
    for (int s = 5; s < 10; ++s) dealCard(hand(firstSide)[s], firstSide, 2.4f + 0.05f * s);
    for (int s = 5; s < 10; ++s) dealCard(hand(secondSide)[s], secondSide, 3.0f + 0.05f * s);

    CheckGoodunJa();

    auto at = [this](float seconds, std::function<void()> fn) {
        runAction(act::sequence({act::delay(seconds * speedFactor), act::call(std::move(fn))}));
    };
    at(5.0f, [this] { Badak_ArrangeIni(); });
    at(5.1f, [this] { OtherPae_Arrange(); });
    at(5.2f, [this] { MinePae_Arrange(); });
    at(5.3f, [this] {
        ChangeStep();
        if (step == 3) matchLog().onSetup(*this);
    });

    if (MILLGI >= 2) {
        tableLayout->getChildByTag(tableTag::CarryOverSign)->setVisible(true);
        auto* figure =
            static_cast<ImageView*>(tableLayout->getChildByTag(tableTag::CarryOverFigure));
        figure->setVisible(true);
        const char* name = MILLGI == 2    ? "mission5.png"
                           : MILLGI == 4  ? "mission7.png"
                           : MILLGI == 8  ? "mission9.png"
                           : MILLGI == 16 ? "mission10.png"
                                          : nullptr;
        if (name) figure->loadPicture(name, true);
    }
}

void gameRun::Badak_ArrangeIni() {
    if (checkBonusBadakPae() && checkBonusBadakPae()) checkBonusBadakPae();

    for (objPos* slot : badak)
        if (slot->isUsed) getMachPae(slot);

    // Four of a month on the floor belong to the leader at once.
    for (objPos* slot : badak) {
        if (!slot->isUsed || slot->paeIdx1 < 0 || slot->paeIdx2 < 0 || slot->paeIdx3 < 0 ||
            slot->paeIdx4 < 0)
            continue;
        const int cards[4] = {slot->paeIdx1, slot->paeIdx2, slot->paeIdx3, slot->paeIdx4};
        for (int k = 0; k < 4; ++k) {
            objPae* p = Static::getPaeObj(cards[k]);
            if (!p) continue;
            landDealtCard(p);
            paeView(p)->shadowImage->setVisible(false);
            objPos* pile = findPosFromPaekind(Static::findPaeKind(p->paeNum));
            if (!pile) continue;
            pile->isUsed = true;
            pile->paeIdx1 = p->paeIdx;
            pile->paeNum1 = p->paeNum;
            pile->month = p->month;
            pile->peeValue = p->peeValue;
            paeView(p)->pileImage->setPosition(drawn(pile));
            paeView(p)->faceImage->setLocalZOrder(99);
            paeView(p)
                ->faceImage->stopAllActions();  // a month-mate may still be gliding onto the pile
            paeView(p)->faceImage->runAction(act::sequence(
                {act::delay(0.1 * (k + 1) * speedFactor), act::moveTo(0.13, drawn(pile)),
                 act::callN([this](Node* n) { endMoveFromBadakToGain(n); })}));
        }
        slot->reSetVal();
    }
}

bool gameRun::checkBonusBadakPae() {
    bool moved = false;
    for (objPos* slot : badak) {
        if (!slot->isUsed || !Static::isBonusPae(slot->paeNum1)) continue;
        objPae* bonus = Static::getPaeObj(slot->paeIdx1);
        objPae* next = Static::getPaeObj(deckPos);
        if (!bonus) continue;
        moved = true;

        PosArray& pile = firstPlayer == 1 ? othPeePile : myPeePile;
        int& count = firstPlayer == 1 ? othPeeCount : myPeeCount;
        objPos* place = pile.at(static_cast<std::size_t>(count));
        ++count;
        if (place) {
            place->isUsed = true;
            place->paeIdx1 = bonus->paeIdx;
            place->paeNum1 = bonus->paeNum;
            place->month = bonus->month;
            place->peeValue = bonus->peeValue;
            // A replacement that is itself a bonus card may still be on its way from the deck:
            // it goes on from where it is, face up.
            if (paeView(bonus)->backImage->runningActionCount() > 0) {
                paeView(bonus)->backImage->stopAllActions();
                paeView(bonus)->backImage->setVisible(false);
                paeView(bonus)->faceImage->setPosition(paeView(bonus)->backImage->position());
                paeView(bonus)->faceImage->setVisible(true);
            }
            paeView(bonus)->shadowImage->setVisible(false);
            paeView(bonus)->pileImage->setPosition(drawn(place));
            paeView(bonus)->pileImage->setLocalZOrder(99);
            paeView(bonus)->faceImage->setLocalZOrder(99);
            paeView(bonus)->faceImage->runAction(
                act::sequence({act::moveTo(0.1, drawn(place)),
                               act::callN([this](Node* n) { endMoveFromBadakToGain(n); })}));
        }

        slot->clearCards();
        slot->isUsed = false;
        slot->month = 0;
        if (!next) {
            slot->reSetVal();
            continue;
        }
        paeView(next)->faceImage->setPosition(drawn(slot));
        paeView(next)->shadowImage->setVisible(false);
        slot->isUsed = true;
        slot->paeIdx1 = next->paeIdx;
        slot->paeNum1 = next->paeNum;
        slot->month = next->month;
        slot->peeValue = next->peeValue;
        paeView(next)->backImage->runAction(
            act::sequence({act::moveTo(0.1, paeView(next)->faceImage->position()),
                           act::callN([this](Node* n) { endBaseMoveToBadak(n); })}));
        ++deckPos;
    }
    return moved;
}

void gameRun::landDealtCard(objPae* p) {
    if (!p || paeView(p)->backImage->runningActionCount() == 0) return;
    paeView(p)->backImage->stopAllActions();
    paeView(p)->faceImage->setPosition(paeView(p)->backImage->position());
    endBaseMoveToBadak(paeView(p)->backImage.get());
}

void gameRun::getMachPae(objPos* pos) {
    if (!pos || !pos->isUsed) return;
    for (objPos* q : badak) {
        if (q == pos || !q->isUsed || q->paeNum1 < 1 || q->paeNum1 > 48 || q->month != pos->month)
            continue;
        objPae* p = Static::getPaeObj(q->paeIdx1);
        if (!p) continue;
        float offset;
        double seconds;
        int z;
        if (pos->paeIdx2 < 0) {
            pos->paeIdx2 = q->paeIdx1;
            pos->paeNum2 = q->paeNum1;
            offset = 17, seconds = 0.05, z = 5;
        } else if (pos->paeIdx3 < 0) {
            pos->paeIdx3 = q->paeIdx1;
            pos->paeNum3 = q->paeNum1;
            pos->isStacked = true;
            pos->stackOwner = -1;  // dealt that way
            offset = 34, seconds = 0.1, z = 6;
        } else if (pos->paeIdx4 < 0) {
            pos->paeIdx4 = q->paeIdx1;
            pos->paeNum4 = q->paeNum1;
            offset = 51, seconds = 0.1, z = 7;
        } else {
            continue;
        }
        landDealtCard(p);
        const Vec2 to = drawn(pos, offset);
        paeView(p)->faceImage->setLocalZOrder(z);
        paeView(p)->faceImage->runAction(act::moveTo(seconds, to));
        paeView(p)->shadowImage->setPosition(to);
        q->reSetVal();
    }
}

void gameRun::CheckGoodunJa() {
    for (int m = 0; m < 13; ++m) OPEN_MINE[m] = OPEN_OTHE[m] = 0;
    auto both = [](int month, int n) {
        if (month < 0 || month > 12) return;
        OPEN_MINE[month] += n;
        OPEN_OTHE[month] += n;
    };
    for (const objPos* s : badak) {
        if (!s->isUsed || s->month > 12) continue;
        both(s->month, 1 + (s->paeIdx2 >= 0) + (s->paeIdx3 >= 0));
    }
    for (const PosArray* pile : {&myGwangPile, &myTenPile, &myFivePile, &myPeePile, &othGwangPile,
                                 &othTenPile, &othFivePile, &othPeePile})
        for (const objPos* s : *pile)
            if (s->isUsed) both(s->month, 1);
    for (const objPos* s : myHand)
        if (s->isUsed && !s->isBombToken && s->month >= 0 && s->month <= 12) ++OPEN_MINE[s->month];
    for (const objPos* s : othHand)
        if (s->isUsed && !s->isBombToken && s->month >= 0 && s->month <= 12) ++OPEN_OTHE[s->month];
}

gameRun::DeckSnapshot gameRun::snapshotDeck() const {
    DeckSnapshot snap;
    snap.pos = deckPos;
    for (int i = deckPos; i < 50; ++i)
        if (objPae* p = Static::getPaeObj(i)) snap.cards[i] = p->paeNum;
    return snap;
}

void gameRun::reportDeckChange(const DeckSnapshot& before, const char* why) {
    for (int i = before.pos; i < 50; ++i) {
        objPae* p = Static::getPaeObj(i);
        if (p && p->paeNum != before.cards[i]) {
            matchLog().onDeckChanged(*this, why);
            return;
        }
    }
}

void gameRun::checkChangePaeFromLevel() {
    zzokRigged = false;
    if (!levelArrangementsEnabled() || CHAR_LEVEL == 10 || deckPos >= 50) return;

    const Static* s = Static::getInstance();
    struct Kind {
        int chance;
        bool floorHolds;
        void (*arrange)(int);
        const char* why;
    } kinds[7] = {
        {PER_Gwang, !s->gwangMonths.empty(), &Static::changeCentAry_GWANG, "gwang"},
        {PER_DblPee, !s->dblPeeMonths.empty(), &Static::changeCentAry_DPEE, "double_pee"},
        {PER_Miss, !s->missionMonths.empty(), &Static::changeCentAry_MISS, "mission"},
        {PER_Pee, !s->peeMonths.empty(), &Static::changeCentAry_PEE, "pee"},
        {PER_Five, !s->fiveMonths.empty(), &Static::changeCentAry_FIVE, "five"},
        {PER_Ten, !s->tenMonths.empty(), &Static::changeCentAry_TEN, "ten"},
        {PER_Not, true, &Static::changeCentAry_NOTHING, "nothing"},
    };
    for (const Kind& k : kinds) {
        if (k.chance < 1 || !k.floorHolds) continue;
        if (UserMath::randomLimit(0, 100) >= k.chance) continue;
        const DeckSnapshot before = snapshotDeck();
        k.arrange(deckPos);
        reportDeckChange(before, k.why);
        return;
    }
    if (PER_Zzok >= 1 && UserMath::randomLimit(0, 100) < PER_Zzok) zzokRigged = true;
}

void gameRun::endBaseMoveToBadak(Node* node) {
    objPae* p = cardOf(node, tableTag::Back);
    if (!p) return;
    node->setVisible(false);
    paeView(p)->faceImage->setVisible(true);
    paeView(p)->shadowImage->setPosition(paeView(p)->faceImage->position());
    paeView(p)->shadowImage->setScale(0.8f);
    paeView(p)->shadowImage->setVisible(true);
    Sound::playEffect("fx/fx_badak.mp3");
}

void gameRun::endBaseMoveToMine(Node* node) {
    objPae* p = cardOf(node, tableTag::Back);
    if (!p) return;
    node->setVisible(false);
    paeView(p)->handButton->setVisible(true);
    paeView(p)->handButton->setTouchEnabled(true);
    paeView(p)->handButton->setPressZoom(true);
    paeView(p)->shadowImage->setPosition(paeView(p)->handButton->position());
    paeView(p)->shadowImage->setScale(1);
    paeView(p)->shadowImage->setVisible(true);
    Sound::playEffect("fx/fx_paeup.mp3");
}

void gameRun::endBaseMoveToOther(Node* node) {
    objPae* p = cardOf(node, tableTag::Back);
    if (!p) return;
    node->setVisible(false);
    paeView(p)->miniImage->setPosition(node->position());
    paeView(p)->miniImage->setVisible(true);
    Sound::playEffect("fx/fx_paeup.mp3");
}

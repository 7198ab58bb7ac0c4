// The card-move queue: one queued move at a time, each move's arrival releasing the next; the
// blinking effect pictures; and the small callbacks the table's actions end with.
#include "engine/action.h"
#include "match/game_run.h"
#include "rules/static.h"
#include "rules/table_tags.h"
#include "state/globals.h"
#include "ui/sound.h"
#include "ui/util_image.h"

using namespace eng;

namespace {

// Sound names past the short-string size, made once rather than on every play.
const std::string kFxOnePeeGet = "fx/fx_onepiget.mp3";
const std::string kFxPeeBack = "fx/fx_piback.mp3";
const std::string kFxActionStrong = "fx/fx_actionstrong.mp3";

// Pictures of a card while it lies on the floor or in the hand.
constexpr float kFaceScale = 0.8f;

Vec2 targetOf(const objAni* a) {
    return {a->toX, a->toY};
}

}  // namespace

// A picture's tag is a base for its kind plus the card's index, so taking the base off gives the
// card back. The base passed must match the picture the action ran on: Face for a face, Back for a
// deck back, HandButton for a hand button. Callers check for null.
objPae* gameRun::paeOfNode(const Node* node, int tagBase) {
    if (!node) return nullptr;
    return Static::getPaeObj(node->tag() - tagBase);
}

// Only appends the record; checkAnimate starts it later, and aniQueueActive is left as it is. The
// record is returned so that a caller can still set fields such as withEffect before the move
// starts.
objAni* gameRun::queueAni(int type, int paeIdx, float toX, float toY, float delay) {
    auto* a = make<objAni>();
    a->type = type;
    a->paeIdx = paeIdx;
    a->toX = toX;
    a->toY = toY;
    a->delay = delay;
    aniQueue.push_back(a);
    return a;
}

// Starts at most one move per call and does nothing while one is in flight. The arrival callback
// clears aniBusy, so the next call takes the next record. aniQueueActive drops only when a call
// finds the queue empty, which is after the last landing.
void gameRun::checkAnimate() {
    if (aniBusy) return;
    if (aniQueue.empty()) {
        aniQueueActive = false;
        aniBusy = false;
        return;
    }
    // Raised before the routine is called, because a routine that can't start its move lowers it
    // again. Raised afterwards, it would stay up with nothing in flight and the queue would stop.
    aniBusy = true;
    // Taken off the queue before it runs: a routine that queues or clears moves then sees the
    // queue as it is now.
    Ptr<objAni> a = aniQueue[0];
    aniQueue.erase(0);
    switch (a->type) {
        case kAniUpSetBonus:
            createAni_UpSet_Bonus(a);
            break;
        case kAniCloseToBadak:
            createAni_CloseToBadak(a);
            break;
        case kAniCloseToBadakEmpty:
            createAni_CloseToBadak_Empty(a);
            break;
        case kAniBtnToGain:
            createAni_BtnToGain(a);
            break;
        case kAniToMyHand:
            createAni_UPSetAndBaseToMine(a);
            break;
        case kAniToOthHand:
            createAni_UPSetAndBaseToOther(a);
            break;
        case kAniPeeToPee:
            createAni_MOVE_PEETOPEE(a);
            break;
        case kAniStartMyArrange:
            createAni_StartMyArrange();
            break;
        case kAniStartAiArrange:
            createAni_StartAiArrange();
            break;
        case kAniBadakToGain:
            createAni_BadakToGain(a);
            break;
        case kAniArrangeAndTurn:
            createAni_ArrageAndTurn();
            break;
        default:
            // Unknown record: nothing moves, so nothing would ever free the queue.
            aniBusy = false;
            break;
    }
}

// Turns a card over with two pictures: the back narrows to nothing while the face waits unseen,
// then the face widens, pauses and flies to the record's target. arrived runs on the face at the
// end and has to clear aniBusy.
void gameRun::flipFromDeck(objPae* p, objAni* a, double moveSeconds, bool scaleAtOnce,
                           void (gameRun::*arrived)(Node*)) {
    ImageView* back = paeView(p)->backImage;
    ImageView* face = paeView(p)->faceImage;
    // With no action started there is no arrival callback, so the queue is released here. The
    // other move routines do the same when a picture they need is absent.
    if (!back || !face) {
        aniBusy = false;
        return;
    }
    back->stopAllActions();
    back->setLocalZOrder(100);
    // Read before the back starts its shift of (-10, 10), so the face is placed where the back
    // will end: a back at (500, 300) puts the face at (490, 310).
    const Vec2 at = back->position();
    face->stopAllActions();
    face->setPosition(at.x - 10, at.y + 10);
    // Only the width starts at zero; the height is already final, so the card seems to open from
    // its edge.
    face->setScale(0, kFaceScale);
    face->setLocalZOrder(99);
    face->setOpacity(0);
    face->setVisible(true);

    back->runAction(
        act::sequence({act::moveBy(0.05, {-10, 10}), act::scaleTo(0.1, 0, back->scaleY()),
                       act::callN([this](Node* n) { endScaleMinimun(n); })}));
    // With speedFactor 1 and a 0.15 s move the face lands after 0.2 + 0.01 + 0.1 + 0.3 + 0.15 =
    // 0.76 s; at 0.6 the two waits shrink to 0.12 and 0.18, giving 0.56 s. Only the waits are
    // scaled, not the motions.
    face->runAction(act::sequence({act::delay(0.2 * speedFactor), act::fadeIn(0.01),
                                   act::scaleTo(0.1, kFaceScale), act::delay(0.3 * speedFactor),
                                   act::moveTo(moveSeconds, targetOf(a)),
                                   act::callN([this, arrived](Node* n) { (this->*arrived)(n); })}));
    // The turned card to an empty place shows at full size as soon as it fades in.
    if (scaleAtOnce) face->runAction(act::scaleTo(0.1, kFaceScale));
}

void gameRun::createAni_UpSet_Bonus(objAni* a) {
    objPae* p = Static::getPaeObj(a->paeIdx);
    if (!p) {
        aniBusy = false;
        return;
    }
    flipFromDeck(p, a, 0.15, false, &gameRun::endMoveUpSetBonusToBadak);
}

void gameRun::createAni_CloseToBadak(objAni* a) {
    objPae* p = Static::getPaeObj(a->paeIdx);
    if (!p) {
        aniBusy = false;
        return;
    }
    // withEffect changes only which callback ends the move; the flight is the same.
    flipFromDeck(
        p, a, 0.1, false,
        a->withEffect ? &gameRun::endMoveCloseToBadakWithEffect : &gameRun::endMoveCloseToBadak);
}

void gameRun::createAni_CloseToBadak_Empty(objAni* a) {
    objPae* p = Static::getPaeObj(a->paeIdx);
    if (!p) {
        aniBusy = false;
        return;
    }
    // The extra scaling runs beside the main sequence and takes 0.1 s, so it is done before the
    // fade-in begins, at 0.2 s or, with speedFactor 0.6, at 0.12 s.
    flipFromDeck(p, a, 0.1, true, &gameRun::endMoveCloseToBadak_Empty);
}

void gameRun::createAni_BtnToGain(objAni* a) {
    objPae* p = Static::getPaeObj(a->paeIdx);
    if (!p || !paeView(p)->handButton) {
        aniBusy = false;
        return;
    }
    Button* b = paeView(p)->handButton;
    b->stopAllActions();
    b->setLocalZOrder(100);
    // The pile picture goes to the target ahead of the button, so that the landing only has to
    // swap one for the other in place.
    if (paeView(p)->pileImage) paeView(p)->pileImage->setPosition(targetOf(a));
    b->runAction(act::sequence(
        {act::moveTo(0.1, targetOf(a)), act::callN([this](Node* n) { endMoveFromBtnToGain(n); })}));
}

// The flight to either hand is the same; the end callback decides whether the card becomes a
// touchable button or a small picture.
void gameRun::createAni_UPSetAndBaseToMine(objAni* a) {
    flyDeckCardToHand(a, &gameRun::endBaseMoveToMine2);
}

void gameRun::createAni_UPSetAndBaseToOther(objAni* a) {
    flyDeckCardToHand(a, &gameRun::endBaseMoveToOther2);
}

// A deck card, face down, into a hand slot after a short pause; then end on arrival.
void gameRun::flyDeckCardToHand(objAni* a, void (gameRun::*end)(Node*)) {
    objPae* p = Static::getPaeObj(a->paeIdx);
    if (!p || !paeView(p)->backImage) {
        aniBusy = false;
        return;
    }
    Sound::playEffect(kFxOnePeeGet);
    ImageView* back = paeView(p)->backImage;
    back->stopAllActions();
    back->setLocalZOrder(100);
    back->runAction(act::sequence({act::delay(0.2 * speedFactor), act::moveTo(0.1, targetOf(a)),
                                   act::callN([this, end](Node* n) { (this->*end)(n); })}));
}

void gameRun::createAni_MOVE_PEETOPEE(objAni* a) {
    objPae* p = Static::getPaeObj(a->paeIdx);
    if (!p || !paeView(p)->faceImage || !paeView(p)->pileImage) {
        aniBusy = false;
        return;
    }
    Sound::playEffect(kFxPeeBack);
    ImageView* face = paeView(p)->faceImage;
    face->stopAllActions();
    // The face takes over from where the pile picture stands, so this must come before the pile
    // picture is moved to the target below.
    face->setPosition(paeView(p)->pileImage->position());
    face->setVisible(true);
    face->setOpacity(255);
    face->setLocalZOrder(100);
    paeView(p)->pileImage->setPosition(targetOf(a));
    paeView(p)->pileImage->setVisible(false);
    face->runAction(act::sequence({act::delay(0.1 * speedFactor), act::moveTo(0.1, targetOf(a)),
                                   act::callN([this](Node* n) { endMoveFromGainToGain(n); })}));
}

// The face flies from where it lies and must already be visible. The pile picture is not moved
// here, so the landing shows it wherever it already stands.
void gameRun::createAni_BadakToGain(objAni* a) {
    objPae* p = Static::getPaeObj(a->paeIdx);
    if (!p || !paeView(p)->faceImage) {
        aniBusy = false;
        return;
    }
    Sound::playEffect(kFxPeeBack);
    ImageView* face = paeView(p)->faceImage;
    face->stopAllActions();
    face->setLocalZOrder(99);
    Action* steps[3];
    std::size_t count = 0;
    // The wait is a step only when there is one, so the sequence has two or three steps. A delay
    // of 0.3 at speedFactor 0.6 waits 0.18 s and lands at 0.28 s.
    if (a->delay > 0) steps[count++] = act::delay(a->delay * speedFactor);
    steps[count++] = act::moveTo(0.1, targetOf(a));
    steps[count++] = act::callN([this](Node* n) { endMoveFromBadakToGain(n); });
    face->runAction(act::sequence(steps, count));
}

// Takes one effect per call and ignores aniBusy, so effects blink alongside card moves. The record
// leaves the queue before the layout is checked; without a layout the effect is dropped, not kept
// for later.
void gameRun::checkAniCommon() {
    if (effectQueue.empty()) return;
    Ptr<objAni> a = effectQueue[0];
    effectQueue.erase(0);
    if (!tableLayout) return;
    ++effectCount;
    ImageView* img = UtilImage::createUIImage(tableLayout, a->name, true, 500 + effectCount, 106,
                                              true, a->fromX, a->fromY, 0.5f, 0.5f, 0, 1);
    // One blink lasts 0.7 s at speedFactor 1, so five take 3.5 s. It ends faded in, so the picture
    // is showing when it is removed.
    Action* blink = act::sequence({act::fadeOut(0.05), act::delay(0.3 * speedFactor),
                                   act::fadeIn(0.05), act::delay(0.3 * speedFactor)});
    img->runAction(
        act::sequence({act::repeat(blink, 5), act::callN([this](Node* n) { removeSPD(n); })}));
}

// --- Arrival callbacks ---

void gameRun::endMoveUpSetBonusToBadak(Node* node) {
    // Cleared before the card is looked up, so a node that matches no card still lets the queue go
    // on. The other queue arrivals keep this order.
    aniBusy = false;
    objPae* p = paeOfNode(node, tableTag::Face);
    if (!p) return;
    // Down from the 99 it flew at, so cards still to fly pass above it.
    node->setLocalZOrder(10);
    if (paeView(p)->shadowImage) {
        paeView(p)->shadowImage->setPosition(node->position());
        paeView(p)->shadowImage->setScale(kFaceScale);
        paeView(p)->shadowImage->setVisible(true);
    }
    Sound::playEffect(kFxActionStrong);
    if (gainFocus) {
        // An earlier flash left running would hide the picture partway through the new one. The
        // scale is set again because a finished flash leaves it at 6.
        gainFocus->stopAllActions();
        gainFocus->setPosition(node->position());
        gainFocus->setScale(1.5f);
        gainFocus->setVisible(true);
        gainFocus->runAction(act::sequence(
            {act::scaleTo(0.25, 6), act::callN([this](Node* n) { unvisibleMe(n); })}));
    }
}

void gameRun::endMoveFromBtnToGain(Node* node) {
    aniBusy = false;
    objPae* p = paeOfNode(node, tableTag::HandButton);
    if (!p) return;
    node->setVisible(false);
    // Touch goes off along with the picture; endMoveMYPAE or endBaseMoveToMine2 turns it on again.
    if (paeView(p)->handButton) paeView(p)->handButton->setTouchEnabled(false);
    if (paeView(p)->shadowImage) paeView(p)->shadowImage->setVisible(false);
    if (paeView(p)->pileImage) {
        paeView(p)->pileImage->setLocalZOrder(88);
        paeView(p)->pileImage->setVisible(true);
    }
}

void gameRun::endBaseMoveToMine2(Node* node) {
    aniBusy = false;
    objPae* p = paeOfNode(node, tableTag::Back);
    if (!p) return;
    node->setVisible(false);
    // The button takes the place where the back landed and accepts touches only from now on, so a
    // card can't be played while it is still flying.
    if (Button* b = paeView(p)->handButton) {
        b->setPosition(node->position());
        b->setVisible(true);
        b->setTouchEnabled(true);
        b->setPressZoom(true);
    }
    if (paeView(p)->shadowImage) {
        paeView(p)->shadowImage->setPosition(node->position());
        // Cards in the hand have a full-size shadow, unlike the 0.8 used on the floor.
        paeView(p)->shadowImage->setScale(1);
        paeView(p)->shadowImage->setVisible(true);
    }
}

void gameRun::endBaseMoveToOther2(Node* node) {
    aniBusy = false;
    objPae* p = paeOfNode(node, tableTag::Back);
    if (!p) return;
    node->setVisible(false);
    if (paeView(p)->miniImage) {
        paeView(p)->miniImage->setPosition(node->position());
        paeView(p)->miniImage->setVisible(true);
    }
}

void gameRun::endMoveFromGainToGain(Node* node) {
    aniBusy = false;
    endDealtMoveToGain(node);
}

void gameRun::endMoveFromBadakToGain(Node* node) {
    endMoveFromGainToGain(node);
}

// Swaps the travelling face for the pile picture and leaves aniBusy alone, so it can also end a
// move that did not come from the queue. endMoveFromGainToGain adds the release.
void gameRun::endDealtMoveToGain(Node* node) {
    objPae* p = paeOfNode(node, tableTag::Face);
    if (!p) return;
    node->setVisible(false);
    if (paeView(p)->pileImage) {
        paeView(p)->pileImage->setLocalZOrder(88);
        paeView(p)->pileImage->setVisible(true);
    }
}

// Does nothing for a node that isn't a button or for a button that is already touchable, and does
// not release the queue.
void gameRun::endMoveMYPAE(Node* node) {
    auto* b = dynamic_cast<Button*>(node);
    if (!b || b->isTouchEnabled()) return;
    b->setTouchEnabled(true);
    b->setPressZoom(true);
}

void gameRun::endScaleMinimun(Node* node) {
    node->setVisible(false);
    // The flip shrank only the width. It is restored while the back is hidden, or the next use of
    // the picture would show a card of zero width.
    node->setScaleX(kFaceScale);
}

void gameRun::unvisibleMe(Node* node) {
    node->setVisible(false);
}

void gameRun::removeSPD(Node* node) {
    node->removeFromParent();
}

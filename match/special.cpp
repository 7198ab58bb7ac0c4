// Plays with a choice or a declaration: shake, bomb place-holders, chongtong, one of two, and
// the nine-month animal counted as a double pee.
#include "dialogs/popup_layer.h"
#include "engine/action.h"
#include "match/armature_wait.h"
#include "match/flow_kit.h"
#include "match/game_run.h"
#include "match/test_layer.h"
#include "rules/round_turn.h"
#include "rules/table_tags.h"
#include "state/globals.h"
#include "ui/sound.h"
#include "ui/util_image.h"

using namespace eng;

namespace {

constexpr int kBombTokenNumber = 99;  // a place-holder's card number: sorts after every card

// A short effect of "go_eff_re" at the table's centre that removes itself when it ends.
void playCentreEffect(Node* parent, const char* movement) {
    auto* arm = Armature::create("go_eff_re");
    arm->setPosition(568, 320);
    parent->addChild(arm);
    armatureWait::onEnd(arm, [](Armature* a, MovementEvent ev, const std::string&) {
        // The listener also hears Start, and acting on that would take the armature off the table
        // before it had played.
        if (ev != MovementEvent::Start) a->removeFromParent();
    });
    arm->play(movement);
}

// Compares only the slot's first card, and only in slots in use, so an index left in a cleared
// slot is not matched. A slot turned into a bomb token is still found, since it keeps its paeIdx1.
objPos* slotOfCard(PosArray& hand, int deckIdx) {
    for (objPos* s : hand)
        if (s->isUsed && s->paeIdx1 == deckIdx) return s;
    return nullptr;
}

// Accepts null so that the result of slotOfCard can be passed straight in.
void emptyHandSlot(objPos* s) {
    if (s) roundTurn::emptyHandSlot(*s);
}

// The played card's two month-mates in the hand, in hand order; null where the hand holds fewer.
void findMonthMates(PosArray& hand, int deckIdx, objPos*& second, objPos*& third) {
    // Positions in the hand, not deck indices; a negative entry means there is no such mate.
    int mates[2];
    roundTurn::monthMates(
        [&hand](int i) -> const RoundSlot& { return *hand[static_cast<std::size_t>(i)]; },
        static_cast<int>(hand.size()), hand.indexOf(slotOfCard(hand, deckIdx)), mates);
    second = mates[0] >= 0 ? hand[static_cast<std::size_t>(mates[0])] : nullptr;
    third = mates[1] >= 0 ? hand[static_cast<std::size_t>(mates[1])] : nullptr;
}

}  // namespace

// --- Shake ------------------------------------------------------------------------------------

void gameRun::HundlePop(int deckIdx) {
    objPae* p = Static::getPaeObj(deckIdx);
    if (!p) return;
    Sound::playEffect("fx/fx_popuptime.mp3");
    objPos *second = nullptr, *third = nullptr;
    findMonthMates(myHand, deckIdx, second, third);
    objPos* played = slotOfCard(myHand, deckIdx);
    // All three cards lose their marks, but the hint icons of the mates and of the played card are
    // handled apart: the mates are reached through their slots, the played card through p.
    for (objPos* s : {played, second, third}) {
        if (!s) continue;
        s->shakeMark = s->bombMark = false;
    }
    // The shake and bomb hints go; a mission card keeps its mark.
    for (objPos* s : {second, third}) {
        if (objPae* q = s ? Static::getPaeObj(s->paeIdx1) : nullptr)
            if (paeView(q)->handButton) {
                paeView(q)->handButton->removeAllChildren();
                if (isViewMission && Static::isMissionPae(q->paeNum))
                    addMissionIcon(paeView(q)->handButton, 1);
            }
    }
    if (paeView(p)->handButton) {
        paeView(p)->handButton->removeAllChildren();
        if (isViewMission && Static::isMissionPae(p->paeNum))
            addMissionIcon(paeView(p)->handButton, 1);
    }
    Sound::playEffect("fx/fx_popup.mp3");
    // The dialog is given card numbers for the mates, with 0 for one that was not found.
    if (popup)
        popup->dispHundlePop(deckIdx, p->paeNum, second ? second->paeNum1 : 0,
                             third ? third->paeNum1 : 0);
}

// Unlike HundlePop, leaves marks and button hints alone and only opens the dialog.
void gameRun::HundlePopAI(int deckIdx) {
    objPae* p = Static::getPaeObj(deckIdx);
    if (!p) return;
    objPos *second = nullptr, *third = nullptr;
    findMonthMates(othHand, deckIdx, second, third);
    Sound::playEffect("fx/fx_popup.mp3");
    if (popup)
        popup->dispHundlePop_AI(deckIdx, p->paeNum, second ? second->paeNum1 : 0,
                                third ? third->paeNum1 : 0);
}

// Draws the values the round holds at the moment of the call, so a caller changes the round first,
// as both shake handlers do. Side 0 is the user; any other value picks the opponent's panel.
void gameRun::refreshPanel(int side) {
    infoLayer* panel = side ? othInfo : myInfo;
    if (!panel) return;
    panel->addJumsu(side ? JUM_Ai : JUM_My);
    panel->addGo(side ? GO_Ai : GO_My);
    panel->addHundle(side ? HUN_Ai : HUN_My);
    panel->addPuk(side ? PPUK_Ai : PPUK_My);
    const objJumsu& t = Static::tally(side);
    panel->addCounts(t.gwangCount, t.tenCount, t.fiveCount, t.peePoints);
}

// Lands the card on an empty floor place, for either side and whether or not the shake was
// declared. The place is chosen before the hand is touched, so the early return leaves the card in
// its slot.
void gameRun::playShaken(int deckIdx, double delay) {
    objPae* p = Static::getPaeObj(deckIdx);
    if (!p || !paeView(p)->handButton) return;
    const int k = roundTurn::toEmptyPlace(
        [this](int i) -> RoundSlot& { return *badak[static_cast<std::size_t>(i)]; },
        static_cast<int>(badak.size()), deckIdx, p->paeNum, p->month);
    // A month with no floor pile always leaves a place free; without one the play cannot land.
    if (k < 0) return;
    // The card stayed in its hand slot while the question was open.
    setEmptyMyArrayPos(deckIdx);
    // No side is passed in, so the card is cleared from both hands by its deck index.
    setEmptyOthArrayPos(deckIdx);
    objPos* place = badak[static_cast<std::size_t>(k)];
    Button* b = paeView(p)->handButton;
    // The button must not be pressed again while it waits or flies, and an earlier movement still
    // running on it would compete with this one. The turn goes on from the callback at the end of
    // the sequence.
    b->setTouchEnabled(false);
    b->setLocalZOrder(100);
    b->stopAllActions();
    b->runAction(
        act::sequence({act::delay(delay), act::moveTo(0.13, flowkit::screenOf(place)),
                       act::callN([this, place](Node* n) { endMoveBtnToBadak_Empty(n, place); })}));
}

void gameRun::callSetHundle(int deckIdx, bool shake) {
    if (!Static::getPaeObj(deckIdx)) return;
    // Logged before the round changes, so the log is handed the game as it stood when the choice
    // was made.
    matchLog().onDecision(*this, 0, "shake", shake ? 1 : 0);
    if (shake) {
        playCentreEffect(this, "ani_trembling");
        roundTurn::shake(tableRound().side(0));
        refreshPanel(0);
        curPlay.events.push_back("shake");
    }
    // Refusing the shake still plays the card, only at once. After a shake the card waits for the
    // effect: with speedFactor 0.5 that is half a second.
    playShaken(deckIdx, shake ? 1.0 * speedFactor : 0.0);
}

// The opponent's answer was settled before this call, so there is no refusal path and the log gets
// a fixed 1. The card waits a little longer than the user's, 1.3 against 1.0 times speedFactor.
void gameRun::callSetHundleAI(int deckIdx) {
    if (!Static::getPaeObj(deckIdx)) return;
    matchLog().onDecision(*this, 1, "shake", 1);
    roundTurn::shake(tableRound().side(1));
    playCentreEffect(this, "ani_trembling");
    refreshPanel(1);
    curPlay.events.push_back("shake");
    playShaken(deckIdx, 1.3 * speedFactor);
}

// --- Bomb place-holders ----------------------------------------------------------------------

Button* gameRun::poktanButton(int deckIdx) const {
    objPae* p = Static::getPaeObj(deckIdx);
    return p ? paeView(p)->tokenButton.get() : nullptr;
}

ImageView* gameRun::poktanShadow(int deckIdx) const {
    // An index outside 0 to 49 gives null instead of reading past the array, so callers need only
    // test the result.
    return deckIdx >= 0 && deckIdx < 50 ? poktanShadows[deckIdx].get() : nullptr;
}

namespace {

// The place-holder's own record in myPoktanList / othPoktanList.
objPos* makeTokenRecord(PosArray& list, const objPos* slot) {
    auto* t = new objPos();
    t->isUsed = true;
    t->isBombToken = true;
    t->slotNo = slot->slotNo;
    t->month = -1;
    t->paeIdx1 = slot->paeIdx1;
    t->paeNum1 = kBombTokenNumber;
    // Places are keyed by record address, so the new record would lie at (0, 0) unless the slot's
    // place were copied to it.
    slotLayout::places().put(t, slotLayout::placeOf(slot));
    list.push_back(t);
    return t;
}

// Leaves paeIdx1 as it was: the token's record, button and shadow are all looked up by the deck
// index of the card that held the slot.
void makeSlotToken(objPos* slot) {
    slot->isUsed = true;
    slot->isBombToken = true;
    slot->paeNum1 = kBombTokenNumber;
    slot->month = -1;
    slot->shakeMark = slot->bombMark = false;
}

// A played token stays in its list with isUsed cleared, so the test here is what makes it count as
// gone.
objPos* findToken(const PosArray& list, int deckIdx) {
    for (objPos* t : list)
        if (t->isUsed && t->paeIdx1 == deckIdx) return t;
    return nullptr;
}

}  // namespace

void gameRun::setPoktanMyArrayPos(int deckIdx) {
    objPos* slot = slotOfCard(myHand, deckIdx);
    objPae* p = Static::getPaeObj(deckIdx);
    // Every check comes before the first change, so a call that cannot go through leaves hand and
    // list as they were. The findToken test makes a repeated call for a live token do nothing.
    if (!slot || !p || !tableLayout || findToken(myPoktanList, deckIdx)) return;
    makeSlotToken(slot);
    makeTokenRecord(myPoktanList, slot);
    const auto [x, y] = slotLayout::drawnAt(slot);
    auto* shadow = UtilImage::createUIImage(tableLayout, "shadow.png", true,
                                            tableTag::Token + deckIdx, 0, false, x, y, 0, 1);
    poktanShadows[deckIdx] = shadow;
    // The tag must stay Token plus the deck index, because clickMyPoktan subtracts Token from it
    // to learn which token was pressed.
    Button* b = UtilImage::createUIButton(tableLayout, "p52.png", "p52.png", "", true,
                                          tableTag::Token + deckIdx, 20, x, y, 0);
    b->setPressZoom(true);
    b->setTouchEnabled(true);
    b->setVisible(false);  // shown when the hand is next arranged
    b->setTouchCallback([this](Widget* w, TouchPhase ph) { clickMyPoktan(w, ph); });
    paeView(p)->tokenButton = b;
}

void gameRun::setPoktanOthArrayPos(int deckIdx) {
    objPos* slot = slotOfCard(othHand, deckIdx);
    objPae* p = Static::getPaeObj(deckIdx);
    if (!slot || !p || !tableLayout || findToken(othPoktanList, deckIdx)) return;
    makeSlotToken(slot);
    makeTokenRecord(othPoktanList, slot);
    // The token takes over the drawing order of the small card back it stands in for, or 20 where
    // there is none. It is shown at once and takes no touches, as the opponent's tokens are played
    // through callSetOtherPoktan.
    const int z = paeView(p)->miniImage ? paeView(p)->miniImage->localZOrder() : 20;
    const auto [x, y] = slotLayout::drawnAt(slot);
    Button* b = UtilImage::createUIButton(tableLayout, "p_mini.png", "p_mini.png", "", true,
                                          tableTag::Token + deckIdx, z, x, y, 0);
    b->setTouchEnabled(false);
    b->setPressZoom(false);
    b->setVisible(true);
    paeView(p)->tokenButton = b;
}

objPos* gameRun::getMyPoktanPae(int deckIdx) {
    return findToken(myPoktanList, deckIdx);
}

objPos* gameRun::getOthPoktanPae(int deckIdx) {
    return findToken(othPoktanList, deckIdx);
}

// Brings the token's record, button and shadow to where its hand slot now lies. The slot's place
// must already be up to date, since it is copied from here. For the user's token this is also the
// step that first shows the button.
void gameRun::arrangePoktan(objPos* slot, bool mine) {
    if (!slot || !slot->isBombToken) return;
    objPos* t = findToken(mine ? myPoktanList : othPoktanList, slot->paeIdx1);
    Button* b = poktanButton(slot->paeIdx1);
    if (!t || !b) return;
    t->slotNo = slot->slotNo;
    slotLayout::places().put(t, slotLayout::placeOf(slot));
    const Vec2 to = flowkit::screenOf(slot);
    b->setVisible(true);
    b->setTouchEnabled(mine);
    b->stopAllActions();
    // The user's slides like the cards beside it; the opponent's is placed, as its minis are.
    if (mine)
        b->runAction(act::moveTo(0.1, to));
    else
        b->setPosition(to);
    if (ImageView* shadow = mine ? poktanShadow(slot->paeIdx1) : nullptr) {
        // The shadow jumps to the new place while the button takes 0.1 seconds to slide there.
        shadow->setPosition(to);
        shadow->setVisible(true);
    }
}

void gameRun::endMovePokTan(Node* node) {
    if (!node) return;
    // The deck index is recovered from the tag, so the node must carry HandButton plus that index.
    // The card's face image then replaces the hand button at the spot where the node stopped.
    objPae* p = Static::getPaeObj(node->tag() - tableTag::HandButton);
    if (!p) return;
    if (paeView(p)->handButton) paeView(p)->handButton->setVisible(false);
    if (paeView(p)->faceImage) {
        paeView(p)->faceImage->setPosition(node->position());
        paeView(p)->faceImage->setLocalZOrder(10);
        paeView(p)->faceImage->setVisible(true);
    }
    Sound::playEffect("fx/fx_actionstrong.mp3");
}

// Shared gate for both sides: the right step and turn, no animation queued or running, and no halt
// or held decision. The user must also wait until aiLayer's view has closed; without an aiLayer
// those two tests are passed over.
bool gameRun::poktanPlayAllowed(int side) const {
    if (step != 3 || Static::getInstance()->whoseTurn != side) return false;
    if (aniQueueActive || aniBusy || aiGoStopPending) return false;
    if (aiLayer && aiLayer->decisionHold) return false;
    if (side == 0 && aiLayer && !aiLayer->viewClosed) return false;
    return true;
}

void gameRun::startPoktanPlay(int side, int deckIdx) {
    roundTurn::startTurn(tableRound().turn);
    if (Button* b = poktanButton(deckIdx)) {
        b->setTouchEnabled(false);
        b->setVisible(false);
    }
    if (ImageView* shadow = poktanShadow(deckIdx)) shadow->setVisible(false);
    // Marks the token as spent without removing its record. From here findToken skips it, so a
    // second click or call for the same token stops at its lookup.
    if (objPos* t = findToken(side ? othPoktanList : myPoktanList, deckIdx)) t->isUsed = false;
    emptyHandSlot(slotOfCard(side ? othHand : myHand, deckIdx));
    if (blockLayout) {
        blockLayout->setVisible(true);
        blockLayout->setTouchEnabled(true);
    }
    if (side)
        ++aiPlayCount;
    else
        ++myPlayCount;
    // The clear has to come first, or it would wipe the side and card set below.
    curPlay.clear();
    curPlay.side = side;
    // The play is recorded as 52 and not under deckIdx, which here only serves to find the token
    // and its slot.
    curPlay.card = 52;
    matchLog().onPlayStart(*this, side, 52);
    // No card flies to the floor, so a pause of 0.4 times speedFactor stands in before the turn
    // continues.
    runAction(act::sequence(
        {act::delay(0.4 * speedFactor), act::call([this] { endMovePoktanBtnToBadak(); })}));
}

void gameRun::clickMyPoktan(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::Ended || !sender) return;
    // Only the user's own turn, with nothing in flight and no decision or halt pending.
    if (!poktanPlayAllowed(0)) return;
    const int deckIdx = sender->tag() - tableTag::Token;
    // Finds nothing once the token has been played, even if its button still delivers a touch.
    if (!getMyPoktanPae(deckIdx)) return;
    if (nextPaeView) nextPaeView->setVisible(false);
    startPoktanPlay(0, deckIdx);
}

void gameRun::callSetOtherPoktan(int deckIdx) {
    if (!poktanPlayAllowed(1) || !getOthPoktanPae(deckIdx)) return;
    startPoktanPlay(1, deckIdx);
}

// --- Chongtong -------------------------------------------------------------------------------

void gameRun::endArmatureAni_ChongTong(Armature* arm, MovementEvent ev, const std::string&) {
    if (ev != MovementEvent::Complete && ev != MovementEvent::LoopComplete) return;
    // The first card's index travels in the armature's tag and is read before the removal, after
    // which the node may no longer exist.
    const int firstCard = arm ? arm->tag() : 0;
    if (arm) arm->removeFromParent();
    Sound::playEffect("fx/fx_popup.mp3");
    if (popup) popup->dispChongTong(firstCard);
}

// --- One of two ------------------------------------------------------------------------------

void gameRun::takeOneOfTwo(int side, int deckIdx) {
    // The gain list takes the deck index, while the log and the play record take the card number,
    // or -1 if the index names no card. The pick must be in turnGain before findBadakToOwner
    // carries the turn on.
    objPae* p = Static::getPaeObj(deckIdx);
    turnGain.push_back(deckIdx);
    const int card = p ? p->paeNum : -1;
    curPlay.events.push_back("one_of_two");
    curPlay.oneOfTwoPick = card;
    matchLog().onDecision(*this, side, "one_of_two", card);
    findBadakToOwner();
}

void gameRun::SelectOneOfTwo_AI(objPos* place) {
    if (!place) return;
    // The choice is made on card numbers but handed on as a deck index. A result of 1 takes the
    // second card; any other takes the first.
    const bool second = Static::AI_selectOneOfTwo(place->paeNum1, place->paeNum2) == 1;
    takeOneOfTwo(1, second ? place->paeIdx2 : place->paeIdx1);
}

void gameRun::makePop_SelectOneOfTwo(objPos* place) {
    if (!place) return;
    Sound::playEffect("fx/fx_popuptime.mp3");
    Sound::playEffect("fx/fx_popup.mp3");
    if (popup)
        popup->dispSelecOneOfTwoPae(place->paeIdx1, place->paeIdx2, place->paeNum1, place->paeNum2);
}

void gameRun::callSetOneOfTwoPae(int deckIdx) {
    // Only a card lying in a floor pile can be picked.
    for (const objPos* s : badak) {
        // Unused piles are skipped because they may still hold old indices. If no pile matches,
        // nothing is recorded and the turn does not move on.
        if (s->isUsed && (s->paeIdx1 == deckIdx || s->paeIdx2 == deckIdx)) {
            takeOneOfTwo(0, deckIdx);
            return;
        }
    }
}

// --- Nine-month animal as a double pee -------------------------------------------------------

void gameRun::moveNineToPee(int side) {
    PosArray& ten = side ? othTenPile : myTenPile;
    PosArray& pee = side ? othPeePile : myPeePile;
    int& tenCount = side ? othTenCount : myTenCount;
    int& peeCount = side ? othPeeCount : myPeeCount;
    const int k = roundTurn::ninePlace(
        [&ten](int i) {
            const objPos* s = ten[static_cast<std::size_t>(i)];
            // An empty place reports -1, so that a number left in it cannot be taken for the card
            // being sought.
            return s->isUsed ? s->paeNum1 : -1;
        },
        static_cast<int>(ten.size()));
    objPae* p = k >= 0 ? Static::getPaeObj(ten[k]->paeIdx1) : nullptr;
    // The count doubles as the index of the next place: with 7 pee cards the card goes to pee[7].
    // If that place is taken or out of range, the search below looks for a free one.
    objPos* to = peeCount >= 0 && peeCount < static_cast<int>(pee.size()) ? pee[peeCount] : nullptr;
    if (to && to->isUsed) to = nullptr;
    if (!to) {
        const int free = Static::checkBadak_EmptyIDX(&pee);
        to = free >= 0 ? pee[free] : nullptr;
    }
    // With no such card or no room nothing is changed, but the turn must still be carried on or
    // the game would stop here.
    if (!p || !to) {
        createAni_ArrageAndTurn();
        return;
    }
    // The user's answer was already logged by callSetNineToDoublePee, so logging side 0 here would
    // record it twice.
    if (side) matchLog().onDecision(*this, 1, "nine_month", 1);
    curPlay.events.push_back("nine_double_pee");
    to->isUsed = true;
    to->paeIdx1 = p->paeIdx;
    to->paeNum1 = p->paeNum;
    to->month = p->month;
    to->peeValue = Static::getOneValue(p->paeNum);
    ++peeCount;
    // Cleared only now, because p was found through this place's index. The two counts move
    // together: 3 and 7 become 2 and 8.
    ten[k]->reSetVal();
    --tenCount;
    if (!paeView(p)->pileImage) {
        // With no image there is no movement to end, so the end handler is called directly to keep
        // the turn going.
        endMoveToNineToDoublePee(nullptr);
        return;
    }
    paeView(p)->pileImage->stopAllActions();
    paeView(p)->pileImage->runAction(
        act::sequence({act::moveTo(0.1, flowkit::screenOf(to)),
                       act::callN([this](Node* n) { endMoveToNineToDoublePee(n); })}));
}

void gameRun::callSetNineToDoublePee(bool asPee) {
    // Set for either answer, before the move starts. Both branches lead to
    // createAni_ArrageAndTurn, at once on a refusal or through moveNineToPee.
    nineAskedMine = true;
    matchLog().onDecision(*this, 0, "nine_month", asPee ? 1 : 0);
    if (asPee)
        moveNineToPee(0);
    else
        createAni_ArrageAndTurn();
}

// The node is not used, so the call without an image can pass null.
void gameRun::endMoveToNineToDoublePee(Node*) {
    createAni_ArrageAndTurn();
}

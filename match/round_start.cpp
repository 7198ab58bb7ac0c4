// Round start: the start screen, the per-round reset, the shuffle, the deal, the floor set-up and
// the opponent's level deck arrangements.
#include "rules/round_start.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iterator>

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

// Gives the point where a slot's card is drawn. The offset shifts that point for cards lying
// higher on a pile, as getMachPae does with 17, 34 and 51.
Vec2 drawn(const objPos* slot, float offset = 0) {
    const slotLayout::Place at = slotLayout::drawnAt(slot, offset);
    return {at.x, at.y};
}

// The floor's places as the shared rules take them.
int slotsOf(const PosArray& slots, RoundSlot* out[kFloorPlaces]) {
    // The cap protects callers' arrays, which hold kFloorPlaces entries. Hands pass through here
    // too, so slots beyond that number would be left out.
    const int n = std::min(static_cast<int>(slots.size()), kFloorPlaces);
    for (int i = 0; i < n; ++i) out[i] = slots[static_cast<std::size_t>(i)];
    return n;
}

// A card's pictures are tagged with a base plus its deck index, so subtracting the base leads from
// a picture back to its card. A null node gives a null card.
objPae* cardOf(Node* node, int tagBase) {
    return node ? Static::getPaeObj(node->tag() - tagBase) : nullptr;
}

}  // namespace

// Reacts to the first touch only. beginRound hides the start screen, so the visibility check keeps
// a second tap from starting another shuffle.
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
    // The blocking layer goes up before the shuffle is queued, so the table takes no touches while
    // cards are being built and dealt.
    blockLayout->setVisible(true);
    blockLayout->setTouchEnabled(true);
    step = 0;
    runAction(act::sequence({act::delay(0.1 * speedFactor), act::call([this] { Shuffle_PAE(); })}));
    Sound::playEffect("fx/fx_start.mp3");
}

// Resets the state that belongs to one round. Shuffle_PAE calls it before building the new cards,
// and it can be run repeatedly because it assigns fixed values and empties queues rather than
// adjusting what is there.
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

    // The round's counts, flags, tallies, mission and turn lists (the round's names JUM_My,
    // GO_My, myPlayCount, turnPlayed ... are its fields).
    roundStart::freshRound(tableRound());
    WHO_WIN = -1;
    popupWaitFrames = effectCount = endFrameCount = 0;
    turnTimer = 0;
    aiGoStopPending = armBusy = false;
    aniQueueActive = aniBusy = false;
    deckShown = 0;
    myGwangCount = myTenCount = myFiveCount = myPeeCount = 0;
    othGwangCount = othTenCount = othFiveCount = othPeeCount = 0;
    // Nothing of a round that ended early carries into this one.
    armQueue.clear();
    aniQueue.clear();
    effectQueue.clear();
    aiLayer->popupBusy = false;
    aiLayer->decisionHold = false;
    endWayKnown = false;

    // With PC_CHANGE at 0 nothing is drawn and CHAR_LEVEL keeps its value, say 3. The weights are
    // loaded from CHAR_LEVEL either way, so they match the level even without a draw.
    if (PC_CHANGE >= 1)
        CHAR_LEVEL = roundStart::drawDealProfile(PC_LEVEL, PC_CHANGE, UserMath::stream());
    setDealWeights(CHAR_LEVEL);

    changeMyInfo();
    changeAiInfo();
    callChangeInfo();

    // Both carry-over pictures start hidden; makeDeal_Pae shows them again when MILLGI is 2 or
    // more.
    tableLayout->getChildByTag(tableTag::CarryOverSign)->setVisible(false);
    tableLayout->getChildByTag(tableTag::CarryOverFigure)->setVisible(false);
}

// Resets the round, takes the old pictures off the table, fixes the order of the 50 cards, then
// builds every card with its pictures at the deck. Dealing follows later, through the queued
// ChangeStep.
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
    // This must come after the loop above: the old entries are the way to reach the earlier
    // pictures, which would otherwise stay on the table beside the new ones.
    viewStore.assign(50, CardView{});
    useCardViews(&viewStore);

    // A fixed deal copies its card order and draws nothing from the random stream. A negative
    // fixed leader leaves firstPlayer and whoseTurn as they were.
    if (hasFixedDeal()) {
        for (int i = 0; i < 50; ++i) allPaes[i] = fixedDeal()[i];
        if (fixedLeader() >= 0) {
            firstPlayer = fixedLeader();
            Static::getInstance()->whoseTurn = firstPlayer;
        }
    } else {
        // Card numbers run from 1 to 50, while deck indices run from 0 to 49; the two must not be
        // mixed up.
        for (int i = 0; i < 50; ++i) allPaes[i] = i + 1;
        roundStart::shuffle(allPaes, UserMath::stream());
    }

    deckOffsetX = deckOffsetY = 0;
    for (int i = 0; i < 50; ++i) {
        const int n = allPaes[i];
        objPae* p = centStore.add();
        // The deck index is the card's identity for the round: the tags below are built from it,
        // and slots refer to cards by it.
        p->paeIdx = i;
        Static::setDeckCard(p, n);
        // The offsets fall by 0.4 and 0.2 per card, so card i lies at (430 + 0.4i, 400 - 0.2i).
        // Card 49, for instance, lies at (449.6, 390.2).
        const float x = 430 - deckOffsetX, y = 400 + deckOffsetY;

        // The z-order 50 - i puts index 0, the first card dealt, on top at 50 and index 49 at the
        // bottom at 1.
        paeView(p)->backImage = UtilImage::createUIImage(
            tableLayout, "p0.png", true, tableTag::Back + i, 50 - i, false, x, y, 0, 0.8f);
        paeView(p)->shadowImage = UtilImage::createUIImage(
            tableLayout, "shadow.png", true, tableTag::Shadow + i, 0, false, x, y, 0, 1);
        std::snprintf(textBuf, sizeof textBuf, "p%d.png", n);
        paeView(p)->faceImage = UtilImage::createUIImage(
            tableLayout, textBuf, true, tableTag::Face + i, 0, false, x, y, 0, 0.8f);
        Button* b = UtilImage::createUIButton(tableLayout, textBuf, textBuf, "", true,
                                              tableTag::HandButton + i, 0, x, y, 0);
        // The hand button exists for every card but stays hidden and dead until endBaseMoveToMine
        // enables it for a card that lands in the player's hand.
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
    // The shuffle's scratch only: from here the round's deck says which card lies where.
    std::fill(std::begin(allPaes), std::end(allPaes), 0);

    runAction(act::sequence({act::delay(0.1 * speedFactor), act::call([this] { ChangeStep(); })}));
    matchLog().onRound(*this);
    missionIni();
}

// Deals the card at deckPos to a slot. The slot's data is written at once and only the back
// picture travels, so the rules can read the slots while cards are still in the air. A missing
// card or slot returns without advancing deckPos.
void gameRun::dealCard(objPos* slot, int side, float delaySeconds) {
    objPae* p = Static::getPaeObj(deckPos);
    if (!p || !slot) return;
    // The picture for the destination is placed there while still hidden, and the back glides to
    // its position. For the opponent the face is placed too, but landing shows the mini picture
    // instead.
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
    // The callback receives the back picture, which is why the landing methods look the card up by
    // the Back tag. speedFactor stretches the wait, not the 0.1 second glide.
    paeView(p)->backImage->runAction(
        act::sequence({act::delay(delaySeconds * speedFactor), act::moveTo(0.1, target->position()),
                       act::callN([this, arrived](Node* n) { (this->*arrived)(n); })}));
    ++deckPos;
}

// Deals from the top of the deck, with roundStart::dealTo choosing side, slot and group for each
// card, then queues the floor set-up, the arranging of both hands and the next step.
void gameRun::makeDeal_Pae() {
    deckPos = 0;
    peeStealCount = 0;
    // Each group of cards sets off a little after the one before.
    static constexpr float kGroupDelay[6] = {0.05f, 0.6f, 1.2f, 1.8f, 2.4f, 3.0f};
    for (int n = 0; n < roundStart::kDealtCards; ++n) {
        const roundStart::DealTo to = roundStart::dealTo(firstPlayer, n);
        PosArray& slots = to.side == 0 ? myHand : to.side == 1 ? othHand : badak;
        // Cards within a group start 0.05 apart by slot. Slot 9 in the last group starts at 3.0 +
        // 0.45 = 3.45 and, at a speedFactor of 1, lands at 3.55, well before the set-up at 5.0.
        dealCard(slots[static_cast<std::size_t>(to.slot)], to.side,
                 kGroupDelay[to.group] + 0.05f * static_cast<float>(to.slot));
    }

    // This can run before any card has landed, because dealCard has already filled the slots.
    CheckGoodunJa();

    auto at = [this](float seconds, std::function<void()> fn) {
        runAction(act::sequence({act::delay(seconds * speedFactor), act::call(std::move(fn))}));
    };
    // The floor is settled first, since it may draw replacement cards and hand cards to the
    // leader. The step changes last, so that play starts on a finished table.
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
        // A value of 2 or more without a picture of its own, such as 3, still shows the figure,
        // with whatever picture it already holds.
        const char* name = MILLGI == 2    ? "mission5.png"
                           : MILLGI == 4  ? "mission7.png"
                           : MILLGI == 8  ? "mission9.png"
                           : MILLGI == 16 ? "mission10.png"
                                          : nullptr;
        if (name) figure->loadPicture(name, true);
    }
}

void gameRun::Badak_ArrangeIni() {
    // A replacement can itself be a bonus card, so up to three passes run, stopping at the first
    // that replaces nothing. With 49 on the floor and 50 then 33 next in the deck, the first pass
    // brings 50, the second brings 33 and the third finds nothing.
    if (checkBonusBadakPae() && checkBonusBadakPae()) checkBonusBadakPae();

    // Gathering comes after the bonus passes because a replacement may share a month with a card
    // already on the floor. Places emptied by an earlier gathering are skipped.
    for (objPos* slot : badak)
        if (slot->isUsed) getMachPae(slot);

    // Four of a month on the floor belong to the leader at once.
    RoundSlot* floor[kFloorPlaces];
    const int places = slotsOf(badak, floor);
    int cards[4];
    while (roundStart::takeFloorFour(floor, places, cards) >= 0) {
        for (int k = 0; k < 4; ++k) {
            objPae* p = Static::getPaeObj(cards[k]);
            if (!p) continue;
            // A replacement may still be gliding in. Landing it first ends that glide, so its
            // arrival cannot bring the face back later; landing also shows the shadow, so the
            // shadow is hidden afterwards.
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
            // The four cards leave one after another, after 0.1, 0.2, 0.3 and 0.4 seconds times
            // speedFactor.
            paeView(p)->faceImage->runAction(act::sequence(
                {act::delay(0.1 * (k + 1) * speedFactor), act::moveTo(0.13, drawn(pile)),
                 act::callN([this](Node* n) { endDealtMoveToGain(n); })}));
        }
    }
}

// Makes one pass over the floor, moving bonus cards to the leader's junk pile and bringing in deck
// cards for them. The return value tells Badak_ArrangeIni whether another pass is worth making.
bool gameRun::checkBonusBadakPae() {
    RoundSlot* floor[kFloorPlaces];
    const int places = slotsOf(badak, floor);
    int8_t deck[kRoundCards] = {};
    for (int i = 0; i < kRoundCards; ++i)
        if (const objPae* p = Static::getPaeObj(i)) deck[i] = static_cast<int8_t>(p->paeNum);
    roundStart::BonusReplaced moved[kFloorPlaces];
    // deckPos moves on with each card drawn here: two replacements after a normal deal take it
    // from 28 to 30.
    const int n = roundStart::replaceFloorBonus(floor, places, deck, deckPos, moved);

    for (int k = 0; k < n; ++k) {
        objPae* bonus = Static::getPaeObj(moved[k].bonusIdx);
        objPae* next = Static::getPaeObj(moved[k].nextIdx);
        PosArray& pile = firstPlayer == 1 ? othPeePile : myPeePile;
        int& count = firstPlayer == 1 ? othPeeCount : myPeeCount;
        // The count before the increment is the index of the next free slot, so the first bonus
        // card takes slot 0 and the second slot 1.
        objPos* place = pile.at(static_cast<std::size_t>(count));
        ++count;
        if (bonus && place) {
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
                               act::callN([this](Node* n) { endDealtMoveToGain(n); })}));
        }
        if (!next) continue;
        objPos* slot = badak[static_cast<std::size_t>(moved[k].place)];
        // The face waits hidden at the floor place while the back glides there from the deck;
        // endBaseMoveToBadak then turns the card up.
        paeView(next)->faceImage->setPosition(drawn(slot));
        paeView(next)->shadowImage->setVisible(false);
        paeView(next)->backImage->runAction(
            act::sequence({act::moveTo(0.1, paeView(next)->faceImage->position()),
                           act::callN([this](Node* n) { endBaseMoveToBadak(n); })}));
    }
    return n > 0;
}

// Cuts short a floor card's glide. Stopping the action also drops its callback, so
// endBaseMoveToBadak is called by hand, with the face first moved to where the back had got to. A
// card that has already landed is left alone.
void gameRun::landDealtCard(objPae* p) {
    if (!p || paeView(p)->backImage->runningActionCount() == 0) return;
    paeView(p)->backImage->stopAllActions();
    paeView(p)->faceImage->setPosition(paeView(p)->backImage->position());
    endBaseMoveToBadak(paeView(p)->backImage.get());
}

// Gathers the other floor cards of this slot's month onto it, three at most. Badak_ArrangeIni goes
// through the places in order, so a month ends up on its earliest place.
void gameRun::getMachPae(objPos* pos) {
    const int place = badak.indexOf(pos);
    if (place < 0 || !pos->isUsed) return;
    RoundSlot* floor[kFloorPlaces];
    const int places = slotsOf(badak, floor);
    roundStart::MateStacked mates[3];
    const int n = roundStart::stackMonthMates(floor, places, place, mates);
    // Each mate glides onto the pile a step further up.
    static constexpr float kOffset[5] = {0, 0, 17, 34, 51};
    static constexpr double kSeconds[5] = {0, 0, 0.05, 0.1, 0.1};
    for (int k = 0; k < n; ++k) {
        objPae* p = Static::getPaeObj(mates[k].idx);
        if (!p) continue;
        // The level is the card's position in the pile counted from 1. Mates therefore start at 2:
        // the second card is shifted by 17, the third by 34 and the fourth by 51.
        const int level = mates[k].level;
        // Without this a mate still in flight would keep gliding to its old place, and its face
        // would start from there.
        landDealtCard(p);
        const Vec2 to = drawn(pos, kOffset[level]);
        paeView(p)->faceImage->setLocalZOrder(level + 3);
        paeView(p)->faceImage->runAction(act::moveTo(kSeconds[level], to));
        paeView(p)->shadowImage->setPosition(to);
    }
}

// Counts, for each side, how many cards of each month it can see: floor and captured piles for
// both, plus its own hand. With cards 1 and 2 on the floor and 3 and 4 in the player's hand, month
// 1 gives 4 in OPEN_MINE and 2 in OPEN_OTHE.
void gameRun::CheckGoodunJa() {
    int seen[13] = {};
    RoundSlot* slots[kFloorPlaces];
    roundStart::addFloorSeen(slots, slotsOf(badak, slots), seen);
    for (const PosArray* pile : {&myGwangPile, &myTenPile, &myFivePile, &myPeePile, &othGwangPile,
                                 &othTenPile, &othFivePile, &othPeePile})
        for (const objPos* s : *pile)
            if (s->isUsed && s->month >= 0 && s->month <= 12) ++seen[s->month];
    // The slots array is reused: slotsOf refills it while the arguments are evaluated, before
    // openMonths reads it.
    roundStart::openMonths(seen, slots, slotsOf(myHand, slots), OPEN_MINE);
    roundStart::openMonths(seen, slots, slotsOf(othHand, slots), OPEN_OTHE);
}

// Records the undealt cards only. Entries below pos are not filled in, so a comparison has to
// start at pos.
gameRun::DeckSnapshot gameRun::snapshotDeck() const {
    DeckSnapshot snap;
    snap.pos = deckPos;
    for (int i = deckPos; i < 50; ++i) snap.cards[i] = tableRound().cardAt(i);
    return snap;
}

// Compares the deck with the snapshot and reports once, at the first difference, however many
// cards have moved.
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
    // Cleared before the early return, so a kiss rigged earlier does not survive a call that
    // arranges nothing.
    zzokRigged = false;
    if (!levelArrangementsEnabled() || CHAR_LEVEL == 10 || deckPos >= 50) return;

    const Static* s = Static::getInstance();
    // By roundStart::LevelKind.
    static void (*const kArrange[roundStart::kLevelKinds])(int) = {
        &Static::changeCentAry_GWANG,  &Static::changeCentAry_DPEE, &Static::changeCentAry_MISS,
        &Static::changeCentAry_PEE,    &Static::changeCentAry_FIVE, &Static::changeCentAry_TEN,
        &Static::changeCentAry_NOTHING};
    const std::vector<int>* lists[roundStart::kNothing] = {&s->gwangMonths,   &s->dblPeeMonths,
                                                           &s->missionMonths, &s->peeMonths,
                                                           &s->fiveMonths,    &s->tenMonths};
    // One bit per kind that can be arranged. The last is set from the start because it needs no
    // list; bright and pee cards alone would give 1 + 8 + 64 = 73.
    uint32_t holds = 1u << roundStart::kNothing;
    for (int k = 0; k < roundStart::kNothing; ++k)
        if (!lists[k]->empty()) holds |= 1u << k;
    // The order must match LevelKind and kArrange, with the kiss weight added as the eighth entry.
    const int weights[8] = {PER_Gwang, PER_DblPee, PER_Miss, PER_Pee,
                            PER_Five,  PER_Ten,    PER_Not,  PER_Zzok};
    const roundStart::LevelDraw d =
        roundStart::drawLevelArrangement(weights, holds, UserMath::stream());
    // A negative kind leaves the deck untouched. The draw may still ask for a kiss, which is only
    // noted here and acted on when the opponent plays a card.
    if (d.kind < 0) {
        zzokRigged = d.kiss;
        return;
    }
    // The snapshot has to be taken before the arrangement changes the deck, or there would be
    // nothing to compare against.
    const DeckSnapshot before = snapshotDeck();
    kArrange[d.kind](deckPos);
    reportDeckChange(before, roundStart::levelKindName(d.kind));
}

// Turns a floor card up when its back arrives. The face already stands in place, so it only has to
// be shown; landDealtCard calls this directly for a glide it has cut short.
void gameRun::endBaseMoveToBadak(Node* node) {
    objPae* p = cardOf(node, tableTag::Back);
    if (!p) return;
    node->setVisible(false);
    paeView(p)->faceImage->setVisible(true);
    paeView(p)->shadowImage->setPosition(paeView(p)->faceImage->position());
    // The shadow is scaled to match the face, which is drawn at 0.8; a hand card's shadow uses 1.
    paeView(p)->shadowImage->setScale(0.8f);
    paeView(p)->shadowImage->setVisible(true);
    Sound::playEffect("fx/fx_badak.mp3");
}

// Swaps the landed back for the hand button, which can be touched from here on, though the
// blocking layer still covers the table during the deal.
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
    // The mini picture was created at the deck, so it takes the position the back has just
    // reached. The face stays hidden, which keeps the opponent's card concealed.
    paeView(p)->miniImage->setPosition(node->position());
    paeView(p)->miniImage->setVisible(true);
    Sound::playEffect("fx/fx_paeup.mp3");
}

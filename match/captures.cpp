// What a landed card takes: the landing decision (rules/landing.h) animated on the table, the
// turned-up deck cards, stuck piles, kisses, ttadak and sweeps, the settling of a turn into the
// capture piles, pee payments between the sides and the bak warning marks.
#include <algorithm>

#include "bridge/rez_native.h"
#include "bridge/service_ids.h"
#include "dialogs/popup_layer.h"
#include "engine/action.h"
#include "match/armature_wait.h"
#include "match/game_run.h"
#include "match/test_layer.h"
#include "rules/landing.h"
#include "rules/round_turn.h"
#include "rules/rulebook.h"
#include "rules/static.h"
#include "rules/table_tags.h"
#include "state/globals.h"
#include "ui/sound.h"

using namespace eng;

namespace {

// Carries a landed card through to the end of its turn. The endMoveBtnToBadak, _Empty and Poktan
// callbacks build a landing::Play and let landing::decide choose the outcome on the untouched
// floor; turnUpAndQueue then writes that outcome to the floor and turn lists and queues the turned
// card's flight. The endMoveCloseToBadak callbacks follow that flight and call findBadakToOwner,
// which settles a ppuk, asks open choices, or moves the captures, pays pees and checks for a
// sweep. These steps share the badak piles, the turn lists, the pending flags, peeStealCount and
// the animation queue. Sweeps and first-play ppuks finish only in the end handlers of their
// effects.
constexpr float kScreenH = 640;
constexpr int kEffectZ = 20;    // effect animations over the table, under the quit dialog
constexpr int kPeePlaces = 64;  // more than a pee pile has places

// A completed loop counts as an end too, so an effect whose movement loops is finished after one
// pass instead of staying on the table.
bool movementEnded(MovementEvent ev) {
    return ev == MovementEvent::Complete || ev == MovementEvent::LoopComplete;
}

// Compares pointers, not contents, so pos must be an entry of this floor. For a foreign or
// null-matching-nothing pointer the result is -1, which the callers hand on to the landing as its
// place.
int placeOf(const PosArray& floor, const objPos* pos) {
    for (std::size_t i = 0; i < floor.size(); ++i)
        if (floor[i] == pos) return static_cast<int>(i);
    return -1;
}

}  // namespace

// --- Helpers of this file ---

int gameRun::mover() const {
    // Gives 0 for the user and 1 for the opponent, read live from whoseTurn. After
    // handOverPpukTurn has flipped the turn it names the next side, so whatever concerns the side
    // that played has to ask before that.
    return Static::getInstance()->whoseTurn;
}

// Keeps each event name once per play, in the order of first occurrence, so a landing may report
// the same event again without doubling it in the record.
void gameRun::addPlayEvent(const char* event) {
    for (const std::string& e : curPlay.events)
        if (e == event) return;
    curPlay.events.emplace_back(event);
}

// Moves and restarts the one shared highlight. Stopping its running actions first matters: the
// hide at the end of an earlier flash would otherwise cut the new one short.
void gameRun::flashAt(float x, float y) {
    if (!gainFocus) return;
    gainFocus->stopAllActions();
    gainFocus->setPosition(x, y);
    gainFocus->setScale(1.5f);
    gainFocus->setVisible(true);
    gainFocus->runAction(act::sequence({act::scaleTo(0.25, 6.0f), act::hide()}));
}

// Adds the effect as a child and routes its movement events to the given member function. That
// handler has to remove the armature itself, as the end handlers at the bottom do. The listener is
// attached before play, so no event of the movement can be missed.
Armature* gameRun::playCaptureEffect(const char* movement, float x, float y,
                                     void (gameRun::*end)(Armature*, MovementEvent,
                                                          const std::string&)) {
    auto* arm = Armature::create("go_eff_re");
    arm->setPosition(x, y);
    addChild(arm, kEffectZ);
    armatureWait::onEnd(arm, [this, end](Armature* a, MovementEvent ev, const std::string& m) {
        (this->*end)(a, ev, m);
    });
    arm->play(movement);
    return arm;
}

// Packs the landing for the rules code, which knows cards only as index and number pairs. A null
// played card becomes a default Card, and with no deck the size is 0, so the reader lambda has no
// valid index to be asked for.
landing::Play gameRun::landingPlay(landing::From from, const objPae* played, int place) const {
    const int size = centAry ? static_cast<int>(centAry->size()) : 0;
    return roundTurn::landingPlay(
        from, played ? landing::Card{played->paeIdx, played->paeNum} : landing::Card{}, place,
        tableRound(), size, [](int i) {
            const objPae* c = (*centAry)[static_cast<std::size_t>(i)];
            return landing::Card{c->paeIdx, c->paeNum};
        });
}

// Refreshes the mover's info display, and for a signed-in user the achievement. It does not change
// PPUK_My or PPUK_Ai itself.
void gameRun::countPpuk() {
    const bool user = mover() == 0;
    if (user) {
        changeMyInfo();
        if (NativeUtils::isSignedIn()) NativeUtils::incrementAchievement(ServiceIds::kPpuks, 1);
    } else {
        changeAiInfo();
    }
}

// Everything of a landing from the turn-up on: the deck, the floor records, the turn lists,
// the counters and the turned card's flight.
void gameRun::turnUpAndQueue(const landing::Decision& d, const landing::Play& play) {
    // Kept after the landing so that later code, such as a play observer, can compare the settled
    // turn with what was decided.
    lastLanding = d;
    // A bonusPlace outside the floor becomes a null pile; upSetPae then sends bonus cards to the
    // table centre.
    objPos* bonusPos = d.bonusPlace >= 0 && d.bonusPlace < static_cast<int>(badak.size())
                           ? badak[static_cast<std::size_t>(d.bonusPlace)]
                           : nullptr;
    // The card that finally lands, after any bonus cards. With 49, 50, 12 on top of the deck, the
    // bonus cards 49 and 50 get flights of their own and f is 12. It is null when the deck has no
    // such card left.
    objPae* f = upSetPae(bonusPos, deckPos);
    // The decision was made on the floor as it stood before the landing, so the piles are changed
    // only now. The turn lists and counters follow from the same decision, which keeps floor and
    // lists in agreement.
    landing::layDown(d, play, badak, mover());
    roundTurn::applyLanding(d, tableRound(), mover());
    roundTurn::landingEvents(d, [this](const char* e) { addPlayEvent(e); });
    if (d.ppukCount) countPpuk();
    if (d.kissCounts && mover() == 0 && NativeUtils::isSignedIn())
        NativeUtils::incrementAchievement(ServiceIds::kKisses, 1);

    const objPos* target = d.turnedPlace >= 0 && d.turnedPlace < static_cast<int>(badak.size())
                               ? badak[static_cast<std::size_t>(d.turnedPlace)]
                               : nullptr;
    if (f && target && d.moveType == kAniCloseToBadak) {
        const slotLayout::Place at = slotLayout::drawnAt(target, d.moveOffset);
        queueAni(kAniCloseToBadak, f->paeIdx, at.x, at.y);
    } else if (f && target && d.moveType == kAniCloseToBadakEmpty) {
        const slotLayout::Place at = slotLayout::drawnAt(target);
        queueAni(kAniCloseToBadakEmpty, f->paeIdx, at.x, at.y);
    }
    // Set even when no flight was queued for the turned card, since upSetPae may have queued
    // flights for bonus cards.
    aniQueueActive = true;
    // The deck has run out: the turn settles on what the played card took.
    if (!f) findBadakToOwner();
}

// --- Landings ---

void gameRun::endMoveBtnToBadak(Node* node, objPos* pile) {
    // The node's tag is the card's index plus a fixed base: HandButton for hand buttons here, Face
    // for the face images of turned cards below. A node from the wrong family would resolve to
    // another index.
    objPae* card = node ? Static::getPaeObj(node->tag() - tableTag::HandButton) : nullptr;
    if (!card || !pile) return;
    const int place = placeOf(badak, pile);
    const slotLayout::Place at = slotLayout::drawnAt(pile);
    const float px = at.x, py = at.y;

    if (pile->bombPending) {
        Sound::playEffect("fx/fx_bomb.mp3");
        playCaptureEffect("ani_bumb", px, py, &gameRun::endArmatureAni);
        flashAt(px, py);
        addPlayEvent("bomb");
    }

    // Drawn 10 off the pile's own position, so the cards beneath stay partly visible.
    const slotLayout::Place over = slotLayout::drawnAt(pile, 10);
    const float cx = over.x, cy = over.y;
    // From here on the table shows the card by its face and shadow images; the hand button is
    // hidden, or the card would appear twice.
    if (paeView(card)->handButton) paeView(card)->handButton->setVisible(false);
    if (paeView(card)->faceImage) {
        paeView(card)->faceImage->setPosition(cx, cy);
        paeView(card)->faceImage->setLocalZOrder(10);
        paeView(card)->faceImage->setScale(0.8f);
        paeView(card)->faceImage->setOpacity(255);
        paeView(card)->faceImage->setVisible(true);
    }
    if (paeView(card)->shadowImage) {
        paeView(card)->shadowImage->setPosition(cx, cy);
        paeView(card)->shadowImage->setScale(0.8f);
        paeView(card)->shadowImage->setVisible(true);
    }
    Sound::playEffect("fx/fx_action.mp3");
    if (GO_My > 3 || myPlayCount == 1 || aiPlayCount == 1) flashAt(cx, cy);

    const landing::Play play = landingPlay(landing::From::Pile, card, place);
    // Has to precede turnUpAndQueue, which alters the piles that the decision reads.
    const landing::Decision d = landing::decide(play, badak);
    if (d.takesStack) {
        roundTurn::takePlayedStack(d, tableRound().turn);
        Sound::playEffect(Sound::voice("fx/fx_get"));
        flashAt(cx, cy);
    }
    turnUpAndQueue(d, play);
    Sound::playEffect("fx/fx_action.mp3");
}

// Counterpart of endMoveBtnToBadak for a place without a pile. The card stays where its button
// stopped, at a lower z-order (6 instead of 10), and there is no stack to take, so the decision
// goes straight to turnUpAndQueue.
void gameRun::endMoveBtnToBadak_Empty(Node* node, objPos* place) {
    objPae* card = node ? Static::getPaeObj(node->tag() - tableTag::HandButton) : nullptr;
    if (!card || !place) return;
    const Vec2 at = node->position();
    if (paeView(card)->handButton) paeView(card)->handButton->setVisible(false);
    if (paeView(card)->faceImage) {
        paeView(card)->faceImage->setPosition(at);
        paeView(card)->faceImage->setLocalZOrder(6);
        paeView(card)->faceImage->setScale(0.8f);
        paeView(card)->faceImage->setOpacity(255);
        paeView(card)->faceImage->setVisible(true);
    }
    if (paeView(card)->shadowImage) {
        paeView(card)->shadowImage->setPosition(at);
        paeView(card)->shadowImage->setScale(0.8f);
        paeView(card)->shadowImage->setVisible(true);
    }
    const landing::Play play = landingPlay(landing::From::Empty, card, placeOf(badak, place));
    turnUpAndQueue(landing::decide(play, badak), play);
    Sound::playEffect("fx/fx_badak.mp3");
}

// Lands a play that puts no hand card on the floor: the place is -1 and the played card a default
// one, so only what the deck turns up can land or take anything.
void gameRun::endMovePoktanBtnToBadak() {
    const landing::Play play = landingPlay(landing::From::Bomb, nullptr, -1);
    turnUpAndQueue(landing::decide(play, badak), play);
}

// Turns up cards from deckIdx on and returns the one that has to land, or null. An index outside
// the deck returns at once, with deckPos unchanged and nothing queued.
objPae* gameRun::upSetPae(objPos* pos, int deckIdx) {
    const int size = centAry ? static_cast<int>(centAry->size()) : 0;
    if (deckIdx < 0 || deckIdx >= size) return nullptr;
    // Written before tableRound() is called, because turnUp gets no start index of its own and has
    // to find it in the round.
    deckPos = deckIdx;
    const int turned = roundTurn::turnUp(
        tableRound(), pos, size,
        [](int i) { return (*centAry)[static_cast<std::size_t>(i)]->paeNum; },
        [this](int card) { curPlay.turnedUp.push_back(card); },
        [this, pos](int idx, int, bool second) {
            // The first bonus card lies 15 off the pile and a second one 20, so both can be told
            // apart. Without a pile they go to the table centre.
            const slotLayout::Place at =
                pos ? slotLayout::drawnAt(pos, second ? 20 : 15) : slotLayout::Place{568, 320};
            queueAni(kAniUpSetBonus, idx, at.x, at.y);
        });
    return turned >= 0 ? (*centAry)[static_cast<std::size_t>(turned)] : nullptr;
}

// --- The turned card lands ---

void gameRun::endMoveCloseToBadak(Node* node) {
    objPae* card = node ? Static::getPaeObj(node->tag() - tableTag::Face) : nullptr;
    if (card && paeView(card)->faceImage) {
        ImageView* face = paeView(card)->faceImage;
        face->setLocalZOrder(10);
        if (paeView(card)->shadowImage) {
            paeView(card)->shadowImage->setPosition(face->position());
            paeView(card)->shadowImage->setScale(0.8f);
            paeView(card)->shadowImage->setVisible(true);
        }
    }
    // Releases the queue before the turn is settled below, since settling queues further moves.
    aniBusy = false;
    const Vec2 at = node ? node->position() : Vec2{568, 320};
    // The three pending flags are one-shot: each is cleared as its effect plays, so a later
    // landing does not repeat it. They are tested separately, so one landing can show more than
    // one effect.
    if (pendingKiss) {
        flashAt(at.x, at.y);
        Sound::playEffect(Sound::voice("fx/fx_kiss"));
        playCaptureEffect("ani_kiss", at.x, at.y, &gameRun::endArmatureAni);
        pendingKiss = false;
    }
    if (pendingGet) {
        flashAt(at.x, at.y);
        Sound::playEffect(Sound::voice("fx/fx_get"));
        pendingGet = false;
    }
    if (pendingBeat) {
        flashAt(at.x, at.y);
        Sound::playEffect(Sound::voice("fx/fx_dak"));
        playCaptureEffect("ani_beat", at.x, at.y, &gameRun::endArmatureAni);
        pendingBeat = false;
    }
    Sound::playEffect("fx/fx_action.mp3");
    findBadakToOwner();
}

void gameRun::endMoveCloseToBadakWithEffect(Node* node) {
    endMoveCloseToBadak(node);
}

// Lands the turned card on a place of its own. Unlike endMoveCloseToBadak it neither plays nor
// clears the pending kiss, get and beat effects.
void gameRun::endMoveCloseToBadak_Empty(Node* node) {
    objPae* card = node ? Static::getPaeObj(node->tag() - tableTag::Face) : nullptr;
    if (card && paeView(card)->faceImage) {
        paeView(card)->faceImage->setLocalZOrder(10);
        if (paeView(card)->shadowImage) {
            paeView(card)->shadowImage->setPosition(paeView(card)->faceImage->position());
            paeView(card)->shadowImage->setScale(0.8f);
            paeView(card)->shadowImage->setVisible(true);
        }
    }
    aniBusy = false;
    Sound::playEffect("fx/fx_badak.mp3");
    findBadakToOwner();
}

// --- Settling the turn ---

void gameRun::findBadakToOwner() {
    // May run several times in one turn: each answered choice leads back here. Nothing is captured
    // or paid until no choice is left, so re-entry repeats no work. A ppuk is handled first
    // because such a turn captures nothing and asks nothing.
    if (ppukThisTurn) {
        settlePpukTurn();
        return;
    }

    // One-of-two choices; a pile of two single pees needs no choice.
    if (!turnPending.empty()) {
        // Yields the floor place of the next pile to ask about, or a negative number when none
        // remains. If the played card 3 meets a January pair and the turned card 7 a February
        // pair, January is asked first, then February on the next entry.
        const int place = roundTurn::nextChoice(
            turnPending, turnGain,
            [this](int i) -> const RoundSlot& { return *badak[static_cast<std::size_t>(i)]; },
            static_cast<int>(badak.size()));
        if (place >= 0) {
            objPos* pile = badak[static_cast<std::size_t>(place)];
            if (mover() == 1)
                SelectOneOfTwo_AI(pile);
            else
                makePop_SelectOneOfTwo(pile);
            return;  // the answer comes back here
        }
    }

    // Captured cards fly to the mover's piles: the arrivals first, then the floor cards.
    bool firstMove = true;
    roundTurn::forEachCapture(tableRound().turn, [&](int idx, bool fromFloor) {
        objPae* card = Static::getPaeObj(idx);
        if (!card) return;
        // The card leaves the floor here, which the sweep check further down relies on when it
        // counts the remaining piles.
        if (fromFloor) Static::clearBadakPae(&badak, idx);
        // findPosFromPaekind already counts the returned slot as taken, so it must be called
        // exactly once per captured card.
        objPos* slot = findPosFromPaekind(Static::findPaeKind(card->paeNum));
        if (!slot) return;
        slot->isUsed = true;
        slot->paeIdx1 = card->paeIdx;
        slot->paeNum1 = card->paeNum;
        slot->month = card->month;
        const auto [x, y] = slotLayout::drawnAt(slot);
        if (paeView(card)->pileImage) paeView(card)->pileImage->setPosition(x, y);
        if (paeView(card)->shadowImage) paeView(card)->shadowImage->setVisible(false);
        objAni* a = queueAni(kAniBadakToGain, idx, x, y, firstMove ? 0.3f : 0.0f);
        a->fromFloor = fromFloor;
        firstMove = false;
        curPlay.captured.push_back(card->paeNum);
    });
    // Emptied only after the loop has walked the turn; entries left behind would be captured again
    // on the next turn.
    turnPlayed.clear();
    turnGain.clear();

    // Pays what the landing earned, then resets the debt so that it cannot be paid again next
    // turn. The captures already have their slots, so paid pees line up behind them.
    if (peeStealCount > 0) getOtherPees(peeStealCount);
    peeStealCount = 0;

    // Checked after the captures have left the floor. A sweep earns kSweepPees on top of the pees
    // paid just above. The step that arranges the piles and passes the turn is not queued here but
    // in endArmatureAni_SSAK, so it waits for the effect to end.
    if (roundTurn::sweeps(Static::arrangeBadakCount(&badak), tableRound())) {
        Static::clearVecIDX();
        getOtherPees(roundTurn::kSweepPees);
        addPlayEvent("sweep");
        Sound::playEffect(Sound::voice("fx/fx_clear"));
        playCaptureEffect("ani_clear", 568, 320, &gameRun::endArmatureAni_SSAK);
        aniQueueActive = true;
        return;
    }
    queueAni(kAniArrangeAndTurn, -1, 0, 0);
    aniQueueActive = true;
}

void gameRun::settlePpukTurn() {
    const bool user = mover() == 0;
    // The played card's face marks where the stuck pile is.
    Vec2 at{568, 320};
    // Has to be read before dropTurn discards the turn's cards; without a played card the effect
    // appears at the table centre.
    if (!turnPlayed.empty()) {
        objPae* played = Static::getPaeObj(turnPlayed.back());
        if (played && paeView(played)->faceImage) at = paeView(played)->faceImage->position();
    }
    roundTurn::dropTurn(tableRound().turn);

    Sound::playEffect(Sound::voice("fx/fx_puk"));
    // The count already includes this ppuk: a user who had 2 before the play has 3 here and gets
    // ani_3poo.
    const int count = user ? PPUK_My : PPUK_Ai;
    const char* movement = count > 2 ? "ani_3poo" : count == 2 ? "ani_2poo" : "ani_poo";
    // A first-play ppuk opens the payment dialog when its animation ends; the turn is handed
    // over only then, so the table cannot be played while the animation still runs.
    const roundTurn::PpukTurn r = roundTurn::settlePpuk(tableRound(), mover());
    if (r.firstPpuk) {
        // Holds the opponent back while the effect runs and on into the payment dialog.
        if (aiLayer) aiLayer->popupBusy = true;
        playCaptureEffect(movement, at.x, at.y,
                          user ? &gameRun::endArmatureAni_PPUK : &gameRun::endArmatureAni_PPUK_AI);
    } else {
        playCaptureEffect(movement, at.x, at.y, &gameRun::endArmatureAni_3PPUK);
    }

    // A third ppuk ends the round instead of passing the turn, so whoseTurn still names the side
    // that made it. A negative winner means no such end, and outside step 3 the round is not ended
    // from here.
    if (const int winner = r.threePpukWinner; winner >= 0 && step == 3) {
        if (aiLayer) {
            aiLayer->popupBusy = true;
            aiLayer->setAiSleep();
        }
        popupWaitFrames = 0;
        endRound(winner, rulebook::EndWay::ThreePpuk);
        reportPlay();
        return;
    }

    if (r.missionDue) {
        missionShown = true;
        if (myTurnMark) myTurnMark->setVisible(false);
        if (aiLayer) aiLayer->popupBusy = true;
        Sound::playEffect("fx/fx_popup.mp3");
        if (popup) popup->dispMission();
    }
    if (!r.firstPpuk) handOverPpukTurn();
}

// Passes the turn after a ppuk, either directly from settlePpukTurn or from the end handler of a
// first-play ppuk, never from both for one turn. Owed pees are dropped, since the turn captured
// nothing.
void gameRun::handOverPpukTurn() {
    peeStealCount = 0;
    Static::arrangeBadak(&badak);
    CheckGoodunJa();
    MinePae_Arrange();
    OtherPae_Arrange();
    if (blockLayout) {
        blockLayout->setVisible(false);
        blockLayout->setTouchEnabled(false);
    }
    // Reported before the flip below, while whoseTurn still names the side that played.
    reportPlay();
    Static* s = Static::getInstance();
    s->whoseTurn = s->whoseTurn == 0 ? 1 : 0;
    testNextPae();
    if (s->whoseTurn == 0) MinePaeArrowVisible();
    ++turnCount;
    // Either starts the opponent's turn or clears aiMoveDue, so that no move of the opponent stays
    // due during the user's turn.
    if (aiLayer) {
        if (s->whoseTurn == 1)
            aiLayer->AITurn();
        else
            aiLayer->aiMoveDue = 0;
    }
    if (othTurnMark) othTurnMark->setVisible(s->whoseTurn == 1);
    if (myTurnMark) myTurnMark->setVisible(s->whoseTurn == 0);
    checkBAK();
}

// --- Pee payments ---

void gameRun::getOtherPees(int n) {
    // Moves pees worth n from the other side to the mover. n counts points, not cards: with a
    // single (35) and a double (42) in the pile, n = 2 moves only 42.
    if (n <= 0) return;
    const bool user = mover() == 0;
    PosArray& from = user ? othPeePile : myPeePile;
    PosArray& to = user ? myPeePile : othPeePile;
    // References, so the changes below reach the real counters of whichever side pays or receives.
    int& fromCount = user ? othPeeCount : myPeeCount;
    int& toCount = user ? myPeeCount : othPeeCount;
    int cards[kPeePlaces];
    const int places = std::min(static_cast<int>(from.size()), kPeePlaces);
    for (int i = 0; i < places; ++i) {
        const objPos* s = from[static_cast<std::size_t>(i)];
        // Unused places are passed as -1, which keeps array index and pile place the same; the
        // places returned in order can then index the pile directly.
        cards[i] = s->isUsed ? s->paeNum1 : -1;
    }
    const int mission[3] = {MISSNUM_2, MISSNUM_3, MISSNUM_4};
    int order[kPeePlaces];
    const int count =
        roundTurn::peesHandedOver(cards, places, mission, n, onePee, order, kPeePlaces);
    for (int k = 0; k < count; ++k) {
        // A card without a place to go stays where it is rather than vanish.
        if (toCount < 0 || toCount >= static_cast<int>(to.size())) return;
        objPos* src = from[static_cast<std::size_t>(order[k])];
        // Copied out first, because reSetVal wipes the source slot.
        const int idx = src->paeIdx1, card = src->paeNum1;
        src->reSetVal();
        if (fromCount > 0) --fromCount;
        // The receiver's count doubles as its next free place, so its used slots must be packed
        // from 0. The payer's pile can be left with a hole: taking place 0 of two leaves a count
        // of 1 with place 1 still in use, so that count is no free place until the pile is packed
        // again.
        objPos* dst = to[static_cast<std::size_t>(toCount++)];
        dst->isUsed = true;
        dst->paeIdx1 = idx;
        dst->paeNum1 = card;
        dst->month = Static::getMonthOfPae(card);
        const slotLayout::Place at = slotLayout::drawnAt(dst);
        queueAni(kAniPeeToPee, idx, at.x, at.y);
        curPlay.peeTaken.push_back(card);
    }
}

// Reserves the mover's next capture slot for a card kind, not merely looks it up. With a count of
// 3 it returns place 3 and leaves the count at 4. A full pile gives null and leaves the count
// alone. Kinds other than five, ten and gwang go to the pee pile.
objPos* gameRun::findPosFromPaekind(int kind) {
    const bool user = mover() == 0;
    PosArray* pile;
    int* count;
    switch (kind) {
        case Static::KIND_FIVE:
            pile = user ? &myFivePile : &othFivePile;
            count = user ? &myFiveCount : &othFiveCount;
            break;
        case Static::KIND_TEN:
            pile = user ? &myTenPile : &othTenPile;
            count = user ? &myTenCount : &othTenCount;
            break;
        case Static::KIND_GWANG:
            pile = user ? &myGwangPile : &othGwangPile;
            count = user ? &myGwangCount : &othGwangCount;
            break;
        default:
            pile = user ? &myPeePile : &othPeePile;
            count = user ? &myPeeCount : &othPeeCount;
            break;
    }
    if (*count < 0 || *count >= static_cast<int>(pile->size())) return nullptr;
    return (*pile)[static_cast<std::size_t>((*count)++)];
}

// --- Bak warnings ---

void gameRun::checkBAK() {
    // Each rule takes the side that would win first and the side that would be penalised second,
    // and the mark belongs to the second. With 10 pee points for the user and 0 for the opponent,
    // othBakMark3 shows; once the opponent reaches 8 it goes out. Every mark is set on each call,
    // so stale ones disappear.
    const objJumsu& me = Static::tally(0);
    const objJumsu& ai = Static::tally(1);
    auto show = [](ImageView* mark, bool on) {
        if (mark) mark->setVisible(on);
    };
    show(othBakMark1, rulebook::gwangBak(me, ai));
    show(myBakMark1, rulebook::gwangBak(ai, me));
    show(othBakMark2, rulebook::mungBak(me, ai));
    show(myBakMark2, rulebook::mungBak(ai, me));
    show(othBakMark3, rulebook::peeBak(me, ai));
    show(myBakMark3, rulebook::peeBak(ai, me));
}

// --- Effect animation ends ---

void gameRun::endArmatureAni(Armature* arm, MovementEvent ev, const std::string&) {
    // For effects that hold nothing up: the armature is removed and the turn is left as it is.
    if (movementEnded(ev) && arm) arm->removeFromParent();
}

// Queues the step that findBadakToOwner left out for a sweep. Without it the turn would never pass
// on.
void gameRun::endArmatureAni_SSAK(Armature* arm, MovementEvent ev, const std::string&) {
    if (!movementEnded(ev)) return;
    if (arm) arm->removeFromParent();
    queueAni(kAniArrangeAndTurn, -1, 0, 0);
    aniQueueActive = true;
}

// Ends the user's first-play ppuk. The turn is passed before the payment dialog opens, while
// popupBusy from settlePpukTurn is still set; the opponent therefore has the turn but waits for
// the dialog to close.
void gameRun::endArmatureAni_PPUK(Armature* arm, MovementEvent ev, const std::string&) {
    if (!movementEnded(ev)) return;
    handOverPpukTurn();
    if (arm) arm->removeFromParent();
    Sound::playEffect("fx/fx_popup.mp3");
    if (popup) popup->dispPPuk(false);
}

// The same for the opponent's first-play ppuk: the turn is already back with the user when the
// dialog opens, and true marks the opponent as the side that made it.
void gameRun::endArmatureAni_PPUK_AI(Armature* arm, MovementEvent ev, const std::string&) {
    if (!movementEnded(ev)) return;
    handOverPpukTurn();
    if (arm) arm->removeFromParent();
    Sound::playEffect("fx/fx_popup.mp3");
    if (popup) popup->dispPPuk(true);
}

// Serves every ppuk that is not a first-play one, not just the third. By then settlePpukTurn has
// already passed the turn or ended the round, so no hand-over happens here.
void gameRun::endArmatureAni_3PPUK(Armature* arm, MovementEvent ev, const std::string&) {
    if (!movementEnded(ev)) return;
    if (aiLayer) aiLayer->popupBusy = false;
    if (arm) arm->removeFromParent();
}

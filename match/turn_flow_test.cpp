// Turn flow on a hand-laid table: which touches play, how a play starts, hand order, the end of
// a turn's round decisions, the peek items, the shop and the Back key.
#include <gtest/gtest.h>

#include "dialogs/exit_layer.h"
#include "test_support/flow_table.h"
#include "ui/sound.h"

namespace {

struct TurnFlowTest : FlowTable, ::testing::Test {
    void SetUp() override { ASSERT_TRUE(setUp()); }
    bool dialogOpen() const { return g->popup->isDialogOpen(); }
};

// An empty slot sorts last whatever its card fields hold (an emptied record carries -1), and
// a bomb place-holder (99) after every card.
TEST_F(TurnFlowTest, HandSortPutsEmptySlotsLast) {
    toMyHand(0, 30);
    g->myHand[1]->reSetVal();  // empty, card number -1
    toMyHand(2, 12);
    objPos* token = g->myHand[3];
    toMyHand(3, 7);
    token->isBombToken = true;
    token->paeNum1 = 99;
    token->month = -1;
    for (int k = 4; k < 10; ++k) g->setEmptyMyArrayPos(g->myHand[k]->paeIdx1);
    g->MinePae_Arrange();
    EXPECT_EQ(g->myHandCount, 3);
    EXPECT_EQ(g->myHand[0]->paeNum1, 12);
    EXPECT_EQ(g->myHand[1]->paeNum1, 30);
    EXPECT_EQ(g->myHand[2]->paeNum1, 99);
    for (int k = 3; k < 10; ++k) EXPECT_FALSE(g->myHand[k]->isUsed) << k;
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(g->myHand[k]->slotNo, k);
        EXPECT_FLOAT_EQ(slotLayout::placeOf(g->myHand[k]).x, 64 + 112.0f * k);
    }
    d().advance(0.2);
    EXPECT_FLOAT_EQ(paeView(card(12))->handButton->position().x, 64);
    EXPECT_FLOAT_EQ(paeView(card(30))->handButton->position().x, 176);
}

// Card touches play only on the user's own turn, with nothing pending.
TEST_F(TurnFlowTest, CardTouchesOutsideTheUsersTurnAreIgnored) {
    toMyHand(0, 13);
    settle();
    objPae* p = card(13);
    struct Case {
        const char* what;
        std::function<void()> set, reset;
    };
    const Case cases[] = {
        {"driver halted", [&] { g->aiLayer->decisionHold = true; },
         [&] { g->aiLayer->decisionHold = false; }},
        {"opponent's Go/Stop notice", [&] { g->aiGoStopPending = true; },
         [&] { g->aiGoStopPending = false; }},
        {"opponent-hand view open", [&] { g->aiLayer->viewClosed = false; },
         [&] { g->aiLayer->viewClosed = true; }},
        {"a move running", [&] { g->aniBusy = true; }, [&] { g->aniBusy = false; }},
        {"round over", [&] { g->step = 4; }, [&] { g->step = 3; }},
    };
    for (const Case& c : cases) {
        c.set();
        g->clickMyPae(paeView(p)->handButton, eng::TouchPhase::Ended);
        EXPECT_EQ(g->myPlayCount, 0) << c.what;
        EXPECT_TRUE(g->myHand[0]->isUsed) << c.what;
        c.reset();
    }
    Static::getInstance()->whoseTurn = 1;
    g->clickMyPae(paeView(p)->handButton, eng::TouchPhase::Ended);
    EXPECT_EQ(g->myPlayCount, 0);
    Static::getInstance()->whoseTurn = 0;
    g->clickMyPae(paeView(p)->handButton, eng::TouchPhase::Began);
    EXPECT_EQ(g->myPlayCount, 0);

    // A real tap now plays it: onto the empty floor, table blocked, slot emptied.
    ASSERT_TRUE(d().tap(paeView(p)->handButton.get()));
    EXPECT_EQ(g->myPlayCount, 1);
    EXPECT_FALSE(g->myHand[0]->isUsed);
    EXPECT_EQ(g->myHand[0]->paeNum1, 10000);
    EXPECT_TRUE(g->badak[0]->isUsed);
    EXPECT_EQ(g->badak[0]->paeNum1, 13);
    EXPECT_TRUE(g->blockLayout->isVisible());
    EXPECT_FALSE(paeView(p)->handButton->isTouchEnabled());
    EXPECT_EQ(g->curPlay.side, 0);
    EXPECT_EQ(g->curPlay.card, 13);
    // A second tap while it flies does nothing.
    g->clickMyPae(paeView(p)->handButton, eng::TouchPhase::Ended);
    EXPECT_EQ(g->myPlayCount, 1);
}

// Floor pile of one card: the played card and the floor card are recorded for capture. A pile
// of two leaves the choice open instead.
TEST_F(TurnFlowTest, PlayOntoPilesOfOneAndTwo) {
    toMyHand(0, 13);
    toMyHand(1, 21);
    toFloor(0, {14});
    toFloor(1, {22, 23});
    settle();
    ASSERT_TRUE(d().tap(paeView(card(13))->handButton.get()));
    EXPECT_EQ(listOf(g->turnPlayed), std::vector<int>{idxOf(13)});
    EXPECT_EQ(listOf(g->turnGain), std::vector<int>{idxOf(14)});
    EXPECT_FALSE(g->chooseOneOfTwo);

    g->turnPlayed.clear();
    g->turnGain.clear();
    g->blockLayout->setVisible(false);
    g->aniBusy = false;
    g->clickMyPae(paeView(card(21))->handButton, eng::TouchPhase::Ended);
    EXPECT_EQ(listOf(g->turnPlayed), std::vector<int>{idxOf(21)});
    EXPECT_TRUE(g->turnGain.empty());
    EXPECT_TRUE(g->chooseOneOfTwo);
    EXPECT_EQ(g->myPlayCount, 2);
}

// Three of a month in hand and the fourth on the floor: a bomb. The two partners are found
// while the played card still lies in its slot; they become place-holders, the played slot
// empties, and all three cards fly onto the pile.
TEST_F(TurnFlowTest, BombFindsItsPartnersBeforeTheSlotEmpties) {
    toMyHand(0, 1);
    toMyHand(1, 2);
    toMyHand(2, 3);
    toMyHand(3, 40);
    toFloor(0, {4});
    settle();
    ASSERT_TRUE(d().tap(paeView(card(2))->handButton.get()));
    EXPECT_EQ(HUN_My, 1);
    EXPECT_EQ(listOf(g->turnPlayed), (std::vector<int>{idxOf(1), idxOf(3), idxOf(2)}));
    EXPECT_EQ(listOf(g->turnGain), std::vector<int>{idxOf(4)});
    EXPECT_EQ(g->peeStealCount, 1);
    EXPECT_TRUE(g->badak[0]->bombPending);
    EXPECT_TRUE(g->myHand[0]->isBombToken);
    EXPECT_TRUE(g->myHand[2]->isBombToken);
    EXPECT_FALSE(g->myHand[1]->isUsed);
    EXPECT_EQ(g->myPoktanList.size(), 2u);
    EXPECT_EQ(g->curPlay.events, std::vector<std::string>{"bomb"});
    d().advance(0.5);
    for (int n : {1, 3}) {
        EXPECT_TRUE(paeView(card(n))->faceImage->isVisible()) << n;
        EXPECT_FALSE(paeView(card(n))->handButton->isVisible()) << n;
    }
}

// Three of a month in hand and none on the floor: the shake question shows the two partners.
TEST_F(TurnFlowTest, ShakeQuestionSeesThePartners) {
    toMyHand(0, 5);
    toMyHand(1, 6);
    toMyHand(2, 8);
    settle();
    ASSERT_TRUE(d().tap(paeView(card(8))->handButton.get()));
    ASSERT_TRUE(dialogOpen());
    int inDialog = 0;
    for (const char* pic : {"p5.png", "p6.png", "p8.png"})
        for (eng::Node* n : d().findAllByPicture(pic))
            for (eng::Node* a = n; a; a = a->parent())
                if (a == g->popup) {
                    ++inDialog;
                    break;
                }
    EXPECT_EQ(inDialog, 3);
    EXPECT_EQ(g->myPlayCount, 1);
    // The card is in one place while the question is open: still its hand slot.
    EXPECT_TRUE(g->myHand[2]->isUsed);
    EXPECT_FALSE(g->badak[0]->isUsed);
    g->callSetHundle(idxOf(8), false);
    EXPECT_FALSE(g->myHand[2]->isUsed);
    EXPECT_EQ(g->badak[0]->paeNum1, 8);
    EXPECT_EQ(HUN_My, 0);
}

// The opponent's play arrives only on its turn; the card's hand button shows in its corner.
TEST_F(TurnFlowTest, OpponentPlaysOnlyOnItsTurn) {
    toOthHand(0, 17);
    g->callSetOtherClick(idxOf(17));
    EXPECT_EQ(g->aiPlayCount, 0);
    Static::getInstance()->whoseTurn = 1;
    g->callSetOtherClick(idxOf(17));
    EXPECT_EQ(g->aiPlayCount, 1);
    EXPECT_FALSE(g->othHand[0]->isUsed);
    EXPECT_TRUE(g->badak[0]->isUsed);
    EXPECT_EQ(g->badak[0]->paeNum1, 17);
    EXPECT_TRUE(paeView(card(17))->handButton->isVisible());
    EXPECT_FALSE(paeView(card(17))->handButton->isTouchEnabled());
    EXPECT_EQ(g->curPlay.side, 1);
}

// A bonus card from the hand keeps the turn: the play count stays, the next deck card takes
// the same slot, and the turn continues once the queue has run.
TEST_F(TurnFlowTest, BonusCardFromTheHandKeepsTheTurn) {
    struct LastPlay : MatchObserver {
        PlayRecord p;
        void onPlay(gameRun&, const PlayRecord& r) override { p = r; }
    } seen;
    setMatchObserver(&seen);
    toMyHand(3, 49);
    settle();
    const int deckCard = (*centAry)[28]->paeNum;
    ASSERT_TRUE(d().tap(paeView(card(49))->handButton.get()));
    EXPECT_EQ(g->myPlayCount, 0);
    EXPECT_EQ(g->deckPos, 29);
    EXPECT_EQ(g->myPeeCount, 1);
    EXPECT_EQ(g->myPeePile[0]->paeNum1, 49);
    EXPECT_TRUE(g->curPlay.fromHandBonus);
    EXPECT_TRUE(d().heard(Sound::voice("fx/fx_piget")));
    ASSERT_TRUE(waitUntil([&] { return !g->aniQueueActive; }, 5));
    EXPECT_FALSE(g->blockLayout->isVisible());
    EXPECT_EQ(Static::getInstance()->whoseTurn, 0);
    bool inHand = false;
    for (objPos* s : g->myHand) inHand |= s->isUsed && s->paeNum1 == deckCard;
    EXPECT_TRUE(inHand);
    EXPECT_TRUE(paeView(card(deckCard))->handButton->isVisible());
    EXPECT_TRUE(paeView(card(49))->pileImage->isVisible());
    EXPECT_EQ(g->curPlay.side, -1);     // reported
    EXPECT_EQ(seen.p.drawn, deckCard);  // the transcript names the card drawn
    setMatchObserver(nullptr);
}

// With the deck used up a bonus card from the hand leaves its slot empty instead of reading a
// card past the deck's end.
TEST_F(TurnFlowTest, BonusCardFromTheHandWithTheDeckUsedUp) {
    toMyHand(0, 49);
    toMyHand(1, 13);
    g->deckPos = 50;
    settle();
    ASSERT_TRUE(d().tap(paeView(card(49))->handButton.get()));
    EXPECT_EQ(g->deckPos, 50);
    ASSERT_TRUE(waitUntil([&] { return !g->aniQueueActive; }, 5));
    EXPECT_EQ(hand(0), std::vector<int>{13});
    EXPECT_EQ(g->myPeePile[0]->paeNum1, 49);
}

// The end of a turn decides the round: the tenth card at 7 points or more wins without a
// dialog, a Go/Stop is asked before that, and two empty hands go to the higher score with a
// tie for the user.
TEST_F(TurnFlowTest, EndOfTurnRoundDecisions) {
    auto brights = [&] {
        for (int n : {1, 9, 29}) toPile(g->myGwangPile, g->myGwangCount, n);  // 3 points
        for (int n : {5, 13, 30}) toPile(g->myTenPile, g->myTenCount, n);     // godori: 5 points
    };
    brights();
    g->myPlayCount = 10;
    g->aiPlayCount = 9;
    g->aniBusy = true;
    g->createAni_ArrageAndTurn();
    EXPECT_EQ(JUM_My, 8);
    EXPECT_EQ(g->step, 4);
    EXPECT_EQ(WHO_WIN, 0);
    EXPECT_FALSE(dialogOpen());
    EXPECT_FALSE(g->aniBusy);
    EXPECT_EQ(Static::getInstance()->whoseTurn, 1);
}

// The same for the opponent: its tenth card at 7 points ends the round for it, with no notice.
TEST_F(TurnFlowTest, OpponentsTenthCardAtSevenEndsTheRound) {
    for (int n : {1, 9, 29}) toPile(g->othGwangPile, g->othGwangCount, n);
    for (int n : {5, 13, 30}) toPile(g->othTenPile, g->othTenCount, n);
    Static::getInstance()->whoseTurn = 1;
    g->myPlayCount = 9;
    g->aiPlayCount = 10;
    g->createAni_ArrageAndTurn();
    EXPECT_EQ(JUM_Ai, 8);
    EXPECT_EQ(g->step, 4);
    EXPECT_EQ(WHO_WIN, 1);
    EXPECT_FALSE(g->aiGoStopPending);
    EXPECT_FALSE(g->goStopPendingAi);
    EXPECT_FALSE(dialogOpen());
}

TEST_F(TurnFlowTest, GoStopAskedBeforeTheLastCard) {
    for (int n : {1, 9, 29}) toPile(g->myGwangPile, g->myGwangCount, n);
    for (int n : {5, 13, 30}) toPile(g->myTenPile, g->myTenCount, n);
    g->myPlayCount = 4;
    g->aiPlayCount = 4;
    g->aiLayer->popupBusy = false;
    g->armQueue.clear();
    g->createAni_ArrageAndTurn();
    g->aiLayer->popupBusy = false;  // the set announcement holds the driver, not the decision
    EXPECT_EQ(g->step, 3);
    EXPECT_TRUE(g->aiLayer->decisionHold);
    EXPECT_TRUE(g->blockLayout->isVisible());
    EXPECT_TRUE(g->goStopPendingMine || dialogOpen());
    d().frames(2);
    EXPECT_TRUE(dialogOpen());
}

// A deferred Go/Stop waits while the driver is busy, but never more than 100 frames: on the
// frame its wait counter reads 99 the busy flag is forced clear. The opponent's notice also
// blocks the table and keeps the user's cards from playing.
TEST_F(TurnFlowTest, DeferredGoStopWaitsForTheDriverAtMostAHundredFrames) {
    struct Case {
        int side;
        int busyFrames;  // frames before the busy flag clears by itself; -1 never
        int opensOnFrame;
    };
    for (const Case& c : {Case{0, -1, 100}, Case{1, -1, 100}, Case{0, 5, 6}, Case{1, 5, 6}}) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " busy " << c.busyFrames);
        settle();
        g->aiLayer->popupBusy = true;
        g->popupWaitFrames = 0;
        (c.side == 0 ? g->goStopPendingMine : g->goStopPendingAi) = true;
        d().clearAudio();
        int opened = 0;
        for (int frame = 1; frame <= 120 && !opened; ++frame) {
            if (frame == c.busyFrames + 1) g->aiLayer->popupBusy = false;
            d().frames(1);
            if (dialogOpen()) opened = frame;
        }
        EXPECT_EQ(opened, c.opensOnFrame);
        EXPECT_FALSE(g->aiLayer->popupBusy);
        EXPECT_FALSE(g->goStopPendingMine || g->goStopPendingAi);
        EXPECT_EQ(g->popupWaitFrames, 0);
        EXPECT_EQ(d().countHeard("fx/fx_popup.mp3"), 1);
        EXPECT_EQ(g->aiGoStopPending, c.side == 1);
        if (c.side == 1) {
            EXPECT_TRUE(d().isShown(g->blockLayout));
        }
        g->popup->closeDialog();
        g->aiGoStopPending = false;
        g->blockLayout->setVisible(false);
        g->blockLayout->setTouchEnabled(false);
    }
}

TEST_F(TurnFlowTest, BothHandsEmptyTieGoesToTheUser) {
    g->myPlayCount = 10;
    g->aiPlayCount = 10;
    g->createAni_ArrageAndTurn();
    EXPECT_EQ(g->step, 4);
    EXPECT_EQ(WHO_WIN, 0);
    EXPECT_FALSE(g->aiLayer->aiMoveDue);
}

TEST_F(TurnFlowTest, ThirdStuckPileEndsTheRound) {
    PPUK_Ai = 3;
    g->myPlayCount = 5;
    g->aiPlayCount = 5;
    Static::getInstance()->whoseTurn = 1;
    g->createAni_ArrageAndTurn();
    EXPECT_EQ(g->step, 4);
    EXPECT_EQ(WHO_WIN, 1);
    EXPECT_FALSE(g->aiLayer->aiMoveDue);
}

// The user's third: the round is the user's at once, and the opponent is not asked to play.
TEST_F(TurnFlowTest, UsersThirdStuckPileEndsTheRound) {
    PPUK_My = 3;
    g->myPlayCount = 6;
    g->aiPlayCount = 5;
    g->createAni_ArrageAndTurn();
    EXPECT_EQ(g->step, 4);
    EXPECT_EQ(WHO_WIN, 0);
    EXPECT_FALSE(g->aiLayer->aiMoveDue);
    EXPECT_FALSE(g->aniBusy);
}

// An ordinary end of turn hands over: turn marks, the opponent's driver asked to play.
TEST_F(TurnFlowTest, EndOfTurnHandsOver) {
    toOthHand(0, 17);
    g->myPlayCount = 3;
    g->aiPlayCount = 2;
    g->turnCount = 4;
    g->aniBusy = true;
    g->blockLayout->setVisible(true);
    g->createAni_ArrageAndTurn();
    EXPECT_EQ(Static::getInstance()->whoseTurn, 1);
    EXPECT_EQ(g->turnCount, 5);
    EXPECT_EQ(g->aiLayer->aiMoveDue, 1);
    EXPECT_TRUE(g->othTurnMark->isVisible());
    EXPECT_FALSE(g->myTurnMark->isVisible());
    EXPECT_FALSE(g->blockLayout->isVisible());
    EXPECT_FALSE(g->aniBusy);
    ASSERT_EQ(aiAry->size(), 1u);
    EXPECT_EQ((*aiAry)[0]->paeNum, 17);
}

// The opponent's bonus card: the next deck card takes its slot face down and the opponent
// plays again.
TEST_F(TurnFlowTest, OpponentBonusCardPlaysAgain) {
    toOthHand(0, 50);
    toOthHand(1, 17);
    Static::getInstance()->whoseTurn = 1;
    const int deckCard = (*centAry)[28]->paeNum;
    g->callSetOtherClick(idxOf(50));
    EXPECT_EQ(g->aiPlayCount, 0);
    EXPECT_EQ(g->othPeeCount, 1);
    ASSERT_TRUE(waitUntil([&] { return !g->aniQueueActive; }, 5));
    d().advance(0.2);
    EXPECT_EQ(Static::getInstance()->whoseTurn, 1);
    EXPECT_EQ(g->aiLayer->aiMoveDue, 1);
    EXPECT_TRUE(paeView(card(deckCard))->miniImage->isVisible());
    EXPECT_FALSE(paeView(card(deckCard))->backImage->isVisible());
    ASSERT_EQ(aiAry->size(), 2u);
    EXPECT_TRUE(paeView(card(50))->pileImage->isVisible());
}

// The opponent-hand peek: spends one item, blocks the table while the view is open and frees
// it when the view closes; with no item left the button greys out.
TEST_F(TurnFlowTest, OpponentHandPeek) {
    GOTHVIEW = 1;
    g->step = 2;
    g->ChangeStep();
    settle();
    ASSERT_TRUE(d().tap(g->otherViewBtn));
    EXPECT_EQ(GOTHVIEW, 0);
    EXPECT_EQ(d().store().getInt("OVIEW", -1), 0);
    EXPECT_FALSE(g->aiLayer->viewClosed);
    EXPECT_TRUE(g->blockLayout->isVisible());
    EXPECT_FALSE(g->otherViewBtn->isTouchEnabled());
    EXPECT_EQ(g->otherViewBtn->opacity(), 150);
    d().advance(0.3);
    ASSERT_TRUE(d().tap(g->aiLayer->viewPanel->getChildByTag(10)));
    EXPECT_TRUE(g->aiLayer->viewClosed);
    EXPECT_TRUE(d().heard("fx/fx_touch.mp3"));  // the match plays the close button's sound
    EXPECT_FALSE(g->blockLayout->isVisible());
}

// The view's close button, parked off-screen, takes no touch; and closing a view that isn't
// open lifts no block the turn's moves set.
TEST_F(TurnFlowTest, TheParkedViewCannotUnblockATurnInFlight) {
    toMyHand(0, 13);
    settle();
    ASSERT_TRUE(d().tap(paeView(card(13))->handButton.get()));
    ASSERT_TRUE(g->blockLayout->isVisible());
    eng::Node* close = g->aiLayer->viewPanel->getChildByTag(10);
    const eng::Vec2 parked = close->worldBoundingBox().center();
    ASSERT_GT(parked.x, 1136);
    d().tapAt(parked);
    EXPECT_TRUE(g->blockLayout->isVisible());
    g->callSetFromTestLay();
    EXPECT_TRUE(g->blockLayout->isVisible());
}

// After its tenth card a side's turn mark no longer shows.
TEST_F(TurnFlowTest, NoTurnMarkAfterTheTenthCard) {
    Static::getInstance()->whoseTurn = 1;
    g->myPlayCount = 10;
    g->aiPlayCount = 8;
    g->createAni_ArrageAndTurn();
    EXPECT_EQ(Static::getInstance()->whoseTurn, 0);
    EXPECT_EQ(g->step, 3);
    EXPECT_FALSE(g->myTurnMark->isVisible());
    EXPECT_FALSE(g->othTurnMark->isVisible());
}

// The hurry-up voice: once, seven seconds into the user's turn; never on the opponent's.
TEST_F(TurnFlowTest, HurryUpVoiceOncePerTurn) {
    const std::string v = Sound::voice("fx/fx_5seconds");
    d().advance(6.9);
    EXPECT_EQ(d().countHeard(v), 0);
    d().advance(0.2);
    EXPECT_EQ(d().countHeard(v), 1);
    d().advance(10);
    EXPECT_EQ(d().countHeard(v), 1);
    Static::getInstance()->whoseTurn = 1;
    g->aiLayer->decisionHold = true;  // the opponent does not play in this test
    d().advance(10);
    EXPECT_EQ(d().countHeard(v), 1);
}

// The deck peek works once a round; a later refresh of the item buttons (code 8015) does not
// make it touchable again.
TEST_F(TurnFlowTest, DeckPeekOncePerRound) {
    GBACKVIEW = 2;
    g->step = 2;
    g->ChangeStep();
    ASSERT_TRUE(g->backViewBtn->isTouchEnabled());
    ASSERT_TRUE(d().tap(g->backViewBtn));
    EXPECT_TRUE(g->backViewOn);
    EXPECT_EQ(GBACKVIEW, 1);
    EXPECT_EQ(d().store().getInt("BVIEW", -1), 1);
    EXPECT_FALSE(g->backViewBtn->isTouchEnabled());
    EXPECT_EQ(g->backViewBtn->opacity(), 150);
    EXPECT_TRUE(g->nextPaeView->isVisible());
    char pic[16];
    std::snprintf(pic, sizeof pic, "p%d.png", (*centAry)[g->deckPos]->paeNum);
    EXPECT_EQ(g->nextPaeView->picture().name, pic);
    EXPECT_EQ(g->nextPaeView->position().x,
              paeView((*centAry)[g->deckPos])->backImage->position().x);
    g->clickBackView(g->backViewBtn, eng::TouchPhase::Ended);
    EXPECT_EQ(GBACKVIEW, 1);
    g->callSetOkBtn(8015);
    EXPECT_FALSE(g->backViewBtn->isTouchEnabled());
}

TEST_F(TurnFlowTest, PeekButtonsGreyWithoutItems) {
    GBACKVIEW = 0;
    GOTHVIEW = 0;
    g->step = 2;
    g->ChangeStep();
    EXPECT_EQ(g->step, 3);
    for (eng::Button* b : {g->backViewBtn, g->otherViewBtn}) {
        EXPECT_TRUE(b->isVisible());
        EXPECT_FALSE(b->isTouchEnabled());
        EXPECT_EQ(b->opacity(), 150);
    }
}

// The shop opens only on the user's turn with the table free and no dialog open.
TEST_F(TurnFlowTest, ShopOnlyWithNoDialogAndAFreeTable) {
    settle();
    g->blockLayout->setVisible(true);
    g->clickShop(nullptr, eng::TouchPhase::Ended);
    EXPECT_FALSE(dialogOpen());
    g->blockLayout->setVisible(false);
    Static::getInstance()->whoseTurn = 1;
    g->clickShop(nullptr, eng::TouchPhase::Ended);
    EXPECT_FALSE(dialogOpen());
    Static::getInstance()->whoseTurn = 0;
    g->clickShop(nullptr, eng::TouchPhase::Ended);
    ASSERT_TRUE(dialogOpen());
    eng::Layer* first = g->popup->dialogLayer;
    g->clickShop(nullptr, eng::TouchPhase::Ended);
    EXPECT_EQ(g->popup->dialogLayer, first);
    EXPECT_EQ(d().countHeard("fx/fx_touch.mp3"), 1);
}

// Back opens the quit dialog and Back again removes only that dialog's layer.
TEST_F(TurnFlowTest, BackClosesOnlyTheQuitDialog) {
    const std::size_t children = g->childCount();
    d().key(6);
    EXPECT_TRUE(isExit);
    ASSERT_TRUE(g->exitLayer->isOpen());
    d().key(7);
    EXPECT_FALSE(isExit);
    EXPECT_FALSE(g->exitLayer->isOpen());
    EXPECT_EQ(runningLayer<gameRun>(), g);
    EXPECT_EQ(g->childCount(), children);
    EXPECT_NE(g->exitLayer->parent(), nullptr);
    EXPECT_TRUE(g->tableLayer->isVisible());
    // The exit button opens it once; a second touch while it is open does nothing.
    g->clickExit(nullptr, eng::TouchPhase::Ended);
    g->clickExit(nullptr, eng::TouchPhase::Ended);
    EXPECT_EQ(d().countHeard("fx/fx_touch.mp3"), 1);
}

// A chongtong before the first play is announced once, and the table stays blocked until the
// answer clears the driver's halt.
TEST_F(TurnFlowTest, ChongtongAnnouncedOnceAndBlocksUntilAnswered) {
    for (int k = 0; k < 4; ++k) toMyHand(k, 17 + k);
    toMyHand(4, 1);
    g->step = 2;
    g->MinePae_Arrange();
    EXPECT_TRUE(g->aiLayer->decisionHold);
    g->ChangeStep();
    EXPECT_TRUE(g->blockLayout->isVisible());
    g->MinePae_Arrange();  // a later arrangement before the first play: no second announcement
    int announcements = 0;
    for (eng::Node* n : g->children())
        if (auto* a = dynamic_cast<eng::Armature*>(n))
            announcements += a->currentMovement() == "ani_chongtong";
    EXPECT_EQ(announcements, 1);
    ASSERT_TRUE(waitUntil([&] { return dialogOpen(); }, 6));
    EXPECT_TRUE(g->blockLayout->isVisible());
    g->aiLayer->decisionHold = false;  // the answer "play on"
    d().frames(1);
    EXPECT_FALSE(g->blockLayout->isVisible());
}

}  // namespace

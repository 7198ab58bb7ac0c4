// Shake question, bomb place-holders and the nine-month animal, on a bare table; the plays in a
// running match are in special_scenario_test.cpp.
#include <functional>

#include "dialogs/popup_layer.h"
#include "test_support/bare_table.h"

namespace {

// Calls the match's handlers directly on a table with no round running, so a test sets by hand
// whatever state a handler checks, such as whoseTurn, and advances the clock itself where a move
// takes time.
class SpecialTest : public BareTable {
  protected:
    void SetUp() override {
        // The base must come first: it provides the match object that the popup and the floor
        // places are attached to below.
        BareTable::SetUp();
        g->popup = popupLayer::create();
        g->popup->setParentNode(g.get());
        g->addChild(g->popup);
        // Twelve empty floor places in a row. Tests rely on their order, since a card with nothing
        // to match goes to the first unused one.
        for (int i = 0; i < 12; ++i) addEmptySlot(g->badak, 100.0f + 100 * i, 300);
    }
    // Deals the cards into the user's (side 0) or the opponent's hand, slots in order.
    std::vector<objPae*> deal(int side, std::initializer_list<int> nums) {
        std::vector<objPae*> out;
        PosArray& hand = side ? g->othHand : g->myHand;
        for (int n : nums) {
            objPae* p = addCard(n);
            // The slot's place follows from how many slots the hand already holds: the user's
            // cards go to x 64, 176, 288, the opponent's to 800, 821, 842. A second call for the
            // same side goes on where the first stopped.
            const float x = side ? 800.0f + 21 * hand.size() : 64.0f + 112 * hand.size();
            addSlot(hand, p, x, side ? 26.0f : 566.0f);
            out.push_back(p);
        }
        return out;
    }
    // Null means either that no dialog is open or that the open one has no button with this tag.
    eng::Button* dialogButton(int tag) const {
        if (!g->popup->dialogPanel) return nullptr;
        return dynamic_cast<eng::Button*>(g->popup->dialogPanel->getChildByTag(tag));
    }
};

TEST_F(SpecialTest, ShakeQuestionShowsTheThreeCardsAndClearsTheirHints) {
    auto hand = deal(0, {2, 9, 10, 11, 30});  // 9, 10, 11: three of March
    for (int k : {1, 2, 3}) {
        // Slots 1 to 3 hold the March cards. Each gets both hint flags and a bell picture, so
        // there is something to clear when the question opens.
        g->myHand[k]->shakeMark = g->myHand[k]->bombMark = true;
        paeView(hand[k])->handButton->addChild(eng::ImageView::create("bell_icon.png", true));
    }
    // The mission is March in another order, so each of the three cards in the question belongs to
    // it.
    MISSNUM_1 = 11, MISSNUM_2 = 12, MISSNUM_3 = 9, MISSNUM_4 = 10;
    isViewMission = true;
    // The dialog's tags are built from the index of the card played, not from its number: index +
    // 1000 is No, index + 1001 is Yes.
    const int played = hand[2]->paeIdx;  // card 10
    g->HundlePop(played);
    EXPECT_TRUE(d.heard("fx/fx_popuptime.mp3"));
    EXPECT_TRUE(d.heard("fx/fx_popup.mp3"));
    ASSERT_NE(dialogButton(played + 1000), nullptr);  // No
    ASSERT_NE(dialogButton(played + 1001), nullptr);  // Yes
    for (int k : {1, 2, 3}) {
        EXPECT_FALSE(g->myHand[k]->shakeMark);
        EXPECT_FALSE(g->myHand[k]->bombMark);
        // Only the mission mark comes back.
        ASSERT_EQ(paeView(hand[k])->handButton->childCount(), 1u);
        EXPECT_EQ(paeView(hand[k])->handButton->children()[0]->tag(), 3);
    }
}

TEST_F(SpecialTest, ShakeAnswerRaisesTheCountOnlyOnYesAndSendsTheCardToAnEmptyPlace) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        // Both answers need a fresh table, or the floor places and the hand of the first pass
        // would still be there in the second.
        TearDown();
        SetUp();
        g->badak[0]->isUsed = true;  // the first place is taken: the card goes to the second
        g->badak[0]->month = 12;
        auto hand = deal(0, {9, 10, 11});
        g->callSetHundle(hand[0]->paeIdx, yes);
        EXPECT_EQ(HUN_My, yes ? 1 : 0);
        EXPECT_EQ(announcement() != nullptr, yes);  // "ani_trembling"
        if (yes) {
            EXPECT_EQ(announcement()->currentMovement(), "ani_trembling");
        }
        objPos* place = g->badak[1];
        EXPECT_TRUE(place->isUsed);
        EXPECT_EQ(place->paeNum1, 9);
        // Cards run four to a month, so 9 to 12 are month 3.
        EXPECT_EQ(place->month, 3);
        // Once sent off, the card can't be touched again, and its high z-order draws it above the
        // rest of the table as it flies.
        EXPECT_FALSE(paeView(hand[0])->handButton->isTouchEnabled());
        EXPECT_EQ(paeView(hand[0])->handButton->localZOrder(), 100);
        // Only a Yes leaves an event in the play's record.
        EXPECT_EQ(g->curPlay.events.size(), yes ? 1u : 0u);
    }
}

TEST_F(SpecialTest, OpponentShakeAlwaysCounts) {
    auto hand = deal(1, {33, 34, 35});
    g->HundlePopAI(hand[1]->paeIdx);
    EXPECT_TRUE(g->popup->isDialogOpen());
    EXPECT_EQ(g->popup->aiShakeIndex, hand[1]->paeIdx);
    // Stands in for the notice closing by itself. Unlike the user's handler it takes no yes or no,
    // so the count rises each time it goes through.
    g->callSetHundleAI(hand[1]->paeIdx);
    EXPECT_EQ(HUN_Ai, 1);
    EXPECT_EQ(g->badak[0]->paeNum1, 34);
}

TEST_F(SpecialTest, BombLeavesPlaceHoldersThatSortAfterTheCards) {
    auto hand = deal(0, {1, 2, 3, 20});
    // The slot of card 2 stays in use but turns into a place-holder. It keeps the index of the
    // card it replaced, and the lookups for its slot, button and shadow all go by that index.
    g->setPoktanMyArrayPos(hand[1]->paeIdx);
    objPos* slot = g->myHand[1];
    EXPECT_TRUE(slot->isUsed);
    EXPECT_TRUE(slot->isBombToken);
    EXPECT_EQ(slot->paeNum1, 99);  // after every card, before an empty slot (10000)
    EXPECT_EQ(slot->month, -1);
    EXPECT_EQ(slot->paeIdx1, hand[1]->paeIdx);
    objPos* token = g->getMyPoktanPae(hand[1]->paeIdx);
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(g->getMyPoktanPae(hand[2]->paeIdx), nullptr);
    eng::Button* b = g->poktanButton(hand[1]->paeIdx);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->tag(), 1600 + hand[1]->paeIdx);
    EXPECT_EQ(b->normalPicture().name, "p52.png");
    EXPECT_FALSE(b->isVisible());  // until the hand is arranged
    ASSERT_NE(g->poktanShadow(hand[1]->paeIdx), nullptr);

    // Only x changes; y stays at the 566 given by the deal. Slot places measure y from the top and
    // nodes from the bottom, hence 640 - 566 = 74 below. The user's place-holder needs the clock
    // to advance before it is checked.
    slotLayout::places().putX(slot, 400);
    g->arrangePoktan(slot, true);
    d.advance(0.2);
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(b->isTouchEnabled());
    EXPECT_EQ(b->position(), (eng::Vec2{400, 640 - 566}));
    EXPECT_TRUE(g->poktanShadow(hand[1]->paeIdx)->isVisible());

    // The opponent's place-holder is its small back, never touchable.
    auto theirs = deal(1, {5, 6});
    g->setPoktanOthArrayPos(theirs[0]->paeIdx);
    eng::Button* ob = g->poktanButton(theirs[0]->paeIdx);
    ASSERT_NE(ob, nullptr);
    EXPECT_EQ(ob->normalPicture().name, "p_mini.png");
    EXPECT_TRUE(ob->isVisible());
    EXPECT_FALSE(ob->isTouchEnabled());
    // Each lookup searches one hand only, so the same index is found for the opponent and not for
    // the user.
    EXPECT_NE(g->getOthPoktanPae(theirs[0]->paeIdx), nullptr);
    EXPECT_EQ(g->getMyPoktanPae(theirs[0]->paeIdx), nullptr);
    // Arranged, it is placed on its slot at once, as the opponent's minis are.
    objPos* theirSlot = g->othHand[0];
    slotLayout::places().put(theirSlot, {842, 55});
    g->arrangePoktan(theirSlot, false);
    EXPECT_EQ(ob->position(), (eng::Vec2{842, 640 - 55}));
    EXPECT_TRUE(ob->isVisible());
    EXPECT_FALSE(ob->isTouchEnabled());
}

TEST_F(SpecialTest, PlaceHolderTouchIsRefusedOutsideAPlainUserTurn) {
    // One state in which a touch must be refused: a label for the failure trace and the change
    // that brings it about.
    struct Case {
        const char* what;
        std::function<void(gameRun&)> set;
    };
    const Case refused[] = {
        {"opponent's turn", [](gameRun&) { Static::getInstance()->whoseTurn = 1; }},
        {"driver halted (chongtong, Go/Stop)", [](gameRun& r) { r.aiLayer->decisionHold = true; }},
        {"opponent's Go/Stop notice", [](gameRun& r) { r.aiGoStopPending = true; }},
        {"opponent-hand view open", [](gameRun& r) { r.aiLayer->viewClosed = false; }},
        {"a turn's moves running", [](gameRun& r) { r.aniQueueActive = true; }},
        {"round over", [](gameRun& r) { r.step = 4; }},
    };
    // Each case starts from a new table and changes one thing, so a refusal can't be due to an
    // earlier case.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto hand = deal(0, {1, 2, 3});
        g->setPoktanMyArrayPos(hand[1]->paeIdx);
        c.set(*g);
        eng::Button* b = g->poktanButton(hand[1]->paeIdx);
        // The handler is called without going through touch dispatch, so the refusal has to come
        // from its own checks and not from the button being hidden or disabled.
        g->clickMyPoktan(b, eng::TouchPhase::Ended);
        EXPECT_EQ(g->myPlayCount, 0);
        EXPECT_TRUE(g->myHand[1]->isBombToken);
        EXPECT_FALSE(g->blockLayout->isVisible());
    }
}

TEST_F(SpecialTest, PlaceHolderPlayEmptiesItsSlotAndTurnsOnlyTheDeck) {
    auto hand = deal(0, {1, 2, 3});
    g->setPoktanMyArrayPos(hand[2]->paeIdx);
    // Leftovers of an earlier play. A place-holder play must reset them like any other, or they
    // would count towards this turn.
    g->pendingKiss = g->ppukThisTurn = true;
    g->peeStealCount = 2;
    eng::Button* b = g->poktanButton(hand[2]->paeIdx);
    g->clickMyPoktan(b, eng::TouchPhase::Began);  // acts on touch end only
    EXPECT_EQ(g->myPlayCount, 0);
    g->clickMyPoktan(b, eng::TouchPhase::Ended);
    EXPECT_EQ(g->myPlayCount, 1);
    objPos* slot = g->myHand[2];
    EXPECT_FALSE(slot->isUsed);
    EXPECT_FALSE(slot->isBombToken);
    // Back to the values of an empty slot: 10000 sorts after the cards and after a place-holder's
    // 99.
    EXPECT_EQ(slot->paeNum1, 10000);
    EXPECT_EQ(slot->month, 0);
    EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(b->isTouchEnabled());
    EXPECT_TRUE(g->blockLayout->isVisible());
    EXPECT_FALSE(g->pendingKiss);
    EXPECT_FALSE(g->ppukThisTurn);
    EXPECT_EQ(g->peeStealCount, 0);
    EXPECT_EQ(g->curPlay.side, 0);
    // No hand card is played, so the record carries 52 instead of a card's number.
    EXPECT_EQ(g->curPlay.card, 52);
    EXPECT_EQ(g->getMyPoktanPae(hand[2]->paeIdx), nullptr);  // played: gone from the hand

    // A second touch of the same place-holder does nothing.
    g->blockLayout->setVisible(false);
    g->clickMyPoktan(b, eng::TouchPhase::Ended);
    EXPECT_EQ(g->myPlayCount, 1);
}

TEST_F(SpecialTest, OpponentPlaceHolderOnlyOnItsTurn) {
    auto theirs = deal(1, {5, 6, 7});
    g->setPoktanOthArrayPos(theirs[0]->paeIdx);
    // Both refusals come before the accepted call, so the count of 1 at the end belongs to that
    // call alone.
    g->callSetOtherPoktan(theirs[0]->paeIdx);  // the user's turn
    EXPECT_EQ(g->aiPlayCount, 0);
    Static::getInstance()->whoseTurn = 1;
    g->callSetOtherPoktan(theirs[1]->paeIdx);  // a card, not a place-holder
    EXPECT_EQ(g->aiPlayCount, 0);
    g->callSetOtherPoktan(theirs[0]->paeIdx);
    EXPECT_EQ(g->aiPlayCount, 1);
    EXPECT_FALSE(g->othHand[0]->isUsed);
    EXPECT_FALSE(g->poktanButton(theirs[0]->paeIdx)->isVisible());
    EXPECT_EQ(g->curPlay.side, 1);
    EXPECT_EQ(g->curPlay.card, 52);
}

TEST_F(SpecialTest, BombCardLandsFaceUp) {
    auto hand = deal(0, {17, 18, 19});
    // The hand button is put where the bomb card lands. The face picture must take over exactly
    // that position when the button is hidden, or the card would jump.
    paeView(hand[1])->handButton->setPosition(310, 330);
    g->endMovePokTan(paeView(hand[1])->handButton);
    EXPECT_FALSE(paeView(hand[1])->handButton->isVisible());
    EXPECT_TRUE(paeView(hand[1])->faceImage->isVisible());
    EXPECT_EQ(paeView(hand[1])->faceImage->position(), (eng::Vec2{310, 330}));
    EXPECT_EQ(paeView(hand[1])->faceImage->localZOrder(), 10);
    EXPECT_TRUE(d.heard("fx/fx_actionstrong.mp3"));
}

TEST_F(SpecialTest, NineMonthAnimalMovesToThePeePileOnYes) {
    for (int i = 0; i < 9; ++i) addEmptySlot(g->myTenPile, 245.0f + 16 * i, 455);
    for (int i = 0; i < 28; ++i) addEmptySlot(g->myPeePile, 615.0f + 16 * i, 455);
    objPae* deer = addCard(37);
    objPae* cup = addCard(33);
    // Fills a slot only; the pile counters are separate and have to be set by hand to match.
    auto put = [](objPos* s, objPae* p) {
        s->isUsed = true;
        s->paeIdx1 = p->paeIdx;
        s->paeNum1 = p->paeNum;
        s->month = p->month;
    };
    // The cup lies before the other animal, so taking it out leaves slot 0 empty with slot 1 still
    // in use.
    put(g->myTenPile[0], cup);
    put(g->myTenPile[1], deer);
    g->myTenCount = 2;
    // Gives 3 4 3 4 7 8 7 8. The repeated numbers do no harm, as only the eight filled slots
    // matter here.
    for (int i = 0; i < 8; ++i) put(g->myPeePile[i], addCard(i < 4 ? 3 + (i % 2) : 7 + (i % 2)));
    g->myPeeCount = 8;

    g->callSetNineToDoublePee(true);
    EXPECT_TRUE(g->nineAskedMine);
    EXPECT_FALSE(g->myTenPile[0]->isUsed);
    EXPECT_EQ(g->myTenCount, 1);
    EXPECT_TRUE(g->myPeePile[8]->isUsed);
    EXPECT_EQ(g->myPeePile[8]->paeNum1, 33);
    // The cup fills one slot but is worth two: the count of cards goes from 8 to 9, while the
    // value 2 is kept on the slot itself.
    EXPECT_EQ(g->myPeePile[8]->peeValue, 2);
    EXPECT_EQ(g->myPeeCount, 9);
    ASSERT_EQ(g->curPlay.events.size(), 1u);
    EXPECT_EQ(g->curPlay.events[0], "nine_double_pee");
}

}  // namespace

// The nine-month animal (card 33) as a double pee, at the end of a turn on a hand-laid table in
// the real scene: asked of the user once, taken by the opponent without a question.
#include <gtest/gtest.h>

#include "match/flow_test_support.h"

namespace {

struct NineMonth : FlowTable, ::testing::Test {
    void SetUp() override { ASSERT_TRUE(setUp()); }

    // side's captures: the cup among its animals and pee cards worth `pee` points.
    void lay(int side, int pee) {
        PosArray& ten = side ? g->othTenPile : g->myTenPile;
        PosArray& junk = side ? g->othPeePile : g->myPeePile;
        int& tenCount = side ? g->othTenCount : g->myTenCount;
        int& junkCount = side ? g->othPeeCount : g->myPeeCount;
        toPile(ten, tenCount, 37);
        toPile(ten, tenCount, 33);
        // 42 and 48 are double pees; the rest single.
        const int cards[] = {42, 48, 3, 4, 7, 8, 11, 12};
        for (int n : cards) {
            if (pee <= 0) break;
            toPile(junk, junkCount, n);
            pee -= Static::getOneValue(n);
        }
        for (int k = 0; k < 3; ++k) toMyHand(k, 15 + k);
        for (int k = 0; k < 3; ++k) toOthHand(k, 19 + k);
        g->myPlayCount = g->aiPlayCount = 3;
        Static::getInstance()->whoseTurn = side;
    }
    bool inPile(const PosArray& pile, int num) const {
        for (const objPos* s : pile)
            if (s->isUsed && s->paeNum1 == num) return true;
        return false;
    }
    eng::Button* dialogButton(int tag) const {
        if (!g->popup->dialogPanel) return nullptr;
        return dynamic_cast<eng::Button*>(g->popup->dialogPanel->getChildByTag(tag));
    }
};

TEST_F(NineMonth, UserAnswersYesAndTheCupCountsAsADoublePee) {
    lay(0, 8);
    g->createAni_ArrageAndTurn();
    ASSERT_NE(dialogButton(21), nullptr);  // the question stops the end of turn
    EXPECT_EQ(Static::getInstance()->whoseTurn, 0);
    ASSERT_TRUE(d().tap(dialogButton(21)));
    EXPECT_TRUE(g->nineAskedMine);
    d().advance(0.3);
    EXPECT_TRUE(inPile(g->myPeePile, 33));
    EXPECT_FALSE(inPile(g->myTenPile, 33));
    EXPECT_EQ(g->myTenCount, 1);
    EXPECT_EQ(Static::tally(0).peePoints, 10);  // arranged again: 8 + 2
    EXPECT_EQ(Static::tally(0).tenCount, 1);
    EXPECT_EQ(JUM_My, 1);
    EXPECT_EQ(Static::getInstance()->whoseTurn, 1);  // the end of turn went on
    // The picture lies in the pee pile where the card now is.
    const objPae* cup = card(33);
    for (const objPos* s : g->myPeePile)
        if (s->isUsed && s->paeNum1 == 33) EXPECT_FLOAT_EQ(cup->pileImage->position().x, s->posX);
}

TEST_F(NineMonth, UserAnswersNoAndIsNotAskedAgain) {
    lay(0, 9);
    g->createAni_ArrageAndTurn();
    ASSERT_NE(dialogButton(20), nullptr);
    ASSERT_TRUE(d().tap(dialogButton(20)));
    EXPECT_TRUE(g->nineAskedMine);
    EXPECT_TRUE(inPile(g->myTenPile, 33));
    EXPECT_EQ(Static::getInstance()->whoseTurn, 1);
    d().advance(1);
    Static::getInstance()->whoseTurn = 0;
    g->createAni_ArrageAndTurn();
    EXPECT_FALSE(g->popup->isDialogOpen());
    EXPECT_TRUE(inPile(g->myTenPile, 33));
}

TEST_F(NineMonth, SevenPeePointsAskNothing) {
    lay(0, 7);
    g->createAni_ArrageAndTurn();
    EXPECT_FALSE(g->popup->isDialogOpen());
    EXPECT_FALSE(g->nineAskedMine);
    EXPECT_EQ(Static::getInstance()->whoseTurn, 1);
}

TEST_F(NineMonth, OpponentTakesItWithoutAQuestion) {
    lay(1, 8);
    g->createAni_ArrageAndTurn();
    EXPECT_FALSE(g->popup->isDialogOpen());
    EXPECT_TRUE(g->nineAskedAi);
    d().advance(0.3);
    EXPECT_TRUE(inPile(g->othPeePile, 33));
    EXPECT_FALSE(inPile(g->othTenPile, 33));
    EXPECT_EQ(Static::tally(1).peePoints, 10);
    EXPECT_EQ(Static::getInstance()->whoseTurn, 0);
}

}  // namespace

// End-of-turn special rules on a hand-laid table in the real scene: the nine-month animal (card
// 33) as a double pee, asked of the user once and taken by the opponent without a question; and
// announcements of two sets in one turn, which hold the table until the last has played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support/flow_table.h"

namespace {

struct LaidTable : FlowTable, ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(setUp());
        // The tallies live in the rules engine: nothing of an earlier test may carry over.
        Static::tally(0).resetJumsu();
        Static::tally(1).resetJumsu();
    }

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

TEST_F(LaidTable, UserAnswersYesAndTheCupCountsAsADoublePee) {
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
        if (s->isUsed && s->paeNum1 == 33) {
            EXPECT_FLOAT_EQ(paeView(cup)->pileImage->position().x, slotLayout::placeOf(s).x);
        }
}

TEST_F(LaidTable, UserAnswersNoAndIsNotAskedAgain) {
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

TEST_F(LaidTable, SevenPeePointsAskNothing) {
    lay(0, 7);
    g->createAni_ArrageAndTurn();
    EXPECT_FALSE(g->popup->isDialogOpen());
    EXPECT_FALSE(g->nineAskedMine);
    EXPECT_EQ(Static::getInstance()->whoseTurn, 1);
}

TEST_F(LaidTable, OpponentTakesItWithoutAQuestion) {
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

// The opponent plays one of three March cards with no March on the floor: its shake notice shows
// the three cards and closes by itself, then the shake counts and the card goes to the floor.
TEST_F(LaidTable, OpponentShakeIsAnnouncedAndCounted) {
    for (int k = 0; k < 3; ++k) toMyHand(k, 2 + 4 * k);
    toOthHand(0, 9);
    toOthHand(1, 10);
    toOthHand(2, 11);
    toOthHand(3, 20);
    g->myPlayCount = g->aiPlayCount = 3;
    Static::getInstance()->whoseTurn = 1;
    g->callSetOtherClick(idxOf(10));
    ASSERT_TRUE(g->popup->isDialogOpen());
    for (const char* pic : {"p9.png", "p10.png", "p11.png"}) {
        bool inNotice = false;
        for (eng::Node* n : d().findAllByPicture(pic))
            for (eng::Node* up = n; up; up = up->parent())
                inNotice = inNotice || (up == g->popup->dialogPanel && d().isShown(n));
        EXPECT_TRUE(inNotice) << pic;
    }
    EXPECT_EQ(HUN_Ai, 0);
    ASSERT_TRUE(d().runUntil([&] { return HUN_Ai == 1; }, 2));
    EXPECT_FALSE(g->popup->isDialogOpen());
    EXPECT_TRUE(g->othInfo->hundleCount->isVisible());
    bool onFloor = false;
    for (const objPos* s : g->badak) onFloor = onFloor || (s->isUsed && s->paeNum1 == 10);
    EXPECT_TRUE(onFloor);
}

// Two sets completed in one opponent turn: the end of the first announcement must not let the
// user play while the second is still to come.
TEST_F(LaidTable, TwoSetsInOneTurnKeepTheTableUntilTheLastAnnouncementEnds) {
    for (int n : {14, 18, 26}) toPile(g->othFivePile, g->othFiveCount, n);  // grass: 3 points
    for (int n : {1, 9, 45}) toPile(g->othGwangPile, g->othGwangCount, n);  // rain: 2 points
    for (int k = 0; k < 3; ++k) toMyHand(k, 2 + 4 * k);
    for (int k = 0; k < 3; ++k) toOthHand(k, 19 + 4 * k);
    g->myPlayCount = g->aiPlayCount = 3;
    Static::getInstance()->whoseTurn = 1;
    g->createAni_ArrageAndTurn();
    ASSERT_EQ(g->armQueue.size(), 2u);
    EXPECT_EQ(JUM_Ai, 5);
    EXPECT_EQ(Static::getInstance()->whoseTurn, 0);
    objPae* c = card(2);
    bool sawFirstEnd = false;
    ASSERT_TRUE(d().runUntil(
        [&] {
            if (!g->armBusy && g->armQueue.size() == 1) {
                sawFirstEnd = true;
                // Between the two: still blocked, and a touch on a card does nothing.
                EXPECT_TRUE(g->blockLayout->isVisible());
                EXPECT_FALSE(d().isTouchable(paeView(c)->handButton.get()));
            }
            return g->armQueue.empty() && !g->armBusy;
        },
        10));
    EXPECT_TRUE(sawFirstEnd);
    EXPECT_FALSE(g->blockLayout->isVisible());
    EXPECT_TRUE(g->myTurnMark->isVisible());
    EXPECT_FALSE(g->aiLayer->popupBusy);
    settle();
    EXPECT_TRUE(d().isTouchable(paeView(c)->handButton.get()));
}

// The same with 8 points: the opponent's Go/Stop decision waits behind the announcements, and
// their end leaves the table blocked for it instead of handing the user a play.
TEST_F(LaidTable, AnnouncementsEndIntoTheOpponentsGoStopNotice) {
    for (int n : {14, 18, 26}) toPile(g->othFivePile, g->othFiveCount, n);  // grass: 3 points
    for (int n : {5, 13, 30}) toPile(g->othTenPile, g->othTenCount, n);     // birds: 5 points
    for (int k = 0; k < 3; ++k) toMyHand(k, 2 + 4 * k);
    for (int k = 0; k < 3; ++k) toOthHand(k, 19 + 4 * k);
    g->myPlayCount = g->aiPlayCount = 3;
    Static::getInstance()->whoseTurn = 1;
    g->createAni_ArrageAndTurn();
    ASSERT_EQ(g->armQueue.size(), 2u);
    EXPECT_EQ(JUM_Ai, 8);
    EXPECT_TRUE(g->goStopPendingAi);  // deferred: the announcements hold the driver
    ASSERT_TRUE(d().runUntil([&] { return g->aiGoStopPending; }, 10));
    EXPECT_TRUE(g->armQueue.empty());
    EXPECT_TRUE(g->blockLayout->isVisible());
    EXPECT_FALSE(d().isTouchable(paeView(card(2))->handButton.get()));
}

// A mission won at the end of the panel's reveal is announced while the user's shaken card still
// waits to fly: the end of that announcement must not free the table for a second play.
TEST_F(LaidTable, AnnouncementEndingWhileTheShakenCardWaitsKeepsTheTable) {
    toMyHand(0, 9);
    toMyHand(1, 10);
    toMyHand(2, 11);
    toMyHand(3, 17);
    toMyHand(4, 21);
    for (int k = 0; k < 5; ++k) toOthHand(k, 2 + 4 * k);
    toFloor(0, {1});
    toFloor(1, {5});
    g->myPlayCount = g->aiPlayCount = 3;
    settle();
    ASSERT_TRUE(d().tap(paeView(card(9))->handButton.get()));  // three of March, none on the floor
    const int idx = idxOf(9);
    ASSERT_NE(dialogButton(idx + 1001), nullptr);

    // The reveal's tally decides the mission (all four of July) while the question is open.
    MISSNUM_1 = 25, MISSNUM_2 = 26, MISSNUM_3 = 27, MISSNUM_4 = 28;
    isViewMission = true;
    toPile(g->myTenPile, g->myTenCount, 25);
    toPile(g->myFivePile, g->myFiveCount, 26);
    toPile(g->myPeePile, g->myPeeCount, 27);
    toPile(g->myPeePile, g->myPeeCount, 28);
    g->computeAiJumsu();
    g->computeMyJumsu();
    ASSERT_EQ(MISS_CONDISION, 2);
    d().advance(0.1);
    eng::Armature* announcement = nullptr;
    for (eng::Node* n : g->children())
        if (auto* a = dynamic_cast<eng::Armature*>(n))
            if (a->currentMovement() == "ani_mission_sucess") announcement = a;
    ASSERT_NE(announcement, nullptr);
    ASSERT_TRUE(d().tap(dialogButton(idx + 1001)));  // shake: the card flies after 1.1 s

    // The announcement ends while the shaken card still waits to fly.
    g->endArmatureAni_DELAYTURN(announcement, eng::MovementEvent::Complete, "ani_mission_sucess");
    objPae* other = card(17);
    EXPECT_TRUE(g->blockLayout->isVisible());
    EXPECT_FALSE(d().isTouchable(paeView(other)->handButton.get()));
    d().tap(paeView(other)->handButton.get());
    EXPECT_EQ(g->myPlayCount, 4);  // only the shaken card was played

    // The turn ends as usual and hands over.
    ASSERT_TRUE(d().runUntil([] { return Static::getInstance()->whoseTurn == 1; }, 5));
    EXPECT_EQ(g->myPlayCount, 4);
}

// The mission in a running match: the March cards already captured count for nothing until the
// mission dialog has closed; then the panel slides in, its captions reveal themselves, and only
// the re-tally at the end of that reveal decides the outcome, announced while the table waits.
struct MissionReveal : LaidTable {
    // Card num into side's capture pile of its kind.
    void capture(int side, int num) {
        const int kind = Static::findPaeKind(num);
        if (kind == Static::KIND_GWANG)
            toPile(side ? g->othGwangPile : g->myGwangPile,
                   side ? g->othGwangCount : g->myGwangCount, num);
        else if (kind == Static::KIND_FIVE)
            toPile(side ? g->othFivePile : g->myFivePile, side ? g->othFiveCount : g->myFiveCount,
                   num);
        else
            toPile(side ? g->othPeePile : g->myPeePile, side ? g->othPeeCount : g->myPeeCount, num);
    }
    void reveal(const std::vector<int>& user, const std::vector<int>& opp) {
        MISSNUM_1 = 9, MISSNUM_2 = 10, MISSNUM_3 = 11, MISSNUM_4 = 12;
        MissBaeNum = 2;
        for (int n : user) capture(0, n);
        for (int n : opp) capture(1, n);
        // The end of both first plays: piles arranged and tallied, the mission dialog opens.
        g->myPlayCount = g->aiPlayCount = 1;
        d().clearAudio();
        g->createAni_ArrageAndTurn();
        EXPECT_TRUE(g->popup->isDialogOpen());
        EXPECT_TRUE(g->aiLayer->popupBusy);
        EXPECT_EQ(MISS_CONDISION, 0);  // not shown yet
        EXPECT_TRUE(g->armQueue.empty());
        ASSERT_TRUE(d().runUntil([] { return isViewMission; }, 5));
        EXPECT_EQ(MISS_CONDISION, 0);  // the reveal has only begun
        EXPECT_EQ(g->getChildByTag(22), nullptr);
        ASSERT_TRUE(d().runUntil([] { return MISS_CONDISION != 0; }, 2));
        EXPECT_EQ(g->missionPanel->position().x, 900);
        EXPECT_TRUE(g->missionPanel->getChildByTag(4)->isVisible());
    }
    std::string stampMovement() const {
        auto* stamp = dynamic_cast<eng::Armature*>(g->getChildByTag(22));
        return stamp ? stamp->currentMovement() : "";
    }
};

TEST_F(MissionReveal, AllFourCardsWinItAndTheAnnouncementHoldsTheTable) {
    reveal({9, 10, 11, 12}, {});
    EXPECT_EQ(MISS_CONDISION, 2);
    EXPECT_EQ(stampMovement(), "ani_mission_3");
    EXPECT_EQ(g->armQueue.size() + (g->armBusy ? 1u : 0u), 1u);
    EXPECT_TRUE(g->blockLayout->isVisible());
    EXPECT_TRUE(g->aiLayer->popupBusy);
    ASSERT_TRUE(d().runUntil([&] { return !g->armBusy && g->armQueue.empty(); }, 6));
    EXPECT_TRUE(d().heard("fx/fx_missionclear.mp3"));
    EXPECT_FALSE(g->blockLayout->isVisible());
    EXPECT_FALSE(g->aiLayer->popupBusy);
    // The user's win is multiplied by the mission's 2, the opponent's is not.
    EXPECT_EQ(Static::getBaesu(0), 2);
    EXPECT_EQ(Static::getBaesu(1), 0);
}

TEST_F(MissionReveal, OneCardOnEachSideFailsItQuietly) {
    reveal({9, 10}, {12});
    EXPECT_EQ(MISS_CONDISION, 1);
    EXPECT_EQ(stampMovement(), "ani_mission_2");
    EXPECT_TRUE(g->armQueue.empty());
    EXPECT_FALSE(g->armBusy);
    EXPECT_EQ(Static::getBaesu(0), 0);
    EXPECT_EQ(Static::getBaesu(1), 0);
}

}  // namespace

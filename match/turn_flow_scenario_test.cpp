// Turns of a real round from a fixed deal: the user's touch, the captures landing, the hand
// laid out again, the turn handed to the opponent and back.
#include <gtest/gtest.h>

#include "test_support/match_fixture.h"
#include "ui/sound.h"

namespace {

struct PlayLog : MatchObserver {
    std::vector<PlayRecord> plays;
    void onPlay(gameRun&, const PlayRecord& p) override { plays.push_back(p); }
};

struct ObserverScope {
    explicit ObserverScope(MatchObserver* o) { setMatchObserver(o); }
    ~ObserverScope() { setMatchObserver(nullptr); }
};

// The user leads. floor: 2 6 10 14 18 22 26 30 (months 1-8, one card each)
//   user:     3 7 11 15 19 23 27 31 34 38      opponent: 35 36 39 40 42 43 46 47 24 28
//   deck top: 12 (month 3), then 20 (month 5)
// The user plays 3 onto 2 and turns up 12, which takes 10: four cards captured, no pee owed.
// Then the opponent plays, and the turn comes back to the user.
TEST(TurnFlowScenario, OneTurnEachWay) {
    MatchFixture m;
    FixedDealScope deal({2, 6, 10, 14, 18, 22, 26, 30}, {3, 7, 11, 15, 19, 23, 27, 31, 34, 38},
                        {35, 36, 39, 40, 42, 43, 46, 47, 24, 28}, {12, 20}, 0);
    PlayLog log;
    ObserverScope watch(&log);
    ASSERT_TRUE(m.start(1));
    ASSERT_TRUE(m.waitUserTurn());
    gameRun* g = m.game();
    EXPECT_TRUE(g->myTurnMark->isVisible());
    EXPECT_FALSE(g->othTurnMark->isVisible());
    // Every card of the hand meets its month on the floor except 34 and 38.
    int matchArrows = 0;
    for (int k = 0; k < 10; ++k)
        matchArrows += m.d().isShown(g->tableLayout->getChildByTag(60 + k));
    EXPECT_EQ(matchArrows, 8);

    ASSERT_TRUE(m.tapHandCard(3));
    EXPECT_TRUE(g->blockLayout->isVisible());
    ASSERT_TRUE(m.waitUntil([&] { return Static::getInstance()->whoseTurn == 1; }, 10));
    EXPECT_EQ(g->turnCount, 1);
    EXPECT_EQ(g->myPlayCount, 1);
    std::vector<int> got = m.captured(0);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<int>{2, 3, 10, 12}));
    EXPECT_EQ(m.hand(0), (std::vector<int>{7, 11, 15, 19, 23, 27, 31, 34, 38}));
    EXPECT_FALSE(g->myTurnMark->isVisible());
    EXPECT_TRUE(g->othTurnMark->isVisible());
    ASSERT_EQ(log.plays.size(), 1u);
    EXPECT_EQ(log.plays[0].side, 0);
    EXPECT_EQ(log.plays[0].card, 3);
    // While the opponent plays, the user's hand is covered.
    m.d().advance(0.4);
    EXPECT_TRUE(m.d().isShown(g->myCover));
    EXPECT_FALSE(m.d().isTouchable(paeView(MatchFixture::card(7))->handButton.get()));

    m.d().clearAudio();
    ASSERT_TRUE(m.waitUserTurn());
    EXPECT_EQ(g->aiPlayCount, 1);
    EXPECT_EQ(g->turnCount, 2);
    EXPECT_TRUE(m.d().heard("fx/fx_player.mp3"));
    ASSERT_EQ(log.plays.size(), 2u);
    EXPECT_EQ(log.plays[1].side, 1);
    // The hand lies sorted from the left, each card at 64 + 112 i.
    for (int i = 0; i < 9; ++i) {
        objPae* p = MatchFixture::card(g->myHand[i]->paeNum1);
        EXPECT_FLOAT_EQ(paeView(p)->handButton->position().x, 64 + 112.0f * i) << i;
        EXPECT_TRUE(m.d().isTouchable(paeView(p)->handButton.get())) << i;
    }
    EXPECT_FALSE(g->myHand[9]->isUsed);
}

// Three of a month in the hand with the fourth on the floor: the bomb captures all four, takes
// one pee, and leaves two place-holders that later play without a card.
//   floor: 4 (month 1) 6 10 14 18 22 26 30      user: 1 2 3 7 11 15 19 23 27 31
//   deck top: 33 (month 9, nothing on the floor), 34, 35
TEST(TurnFlowScenario, BombLeavesPlaceHolders) {
    MatchFixture m;
    FixedDealScope deal({4, 6, 10, 14, 18, 22, 26, 30}, {1, 2, 3, 7, 11, 15, 19, 23, 27, 31},
                        {36, 39, 40, 42, 43, 46, 47, 24, 28, 8}, {33, 34, 35}, 0);
    ASSERT_TRUE(m.start(1));
    ASSERT_TRUE(m.waitUserTurn());
    gameRun* g = m.game();
    // The hint on the three cards turns into the bomb icon, the month being on the floor.
    eng::Node* bombIcon = paeView(MatchFixture::card(2))->handButton->getChildByTag(2);
    ASSERT_NE(bombIcon, nullptr);
    EXPECT_TRUE(bombIcon->isVisible());

    ASSERT_TRUE(m.tapHandCard(2));
    ASSERT_TRUE(m.waitUntil([&] { return Static::getInstance()->whoseTurn == 1; }, 10));
    EXPECT_EQ(HUN_My, 1);
    std::vector<int> got = m.captured(0);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4}));
    int tokens = 0;
    for (objPos* s : g->myHand) tokens += s->isUsed && s->isBombToken;
    EXPECT_EQ(tokens, 2);
    EXPECT_EQ(m.hand(0).size(), 7u);
}

// A ttadak with the first card counts as the first stuck pile: its payment dialog opens at the
// end of the turn, and the opponent, whose turn it now is, waits until the dialog is closed.
//   floor: 2 3 (a January pair) 6 10 14 18 22 26    user: 1 7 11 ...    deck top: 4, 12
TEST(TurnFlowScenario, FirstPlayTtadakPaymentHoldsTheOpponent) {
    MatchFixture m;
    FixedDealScope deal({2, 3, 6, 10, 14, 18, 22, 26}, {1, 7, 11, 15, 19, 23, 27, 31, 34, 38},
                        {35, 36, 39, 40, 42, 43, 46, 47, 24, 28}, {4, 12}, 0);
    ASSERT_TRUE(m.start(1));
    ASSERT_TRUE(m.waitUserTurn());
    gameRun* g = m.game();
    const int64_t sum = GUM_MY + GUM_AI;
    ASSERT_TRUE(m.tapHandCard(1));
    ASSERT_TRUE(m.waitUntil([&] { return Static::getInstance()->whoseTurn == 1; }, 10));
    EXPECT_EQ(PPUK_My, 1);
    EXPECT_TRUE(g->ppukShownMine);
    ASSERT_TRUE(g->popup->isDialogOpen());
    m.d().advance(3);
    EXPECT_EQ(g->aiPlayCount, 0);
    eng::Label* ok = m.d().findByText("확인");
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(m.d().tap(ok->parent()));
    ASSERT_TRUE(m.waitUserTurn());
    EXPECT_EQ(g->aiPlayCount, 1);
    EXPECT_EQ(GUM_MY + GUM_AI, sum);
}

// Four of a month dealt to the floor fly to the leader's pile after play may begin. A bonus card
// played from the hand before they land still waits for the card it draws: the play is reported
// (and the user may touch again) only with that card in the hand.
//   floor: 13 14 15 16 (April) 2 6 10 18    user: 50 7 11 19 23 27 31 34 38 42    deck top: 20
TEST(TurnFlowScenario, HandBonusBeforeTheDealLandsWaitsForTheDrawnCard) {
    MatchFixture m;
    FixedDealScope deal({13, 14, 15, 16, 2, 6, 10, 18}, {50, 7, 11, 19, 23, 27, 31, 34, 38, 42},
                        {35, 36, 39, 40, 43, 44, 46, 47, 24, 28}, {20}, 0);
    PlayLog log;
    ObserverScope watch(&log);
    ASSERT_TRUE(m.start(1));
    // The cover over the hand is already down, as after a round the user ended.
    gameRun* g = m.game();
    g->myCover->stopAllActions();
    g->myCover->setVisible(false);
    eng::Button* bonus = paeView(MatchFixture::card(50))->handButton.get();
    ASSERT_TRUE(m.waitUntil([&] { return m.d().isTouchable(bonus); }, 1));
    ASSERT_GT(paeView(MatchFixture::card(16))->faceImage->runningActionCount(), 0);
    ASSERT_TRUE(m.tapHandCard(50));
    ASSERT_TRUE(m.waitUntil([&] { return !log.plays.empty(); }, 10));
    EXPECT_EQ(log.plays[0].drawn, 20);
    const CardView* drawn = paeView(MatchFixture::card(20));
    EXPECT_TRUE(drawn->handButton->isVisible());
    EXPECT_FALSE(drawn->backImage->isVisible());
}

}  // namespace

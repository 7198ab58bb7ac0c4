// The frame's dialogs inside a real match, driven through the table's own widgets.
#include <gtest/gtest.h>

#include "test_support/match_fixture.h"

namespace {

eng::Node* dialogWidget(gameRun* g, int tag) {
    return g && g->popup->dialogPanel ? g->popup->dialogPanel->getChildByTag(tag) : nullptr;
}

}  // namespace

// Dealt all four January cards, the user claims the chongtong: the win dialog pays five points
// at the stake, saved at once, and the next round is dealt.
//
//   user's hand:  1 2 3 4 | 5 9 13 17 21 25     floor: 6 10 14 18 22 26 29 33
TEST(MatchDialogs, ClaimedChongTongPaysFivePointsAndDealsTheNextRound) {
    MatchFixture m;
    FixedDealScope deal(
        composeDeal({6, 10, 14, 18, 22, 26, 29, 33}, {1, 2, 3, 4, 5, 9, 13, 17, 21, 25}, {}, {}),
        0);
    ASSERT_TRUE(m.enter(1));
    gameRun* g = m.game();
    const int64_t user = GUM_MY, opponent = GUM_AI;
    const int stake = Static::getJum_Gumek();
    ASSERT_TRUE(m.waitUntil([&] { return dialogWidget(g, 101) && g->popup->dialogPanel; }, 30));
    // Four January cards on the question.
    EXPECT_NE(m.d().findByPicture("p4.png"), nullptr);
    // The hand under the question cannot be played.
    EXPECT_FALSE(m.tapHandCard(5));
    EXPECT_EQ(m.hand(0).size(), 10u);
    ASSERT_TRUE(m.d().tap(dialogWidget(g, 101)));  // claim
    ASSERT_TRUE(m.waitUntil([&] { return m.d().findByPicture("popup2.png") != nullptr; }, 10));
    ASSERT_TRUE(m.d().isTouchable(dialogWidget(g, 102)));
    ASSERT_TRUE(m.d().tap(dialogWidget(g, 102)));  // continue
    EXPECT_EQ(GUM_MY, user + 5 * stake);
    EXPECT_EQ(GUM_AI, opponent - 5 * stake);
    EXPECT_EQ(static_cast<int64_t>(m.d().store().getDouble("MYGUM", -1)), user + 5 * stake);
    EXPECT_EQ(m.d().store().getInt64("CHGUM1", -1), opponent - 5 * stake);
    EXPECT_EQ(MILLGI, 1);
    EXPECT_FALSE(g->popup->isDialogOpen());
    EXPECT_TRUE(m.waitStep(3, 30));  // the next round plays
}

// The item dialog from the table's shop button during the user's turn: the grant is saved and
// the peek button's count follows it.
TEST(MatchDialogs, ShopButtonBuysPeeksForTheTable) {
    MatchFixture m;
    ASSERT_TRUE(m.start(1));
    ASSERT_TRUE(m.waitUserTurn());
    gameRun* g = m.game();
    const int before = GBACKVIEW;
    eng::Node* shop = g->tableLayout->getChildByTag(105);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(m.d().tap(shop));
    ASSERT_NE(dialogWidget(g, 20), nullptr);
    EXPECT_TRUE(m.d().tap(dialogWidget(g, 20)));   // the deck peek
    EXPECT_TRUE(m.d().tap(dialogWidget(g, 101)));  // yes
    EXPECT_TRUE(m.d().tap(dialogWidget(g, 20)));   // confirm
    EXPECT_EQ(GBACKVIEW, before + 20);
    EXPECT_EQ(m.d().store().getInt("BVIEW", -1), before + 20);
    auto* count = dynamic_cast<eng::Label*>(g->backViewBtn->getChildByTag(10));
    ASSERT_NE(count, nullptr);
    EXPECT_NE(count->string().find(std::to_string(before + 20)), std::string::npos);
    EXPECT_TRUE(m.waitUserTurn(2));  // play goes on
}

// Back (Escape or Backspace on the desktop) over the table closes what is open over it, the
// topmost first, and asks whether to leave the match only when nothing is.
#include <gtest/gtest.h>

#include "dialogs/button_tags.h"
#include "match/guide.h"
#include "test_support/match_fixture.h"

namespace {

eng::Node* dialogButton(gameRun* g, int tag) {
    return g->popup->dialogPanel ? g->popup->dialogPanel->getChildByTag(tag) : nullptr;
}

TEST(BackKey, ClosesEachPanelOverTheTableBeforeAskingToLeave) {
    MatchFixture m;
    ASSERT_TRUE(m.start(1, 20, [] { GOTHVIEW = 3; }));
    gameRun* g = m.game();
    ASSERT_TRUE(m.waitUserTurn());
    const std::vector<int> hand = m.hand(0);
    const int peeks = GBACKVIEW;

    for (int code : {6, 7}) {
        SCOPED_TRACE(code);
        // The pile view.
        ASSERT_TRUE(m.d().tap(g->pileArea[0]));
        ASSERT_NE(g->pileView, nullptr);
        m.d().key(code);
        EXPECT_EQ(g->pileView, nullptr);
        EXPECT_FALSE(isExit);

        // The item shop; its purchase question steps back to it, then it closes.
        ASSERT_TRUE(m.d().tap(g->tableLayout->getChildByTag(gameRun::kShopButtonTag)));
        ASSERT_TRUE(g->popup->isDialogOpen());
        ASSERT_TRUE(m.d().tap(dialogButton(g, buttonTag::ShopDeckPeek)));
        ASSERT_NE(dialogButton(g, buttonTag::ShopCancel), nullptr);
        m.d().key(code);
        EXPECT_NE(dialogButton(g, buttonTag::ShopDeckPeek), nullptr);
        EXPECT_FALSE(isExit);
        m.d().key(code);
        EXPECT_FALSE(g->popup->isDialogOpen());
        EXPECT_FALSE(isExit);
        m.d().frames(1);
    }
    EXPECT_EQ(GBACKVIEW, peeks);  // nothing was bought on the way out

    // The opponent's hand, opened by a peek item: closed, and the table is free again.
    ASSERT_TRUE(m.d().tap(g->otherViewBtn));
    ASSERT_FALSE(g->aiLayer->viewClosed);
    m.d().key(6);
    EXPECT_TRUE(g->aiLayer->viewClosed);
    EXPECT_FALSE(isExit);
    m.d().frames(10);
    EXPECT_TRUE(m.isUserTurn());
    EXPECT_EQ(m.hand(0), hand);  // and no card was played by any of it

    // Nothing open: Back asks to leave, and Back again takes the question away.
    m.d().key(6);
    EXPECT_TRUE(isExit);
    m.d().key(6);
    EXPECT_FALSE(isExit);
    EXPECT_NE(m.game(), nullptr);
}

// A first match's coach mark lies over everything: Back closes it, and only it.
TEST(BackKey, ClosesTheGuidesMarkFirst) {
    struct GuideOn {
        GuideOn() { guide::setEnabled(true); }
        ~GuideOn() { guide::setEnabled(false); }
    } on;
    MatchFixture m;
    ASSERT_TRUE(m.start(1));
    gameRun* g = m.game();
    Guide* coach = nullptr;
    for (eng::Node* n : g->children())
        if (auto* found = dynamic_cast<Guide*>(n)) coach = found;
    ASSERT_NE(coach, nullptr);
    ASSERT_TRUE(m.waitUntil([coach] { return coach->isOpen(); }));
    const int shown = coach->openMark();
    m.d().key(6);
    EXPECT_TRUE(!coach->isOpen() || coach->openMark() != shown);
    EXPECT_FALSE(isExit);
    EXPECT_TRUE(guideMarkSeen(static_cast<GuideMark>(shown)));
}

// A question the match waits on has no way back: Back asks to leave over it, and a second Back
// returns to the question, still open and still to be answered.
TEST(BackKey, OverGoOrStopAsksToLeaveAndLeavesTheQuestion) {
    MatchFixture m;
    ASSERT_TRUE(m.start(1));
    gameRun* g = m.game();
    ASSERT_TRUE(m.waitUserTurn());
    JUM_My = 7;
    g->popup->dispGoStop();
    m.d().frames(1);
    ASSERT_TRUE(g->popup->isDialogOpen());
    eng::Node* question = g->popup->dialogPanel;
    m.d().key(6);
    EXPECT_TRUE(isExit);
    m.d().key(7);
    EXPECT_FALSE(isExit);
    EXPECT_TRUE(g->popup->isDialogOpen());
    EXPECT_EQ(g->popup->dialogPanel, question);
    EXPECT_NE(m.game(), nullptr);
    JUM_My = 0;
}

}  // namespace

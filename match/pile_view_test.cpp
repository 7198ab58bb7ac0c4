// The larger view of the capture piles: opened by a touch on a side's capture area, closed by
// any touch or Back, and never a change to the match it looks at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support/match_fixture.h"

namespace {

// Pictures and texts directly on the view.
bool viewHasPicture(eng::Node* view, const std::string& name) {
    for (eng::Node* n : view->children())
        if (auto* i = dynamic_cast<eng::ImageView*>(n); i && i->picture().name == name) return true;
    return false;
}

bool viewHasText(eng::Node* view, const std::string& text) {
    for (eng::Node* n : view->children())
        if (auto* l = dynamic_cast<eng::Label*>(n); l && l->string() == text) return true;
    return false;
}

struct Snapshot {
    std::vector<int> mine, theirs, myHand, theirHand;
    std::vector<std::vector<int>> floor;
    int myPoints = 0, theirPoints = 0, step = 0, turn = 0;
    bool operator==(const Snapshot&) const = default;
};

// Plays the first hand card at each of the user's turns for `seconds` of game time. With
// `peek`, the pile view is opened whenever it may be: the opponent's piles during the
// opponent's turn, left open across its thinking and closed by Back; the user's own at the
// user's turn, closed by a touch in the same frame as the play.
Snapshot play(bool peek, int* opened = nullptr) {
    MatchFixture m;
    EXPECT_TRUE(m.start(2));
    gameRun* g = m.game();
    int shown = 0, openFrames = 0;
    for (int f = 0; f < 60 * 25; ++f) {
        if (peek && !g->pileView && g->canOpenPileView()) {
            const int side = Static::getInstance()->whoseTurn == 1 ? 1 : 0;
            EXPECT_TRUE(m.d().tap(g->pileArea[side]));
            EXPECT_TRUE(g->pileView && m.d().isShown(g->pileView));
            ++shown;
            openFrames = 0;
        }
        if (g->pileView && ++openFrames > 40) m.d().key(6);
        if (m.isUserTurn() || (g->pileView && Static::getInstance()->whoseTurn == 0 &&
                               g->step == 3 && !g->blockLayout->isVisible())) {
            if (g->pileView) {
                EXPECT_TRUE(m.d().tap(g->pileView));  // a touch closes it
            }
            EXPECT_EQ(g->pileView, nullptr);
            const std::vector<int> hand = m.hand(0);
            if (!hand.empty() && m.isUserTurn()) m.tapHandCard(hand.front());
        }
        m.d().frames(1);
    }
    if (opened) *opened = shown;
    Snapshot s;
    s.mine = m.captured(0);
    s.theirs = m.captured(1);
    s.myHand = m.hand(0);
    s.theirHand = m.hand(1);
    s.floor = m.floor();
    s.myPoints = JUM_My;
    s.theirPoints = JUM_Ai;
    s.step = g->step;
    s.turn = Static::getInstance()->whoseTurn;
    return s;
}

}  // namespace

TEST(PileView, OpeningAndClosingChangesNothingOfTheMatch) {
    const Snapshot plain = play(false);
    int opened = 0;
    const Snapshot peeked = play(true, &opened);
    EXPECT_GE(opened, 4);  // both sides' views, several times
    EXPECT_FALSE(plain.mine.empty() && plain.theirs.empty());
    EXPECT_EQ(peeked, plain);
}

TEST(PileView, ShowsTheSidesPilesWithTheirCountsAndBackClosesIt) {
    MatchFixture m;
    ASSERT_TRUE(m.start(2));
    ASSERT_TRUE(m.waitUserTurn());
    gameRun* g = m.game();
    // Play until the user has captured something.
    for (int i = 0; i < 8 && m.captured(0).empty(); ++i) {
        ASSERT_TRUE(m.tapHandCard(m.hand(0).front()));
        ASSERT_TRUE(m.waitUserTurn());
    }
    ASSERT_FALSE(m.captured(0).empty());
    ASSERT_TRUE(m.d().tap(g->pileArea[0]));
    ASSERT_NE(g->pileView, nullptr);
    // Every captured card is on the view, with the count line of each pile.
    for (int card : m.captured(0))
        EXPECT_TRUE(viewHasPicture(g->pileView, "p" + std::to_string(card) + ".png")) << card;
    const objJumsu& t = Static::tally(0);
    EXPECT_TRUE(viewHasText(g->pileView, "피 " + std::to_string(t.peePoints) + "장"));
    // The panel counts the same piles after real captures, as cards.
    EXPECT_EQ(g->myInfo->countsLabel->string(), "광 " + std::to_string(t.gwangCount) + "장  열끗 " +
                                                    std::to_string(t.tenCount) + "장  띠 " +
                                                    std::to_string(t.fiveCount) + "장  피 " +
                                                    std::to_string(t.peePoints) + "장");
    EXPECT_NE(t.gwangCount + t.tenCount + t.fiveCount + t.peePoints, 0);
    // A hand card under the view is not played by the touch that closes it.
    const std::vector<int> hand = m.hand(0);
    m.d().key(6);
    EXPECT_EQ(g->pileView, nullptr);
    EXPECT_EQ(m.hand(0), hand);
    EXPECT_FALSE(isExit);  // Back closed the view and opened no quit dialog

    // Not while a card is in flight.
    ASSERT_TRUE(m.tapHandCard(hand.front()));
    EXPECT_TRUE(g->blockLayout->isVisible());
    m.d().tap(g->pileArea[0]);
    EXPECT_EQ(g->pileView, nullptr);
}

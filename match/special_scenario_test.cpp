// Shake, bomb with its place-holders, chongtong and one of two in a running match: a fixed deal,
// real taps on the real widgets, frames of the deterministic clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_support/match_fixture.h"

namespace {

// What the match reported: decisions and the events of each settled play.
struct Recorder : MatchObserver {
    std::vector<std::string> decisions;  // "side what value"
    std::vector<PlayRecord> plays;
    void onDecision(gameRun&, int side, const char* what, int value) override {
        decisions.push_back(std::to_string(side) + " " + what + " " + std::to_string(value));
    }
    void onPlay(gameRun&, const PlayRecord& p) override { plays.push_back(p); }
    bool decided(const std::string& d) const {
        return std::find(decisions.begin(), decisions.end(), d) != decisions.end();
    }
    const PlayRecord* firstPlayOf(int side) const {
        for (const PlayRecord& p : plays)
            if (p.side == side) return &p;
        return nullptr;
    }
};

bool has(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
bool has(const std::vector<std::string>& v, const char* x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

struct SpecialScenario : MatchFixture, ::testing::Test {
    Recorder rec;
    SpecialScenario() { setMatchObserver(&rec); }
    ~SpecialScenario() override { setMatchObserver(nullptr); }

    eng::Button* dialogButton(int tag) {
        gameRun* g = game();
        if (!g || !g->popup->dialogPanel) return nullptr;
        return dynamic_cast<eng::Button*>(g->popup->dialogPanel->getChildByTag(tag));
    }
    bool waitDialogButton(int tag, double s = 10) {
        return waitUntil([&] { return d().isTouchable(dialogButton(tag)); }, s);
    }
    void shakeAnswered(bool yes);
    int countTokens() const {
        int n = 0;
        for (objPos* s : game()->myHand)
            if (s->isUsed && s->isBombToken) ++n;
        return n;
    }
};

// Floor: 2 6 14 18 22 26 34 38 (no March); the user holds 9 10 11 of March.
//   The user plays 9: no March pile and three in hand -> the shake question. Yes shakes
//   (one more shake, the trembling effect), No does not; either way 9 goes to an empty place.
void SpecialScenario::shakeAnswered(bool yes) {
    FixedDealScope deal(
        composeDeal({2, 6, 14, 18, 22, 26, 34, 38}, {9, 10, 11, 1, 5, 13, 17, 21, 25, 29},
                    {3, 7, 15, 19, 23, 27, 35, 39, 41, 45}, {30}),
        0);
    ASSERT_TRUE(start(1));
    ASSERT_TRUE(waitUserTurn());
    const int idx = card(9)->paeIdx;
    ASSERT_TRUE(tapHandCard(9));
    ASSERT_TRUE(waitDialogButton(idx + 1001));
    EXPECT_TRUE(d().heard("fx/fx_popuptime.mp3"));
    EXPECT_EQ(game()->myPlayCount, 1);
    // The table waits for the answer: the other March cards cannot be played meanwhile.
    EXPECT_FALSE(d().isTouchable(paeView(card(10))->handButton.get()));
    ASSERT_TRUE(d().tap(dialogButton(idx + (yes ? 1001 : 1000))));
    EXPECT_EQ(HUN_My, yes ? 1 : 0);
    ASSERT_TRUE(waitUntil([&] { return Static::getInstance()->whoseTurn == 1; }));
    bool onFloor = false;
    for (const auto& pile : floor()) onFloor = onFloor || has(pile, 9);
    EXPECT_TRUE(onFloor);
    EXPECT_TRUE(rec.decided(yes ? "0 shake 1" : "0 shake 0"));
    ASSERT_TRUE(waitUserTurn());
    const PlayRecord* mine = rec.firstPlayOf(0);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(has(mine->events, "shake"), yes);
    EXPECT_EQ(game()->myInfo->hundleCount->isVisible(), yes);
}

TEST_F(SpecialScenario, ShakeYes) {
    shakeAnswered(true);
}

TEST_F(SpecialScenario, ShakeNo) {
    shakeAnswered(false);
}

// Floor: 12 of March with seven others; the user holds 9 10 11.
//   Playing 9 is a bomb: no question, one more shake, all four March cards are captured and
//   two place-holders take the places of 10 and 11. A later touch on a place-holder plays no
//   card: only the deck is turned, and the play count advances.
TEST_F(SpecialScenario, BombCapturesTheFourAndLeavesTwoPlaceHolders) {
    FixedDealScope deal(
        composeDeal({12, 2, 14, 18, 22, 26, 34, 38}, {9, 10, 11, 1, 5, 13, 17, 21, 25, 29},
                    {3, 7, 15, 19, 23, 27, 35, 39, 41, 45}, {30, 31}),
        0);
    ASSERT_TRUE(start(1));
    ASSERT_TRUE(waitUserTurn());
    ASSERT_TRUE(tapHandCard(9));
    ASSERT_TRUE(waitUntil([&] { return Static::getInstance()->whoseTurn == 1; }));
    EXPECT_FALSE(game()->popup->isDialogOpen() && dialogButton(card(9)->paeIdx + 1001));
    EXPECT_EQ(HUN_My, 1);
    for (int n : {9, 10, 11, 12}) EXPECT_TRUE(has(captured(0), n)) << n;
    EXPECT_EQ(countTokens(), 2);
    EXPECT_EQ(hand(0).size(), 7u);
    const PlayRecord* bomb = rec.firstPlayOf(0);
    ASSERT_NE(bomb, nullptr);
    EXPECT_TRUE(has(bomb->events, "bomb"));

    ASSERT_TRUE(waitUserTurn(30));
    // The place-holders lie after the cards in the hand, shown and touchable.
    objPos* slot = nullptr;
    for (objPos* s : game()->myHand)
        if (s->isUsed && s->isBombToken) slot = s;
    ASSERT_NE(slot, nullptr);
    eng::Button* token = game()->poktanButton(slot->paeIdx1);
    ASSERT_NE(token, nullptr);
    ASSERT_TRUE(d().isTouchable(token));
    const int deckBefore = game()->deckPos;
    const std::size_t playsBefore = rec.plays.size();
    ASSERT_TRUE(d().tap(token));
    EXPECT_EQ(game()->myPlayCount, 2);
    EXPECT_FALSE(token->isVisible());
    EXPECT_EQ(countTokens(), 1);
    EXPECT_EQ(hand(0).size(), 7u);  // no card left the hand
    ASSERT_TRUE(waitUntil([&] { return rec.plays.size() > playsBefore; }));
    EXPECT_EQ(rec.plays[playsBefore].card, 52);
    EXPECT_EQ(rec.plays[playsBefore].side, 0);
    EXPECT_GT(game()->deckPos, deckBefore);
    ASSERT_TRUE(waitUserTurn(30));
}

// The user is dealt all four of March: before the first play the chongtong announcement plays
// and its dialog asks; until the answer the table and the opponent wait. Playing on frees
// both, and the question never comes back in that round.
TEST_F(SpecialScenario, ChongtongAskedOnceAndThePlayOnAnswerFreesTheTable) {
    FixedDealScope deal(
        composeDeal({2, 6, 14, 18, 22, 26, 34, 38}, {9, 10, 11, 12, 1, 5, 13, 17, 21, 25},
                    {3, 7, 15, 19, 23, 27, 35, 39, 41, 45}, {30}),
        0);
    ASSERT_TRUE(enter(1));
    ASSERT_TRUE(waitDialogButton(100, 30));
    gameRun* g = game();
    EXPECT_TRUE(g->aiLayer->decisionHold);
    EXPECT_TRUE(g->blockLayout->isVisible());
    EXPECT_FALSE(isUserTurn());
    // The dialog shows the four cards of the month, from its first card.
    for (const char* pic : {"p9.png", "p10.png", "p11.png", "p12.png"})
        EXPECT_NE(d().findByPicture(pic), nullptr) << pic;
    ASSERT_TRUE(d().tap(dialogButton(100)));  // play on
    ASSERT_TRUE(waitUserTurn());
    EXPECT_FALSE(g->aiLayer->decisionHold);
    ASSERT_TRUE(tapHandCard(1));
    ASSERT_TRUE(waitUserTurn(30));
    EXPECT_FALSE(g->popup->isDialogOpen());
    EXPECT_EQ(std::count(rec.decisions.begin(), rec.decisions.end(), "0 chongtong 0"), 1);
    EXPECT_FALSE(rec.decided("0 chongtong 1"));
}

// The opponent leads: the user's hand is arranged again after the opponent's first play, still
// before the user's own first play. The question was answered and is not asked again.
TEST_F(SpecialScenario, ChongtongIsNotAskedAgainWhenTheOpponentLeads) {
    FixedDealScope deal(
        composeDeal({2, 6, 14, 18, 22, 26, 34, 38}, {9, 10, 11, 12, 1, 5, 13, 17, 21, 25},
                    {3, 7, 15, 19, 23, 27, 35, 39, 41, 45}, {30}, 1),
        1);
    ASSERT_TRUE(enter(1));
    ASSERT_TRUE(waitDialogButton(100, 30));
    ASSERT_TRUE(d().tap(dialogButton(100)));
    ASSERT_TRUE(waitUserTurn(30));  // the opponent has played its first card
    EXPECT_EQ(game()->aiPlayCount, 1);
    EXPECT_EQ(game()->myPlayCount, 0);
    EXPECT_FALSE(game()->popup->isDialogOpen());
    EXPECT_FALSE(game()->aiLayer->decisionHold);
    EXPECT_EQ(std::count(rec.decisions.begin(), rec.decisions.end(), "0 chongtong 0"), 1);
    ASSERT_TRUE(tapHandCard(1));
    ASSERT_TRUE(waitUntil([&] { return game()->myPlayCount == 1; }));
}

TEST_F(SpecialScenario, OpponentIsNeverOfferedChongtong) {
    FixedDealScope deal(
        composeDeal({2, 6, 14, 18, 22, 26, 34, 38}, {1, 5, 13, 17, 21, 25, 29, 33, 37, 41},
                    {9, 10, 11, 12, 3, 7, 15, 19, 23, 27}, {30}),
        0);
    ASSERT_TRUE(start(1));
    ASSERT_TRUE(waitUserTurn());
    EXPECT_EQ(dialogButton(100), nullptr);
    EXPECT_FALSE(game()->aiLayer->decisionHold);
}

// Floor: 13 and 14 of April lie together (an animal and a ribbon, not two single pees); the
// user plays 15 onto them and turns 30 to an empty place: the one-of-two dialog asks, and the
// card touched is taken with 15 while the other stays.
TEST_F(SpecialScenario, OneOfTwoTakesTheCardTouched) {
    FixedDealScope deal(
        composeDeal({13, 14, 2, 6, 10, 18, 22, 26}, {15, 1, 5, 9, 17, 21, 25, 29, 33, 37},
                    {3, 7, 11, 19, 23, 27, 35, 39, 41, 45}, {30}),
        0);
    ASSERT_TRUE(start(1));
    ASSERT_TRUE(waitUserTurn());
    const int idx14 = card(14)->paeIdx;
    ASSERT_TRUE(tapHandCard(15));
    ASSERT_TRUE(waitDialogButton(idx14 + 2000));
    EXPECT_NE(dialogButton(card(13)->paeIdx + 2000), nullptr);
    ASSERT_TRUE(d().tap(dialogButton(idx14 + 2000)));
    ASSERT_TRUE(waitUntil([&] { return Static::getInstance()->whoseTurn == 1; }));
    EXPECT_TRUE(has(captured(0), 14));
    EXPECT_TRUE(has(captured(0), 15));
    EXPECT_FALSE(has(captured(0), 13));
    EXPECT_TRUE(rec.decided("0 one_of_two 14"));
    ASSERT_TRUE(waitUserTurn(30));
    const PlayRecord* mine = rec.firstPlayOf(0);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->oneOfTwoPick, 14);
}

// The opponent leads. Floor: 13 and 14 of April together; its hand holds 15 and nothing else
//   that meets the floor, so it plays 15 onto them and turns 47 to an empty place. No dialog
//   asks: it takes the one of the two its rules value higher (the first on equal worth) and the
//   other stays on the floor (which one its valuation picks is the rules engine's test).
TEST_F(SpecialScenario, OpponentPicksOneOfTwoWithoutADialog) {
    FixedDealScope deal({13, 14, 2, 6, 10, 18, 22, 26}, {1, 5, 9, 17, 21, 25, 3, 7, 11, 19},
                        {15, 29, 33, 37, 41, 45, 31, 35, 39, 43}, {47}, 1);
    ASSERT_TRUE(start(1));
    ASSERT_TRUE(waitUserTurn(30));
    const PlayRecord* theirs = rec.firstPlayOf(1);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(theirs->card, 15);
    ASSERT_TRUE(theirs->oneOfTwoPick == 13 || theirs->oneOfTwoPick == 14);
    const int left = theirs->oneOfTwoPick == 13 ? 14 : 13;
    EXPECT_TRUE(has(captured(1), 15));
    EXPECT_TRUE(has(captured(1), theirs->oneOfTwoPick));
    EXPECT_FALSE(has(captured(1), left));
    bool leftOnFloor = false;
    for (const auto& pile : floor()) leftOnFloor = leftOnFloor || has(pile, left);
    EXPECT_TRUE(leftOnFloor);
    EXPECT_TRUE(rec.decided("1 one_of_two " + std::to_string(theirs->oneOfTwoPick)));
    EXPECT_FALSE(game()->popup->isDialogOpen());
}

// The opponent leads. Floor: 12 of March; its hand holds 9 10 11 and nothing else that meets
//   the floor: it bombs. No question; one more shake for it, the four March cards go to its
//   piles, and two of its hand slots become its small, untouchable place-holders.
TEST_F(SpecialScenario, OpponentBombLeavesItsPlaceHolders) {
    FixedDealScope deal({12, 2, 14, 18, 22, 26, 34, 38}, {1, 5, 13, 17, 21, 25, 3, 7, 15, 19},
                        {9, 10, 11, 29, 33, 37, 41, 45, 31, 35}, {47}, 1);
    ASSERT_TRUE(start(1));
    ASSERT_TRUE(waitUserTurn(30));
    EXPECT_EQ(HUN_Ai, 1);
    EXPECT_EQ(HUN_My, 0);
    for (int n : {9, 10, 11, 12}) EXPECT_TRUE(has(captured(1), n)) << n;
    const PlayRecord* theirs = rec.firstPlayOf(1);
    ASSERT_NE(theirs, nullptr);
    EXPECT_TRUE(has(theirs->events, "bomb"));
    EXPECT_TRUE(game()->othInfo->hundleCount->isVisible());
    int tokens = 0;
    for (objPos* s : game()->othHand) {
        if (!s->isUsed || !s->isBombToken) continue;
        ++tokens;
        eng::Button* b = game()->poktanButton(s->paeIdx1);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->normalPicture().name, "p_mini.png");
        EXPECT_TRUE(d().isShown(b));
        EXPECT_FALSE(b->isTouchEnabled());
        EXPECT_EQ(b->position(),
                  (eng::Vec2{slotLayout::placeOf(s).x, 640 - slotLayout::placeOf(s).y}));
        EXPECT_NE(game()->getOthPoktanPae(s->paeIdx1), nullptr);
    }
    EXPECT_EQ(tokens, 2);
    EXPECT_EQ(hand(1).size(), 7u);
}

}  // namespace

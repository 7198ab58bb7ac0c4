// The capture preview on a real table: what a hand card under the pointer lights is what the
// play then takes, case by case; moving off clears it; a finger held on a card lights it too.
#include "match/capture_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "test_support/match_fixture.h"

namespace {

std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

struct PreviewTable : MatchFixture {
    PreviewTable() { capturePreview::setEnabled(true); }
    ~PreviewTable() { capturePreview::setEnabled(false); }

    CapturePreview* preview() const {
        for (eng::Node* n : game()->children())
            if (auto* p = dynamic_cast<CapturePreview*>(n)) return p;
        return nullptr;
    }
    static eng::Vec2 centreOf(const eng::Node* n) {
        return n->toWorld({n->contentSize().width / 2, n->contentSize().height / 2});
    }
    // Card numbers lit, after the pointer rests on card num for a frame.
    std::vector<int> litFor(int num) {
        d().hover(centreOf(paeView(card(num))->handButton.get()));
        d().frames(1);
        return litNow();
    }
    std::vector<int> litNow() const {
        std::vector<int> out;
        for (int idx : preview()->lit()) out.push_back(Static::getPaeObj(idx)->paeNum);
        return sorted(out);
    }
    int glowsShown() const {
        int n = 0;
        for (eng::Node* c : preview()->children()) n += c->isVisible();
        return n;
    }
};

// Floor: one card of each of months 1-8 unless a case lays its own; the deck's top card is
// 34 (September, on no floor pile), so the turned card takes nothing and only the played
// card's share is captured.
struct Case {
    const char* name;
    std::vector<int> floor, mine;
    int play;
    std::vector<int> lit;
};

TEST(CapturePreview, LitCardsAreWhatThePlayTakes) {
    const std::vector<int> theirs = {35, 36, 39, 40, 42, 43, 46, 47, 44, 48};
    const Case cases[] = {
        {"one match",
         {2, 6, 10, 14, 18, 22, 26, 30},
         {3, 7, 11, 15, 19, 23, 27, 31, 37, 38},
         3,
         {2}},
        // Two single pees of January: no choice, the first is taken.
        {"a pair", {3, 4, 6, 10, 14, 18, 22, 26}, {2, 7, 11, 15, 19, 23, 27, 31, 37, 38}, 2, {3}},
        // Three of January dealt together stay stuck until the fourth takes them all.
        {"a stuck pile",
         {1, 2, 3, 6, 10, 14, 18, 22},
         {4, 7, 11, 15, 19, 23, 27, 31, 37, 38},
         4,
         {1, 2, 3}},
        {"a bomb",
         {12, 2, 6, 14, 18, 22, 26, 30},
         {9, 10, 11, 7, 15, 19, 23, 27, 37, 38},
         10,
         {9, 11, 12}},
        {"a bonus card",
         {2, 6, 10, 14, 18, 22, 26, 30},
         {49, 7, 11, 15, 19, 23, 27, 31, 37, 38},
         49,
         {}},
        {"nothing", {2, 6, 10, 14, 18, 22, 26, 30}, {37, 7, 11, 15, 19, 23, 27, 31, 3, 38}, 37, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewTable m;
        FixedDealScope deal(c.floor, c.mine, theirs, {34, 33}, 0);
        ASSERT_TRUE(m.start(1));
        ASSERT_TRUE(m.waitUserTurn());
        ASSERT_NE(m.preview(), nullptr);
        EXPECT_EQ(m.litFor(c.play), c.lit);
        EXPECT_EQ(m.glowsShown(), static_cast<int>(c.lit.size()));

        ASSERT_TRUE(m.tapHandCard(c.play));
        // A bonus card keeps the turn; any other play hands it over.
        ASSERT_TRUE(m.waitUntil(
            [&] { return c.play == 49 ? m.isUserTurn() : Static::getInstance()->whoseTurn == 1; }));
        std::vector<int> taken = m.captured(0);
        std::erase(taken, c.play);
        EXPECT_EQ(sorted(taken), c.lit);
    }
}

// A pile of two of different worth: both are lit, the dialog offers the same two, and the
// one touched is the one taken.
TEST(CapturePreview, OneOfTwoLightsBothCandidates) {
    PreviewTable m;
    FixedDealScope deal({13, 14, 2, 6, 10, 18, 22, 26}, {15, 1, 5, 9, 17, 21, 25, 29, 33, 37},
                        {3, 7, 11, 19, 23, 27, 35, 39, 41, 45}, {30}, 0);
    ASSERT_TRUE(m.start(1));
    ASSERT_TRUE(m.waitUserTurn());
    EXPECT_EQ(m.litFor(15), (std::vector<int>{13, 14}));
    ASSERT_TRUE(m.tapHandCard(15));
    gameRun* g = m.game();
    auto offered = [&](int num) -> eng::Button* {
        if (!g->popup->dialogPanel) return nullptr;
        return dynamic_cast<eng::Button*>(
            g->popup->dialogPanel->getChildByTag(MatchFixture::card(num)->paeIdx + 2000));
    };
    ASSERT_TRUE(m.waitUntil([&] { return m.d().isTouchable(offered(14)); }, 10));
    EXPECT_NE(offered(13), nullptr);
    ASSERT_TRUE(m.d().tap(offered(14)));
    ASSERT_TRUE(m.waitUntil([] { return Static::getInstance()->whoseTurn == 1; }));
    std::vector<int> taken = m.captured(0);
    std::erase(taken, 15);
    EXPECT_EQ(sorted(taken), std::vector<int>{14});
}

// Moving off the card clears the light; so does the opponent's turn under a resting pointer.
// A finger held on a card lights it without a hover, and sliding off lets it go unplayed.
TEST(CapturePreview, ClearsWhenThePointerLeavesAndFollowsAHeldFinger) {
    PreviewTable m;
    FixedDealScope deal({2, 6, 10, 14, 18, 22, 26, 30}, {3, 7, 11, 15, 19, 23, 27, 31, 37, 38},
                        {35, 36, 39, 40, 42, 43, 46, 47, 44, 48}, {34, 33}, 0);
    ASSERT_TRUE(m.start(1));
    ASSERT_TRUE(m.waitUserTurn());
    EXPECT_EQ(m.litFor(7), std::vector<int>{6});
    m.d().hover({568, 330});  // the middle of the floor
    m.d().frames(1);
    EXPECT_TRUE(m.litNow().empty());
    EXPECT_EQ(m.glowsShown(), 0);
    EXPECT_EQ(m.preview()->pointedCard(), -1);

    const eng::Vec2 on = PreviewTable::centreOf(paeView(MatchFixture::card(11))->handButton.get());
    m.d().hover({-1, -1});
    m.d().touchDown(on);
    m.d().frames(1);
    EXPECT_EQ(m.litNow(), std::vector<int>{10});
    m.d().touchMove({568, 330});
    m.d().touchUp({568, 330});  // ended off the card: cancelled, not played
    m.d().frames(1);
    EXPECT_TRUE(m.litNow().empty());
    EXPECT_EQ(m.game()->myPlayCount, 0);

    // Resting on a card while the opponent plays lights nothing.
    ASSERT_TRUE(m.tapHandCard(3));
    m.d().hover(on);
    ASSERT_TRUE(m.waitUntil([] { return Static::getInstance()->whoseTurn == 1; }));
    m.d().frames(1);
    EXPECT_TRUE(m.litNow().empty());
}

// Off (headless, the default) there is no preview on the table at all.
TEST(CapturePreview, NoneUnlessTurnedOn) {
    MatchFixture m;
    ASSERT_TRUE(m.start(1));
    for (eng::Node* n : m.game()->children()) EXPECT_EQ(dynamic_cast<CapturePreview*>(n), nullptr);
}

}  // namespace

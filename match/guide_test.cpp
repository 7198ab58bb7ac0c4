// The first match's guide on real tables: each mark at its moment, pointing at what it
// explains, once only across a restart; a touch closes it and still plays; none unless the
// window turns it on; the same transcript with the guide (and the preview) on as off.
#include "match/guide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/headless_session.h"
#include "match/capture_preview.h"
#include "match/card_views.h"
#include "state/guide_marks.h"
#include "test_support/flow_table.h"
#include "test_support/match_fixture.h"

namespace {

Guide* guideOf(gameRun* g) {
    if (!g) return nullptr;
    for (eng::Node* n : g->children())
        if (auto* guide = dynamic_cast<Guide*>(n)) return guide;
    return nullptr;
}

int openMark(gameRun* g) {
    Guide* guide = guideOf(g);
    return guide ? guide->openMark() : -1;
}

eng::Rect worldRect(const eng::Node* n) {
    const eng::Vec2 a = n->toWorld({0, 0});
    const eng::Vec2 b = n->toWorld({n->contentSize().width, n->contentSize().height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool shownOnScreen(const eng::Node* n) {
    for (; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

// The open mark's bubble hides no floor card, no hand card and no open dialog; the failures
// name what it covers.
::testing::AssertionResult bubbleHidesNothing(gameRun* g) {
    Guide* guide = guideOf(g);
    if (!guide || !guide->isOpen()) return ::testing::AssertionFailure() << "no open mark";
    const eng::Rect b = guide->bubbleRect();
    auto hit = [&](const eng::Node* n) {
        if (!n || !shownOnScreen(n)) return false;
        const eng::Rect r = worldRect(n);
        return b.x < r.x + r.width && r.x < b.x + b.width && b.y < r.y + r.height &&
               r.y < b.y + b.height;
    };
    for (size_t i = 0; paeViews && i < paeViews->size(); ++i) {
        const CardView& v = (*paeViews)[i];
        if (hit(v.faceImage.get())) return ::testing::AssertionFailure() << "floor card " << i;
        if (hit(v.handButton.get())) return ::testing::AssertionFailure() << "hand card " << i;
    }
    if (g->popup && g->popup->isDialogOpen() && g->popup->dialogPanel &&
        hit(g->popup->dialogPanel->getChildByTag(0)))
        return ::testing::AssertionFailure() << "the dialog";
    return ::testing::AssertionSuccess();
}

constexpr int mark(GuideMark m) {
    return static_cast<int>(m);
}

struct GuideOn {
    GuideOn() { guide::setEnabled(true); }
    ~GuideOn() { guide::setEnabled(false); }
};

// A save folder kept across the two "processes" of a restart.
struct SaveDir {
    std::string path;
    SaveDir() {
        char tmpl[] = "/tmp/gostop-guide-XXXXXX";
        path = mkdtemp(tmpl) ? tmpl : "";
    }
    ~SaveDir() { std::filesystem::remove_all(path); }
};

// Floor: 2 6 14 18 22 26 30 34 (no March). The user holds 9 10 11 of March, so the shake bell
// shows; 3 takes 2 at the first play and the turned 37 goes to an empty place.
const std::vector<int> kFloor = {2, 6, 14, 18, 22, 26, 30, 34};
const std::vector<int> kMine = {3, 9, 10, 11, 15, 19, 23, 27, 31, 38};
const std::vector<int> kTheirs = {35, 36, 39, 40, 42, 43, 46, 47, 44, 48};

// The first turn shows the arrows' mark, then (once closed by a touch on the empty table) the
// shake bell's; the first capture's comes when 3 and 2 reach the user's piles. After a restart
// on the same save none of those three shows again.
TEST(Guide, MarksAtTheirMomentsAndOnceAcrossARestart) {
    GuideOn on;
    SaveDir dir;
    const eng::Vec2 emptyTable{568, 330};
    {
        MatchFixture m(dir.path);
        FixedDealScope deal(kFloor, kMine, kTheirs, {37}, 0);
        ASSERT_TRUE(m.start(1));
        ASSERT_TRUE(m.waitUserTurn());
        gameRun* g = m.game();
        ASSERT_TRUE(m.waitUntil([&] { return openMark(g) >= 0; }, 2));
        EXPECT_EQ(openMark(g), mark(GuideMark::FirstPlay));
        EXPECT_TRUE(bubbleHidesNothing(g));
        EXPECT_TRUE(guideMarkSeen(GuideMark::FirstPlay));
        EXPECT_NE(m.d().findByText("화살표"), nullptr);

        m.d().tapAt(emptyTable);
        EXPECT_EQ(openMark(g), -1);
        m.d().frames(1);
        EXPECT_EQ(openMark(g), mark(GuideMark::ShakeOrBomb));
        EXPECT_TRUE(bubbleHidesNothing(g));
        m.d().tapAt(emptyTable);

        ASSERT_TRUE(m.tapHandCard(3));
        ASSERT_TRUE(m.waitUntil([&] { return openMark(g) == mark(GuideMark::FirstCapture); }));
        m.d().advance(1);  // the captured cards settle in their piles
        EXPECT_TRUE(bubbleHidesNothing(g));
        EXPECT_FALSE(guideMarkSeen(GuideMark::SevenPoints));
    }
    {
        MatchFixture m(dir.path);
        FixedDealScope deal(kFloor, kMine, kTheirs, {37}, 0);
        ASSERT_TRUE(m.start(1));
        ASSERT_TRUE(m.waitUserTurn());
        gameRun* g = m.game();
        ASSERT_NE(guideOf(g), nullptr);  // three marks are still to come
        m.d().advance(1);
        EXPECT_EQ(openMark(g), -1);
        ASSERT_TRUE(m.tapHandCard(3));
        ASSERT_TRUE(m.waitUntil([] { return Static::getInstance()->whoseTurn == 1; }));
        m.d().advance(0.5);
        EXPECT_NE(openMark(g), mark(GuideMark::FirstCapture));
    }
}

// The touch that closes a mark goes on to the card under it: the card is played.
TEST(Guide, TheClosingTouchStillPlays) {
    GuideOn on;
    MatchFixture m;
    FixedDealScope deal(kFloor, kMine, kTheirs, {37}, 0);
    ASSERT_TRUE(m.start(1));
    ASSERT_TRUE(m.waitUserTurn());
    ASSERT_TRUE(m.waitUntil([&] { return openMark(m.game()) >= 0; }, 2));
    ASSERT_TRUE(m.tapHandCard(3));
    EXPECT_EQ(openMark(m.game()), -1);
    EXPECT_EQ(m.game()->myPlayCount, 1);
}

// The marks that need a later moment, on a hand-laid table: seven points, either side's bak
// mark, the mission panel once it is on the table. The Back key's close reports whether a mark
// was open.
struct GuideTable : FlowTable, ::testing::Test {
    GuideOn on;
    void SetUp() override {
        ASSERT_TRUE(setUp());
        toMyHand(0, 3);
        settle();
        // Past the first play's mark.
        ASSERT_TRUE(guide::closeOpenMark() || openMark(g) == -1);
        d().frames(1);
        while (guide::closeOpenMark()) d().frames(1);
    }
    bool opensOn(GuideMark m, eng::Node* target) {
        d().frames(1);
        Guide* guide = guideOf(g);
        if (!guide || guide->openMark() != mark(m)) return false;
        EXPECT_TRUE(bubbleHidesNothing(g)) << "mark " << mark(m);
        // The ring lies around the target's centre.
        const eng::Node* ring = guide->children()[0];
        const eng::Vec2 c =
            target->toWorld({target->contentSize().width / 2, target->contentSize().height / 2});
        const eng::Vec2 lo = ring->position();
        const eng::Size s = ring->contentSize();
        const bool around =
            c.x > lo.x && c.x < lo.x + s.width && c.y > lo.y && c.y < lo.y + s.height;
        return around && guide::closeOpenMark() && !guide::closeOpenMark();
    }
};

TEST_F(GuideTable, LaterMarksEachAtTheirMoment) {
    // Seven points come with the Go/Stop question: the mark leaves the dialog readable.
    JUM_My = 7;
    g->popup->dispGoStop();
    d().frames(1);
    Guide* guide = guideOf(g);
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->openMark(), mark(GuideMark::SevenPoints));
    EXPECT_TRUE(bubbleHidesNothing(g));
    const eng::Node* bubble = guide->children()[1];
    const eng::Node* frame = g->popup->dialogPanel->getChildByTag(0);
    const eng::Vec2 b0 = bubble->toWorld({0, 0}), f0 = frame->toWorld({0, 0});
    const eng::Vec2 b1 =
        bubble->toWorld({bubble->contentSize().width, bubble->contentSize().height});
    const eng::Vec2 f1 = frame->toWorld({frame->contentSize().width, frame->contentSize().height});
    EXPECT_TRUE(b0.x >= f1.x || b1.x <= f0.x || b0.y >= f1.y || b1.y <= f0.y);
    EXPECT_TRUE(guide::closeOpenMark());
    JUM_My = 0;
    g->popup->closeDialog();
    g->othBakMark3->setVisible(true);
    EXPECT_TRUE(opensOn(GuideMark::BakWarning, g->othBakMark3));
    EXPECT_NE(d().findByText("이대로 내가 이기면"), nullptr);
    MISSNUM_1 = 5;
    g->missionPanel->setPositionX(900);
    EXPECT_TRUE(opensOn(GuideMark::Mission, g->missionPanel));
    // Each once: the moments again open nothing.
    g->myBakMark1->setVisible(true);
    JUM_Ai = 8;
    d().frames(2);
    EXPECT_EQ(openMark(g), -1);
}

// Without the window's say-so (headless, the bots, every other test) there is no guide.
TEST(Guide, NoneUnlessTurnedOn) {
    MatchFixture m;
    ASSERT_TRUE(m.start(1));
    EXPECT_EQ(guideOf(m.game()), nullptr);
    EXPECT_FALSE(guide::closeOpenMark());
}

// Once every mark is seen a match has no guide; resetting the marks brings it back.
TEST(Guide, ResetShowsTheGuideAgain) {
    GuideOn on;
    MatchFixture m;
    m.launch();
    for (int i = 0; i < kGuideMarkCount; ++i) setGuideMarkSeen(static_cast<GuideMark>(i));
    EXPECT_EQ(m.d().store().getInt("GUIDE", 0), 63);
    ASSERT_TRUE(m.start(1));
    EXPECT_EQ(guideOf(m.game()), nullptr);
    resetGuideMarks();
    EXPECT_FALSE(guideMarkSeen(GuideMark::FirstPlay));
}

// The bot's rounds give the same transcript whether the guide and the preview are on or not;
// with them on, the guide did show its marks along the way (the bot's touches closed them).
std::string transcriptOf(bool helpers, int* marksSeen) {
    guide::setEnabled(helpers);
    capturePreview::setEnabled(helpers);
    GameFixture f;
    f.d().store().setDouble("MYGUM", 1e8);
    std::FILE* json = std::tmpfile();
    HeadlessSession session = seededSession(7, 3, 12);
    session.jsonl = json;
    EXPECT_EQ(runHeadlessSession(*nativeAppCreate(), session), 0);
    *marksSeen = f.d().store().getInt("GUIDE", 0);
    guide::setEnabled(false);
    capturePreview::setEnabled(false);
    const std::string text = readBack(json);
    std::fclose(json);
    return text;
}

TEST(Guide, TranscriptIsTheSameWithTheGuideOn) {
    int offMarks = 0, onMarks = 0;
    const std::string off = transcriptOf(false, &offMarks);
    const std::string on = transcriptOf(true, &onMarks);
    EXPECT_FALSE(off.empty());
    EXPECT_EQ(on, off);
    EXPECT_EQ(offMarks, 0);
    EXPECT_NE(onMarks & (1 << mark(GuideMark::FirstPlay)), 0);
    EXPECT_NE(onMarks & (1 << mark(GuideMark::SevenPoints)), 0);
}

}  // namespace

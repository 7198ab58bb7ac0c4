/*
 * Checks the opponent's clock and its hand view by running a real testLayer in a scene, with a
 * recording caller in place of the match. The clock tests arm a turn, step frames and look at
 * which card indexes reached the caller; the view tests read positions, pictures and flags from
 * the layer's own nodes. The fixture starts with one plain candidate, index 7, so a played move
 * shows up as a click on 7.
 */
#include "match/test_layer.h"

#include <memory>
#include <vector>

#include "engine/pictures.h"
#include "engine/testing/driver.h"
#include "state/globals.h"
#include "test_support/recording_caller.h"
#include "test_support/rules_fixture.h"

namespace {

class TestLayerFixture : public RulesTest {
  protected:
    void SetUp() override {
        // The driver is created before anything touches the engine, and TearDown releases it last,
        // after the rules state.
        d = std::make_unique<eng::testing::Driver>();
        RulesTest::SetUp();
        eng::Pictures::shared().loadSheet("paes");
        gSound = 1;
        auto* scene = eng::Scene::create();
        layer = testLayer::create();
        layer->setParentNode(&caller);
        scene->addChild(layer, 10);
        eng::Director::shared().runWithScene(scene);
        candidate(7, /*token*/ false);
    }
    void TearDown() override {
        RulesTest::TearDown();
        d.reset();
    }
    void candidate(int paeIdx, bool token) {
        auto* a = new objAI();
        a->paeIdx = paeIdx;
        // The number is one above the index, so a test can tell which of the two was used: index
        // 10 must give tag 9999 + 10 but picture p11.png.
        a->paeNum = paeIdx + 1;
        a->isBombToken = token;
        a->outValue = 10;
        cands_.push_back(a);
    }
    std::unique_ptr<eng::testing::Driver> d;
    testLayer* layer = nullptr;
    RecordingCaller caller;
};

using RulesTestLayer = TestLayerFixture;

TEST_F(RulesTestLayer, MovesOneSecondAfterTheTurnBegins) {
    layer->AITurn();
    // Frames are a sixtieth of a second, so 59 stop just short of the wait and the next one
    // completes it.
    d->frames(59);
    EXPECT_TRUE(caller.clicks.empty());
    d->frames(1);
    EXPECT_EQ(caller.clicks, std::vector<int>{7});
    EXPECT_EQ(layer->aiMoveDue, 0);
    d->advance(3);
    EXPECT_EQ(caller.clicks.size(), 1u);  // one move per turn
}

// A move due while a dialog is open is played on the first frame after popupBusy clears.
TEST_F(RulesTestLayer, WaitsForTheDialogThenMovesOnTheNextFrame) {
    layer->AITurn();
    layer->popupBusy = true;
    d->advance(2.5);
    EXPECT_TRUE(caller.clicks.empty());
    layer->popupBusy = false;
    d->frames(1);
    EXPECT_EQ(caller.clicks, std::vector<int>{7});
}

// Cleared before the second is up: the second still counts from the turn's start.
TEST_F(RulesTestLayer, ADialogShorterThanTheWaitDelaysNothing) {
    layer->AITurn();
    layer->popupBusy = true;
    d->frames(30);
    layer->popupBusy = false;
    d->frames(29);
    EXPECT_TRUE(caller.clicks.empty());
    d->frames(1);
    EXPECT_EQ(caller.clicks.size(), 1u);
}

TEST_F(RulesTestLayer, ALongWaitCountsAgainFromHalfASecond) {
    layer->AITurn();
    layer->popupBusy = true;
    // The clock passes 10, drops to 0.5 and runs about 0.2 more, so it stands near 0.7. Another
    // 0.25 leaves it below 1 and the last 0.1 takes it over.
    d->advance(10.2);
    EXPECT_LT(layer->aiTimer, 1.0f);  // restarted at 0.5 once it passed 10
    layer->popupBusy = false;
    d->advance(0.25);
    EXPECT_TRUE(caller.clicks.empty());
    d->advance(0.1);
    EXPECT_EQ(caller.clicks.size(), 1u);
}

// The player is asked whether to leave: the opponent does not move behind the question.
TEST_F(RulesTestLayer, TheQuitQuestionStopsTheClock) {
    layer->AITurn();
    isExit = true;
    d->advance(3);
    EXPECT_TRUE(caller.clicks.empty());
    EXPECT_FLOAT_EQ(layer->aiTimer, 0);
    isExit = false;
    d->frames(59);
    EXPECT_TRUE(caller.clicks.empty());
    d->frames(1);
    EXPECT_EQ(caller.clicks.size(), 1u);
}

TEST_F(RulesTestLayer, HoldStopsTheClockAndSleepCancels) {
    layer->AITurn();
    layer->decisionHold = true;
    d->advance(3);
    EXPECT_TRUE(caller.clicks.empty());
    // A hold freezes the clock at zero, unlike popupBusy, so the whole second is still to come
    // after it lifts.
    EXPECT_FLOAT_EQ(layer->aiTimer, 0);
    layer->decisionHold = false;
    d->frames(59);
    EXPECT_TRUE(caller.clicks.empty());
    // Cancelled one frame before the move would have been played.
    layer->setAiSleep();
    d->advance(2);
    EXPECT_TRUE(caller.clicks.empty());
    EXPECT_EQ(layer->aiMoveDue, 0);
}

TEST_F(RulesTestLayer, BombTokenGoesThroughPoktan) {
    cands_.clear();
    candidate(30, true);
    // Called directly, without the clock, to check only the routing by kind of move.
    layer->playAi();
    EXPECT_EQ(caller.poktans, std::vector<int>{30});
    EXPECT_TRUE(caller.clicks.empty());
    cands_.clear();
    layer->playAi();  // an empty list gives no move
    EXPECT_EQ(caller.poktans.size(), 1u);
}

TEST_F(RulesTestLayer, HandViewLaysOutTheCandidates) {
    cands_.clear();
    // Indexes 10 to 13, the last one a token. The fourth card wraps to the second row, at x 80 and
    // y 410.
    for (int i = 0; i < 4; ++i) candidate(10 + i, i == 3);
    layer->dispAI();
    eng::Panel* cards = layer->cardPanel;
    ASSERT_EQ(cards->childCount(), 4u);
    auto* first = static_cast<eng::Button*>(cards->getChildByTag(9999 + 10));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->position(), (eng::Vec2{80, 560}));
    EXPECT_EQ(first->normalPicture().name, "p11.png");
    EXPECT_FALSE(first->pressZoom());
    EXPECT_EQ(first->opacity(), 200);
    auto* third = cards->getChildByTag(9999 + 12);
    EXPECT_EQ(third->position(), (eng::Vec2{320, 560}));
    auto* token = static_cast<eng::Button*>(cards->getChildByTag(9999 + 13));
    EXPECT_EQ(token->position(), (eng::Vec2{80, 410}));
    EXPECT_EQ(token->normalPicture().name, "p52.png");
    // Redrawn from scratch.
    cands_.clear();
    candidate(1, false);
    layer->dispAI();
    EXPECT_EQ(cards->childCount(), 1u);
}

TEST_F(RulesTestLayer, HandViewSlidesInAndTheCloseButtonReportsBack) {
    EXPECT_TRUE(layer->viewClosed);
    EXPECT_FLOAT_EQ(layer->viewLayer->position().x, 410);
    layer->clickView();
    // The flag flips at once, while the layer needs 0.1 seconds to arrive; the 0.2 advanced below
    // covers the slide.
    EXPECT_FALSE(layer->viewClosed);
    d->advance(0.2);
    EXPECT_FLOAT_EQ(layer->viewLayer->position().x, 0);
    eng::Node* close = layer->viewPanel->getChildByTag(10);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(d->tap(close));
    EXPECT_TRUE(layer->viewClosed);
    EXPECT_EQ(caller.viewClosed, 1);
    d->advance(0.2);
    EXPECT_FLOAT_EQ(layer->viewLayer->position().x, 410);
    // A new round parks it at once, even mid-slide.
    layer->clickView();
    d->frames(2);
    // The slide towards 0 must be stopped as well, or it would carry the parked view back in
    // during the next frames.
    layer->closeView();
    d->advance(0.2);
    EXPECT_FLOAT_EQ(layer->viewLayer->position().x, 410);
    EXPECT_TRUE(layer->viewClosed);
}

}  // namespace

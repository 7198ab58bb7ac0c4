// The card-move queue on a hand-laid table: one move at a time, each kind's pictures and
// timing, and the blinking effect pictures.
#include <gtest/gtest.h>

#include "test_support/flow_table.h"

namespace {

struct MovementTest : FlowTable, ::testing::Test {
    void SetUp() override { ASSERT_TRUE(setUp({13, 27, 50, 4})); }
};

TEST_F(MovementTest, AnEmptyActiveQueueClearsBothFlagsOnTheNextFrame) {
    g->aniQueueActive = true;
    g->aniBusy = false;
    d().frames(1);
    EXPECT_FALSE(g->aniQueueActive);
    EXPECT_FALSE(g->aniBusy);
}

// Two captures queued for one turn: the second starts only after the first has landed, and
// each ends with its pile picture in place of the travelling face.
TEST_F(MovementTest, QueuedMovesRunOneAfterAnother) {
    objPae* a = card(13);
    objPae* b = card(27);
    paeView(a)->faceImage->setVisible(true);
    paeView(b)->faceImage->setVisible(true);
    const eng::Vec2 bStart = paeView(b)->faceImage->position();
    g->queueAni(gameRun::kAniBadakToGain, a->paeIdx, 130, 185, 0.3f);
    g->queueAni(gameRun::kAniBadakToGain, b->paeIdx, 146, 185);
    g->aniQueueActive = true;

    // The first waits 0.3 s (times the speed factor) and moves for 0.1 s; the second has not
    // moved meanwhile.
    d().advance(0.3 * g->speedFactor + 0.05);
    EXPECT_TRUE(g->aniBusy);
    EXPECT_FLOAT_EQ(paeView(b)->faceImage->position().x, bStart.x);
    ASSERT_TRUE(waitUntil([&] { return paeView(b)->pileImage->isVisible(); }, 2));
    for (objPae* p : {a, b}) {
        EXPECT_FALSE(paeView(p)->faceImage->isVisible());
        EXPECT_EQ(paeView(p)->pileImage->localZOrder(), 88);
    }
    EXPECT_FLOAT_EQ(paeView(b)->faceImage->position().x, 146);
    EXPECT_EQ(d().countHeard("fx/fx_piback.mp3"), 2);
    d().frames(2);
    EXPECT_FALSE(g->aniQueueActive);
    EXPECT_FALSE(g->aniBusy);
}

// With the speed option on every wait is 0.6 of its base: the deck card for the hand waits
// 0.12 s and moves for 0.1 s, so it is in the hand after 0.22 s and not a frame earlier.
TEST_F(MovementTest, DeckCardToTheHandHonoursTheSpeedFactor) {
    g->speedFactor = 0.6f;
    objPae* p = card(4);
    g->queueAni(gameRun::kAniToMyHand, p->paeIdx, 400, 74);
    g->aniQueueActive = true;
    d().frames(13);  // 0.2167 s
    EXPECT_FALSE(paeView(p)->handButton->isVisible());
    d().frames(1);  // 0.2333 s
    EXPECT_TRUE(paeView(p)->handButton->isVisible());
    EXPECT_TRUE(paeView(p)->handButton->isTouchEnabled());
    EXPECT_TRUE(paeView(p)->handButton->pressZoom());
    EXPECT_FALSE(paeView(p)->backImage->isVisible());
    EXPECT_TRUE(paeView(p)->shadowImage->isVisible());
    EXPECT_FLOAT_EQ(paeView(p)->shadowImage->position().x, 400);
    EXPECT_TRUE(d().heard("fx/fx_onepiget.mp3"));
    EXPECT_FALSE(g->aniBusy);
}

// A bonus card turned up flips over on the deck and lands on the pile, face up with its
// shadow, and the focus flash plays where it landed.
TEST_F(MovementTest, TurnedUpBonusFlipsAndLands) {
    objPae* p = card(50);
    g->queueAni(gameRun::kAniUpSetBonus, p->paeIdx, 335, 475);
    g->aniQueueActive = true;
    d().frames(2);
    EXPECT_TRUE(paeView(p)->faceImage->isVisible());
    EXPECT_EQ(paeView(p)->faceImage->localZOrder(), 99);
    EXPECT_EQ(paeView(p)->backImage->localZOrder(), 100);
    ASSERT_TRUE(waitUntil([&] { return !g->aniBusy; }, 3));
    EXPECT_FALSE(paeView(p)->backImage->isVisible());
    EXPECT_FLOAT_EQ(paeView(p)->backImage->scaleX(), 0.8f);
    EXPECT_FLOAT_EQ(paeView(p)->faceImage->position().x, 335);
    EXPECT_FLOAT_EQ(paeView(p)->faceImage->position().y, 475);
    EXPECT_FLOAT_EQ(paeView(p)->faceImage->scaleX(), 0.8f);
    EXPECT_EQ(paeView(p)->faceImage->opacity(), 255);
    EXPECT_EQ(paeView(p)->faceImage->localZOrder(), 10);
    EXPECT_TRUE(paeView(p)->shadowImage->isVisible());
    EXPECT_TRUE(g->gainFocus->isVisible());
    EXPECT_TRUE(d().heard("fx/fx_actionstrong.mp3"));
    d().advance(0.3);
    EXPECT_FALSE(g->gainFocus->isVisible());
}

// Two bonus cards turned up in a row onto the played card's pile: they flip there one after the
// other at offsets 15 and 20, are the mover's (and each takes a pee), and the card after them
// is what the play turns up; the deck moves on by three.
//   deck: 49 (bonus), 50 (bonus), 7          floor place 0: the played card 13
struct TwoBonusTurnUp : FlowTable, ::testing::Test {
    void SetUp() override { ASSERT_TRUE(setUp({49, 50, 7})); }
};

TEST_F(TwoBonusTurnUp, FlipOntoThePileAtFifteenAndTwenty) {
    toFloor(0, {13});
    objPos* pile = g->badak[0];
    g->deckPos = 0;
    g->peeStealCount = 0;
    objPae* turned = g->upSetPae(pile, g->deckPos);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->paeNum, 7);
    EXPECT_EQ(g->deckPos, 3);
    EXPECT_EQ(pile->bonusNum1, 49);
    EXPECT_EQ(pile->bonusNum2, 50);
    EXPECT_EQ(listOf(g->turnGain), (std::vector<int>{idxOf(49), idxOf(50)}));
    EXPECT_EQ(g->peeStealCount, 2);
    ASSERT_EQ(g->aniQueue.size(), 2u);
    const float offsets[2] = {15, 20};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(g->aniQueue[i]->type, gameRun::kAniUpSetBonus);
        EXPECT_FLOAT_EQ(g->aniQueue[i]->toX, slotLayout::placeOf(pile).x + offsets[i]);
        EXPECT_FLOAT_EQ(g->aniQueue[i]->toY, 640 - (slotLayout::placeOf(pile).y + offsets[i]));
    }
    g->aniQueueActive = true;
    // The second flips only once the first has landed.
    ASSERT_TRUE(waitUntil([&] { return paeView(card(49))->shadowImage->isVisible(); }, 3));
    EXPECT_FALSE(paeView(card(50))->faceImage->isVisible());
    ASSERT_TRUE(waitUntil([&] { return !g->aniQueueActive; }, 3));
    for (int i = 0; i < 2; ++i) {
        objPae* p = card(49 + i);
        EXPECT_FLOAT_EQ(paeView(p)->faceImage->position().x,
                        slotLayout::placeOf(pile).x + offsets[i]);
        EXPECT_TRUE(paeView(p)->faceImage->isVisible());
        EXPECT_FALSE(paeView(p)->backImage->isVisible());
    }
    EXPECT_EQ(d().countHeard("fx/fx_actionstrong.mp3"), 2);
}

// A pee taken from the other side: the pile picture jumps to its new place hidden, the face
// travels there and the pile picture shows again.
TEST_F(MovementTest, PeeFromPileToPile) {
    objPae* p = card(4);
    paeView(p)->pileImage->setPosition(540, 600);
    paeView(p)->pileImage->setVisible(true);
    g->queueAni(gameRun::kAniPeeToPee, p->paeIdx, 615, 185);
    g->aniQueueActive = true;
    d().frames(1);
    EXPECT_FALSE(paeView(p)->pileImage->isVisible());
    EXPECT_FLOAT_EQ(paeView(p)->pileImage->position().x, 615);
    EXPECT_TRUE(paeView(p)->faceImage->isVisible());
    EXPECT_FLOAT_EQ(paeView(p)->faceImage->position().x, 540);
    ASSERT_TRUE(waitUntil([&] { return paeView(p)->pileImage->isVisible(); }, 2));
    EXPECT_FALSE(paeView(p)->faceImage->isVisible());
    EXPECT_FALSE(g->aniBusy);
}

// The bonus card played from the hand goes to the junk pile; the queue then continues.
TEST_F(MovementTest, HandButtonToPile) {
    objPae* p = card(50);
    toMyHand(2, 50);
    g->queueAni(gameRun::kAniBtnToGain, p->paeIdx, 615, 185);
    g->aniQueueActive = true;
    ASSERT_TRUE(waitUntil([&] { return paeView(p)->pileImage->isVisible(); }, 2));
    EXPECT_FALSE(paeView(p)->handButton->isVisible());
    EXPECT_FALSE(paeView(p)->handButton->isTouchEnabled());
    EXPECT_FLOAT_EQ(paeView(p)->pileImage->position().x, 615);
    EXPECT_FALSE(g->aniBusy);
}

// Effect pictures get tags 501, 502, ... in queue order, one per frame, blink five times and
// are removed.
TEST_F(MovementTest, EffectPicturesBlinkAndGo) {
    for (const char* name : {"p_mark3.png", "p_mark1.png"}) {
        auto* a = eng::make<objAni>();
        a->name = name;
        a->fromX = 445;
        a->fromY = 230;
        g->effectQueue.push_back(a);
    }
    d().frames(1);
    eng::Node* first = g->tableLayout->getChildByTag(501);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(g->tableLayout->getChildByTag(502), nullptr);
    d().frames(1);
    eng::Node* second = g->tableLayout->getChildByTag(502);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(d().findByPicture("p_mark3.png"), first);
    EXPECT_EQ(first->localZOrder(), 106);
    EXPECT_TRUE(g->effectQueue.empty());
    // Five blinks of 0.05 s + 0.3 s (times the speed factor), twice.
    const double blinks = 5 * (0.1 + 0.6 * g->speedFactor);
    d().advance(blinks - 0.1);
    EXPECT_NE(g->tableLayout->getChildByTag(502), nullptr);
    d().advance(0.2);
    EXPECT_EQ(g->tableLayout->getChildByTag(501), nullptr);
    EXPECT_EQ(g->tableLayout->getChildByTag(502), nullptr);
}

}  // namespace

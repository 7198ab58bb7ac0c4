#include "test_support/rules_fixture.h"

namespace {

class RulesDeck : public RulesTest {
  protected:
    std::vector<int> cards() const {
        std::vector<int> v;
        for (const objPae* p : deck_) v.push_back(p->paeNum);
        return v;
    }
    // The floor months as arrangeBadak would leave them.
    void floorHolds(std::initializer_list<int> floorCards) {
        PosArray* f = slots(12);
        int i = 0;
        for (int c : floorCards) {
            objPos* s = (*f)[static_cast<std::size_t>(i++)];
            s->isUsed = true;
            s->paeIdx1 = 100 + i;  // not in the deck under test
            s->paeNum1 = c;
        }
        Static::arrangeBadak(f);
    }
};

TEST_F(RulesDeck, ExchangeSwapsCardsAndReloadsPicturesAndTags) {
    deal({1, 2, 3, 45}, true);
    Static::exchangePAE(0, 3);
    EXPECT_EQ(cards(), (std::vector<int>{45, 2, 3, 1}));
    const objPae* a = deck_[0];
    EXPECT_EQ(a->paeIdx, 0);  // the position keeps its index and widgets
    EXPECT_EQ(a->month, 12);
    EXPECT_EQ(paeView(a)->faceImage->picture().name, "p45.png");
    EXPECT_EQ(paeView(a)->pileImage->picture().name, "h_p45.png");
    EXPECT_EQ(paeView(a)->handButton->normalPicture().name, "p45.png");
    EXPECT_EQ(paeView(a)->handButton->pressedPicture().name, "p45.png");
    EXPECT_EQ(paeView(a)->faceImage->tag(), 1200);
    EXPECT_EQ(paeView(a)->handButton->tag(), 1500);
    EXPECT_EQ(paeView(deck_[3])->pileImage->tag(), 1303);
    EXPECT_EQ(deck_[3]->month, 1);
    // Out of range: nothing happens.
    Static::exchangePAE(0, 4);
    Static::exchangePAE(-1, 0);
    EXPECT_EQ(cards(), (std::vector<int>{45, 2, 3, 1}));
}

TEST_F(RulesDeck, ExchangeMovesMissionMarksWithTheCard) {
    deal({13, 20, 7}, true);
    MISSNUM_1 = 5;
    MISSNUM_2 = 13;
    MISSNUM_3 = 30;
    isViewMission = true;
    // Card 13 at position 0 carries its marks (and nothing else lives on these widgets).
    paeView(deck_[0])->faceImage->addChild(eng::ImageView::create());
    Static::exchangePAE(0, 1);
    EXPECT_EQ(paeView(deck_[0])->faceImage->childCount(), 0u);
    ASSERT_EQ(paeView(deck_[1])->faceImage->childCount(), 1u);
    ASSERT_EQ(paeView(deck_[1])->pileImage->childCount(), 1u);
    ASSERT_EQ(paeView(deck_[1])->handButton->childCount(), 1u);
    const eng::Node* mark = paeView(deck_[1])->pileImage->children()[0];
    EXPECT_FLOAT_EQ(mark->scale(), 0.5f);
    EXPECT_EQ(mark->position(), (eng::Vec2{3, 3}));
    EXPECT_EQ(mark->anchorPoint(), (eng::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(paeView(deck_[1])->faceImage->children()[0]->scale(), 1.0f);
    // Before the mission is shown no card shows a mark.
    isViewMission = false;
    Static::exchangePAE(1, 2);
    EXPECT_EQ(paeView(deck_[1])->faceImage->childCount(), 0u);
    EXPECT_EQ(paeView(deck_[2])->faceImage->childCount(), 0u);
}

// Deck from position 2 on: 44 (Nov), 9 (Mar), 30 (Aug), 10 (Mar).
TEST_F(RulesDeck, ChangeBringsTheFirstQualifyingCardForward) {
    deal({1, 2, 44, 9, 30, 10});
    floorHolds({11});  // a March pee on the floor
    Static::changeCentAry_PEE(2);
    EXPECT_EQ(cards(), (std::vector<int>{1, 2, 9, 44, 30, 10}));
    // Already at pos: nothing changes.
    Static::changeCentAry_PEE(2);
    EXPECT_EQ(cards(), (std::vector<int>{1, 2, 9, 44, 30, 10}));
    // Positions before pos are never touched, even if they qualify.
    Static::changeCentAry_PEE(3);
    EXPECT_EQ(cards(), (std::vector<int>{1, 2, 9, 10, 30, 44}));
    // Empty list, pos beyond the deck: nothing.
    Static::changeCentAry_GWANG(2);
    Static::changeCentAry_PEE(6);
    Static::changeCentAry_PEE(-1);
    EXPECT_EQ(cards(), (std::vector<int>{1, 2, 9, 10, 30, 44}));
}

TEST_F(RulesDeck, EachListFeedsItsOwnChange) {
    struct Case {
        const char* what;
        int floorCard;
        void (*change)(int);
        int wantAtPos;
    };
    const Case cases[] = {
        {"bright", 1, Static::changeCentAry_GWANG, 3},
        {"double pee", 42, Static::changeCentAry_DPEE, 43},
        {"ribbon", 14, Static::changeCentAry_FIVE, 16},
        {"animal", 37, Static::changeCentAry_TEN, 40},
        {"nothing", 22, Static::changeCentAry_NOTHING, 43},
    };
    for (const Case& c : cases) {
        deal({4, 24, 43, 40, 16, 3});  // from 1: Jun, Nov, Oct, Apr, Jan
        floorHolds({c.floorCard});
        c.change(1);
        EXPECT_EQ(deck_[1]->paeNum, c.wantAtPos) << c.what;
        Static::clearVecIDX();
    }
}

TEST_F(RulesDeck, MissionChangeUsesMissionMonths) {
    deal({1, 3, 12, 29});
    MISSNUM_1 = 9;
    MISSNUM_2 = 10;
    MISSNUM_3 = 11;
    MISSNUM_4 = 12;
    isViewMission = true;
    floorHolds({10, 1});
    EXPECT_EQ(Static::getInstance()->missionMonths, std::vector<int>{3});
    Static::changeCentAry_MISS(1);
    EXPECT_EQ(cards(), (std::vector<int>{1, 12, 3, 29}));
}

// Every remaining deck card matches a floor month: the deck stays as it is.
TEST_F(RulesDeck, NothingWhenEveryDeckCardMatches) {
    deal({1, 5, 6, 9, 2});
    floorHolds({3, 7, 11});  // January, February, March
    Static::changeCentAry_NOTHING(1);
    EXPECT_EQ(cards(), (std::vector<int>{1, 5, 6, 9, 2}));
    // An empty floor: nothing either.
    Static::clearVecIDX();
    deal({1, 5, 20});
    Static::changeCentAry_NOTHING(0);
    EXPECT_EQ(cards(), (std::vector<int>{1, 5, 20}));
}

TEST_F(RulesDeck, KissBringsTheFirstLaterCardOfTheMonth) {
    deal({1, 2, 30, 31, 26, 27});
    Static::changeCentAry_ZZOK(2, 7);
    EXPECT_EQ(cards(), (std::vector<int>{1, 2, 26, 31, 30, 27}));
    Static::changeCentAry_ZZOK(3, 12);  // none left
    Static::changeCentAry_ZZOK(9, 7);
    EXPECT_EQ(cards(), (std::vector<int>{1, 2, 26, 31, 30, 27}));
}

}  // namespace

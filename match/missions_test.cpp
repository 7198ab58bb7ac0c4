// Mission draw, panel and outcome.
#include "rules/round_start.h"
#include "test_support/bare_table.h"
#include "util/user_math.h"

namespace {

// Builds captures directly in the piles and runs the real tallies, so the outcome is tested
// without playing a round.
class MissionTest : public BareTable {
  protected:
    // Puts card num into side's pile of its kind, as a capture would.
    void capture(int side, int num) {
        objPae* p = addCard(num);
        const int kind = Static::findPaeKind(num);
        PosArray& pile = kind == Static::KIND_GWANG  ? (side ? g->othGwangPile : g->myGwangPile)
                         : kind == Static::KIND_TEN  ? (side ? g->othTenPile : g->myTenPile)
                         : kind == Static::KIND_FIVE ? (side ? g->othFivePile : g->myFivePile)
                                                     : (side ? g->othPeePile : g->myPeePile);
        // Filing by kind matters because missionCardsHeld reads the four piles separately; a card
        // of no other kind goes to the pee pile.
        addSlot(pile, p);
    }
    // The opponent is tallied first, the same order as in missStep4.
    void tallyBoth() {
        g->computeAiJumsu();
        g->computeMyJumsu();
    }
    eng::Armature* stamp() const { return dynamic_cast<eng::Armature*>(g->getChildByTag(22)); }
    // Lists picture names in the order of children(): the card pictures come first and the
    // multiplier digit last, which the tests below depend on.
    std::vector<std::string> panelPictures() const {
        std::vector<std::string> out;
        for (eng::Node* n : g->missionPanel->children())
            if (auto* iv = dynamic_cast<eng::ImageView*>(n)) out.push_back(iv->picture().name);
        return out;
    }
};

// The draw itself is the rules' (rules/round_start_test.cpp); the table puts it into the
// round's globals and draws from the session's stream.
TEST_F(MissionTest, ShuffleDrawsTheMissionIntoTheRoundsNames) {
    for (unsigned seed : {1u, 2u, 3u, 40u, 41u}) {
        SCOPED_TRACE(seed);
        RandomStream same(seed);
        const RoundMission m = roundStart::drawMission(same);
        UserMath::stream().seed(seed);
        MISS_CONDISION = 3;
        isViewMission = true;
        g->missionIni();
        EXPECT_EQ(UserMath::stream(), same);
        EXPECT_EQ(MISSNUM_1, m.cards[0]);
        EXPECT_EQ(MISSNUM_2, m.cards[1]);
        EXPECT_EQ(MISSNUM_3, m.cards[2]);
        EXPECT_EQ(MISSNUM_4, m.cards[3]);
        EXPECT_EQ(MissBaeNum, m.multiplier);
        EXPECT_EQ(MISS_CONDISION, 0);
        EXPECT_FALSE(isViewMission);
    }
}

TEST_F(MissionTest, PanelShowsTheCardsAndClampsTheMultiplierDigit) {
    MISSNUM_1 = 5, MISSNUM_2 = 13, MISSNUM_3 = 30, MISSNUM_4 = 0;
    MissBaeNum = 5;  // out of range: the digit of x4 shows, not the carry-over sign
    objPae* bird = addCard(13);
    g->missionViewDisp();
    EXPECT_EQ(panelPictures(),
              (std::vector<std::string>{"h_p5.png", "h_p13.png", "h_p30.png", "mission3.png",
                                        "mission4.png", "mission8.png", "mission7.png"}));
    EXPECT_EQ(g->missionPanel->children()[1]->position(), (eng::Vec2{116.5f, 60.5f}));
    EXPECT_FALSE(g->missionPanel->getChildByTag(4)->isVisible());
    // The dealt mission card carries the mark in hand, on the floor and in a pile.
    for (eng::Node* n : {static_cast<eng::Node*>(paeView(bird)->handButton.get()),
                         static_cast<eng::Node*>(paeView(bird)->faceImage.get()),
                         static_cast<eng::Node*>(paeView(bird)->pileImage.get())})
        EXPECT_NE(n->getChildByTag(3), nullptr);
    EXPECT_EQ(paeView(bird)->pileImage->getChildByTag(3)->scale(), 0.5f);

    // The panel slides in and the captions reveal themselves one after another.
    d.advance(1.5);
    EXPECT_EQ(g->missionPanel->position().x, 900);
    EXPECT_EQ(g->missionPanel->getChildByTag(1), nullptr);
    EXPECT_EQ(g->missionPanel->getChildByTag(2), nullptr);
    EXPECT_TRUE(g->missionPanel->getChildByTag(3)->isVisible());
    EXPECT_TRUE(g->missionPanel->getChildByTag(4)->isVisible());
    EXPECT_EQ(g->missionPanel->getChildByTag(4)->scale(), 1.0f);

    g->missionViewDisp();  // shown again: the marks are not doubled
    EXPECT_EQ(paeView(bird)->handButton->childCount(), 1u);
}

// The digit is still shown without mission cards: a multiplier of 3 gives "mission6.png".
TEST_F(MissionTest, RoundWithoutMissionCardsShowsUnmission) {
    MISSNUM_1 = MISSNUM_2 = MISSNUM_3 = MISSNUM_4 = 0;
    MissBaeNum = 3;
    g->missionViewDisp();
    EXPECT_EQ(panelPictures().front(), "unmission.png");
    EXPECT_EQ(panelPictures().back(), "mission6.png");
}

TEST_F(MissionTest, OutcomeFromTheCapturedMissionCards) {
    // One row per situation: the cards each side has captured, then the condition, stamp and
    // announcement expected after both tallies.
    struct Case {
        const char* what;
        bool shown;
        std::vector<int> mission;  // MISSNUM_1.. (three or four)
        std::vector<int> user, opp;
        int condition;
        const char* stamp;  // movement of the tag-22 stamp, or null
        bool announced;
    };
    const Case cases[] = {
        {"not shown yet: nothing counts", false, {5, 13, 30}, {5, 13, 30}, {}, 0, nullptr, false},
        {"user holds all three birds",
         true,
         {5, 13, 30},
         {5, 13, 30},
         {},
         2,
         "ani_mission_3",
         true},
        {"opponent holds the four of March",
         true,
         {9, 10, 11, 12},
         {},
         {9, 10, 11, 12},
         3,
         "ani_mission_4",
         true},
        {"one each: failed", true, {37, 38, 39, 40}, {37}, {40}, 1, "ani_mission_2", false},
        {"three of four", true, {37, 38, 39, 40}, {37, 38, 39}, {}, 0, nullptr, false},
        {"no mission cards this round", true, {0, 0, 0}, {5, 13, 30}, {}, 0, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is set up once per test, not once per row, so each row discards the table
        // and builds a new one. Otherwise captured cards, the stamp and the queue would carry
        // over.
        TearDown();
        SetUp();
        isViewMission = c.shown;
        MISSNUM_1 = c.mission[0], MISSNUM_2 = c.mission[1], MISSNUM_3 = c.mission[2];
        // A row with three numbers leaves the fourth at zero, which makes three cards enough to
        // win.
        MISSNUM_4 = c.mission.size() > 3 ? c.mission[3] : 0;
        for (int n : c.user) capture(0, n);
        for (int n : c.opp) capture(1, n);
        tallyBoth();
        EXPECT_EQ(MISS_CONDISION, c.condition);
        if (c.stamp) {
            ASSERT_NE(stamp(), nullptr);
            EXPECT_EQ(stamp()->currentMovement(), c.stamp);
            EXPECT_EQ(stamp()->position(), (eng::Vec2{1016.5f, 395.5f}));
        } else {
            EXPECT_EQ(stamp(), nullptr);
        }
        // Two tallies run, yet a won mission queues a single announcement because the first
        // decision blocks a second.
        EXPECT_EQ(g->armQueue.size(), c.announced ? 1u : 0u);
        if (c.announced) {
            EXPECT_EQ(g->armQueue[0]->type, 6);
            EXPECT_TRUE(g->blockLayout->isVisible());
            EXPECT_TRUE(g->aiLayer->popupBusy);
        }
    }
}

TEST_F(MissionTest, ADecidedMissionStaysDecided) {
    isViewMission = true;
    MISSNUM_1 = 5, MISSNUM_2 = 13, MISSNUM_3 = 30, MISSNUM_4 = 0;
    for (int n : {5, 13, 30}) capture(0, n);
    tallyBoth();
    ASSERT_EQ(MISS_CONDISION, 2);
    // Taking a card back later (a pee stolen is no mission card here, but the rule is the
    // same): the outcome does not change and nothing more is queued.
    capture(1, 5);
    // Both sides now hold a mission card, which would count as failed if the mission were still
    // undecided.
    tallyBoth();
    EXPECT_EQ(MISS_CONDISION, 2);
    EXPECT_EQ(g->armQueue.size(), 1u);
}

}  // namespace

// The tally's hints, set marks and announcements, and when the end of an announcement frees the
// table.
#include <functional>
#include <vector>

#include "test_support/bare_table.h"

namespace {

using Tally = objJumsu;

// Writes card counts straight into Static::tally, runs the tally for both sides and checks what it
// leaves: blinking hints in effectQueue, announcements in armQueue, set marks and the held table.
// The announcement tests then step armQueue by hand. checkAniARM starts the front entry and sets
// armBusy; endArmatureAni_DELAYTURN clears it and, after the last entry, frees the table unless
// tableHeldForDecision says otherwise. Hint and set flags last for a round, so looped cases need a
// new table for each pass.
struct HintCase {
    const char* what;
    std::function<void(Tally& user, Tally& opp)> lay;
    std::vector<std::string> pictures;  // in queue order, over both tallies
    float x, y;                         // of the first picture
};

class TallyTest : public BareTable {
  protected:
    std::vector<int> queuedTypes() const {
        std::vector<int> out;
        for (const objAni* a : g->armQueue) out.push_back(a->type);
        return out;
    }
    // The opponent is tallied first, so its hints and announcements stand in front of the user's
    // in the queues.
    void tallyBoth() {
        g->computeAiJumsu();
        g->computeMyJumsu();
    }
};

TEST_F(TallyTest, NearSetHintsBlinkOnceForTheSideThatCanStillComplete) {
    const HintCase cases[] = {
        {"two grass ribbons",
         [](Tally& u, Tally&) { u.chodanCount = 2; },
         {"p_mark3.png"},
         445,
         230},
        {"two blue ribbons, opponent",
         [](Tally&, Tally& o) { o.chungdanCount = 2; },
         {"p_mark5.png"},
         445,
         545},
        {"two red ribbons but the other holds one",
         [](Tally& u, Tally& o) {
             u.hongdanCount = 2;
             o.hongdanCount = 1;
         },
         {},
         0,
         0},
        {"two birds", [](Tally& u, Tally&) { u.godoriCount = 2; }, {"p_mark2.png"}, 255, 230},
        {"two brights against one",
         [](Tally& u, Tally& o) {
             // Brights follow a looser rule: the hint asks that the other side hold fewer than
             // two, not none. At 2 against 1 it blinks; at 2 against 2, the next case, it does
             // not.
             u.gwangCount = 2;
             o.gwangCount = 1;
         },
         {"p_mark1.png"},
         135,
         230},
        {"two brights on both sides",
         [](Tally& u, Tally& o) { u.gwangCount = o.gwangCount = 2; },
         {},
         0,
         0},
        {"grass and birds together",
         [](Tally& u, Tally&) { u.chodanCount = u.godoriCount = 2; },
         {"p_mark3.png", "p_mark2.png"},
         445,
         230},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.what);
        // scoreEventShown belongs to the table. The last case repeats the grass and birds hints of
        // earlier ones, and on the same table neither would be queued again.
        TearDown();
        SetUp();
        c.lay(Static::tally(0), Static::tally(1));
        tallyBoth();
        tallyBoth();  // a second tally adds nothing
        ASSERT_EQ(g->effectQueue.size(), c.pictures.size());
        for (std::size_t i = 0; i < c.pictures.size(); ++i)
            EXPECT_EQ(g->effectQueue[i]->name, c.pictures[i]);
        if (!c.pictures.empty()) {
            EXPECT_EQ(g->effectQueue[0]->fromX, c.x);
            EXPECT_EQ(g->effectQueue[0]->fromY, c.y);
        }
        // A near set does not hold the table; that takes a completed set.
        EXPECT_TRUE(g->armQueue.empty());
        EXPECT_FALSE(g->blockLayout->isVisible());
    }
}

TEST_F(TallyTest, SixRibbonsOfTwoSetsScoreEightAndQueueBothAnnouncements) {
    // The red and the blue set: 3 + 3 for the sets, 2 for six ribbons.
    Tally& u = Static::tally(0);
    u.fiveCount = 6;
    u.hongdanCount = u.chungdanCount = 3;
    tallyBoth();
    EXPECT_EQ(JUM_My, 8);
    EXPECT_EQ(JUM_Ai, 0);
    EXPECT_EQ(queuedTypes(), (std::vector<int>{2, 3}));  // blue before red
    EXPECT_TRUE(g->setMark2->isVisible());
    EXPECT_EQ(g->setMark2->position(), (eng::Vec2{420, 235}));
    EXPECT_EQ(g->setMark3->position(), (eng::Vec2{440, 235}));
    EXPECT_TRUE(g->blockLayout->isVisible());
    EXPECT_TRUE(g->blockLayout->isTouchEnabled());
    EXPECT_TRUE(g->aiLayer->popupBusy);
    EXPECT_EQ(d.countHeard("fx/fx_good.mp3"), 2);

    tallyBoth();  // each set is announced once a round
    EXPECT_EQ(g->armQueue.size(), 2u);
}

TEST_F(TallyTest, BrightSetsByCount) {
    struct Case {
        int brights;
        bool rain;
        int points, type;
    };
    // The rain bright turns 3 points into 2 at three brights, while the announcement type follows
    // the count alone: 5, 8 or 9.
    for (const Case& c :
         {Case{3, true, 2, 5}, Case{3, false, 3, 5}, Case{4, true, 4, 8}, Case{5, true, 15, 9}}) {
        SCOPED_TRACE(c.brights);
        TearDown();
        SetUp();
        Tally& o = Static::tally(1);
        o.gwangCount = c.brights;
        o.hasRainGwang = c.rain;
        tallyBoth();
        EXPECT_EQ(JUM_Ai, c.points);
        // Counts are matched exactly, so four brights queue type 8 without a type 5 beside it,
        // though the three bright rows share setMark5.
        EXPECT_EQ(queuedTypes(), (std::vector<int>{c.type}));
        EXPECT_EQ(g->setMark5->position(), (eng::Vec2{120, 545}));
        EXPECT_EQ(g->armQueue[0]->toY, 545);
    }
}

TEST_F(TallyTest, BirdsAnnounceWithTheChosenVoice) {
    for (int who : {1, 0}) {
        TearDown();
        SetUp();
        // Must be set before the tally: the voice is chosen and played there, not when the
        // announcement starts, so checkAniARM is not needed to hear it.
        gWho = who;
        Static::tally(1).godoriCount = 3;
        tallyBoth();
        EXPECT_EQ(JUM_Ai, 5);
        EXPECT_EQ(queuedTypes(), (std::vector<int>{4}));
        EXPECT_TRUE(d.heard(who ? "fx/fx_godori_m.mp3" : "fx/fx_godori_w.mp3"));
        EXPECT_EQ(g->setMark4->position(), (eng::Vec2{250, 545}));
    }
}

TEST_F(TallyTest, AnnouncementsPlayOneAfterAnotherAndTheLastFreesTheTable) {
    Tally& u = Static::tally(0);
    u.hongdanCount = u.chungdanCount = 3;
    tallyBoth();

    g->checkAniARM();
    eng::Armature* first = announcement();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->currentMovement(), "ani_chungdan");
    EXPECT_TRUE(g->armBusy);
    g->checkAniARM();  // busy: nothing more starts
    EXPECT_EQ(g->armQueue.size(), 1u);

    // Called by hand instead of letting the movement run out. With an entry still queued it clears
    // armBusy and removes the armature, then returns before the table is freed; the next entry
    // waits for another checkAniARM.
    g->endArmatureAni_DELAYTURN(first, eng::MovementEvent::Complete, "ani_chungdan");
    // One more is queued: the table stays held and the opponent keeps waiting.
    EXPECT_TRUE(g->blockLayout->isVisible());
    EXPECT_TRUE(g->aiLayer->popupBusy);
    EXPECT_FALSE(g->armBusy);

    g->checkAniARM();
    eng::Armature* second = announcement();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->currentMovement(), "ani_hongdan");
    g->endArmatureAni_DELAYTURN(second, eng::MovementEvent::Complete, "ani_hongdan");
    EXPECT_FALSE(g->blockLayout->isVisible());
    EXPECT_FALSE(g->blockLayout->isTouchEnabled());
    EXPECT_FALSE(g->aiLayer->popupBusy);
    // The turn marks are set as the table is freed: it is the user's turn and fewer than ten plays
    // are made, so the user's mark shows.
    EXPECT_TRUE(g->myTurnMark->isVisible());
    EXPECT_FALSE(g->othTurnMark->isVisible());
    EXPECT_EQ(announcement(), nullptr);
}

TEST_F(TallyTest, TheLastAnnouncementLeavesTheTableHeldWhileADecisionWaits) {
    struct Case {
        const char* what;
        std::function<void(gameRun&)> hold;
    };
    // Every entry trips one term of tableHeldForDecision. The queue is empty and armBusy cleared
    // by the time the handler asks, so that term alone decides.
    const Case cases[] = {
        {"user's Go/Stop deferred", [](gameRun& r) { r.goStopPendingMine = true; }},
        {"opponent's Go/Stop deferred", [](gameRun& r) { r.goStopPendingAi = true; }},
        {"opponent's Go/Stop notice open", [](gameRun& r) { r.aiGoStopPending = true; }},
        {"driver halted for a decision", [](gameRun& r) { r.aiLayer->decisionHold = true; }},
        {"round over", [](gameRun& r) { r.step = 4; }},
        {"a card move running", [](gameRun& r) { r.aniBusy = true; }},
        {"card moves queued", [](gameRun& r) { r.aniQueue.push_back(eng::make<objAni>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Static::tally(1).chodanCount = 3;
        tallyBoth();
        c.hold(*g);
        g->checkAniARM();
        // The handler ignores the movement name, so an empty one will do. It releases popupBusy
        // before it asks whether the table is held, which is why that flag ends false in every
        // case.
        g->endArmatureAni_DELAYTURN(announcement(), eng::MovementEvent::Complete, "");
        EXPECT_TRUE(g->blockLayout->isVisible());
        EXPECT_FALSE(g->myTurnMark->isVisible());
        // The driver itself is released: its own decision rules hold it where needed.
        EXPECT_FALSE(g->aiLayer->popupBusy);
    }
}

TEST_F(TallyTest, AnAnnouncementThatNeverEndsFreesTheTableAfterFiveSeconds) {
    Static::tally(0).godoriCount = 3;
    tallyBoth();
    g->checkAniARM();
    ASSERT_NE(announcement(), nullptr);
    announcement()->stopMovement();  // a broken movement: no end event will come
    // Just short of the limit nothing may change; 0.2 more makes 5.1 seconds, past it, and the
    // same end handler must have run.
    d.advance(4.9);
    EXPECT_TRUE(g->armBusy);
    EXPECT_TRUE(g->blockLayout->isVisible());
    d.advance(0.2);
    EXPECT_FALSE(g->armBusy);
    EXPECT_FALSE(g->blockLayout->isVisible());
    EXPECT_FALSE(g->aiLayer->popupBusy);
    EXPECT_EQ(announcement(), nullptr);
}

TEST_F(TallyTest, GoAnnouncementClampsToTheLastGoThatExists) {
    struct Case {
        int go, who;
        const char *movement, *voice;
    };
    // A count of 12 is clamped to 9 for both movement and voice, and gWho picks the _m or _w file,
    // so go 3 with 0 gives fx_3go_w.
    for (const Case& c :
         {Case{1, 1, "ani_go1", "fx/fx_1go_m.mp3"}, Case{3, 0, "ani_go3", "fx/fx_3go_w.mp3"},
          Case{9, 1, "ani_go9", "fx/fx_9go_m.mp3"}, Case{12, 1, "ani_go9", "fx/fx_9go_m.mp3"}}) {
        SCOPED_TRACE(c.go);
        TearDown();
        SetUp();
        gWho = c.who;
        g->queueAnnouncement(7, 568, 320, c.go);
        g->checkAniARM();
        ASSERT_NE(announcement(), nullptr);
        EXPECT_EQ(announcement()->currentMovement(), c.movement);
        EXPECT_EQ(announcement()->position(), (eng::Vec2{568, 320}));
        EXPECT_TRUE(d.heard(c.voice));
    }
}

TEST_F(TallyTest, MissionClearAnnouncementHasItsSound) {
    // Type 6 gets its sound from checkAniARM as it starts, while set announcements are heard
    // during the tally.
    g->queueAnnouncement(6, 568, 320, 0);
    g->checkAniARM();
    ASSERT_NE(announcement(), nullptr);
    EXPECT_EQ(announcement()->currentMovement(), "ani_mission_sucess");
    EXPECT_TRUE(d.heard("fx/fx_missionclear.mp3"));
}

}  // namespace

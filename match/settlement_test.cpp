// Round end on the real match scene: the ways a round ends, the result animation, each result
// code and what the scene does with it, and the end record the transcript receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature.h"
#include "match/match_log.h"
#include "scenes/epilog_scene.h"
#include "scenes/main_scene.h"
#include "scenes/pasan_scene.h"
#include "test_support/match_fixture.h"
#include "util/utilss.h"

namespace {

struct RecordingObserver : MatchObserver {
    std::vector<std::string> decisions;
    std::vector<RoundEndRecord> ends;
    int rounds = 0;
    void onRound(gameRun&) override { ++rounds; }
    void onDecision(gameRun&, int side, const char* what, int value) override {
        decisions.push_back(std::to_string(side) + " " + what + " " + std::to_string(value));
    }
    void onRoundEnd(gameRun&, const RoundEndRecord& r) override {
        ends.push_back(r);
        order.push_back("end");
    }
    void onMoney(const char* why) override { order.push_back(std::string("money ") + why); }
    std::vector<std::string> order;
};

struct SettleFixture : MatchFixture {
    RecordingObserver log;
    SettleFixture() { setMatchObserver(&log); }
    ~SettleFixture() { setMatchObserver(nullptr); }

    // A quiet table on the user's turn, with the scores the test sets.
    bool ready(int opponent = 3) { return start(opponent) && waitUserTurn(); }
    popupLayer* popup() const { return game()->popup; }
    eng::Node* dialogWidget(int tag) const {
        return popup()->dialogPanel ? popup()->dialogPanel->getChildByTag(tag) : nullptr;
    }
    bool tapDialog(int tag) { return d().tap(dialogWidget(tag)); }
    std::string dialogTitle() const {
        auto* l = dynamic_cast<eng::Label*>(dialogWidget(1));
        return l ? l->string() : "";
    }
    std::string text(int id) const { return GlobalString::getInstance()->getString(id); }
    bool waitDialog(double s = 10) {
        return waitUntil([this] { return popup()->dialogLayer != nullptr; }, s);
    }
    template <class T>
    bool waitScene(double s = 2) {
        return waitUntil([] { return runningLayer<T>() != nullptr; }, s);
    }
};

}  // namespace

// Why a round in step 4 ended, read from the round's state (the transcript's "why").
TEST(RoundEnd, WhyTheRoundEnded) {
    SettleFixture m;
    ASSERT_TRUE(m.ready());
    gameRun* g = m.game();
    struct Case {
        int winner;
        bool stop;
        int ppukWinner, points, go, lastGo;
        const char* why;
    };
    const Case cases[] = {
        {0, true, 0, 9, 1, 7, "stop"},         {1, true, 0, 7, 0, 0, "stop"},
        {1, false, 3, 2, 0, 0, "three_ppuk"},  {0, false, 3, 0, 0, 0, "three_ppuk"},
        {0, false, 0, 7, 0, 0, "last_card"},    // 7 with the tenth card: no Go/Stop asked
        {1, false, 0, 10, 2, 8, "last_card"},   // above the last Go's points
        {0, false, 0, 8, 1, 8, "hands_empty"},  // no higher since the Go
        {0, false, 0, 3, 0, 0, "hands_empty"},  // a tie or a low win with both hands empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        WHO_WIN = c.winner;
        g->stopCalled = c.stop;
        PPUK_My = c.winner == 0 ? c.ppukWinner : 0;
        PPUK_Ai = c.winner == 1 ? c.ppukWinner : 0;
        (c.winner ? JUM_Ai : JUM_My) = c.points;
        (c.winner ? GO_Ai : GO_My) = c.go;
        Static::tally(c.winner).lastGoScore = c.lastGo;
        EXPECT_STREQ(g->roundEndWhy(), c.why);
    }
    // A round the table ended itself says the way it was ended, whatever the counts look like.
    g->stopCalled = false;
    g->endRound(1, rulebook::EndWay::HandsEmpty);
    EXPECT_EQ(g->step, 4);
    EXPECT_EQ(WHO_WIN, 1);
    EXPECT_STREQ(g->roundEndWhy(), "hands_empty");
}

// The result codes that start a new round on the same scene, and who leads it.
TEST(RoundEnd, NextRoundCodesDealAgainWithTheRightLeader) {
    struct Case {
        int code, leader;
    };
    for (const Case& c : {Case{8001, 0}, Case{8008, 0}, Case{802, 1}}) {
        SCOPED_TRACE(c.code);
        SettleFixture m;
        ASSERT_TRUE(m.ready());
        gameRun* g = m.game();
        const int roundsBefore = m.log.rounds;
        m.d().clearAudio();
        g->callSetOkBtn(c.code);
        EXPECT_EQ(g->step, 0);
        EXPECT_EQ(g->firstPlayer, c.leader);
        EXPECT_EQ(Static::getInstance()->whoseTurn, c.leader);
        EXPECT_TRUE(g->blockLayout->isVisible());
        EXPECT_FALSE(g->startLayout->isVisible());
        EXPECT_TRUE(m.d().heard("fx/fx_start.mp3"));
        // The old round's cards are gone from the table before the new deal.
        EXPECT_TRUE(centAry->empty());
        ASSERT_TRUE(m.waitStep(3));
        EXPECT_EQ(m.log.rounds, roundsBefore + 1);
        EXPECT_EQ(centAry->size(), 50u);
        EXPECT_EQ(m.d().findAllByPicture("p0.png").size() >= 1, true);
        EXPECT_EQ(m.game(), g);  // same scene
    }
}

TEST(RoundEnd, LeavingCodesChangeTheScene) {
    struct Case {
        int code, level;
        int scene;  // 0 menu, 1 epilogue, 2 player bankruptcy
    };
    for (const Case& c : {Case{8003, 3, 0}, Case{8013, 3, 0}, Case{8013, 9, 1}, Case{8014, 3, 2}}) {
        SCOPED_TRACE(testing::Message() << c.code << " opponent " << c.level);
        SettleFixture m;
        ASSERT_TRUE(m.ready(c.level));
        m.game()->callSetOkBtn(c.code);
        if (c.scene == 0) {
            EXPECT_TRUE(m.waitScene<mainScene>());
        } else if (c.scene == 1) {
            EXPECT_TRUE(m.waitScene<epilogScene>());
        } else {
            EXPECT_TRUE(m.waitScene<pasanScene>());
        }
        EXPECT_FALSE(isINGAME);
        if (c.scene < 2) {
            EXPECT_TRUE(m.d().heard("bgm/bgm_main.mp3"));
        }
    }
}

TEST(RoundEnd, GoCodesCountTheGoAndQueueItsAnnouncement) {
    SettleFixture m;
    ASSERT_TRUE(m.ready());
    gameRun* g = m.game();
    JUM_My = 8;
    GO_My = 0;
    g->aiLayer->decisionHold = true;
    g->callSetOkBtn(8006);
    EXPECT_EQ(GO_My, 1);
    EXPECT_EQ(Static::tally(0).lastGoScore, 8);
    EXPECT_TRUE(g->aiLayer->popupBusy);
    EXPECT_FALSE(g->aiLayer->decisionHold);
    bool goQueued = false;
    for (objAni* a : g->armQueue) goQueued |= a->type == 7 && a->param == 1;
    // The announcement may already be playing: then the queue is empty and armBusy set.
    EXPECT_TRUE(goQueued || g->armBusy);

    JUM_Ai = 11;
    GO_Ai = 2;
    g->aiGoStopPending = true;
    g->callSetOkBtn(8010);
    EXPECT_EQ(GO_Ai, 3);
    EXPECT_FALSE(g->aiGoStopPending);
    EXPECT_EQ(Static::tally(1).lastGoScore, 11);
    EXPECT_EQ(m.log.decisions, (std::vector<std::string>{"0 go_stop 1", "1 go_stop 1"}));
}

TEST(RoundEnd, OtherCodes) {
    SettleFixture m;
    ASSERT_TRUE(m.ready());
    gameRun* g = m.game();

    g->aiLayer->decisionHold = true;
    g->aiLayer->aiTimer = 3;
    g->callSetOkBtn(8009);  // chongtong declined: play on
    EXPECT_FALSE(g->aiLayer->decisionHold);
    EXPECT_EQ(g->aiLayer->aiTimer, 0);

    // Peek items refilled: captions and touchability, but a used deck peek stays spent.
    GBACKVIEW = 3;
    GOTHVIEW = 2;
    g->backViewOn = true;
    g->backViewBtn->setTouchEnabled(false);
    g->otherViewBtn->setTouchEnabled(false);
    g->otherViewBtn->setOpacity(150);
    g->callSetOkBtn(8015);
    auto caption = [](eng::Node* b) {
        auto* l = dynamic_cast<eng::Label*>(b->getChildByTag(10));
        return l ? l->string() : "";
    };
    EXPECT_EQ(caption(g->backViewBtn), Utilss::formatNumber(m.text(1501).c_str(), 3));
    EXPECT_EQ(caption(g->otherViewBtn), Utilss::formatNumber(m.text(1503).c_str(), 2));
    EXPECT_FALSE(g->backViewBtn->isTouchEnabled());
    EXPECT_TRUE(g->otherViewBtn->isTouchEnabled());
    EXPECT_EQ(g->otherViewBtn->opacity(), 255);
    g->backViewOn = false;
    g->callSetOkBtn(8015);
    EXPECT_TRUE(g->backViewBtn->isTouchEnabled());

    // An unknown code does nothing.
    const int step = g->step;
    g->callSetOkBtn(8002);
    g->callSetOkBtn(0);
    EXPECT_EQ(g->step, step);
    EXPECT_FALSE(g->popup->isDialogOpen());

    // A first-ppuk dialog closing on the first turn opens the mission once.
    g->myPlayCount = g->aiPlayCount = 1;
    isViewMission = false;
    m.d().clearAudio();
    g->callSetOkBtn(8005);
    EXPECT_TRUE(g->missionShown);
    EXPECT_TRUE(g->aiLayer->popupBusy);
    EXPECT_TRUE(m.d().heard("fx/fx_mission.mp3"));
    ASSERT_TRUE(m.waitUntil([&] { return !g->popup->isDialogOpen(); }, 5));
    EXPECT_TRUE(isViewMission);  // 8000 from the mission dialog
    EXPECT_FALSE(g->aiLayer->popupBusy);
    g->aiLayer->popupBusy = true;
    g->callSetOkBtn(8005);  // later: only frees the driver
    EXPECT_FALSE(g->aiLayer->popupBusy);
    EXPECT_FALSE(g->popup->isDialogOpen());
}

// Stop by the user: win animation, win dialog, continue; the end record holds the money moved.
TEST(RoundEnd, UserStopsCollectsAndTheNextRoundIsHis) {
    SettleFixture m;
    ASSERT_TRUE(m.ready());
    gameRun* g = m.game();
    Static::tally(0).resetJumsu();
    Static::tally(1).resetJumsu();
    Static::tally(1).gwangCount = 1;
    JUM_My = 7;
    GO_My = HUN_My = 0;
    GO_Ai = 0;
    MILLGI = 1;
    isViewMission = false;
    GUM_MY = 1000;
    GUM_AI = 100000;
    m.d().clearAudio();
    g->callSetOkBtn(8007);
    EXPECT_EQ(WHO_WIN, 0);
    EXPECT_EQ(g->step, 4);
    EXPECT_TRUE(g->aiLayer->decisionHold);
    ASSERT_TRUE(m.waitUntil([&] { return m.d().heard("fx/fx_win.mp3"); }, 5));
    ASSERT_TRUE(m.waitDialog());
    EXPECT_TRUE(m.d().heard("fx/fx_popup.mp3"));
    EXPECT_EQ(m.dialogTitle(), m.text(215));
    EXPECT_EQ(g->getChildByTag(gameRun::kRoundEndArmTag), nullptr);  // animation removed
    EXPECT_TRUE(g->blockLayout->isVisible());

    ASSERT_TRUE(m.tapDialog(102));  // continue
    ASSERT_EQ(m.log.ends.size(), 1u);
    const RoundEndRecord& r = m.log.ends[0];
    EXPECT_EQ(r.winner, 0);
    EXPECT_EQ(r.why, "stop");
    EXPECT_EQ(r.points, 7);
    EXPECT_EQ(r.stake, 100);
    EXPECT_EQ(r.amount, 700);
    EXPECT_EQ(r.moved, 700);
    EXPECT_FALSE(r.carryOver);
    EXPECT_EQ(GUM_MY, 1700);
    EXPECT_EQ(GUM_AI, 99300);
    EXPECT_EQ(m.d().store().getInt64("CHGUM3", 0), 99300);
    EXPECT_EQ(m.log.decisions.back(), "0 carry_over 0");
    ASSERT_TRUE(m.waitStep(3));
    EXPECT_EQ(g->firstPlayer, 0);
    EXPECT_EQ(WHO_WIN, -1);
}

// The opponent stops: stop then loss animation, loss dialog, the opponent leads next.
TEST(RoundEnd, OpponentStopsUserPaysAndTheOpponentLeads) {
    SettleFixture m;
    ASSERT_TRUE(m.ready());
    gameRun* g = m.game();
    Static::tally(0).resetJumsu();
    Static::tally(1).resetJumsu();
    Static::tally(0).gwangCount = 1;
    JUM_Ai = 9;
    GO_Ai = GO_My = HUN_Ai = 0;
    MILLGI = 1;
    isViewMission = false;
    GUM_MY = 5000;
    GUM_AI = 100000;
    g->aiGoStopPending = true;
    m.d().clearAudio();
    g->callSetOkBtn(8011);
    EXPECT_FALSE(g->aiGoStopPending);
    EXPECT_EQ(WHO_WIN, 1);
    ASSERT_TRUE(m.waitUntil([&] { return m.d().heard("fx/fx_lose.mp3"); }, 5));
    ASSERT_TRUE(m.waitDialog());
    EXPECT_EQ(m.dialogTitle(), m.text(216));
    ASSERT_TRUE(m.tapDialog(101));  // continue
    ASSERT_EQ(m.log.ends.size(), 1u);
    EXPECT_EQ(m.log.ends[0].winner, 1);
    EXPECT_EQ(m.log.ends[0].moved, 900);
    EXPECT_EQ(GUM_MY, 4100);
    EXPECT_EQ(GUM_AI, 100900);
    ASSERT_TRUE(m.waitStep(3));
    EXPECT_EQ(g->firstPlayer, 1);
}

// A carried-over round: no money, MILLGI doubled, the record says so.
TEST(RoundEnd, CarryOverIsReportedWithoutMoney) {
    SettleFixture m;
    ASSERT_TRUE(m.ready());
    gameRun* g = m.game();
    JUM_My = 8;
    MILLGI = 1;
    GUM_MY = 1000;
    GUM_AI = 100000;
    g->callSetOkBtn(8007);
    ASSERT_TRUE(m.waitDialog());
    ASSERT_TRUE(m.tapDialog(100));
    ASSERT_TRUE(m.tapDialog(101));
    ASSERT_EQ(m.log.ends.size(), 1u);
    EXPECT_TRUE(m.log.ends[0].carryOver);
    EXPECT_EQ(m.log.ends[0].moved, 0);
    EXPECT_EQ(m.log.decisions.back(), "0 carry_over 1");
    EXPECT_EQ(MILLGI, 2);
    EXPECT_EQ(GUM_MY, 1000);
    ASSERT_TRUE(m.waitStep(3));
    EXPECT_EQ(g->firstPlayer, 0);
}

// A claimed chongtong settles at once through its own dialog.
TEST(RoundEnd, ChongtongClaimOpensItsWinDialog) {
    SettleFixture m;
    ASSERT_TRUE(m.ready());
    gameRun* g = m.game();
    MILLGI = 2;
    JUM_GUMEK = 100;
    GUM_MY = 1000;
    GUM_AI = 100000;
    m.d().clearAudio();
    g->callSetOkBtn(8004);
    EXPECT_TRUE(m.d().heard("fx/fx_popup.mp3"));
    EXPECT_TRUE(m.d().heard("fx/fx_win.mp3"));
    ASSERT_TRUE(g->popup->dialogLayer != nullptr);
    ASSERT_TRUE(m.tapDialog(101));  // leave
    ASSERT_EQ(m.log.ends.size(), 1u);
    EXPECT_EQ(m.log.ends[0].why, "chongtong");
    EXPECT_EQ(m.log.ends[0].amount, 1000);
    EXPECT_EQ(m.log.ends[0].moved, 1000);
    EXPECT_EQ(GUM_MY, 2000);
    EXPECT_TRUE(m.waitScene<mainScene>());
}

// An opponent that cannot pay: bankruptcy dialog, end record with the refill, then the menu; the
// last opponent's bankruptcy opens the story ending; the first opponent's asks for a rating
// until the user agrees.
TEST(RoundEnd, OpponentBankruptcyIsInTheEndRecordAndLeavesTheMatch) {
    struct Case {
        int level, pyenga;
        int64_t refill;
        bool epilogue, ratingAsked;
    };
    const Case cases[] = {
        {3, 0, 600000, false, false},
        {9, 0, 200000000, true, false},
        {1, 0, 100000, false, true},
        {1, 1, 100000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opponent " << c.level << " rated " << c.pyenga);
        SettleFixture m;
        ASSERT_TRUE(m.ready(c.level));
        gameRun* g = m.game();
        Static::tally(0).resetJumsu();
        Static::tally(1).resetJumsu();
        Static::tally(1).gwangCount = 1;
        JUM_My = 10;
        GO_My = HUN_My = GO_Ai = 0;
        MILLGI = 1;
        isViewMission = false;
        JUM_GUMEK = 100;
        GO_PYENGA = c.pyenga;
        GUM_MY = 1000;
        GUM_AI = 1000;  // exactly the amount
        *charPasanSlot(c.level) = 0;
        g->callSetOkBtn(8007);
        ASSERT_TRUE(m.waitDialog());
        ASSERT_TRUE(m.tapDialog(101));
        EXPECT_EQ(m.dialogTitle(), m.text(800 + c.level) + " " + m.text(822));
        EXPECT_EQ(m.d().store().getInt64("CHGUM" + std::to_string(c.level), 0), c.refill);
        ASSERT_TRUE(m.tapDialog(100));
        if (c.ratingAsked) {
            EXPECT_EQ(m.log.ends.size(), 1u);  // still in the match, on the rating prompt
            ASSERT_TRUE(m.tapDialog(100));     // no
            EXPECT_EQ(GO_PYENGA, 0);
        }
        ASSERT_EQ(m.log.ends.size(), 1u);
        const RoundEndRecord& r = m.log.ends[0];
        EXPECT_TRUE(r.opponentBankrupt);
        EXPECT_EQ(r.moved, 1000);
        EXPECT_EQ(r.bankruptcies, 1);
        EXPECT_EQ(r.refill, c.refill);
        EXPECT_EQ(r.newStake, 200);
        // The round's end first, then the refill.
        EXPECT_EQ(m.log.order, (std::vector<std::string>{"end", "money opponent_refill"}));
        EXPECT_EQ(GUM_MY, 2000);
        EXPECT_DOUBLE_EQ(m.d().store().getDouble("MYGUM", 0), 2000);
        if (c.epilogue) {
            EXPECT_TRUE(m.waitScene<epilogScene>());
        } else {
            EXPECT_TRUE(m.waitScene<mainScene>());
        }
    }
}

// The user's loss that empties the money goes to the player-bankruptcy scene.
TEST(RoundEnd, UserLosingEverythingGoesToBankruptcy) {
    SettleFixture m;
    ASSERT_TRUE(m.ready());
    gameRun* g = m.game();
    Static::tally(0).resetJumsu();
    Static::tally(1).resetJumsu();
    Static::tally(0).gwangCount = 1;
    JUM_Ai = 7;
    GO_Ai = GO_My = HUN_Ai = 0;
    MILLGI = 1;
    isViewMission = false;
    GUM_MY = 700;  // exactly the amount
    GUM_AI = 1000;
    g->callSetOkBtn(8011);
    ASSERT_TRUE(m.waitDialog());
    ASSERT_TRUE(m.tapDialog(101));  // continue, but the money is gone
    EXPECT_EQ(GUM_MY, 0);
    EXPECT_EQ(GUM_AI, 1700);
    EXPECT_DOUBLE_EQ(m.d().store().getDouble("MYGUM", -1), 0);
    ASSERT_EQ(m.log.ends.size(), 1u);
    EXPECT_EQ(m.log.ends[0].moved, 700);
    EXPECT_TRUE(m.waitScene<pasanScene>());
}

// A result animation that never reports its end (a broken asset) still opens the dialog, once,
// after 5 s of frame time.
TEST(RoundEnd, StuckResultAnimationEndsTheRoundAfterFiveSeconds) {
    SettleFixture m;
    ASSERT_TRUE(m.ready());
    gameRun* g = m.game();
    eng::ArmatureCache& cache = eng::ArmatureCache::shared();
    cache.clear();
    struct Restore {  // the real animations load again on demand, also after a failure
        ~Restore() { eng::ArmatureCache::shared().clear(); }
    } restore;
    ASSERT_TRUE(cache.loadFrom("go_eff_re",
                               "armature go_eff_re\n"
                               "movement ani_stop 60 once\nlayer anim/go_eff_re/glow.png\n"
                               "key 0 0 0 1 0 255\nkey 60 0 0 1 0 255\n"
                               "movement ani_lose 60 once\nlayer anim/go_eff_re/glow.png\n"
                               "key 0 0 0 1 0 255\nkey 60 0 0 1 0 255\n"));
    JUM_Ai = 7;
    GUM_MY = 100000;
    g->callSetOkBtn(8011);
    auto movement = [&] {
        auto* a = dynamic_cast<eng::Armature*>(g->getChildByTag(gameRun::kRoundEndArmTag));
        return a ? a->currentMovement() : std::string();
    };
    ASSERT_TRUE(m.waitUntil([&] { return movement() == "ani_stop"; }, 2));
    const double stopped = m.d().time();
    ASSERT_TRUE(m.waitUntil([&] { return movement() == "ani_lose"; }, 10));  // stop half, late
    const double lost = m.d().time();
    EXPECT_GT(lost - stopped, 4.9);
    ASSERT_TRUE(m.waitDialog(10));
    EXPECT_GT(m.d().time() - lost, 4.9);
    EXPECT_EQ(m.dialogTitle(), m.text(216));
    EXPECT_EQ(g->getChildByTag(gameRun::kRoundEndArmTag), nullptr);
    m.d().advance(6);
    EXPECT_EQ(m.d().countHeard("fx/fx_popup.mp3"), 1);  // the loss dialog opened once
}

// Leaving the match while a round's money is due: Back, then the quit dialog's leave, must move
// exactly the money the result dialog's own leave button moves, and still leave. Each case is
// played twice on a fresh game, once each way, and the two outcomes compared.
TEST(RoundEnd, BackOverAResultLeavesOnlyAfterSettlingIt) {
    enum class Open { Dialog, CarryDialog, Animation };
    struct Case {
        const char* what;
        int code;  // 8007 the user stops, 8011 the opponent does
        int ppukAi;
        Open open;
        int leaveTag;  // of the result dialog
    };
    struct Outcome {
        int64_t my = 0, ai = 0;
        double saved = -1;
        bool menu = false;
    };
    auto play = [](const Case& c, bool viaBack) {
        SettleFixture m;
        Outcome o;
        if (!m.ready()) return o;
        gameRun* g = m.game();
        Static::tally(0).resetJumsu();
        Static::tally(1).resetJumsu();
        Static::tally(c.code == 8007 ? 1 : 0).gwangCount = 1;
        JUM_My = c.code == 8007 ? 7 : 0;
        JUM_Ai = c.code == 8011 ? 9 : 0;
        GO_Ai = GO_My = HUN_Ai = HUN_My = 0;
        PPUK_Ai = c.ppukAi;
        MILLGI = 1;
        isViewMission = false;
        GUM_MY = 50000;
        GUM_AI = 100000;
        g->callSetOkBtn(c.code);
        if (!viaBack || c.open != Open::Animation) {
            EXPECT_TRUE(m.waitDialog()) << c.what;
        }
        if (viaBack && c.open == Open::CarryDialog) {
            EXPECT_TRUE(m.tapDialog(100)) << c.what;  // carry over?
        }
        if (viaBack) {
            m.d().key(6);
            m.d().frames(1);
            eng::Node* leave =
                g->exitLayer->dialogPanel ? g->exitLayer->dialogPanel->getChildByTag(11) : nullptr;
            EXPECT_TRUE(leave && m.d().tap(leave)) << c.what;
        } else {
            EXPECT_TRUE(m.tapDialog(c.leaveTag)) << c.what;
        }
        o.menu = m.waitScene<mainScene>(10);
        o.my = GUM_MY;
        o.ai = GUM_AI;
        o.saved = m.d().store().getDouble("MYGUM", -1);
        PPUK_Ai = 0;
        return o;
    };
    for (const Case& c : {Case{"loss", 8011, 0, Open::Dialog, 100},
                          Case{"three-ppuk loss", 8011, 3, Open::Dialog, 100},
                          Case{"win", 8007, 0, Open::Dialog, 101},
                          Case{"carry-over asked over a win", 8007, 0, Open::CarryDialog, 101},
                          Case{"loss still animating", 8011, 0, Open::Animation, 100}}) {
        const Outcome ref = play(c, false), back = play(c, true);
        EXPECT_TRUE(ref.menu) << c.what;
        EXPECT_NE(ref.my, 50000) << c.what << ": the reference moved money";
        EXPECT_TRUE(back.menu) << c.what;
        EXPECT_EQ(back.my, ref.my) << c.what;
        EXPECT_EQ(back.ai, ref.ai) << c.what;
        EXPECT_DOUBLE_EQ(back.saved, ref.saved) << c.what;
    }
}

// The Go/Stop, win, loss, carry-over, bankruptcy and rating dialogs, driven through their real
// buttons; the money each settlement moves and what reaches the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/store.h"
#include "rules/records.h"
#include "rules/static.h"
#include "state/globals.h"
#include "test_support/popup_fixture.h"
#include "util/user_math.h"

using eng::Director;

namespace {

// A round's scores as the dialogs read them; both tallies empty unless a test fills them.
void resetRound() {
    Static::tally(0).resetJumsu();
    Static::tally(1).resetJumsu();
    JUM_My = JUM_Ai = GO_My = GO_Ai = HUN_My = HUN_Ai = PPUK_My = PPUK_Ai = 0;
    BOMB_My = BOMB_Ai = 0;
    MILLGI = 1;
    isViewMission = false;
    MISSNUM_1 = 0;
    JUM_GUMEK = 100;
}

std::string labelText(eng::Node* n) {
    auto* l = dynamic_cast<eng::Label*>(n);
    return l ? l->string() : "";
}

// The text of the label centred at y on the open dialog ("" when there is none).
std::string lineAt(PopupFixture& f, float y) {
    if (!f.popup->dialogPanel) return "";
    for (eng::Node* n : f.popup->dialogPanel->children())
        if (auto* l = dynamic_cast<eng::Label*>(n); l && l->position().y == y) return l->string();
    return "";
}

// The result codes reported so far.
std::vector<std::string> codes(const PopupFixture& f) {
    std::vector<std::string> out;
    for (const std::string& c : f.caller.calls)
        if (c.rfind("ok ", 0) == 0) out.push_back(c);
    return out;
}

std::string buttonLabel(PopupFixture& f, int tag) {
    eng::Node* b = f.widget(tag);
    return b && !b->children().empty() ? labelText(b->children().front()) : "";
}

}  // namespace

// --- Go/Stop ----------------------------------------------------------------------------------

TEST(GoStopDialog, ShowsScoreAndMoneyAndReportsStopAndGo) {
    PopupFixture f;
    resetRound();
    JUM_My = 7;
    GO_My = 1;
    Static::tally(0).gwangCount = 5;  // five brights alone make the multiplier 5
    Static::tally(1).gwangCount = 1;  // (no gwang-bak on top)
    JUM_GUMEK = 100;
    f.popup->dispGoStop();
    EXPECT_EQ(labelText(f.widget(1)), f.text(110));
    EXPECT_EQ(lineAt(f, 370), "40" + f.text(125));  // (7 + 1) x 5
    EXPECT_EQ(lineAt(f, 240), "4000" + f.text(224));
    EXPECT_EQ(buttonLabel(f, 100), f.text(111));
    EXPECT_EQ(buttonLabel(f, 101), f.text(113));  // the second Go

    gWho = 1;
    ASSERT_TRUE(f.tap(100));
    EXPECT_EQ(f.caller.calls, std::vector<std::string>{"ok 8007"});
    EXPECT_TRUE(f.d().heard("fx/fx_stop_m.mp3"));
    EXPECT_EQ(f.openLayers(), 0);

    f.popup->dispGoStop();
    ASSERT_TRUE(f.tap(101));
    EXPECT_EQ(f.lastCall(), "ok 8006");
    EXPECT_EQ(f.openLayers(), 0);
}

// Each Go counts one point; a multiplier of 0 or 1 counts as 1; the money reads in units of four
// digits.
TEST(GoStopDialog, ShownScoreAndMoneyTable) {
    struct Case {
        int points, go, millgi, stake;
        const char *score, *money;
    };
    const Case cases[] = {
        {7, 0, 1, 100, "7", "700"},  // no multiplier (raw 0)
        {7, 1, 2, 100, "16", "1600"},
        {123456788, 1, 1, 1, "123456789",
         "1\xEC\x96\xB5"
         "2345\xEB\xA7\x8C"
         "6789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        PopupFixture f;
        resetRound();
        JUM_My = c.points;
        GO_My = c.go;
        MILLGI = c.millgi;
        JUM_GUMEK = c.stake;
        ASSERT_EQ(f.text(222), "\xEC\x96\xB5");  // the units the last case spells out
        ASSERT_EQ(f.text(223), "\xEB\xA7\x8C");
        f.popup->dispGoStop();
        EXPECT_EQ(lineAt(f, 370), c.score + f.text(125));
        EXPECT_EQ(lineAt(f, 240), c.money + f.text(224));
    }
}

// A touch dragged off a button before it is lifted decides nothing; the dialog stays.
TEST(GoStopDialog, CancelledTouchSendsNothing) {
    PopupFixture f;
    resetRound();
    JUM_My = 7;
    f.popup->dispGoStop();
    for (int tag : {100, 101}) {
        f.d().touchDown(f.widget(tag)->worldBoundingBox().center());
        ASSERT_EQ(Director::shared().touchedWidget(), f.widget(tag));
        f.d().touchMove({568, 420});
        f.d().touchUp({568, 420});
        f.d().frames(1);
        EXPECT_TRUE(f.caller.calls.empty()) << tag;
        EXPECT_EQ(f.openLayers(), 1);
    }
    ASSERT_TRUE(f.tap(101));
    EXPECT_EQ(f.caller.calls, std::vector<std::string>{"ok 8006"});
}

TEST(GoStopDialog, GoLabelNamesTheNextGoAndStopsAtTheLastLabel) {
    struct Case {
        int go, text;
    };
    for (const Case& c : {Case{0, 112}, Case{3, 115}, Case{8, 120}, Case{9, 120}, Case{40, 120}})
        EXPECT_EQ(popupLayer::goLabelText(c.go), c.text) << c.go;
    PopupFixture f;
    resetRound();
    JUM_My = 30;
    GO_My = 12;
    f.popup->dispGoStop();
    EXPECT_EQ(buttonLabel(f, 101), f.text(120));
    EXPECT_FALSE(f.text(120).empty());
}

TEST(GoStopDialog, OpponentNoticeClosesAfterThePauseWithItsDecision) {
    struct Case {
        int speed;
        bool go;
        double closesAfter;
        const char* code;
    };
    for (const Case& c : {Case{0, true, 1.5, "ok 8010"}, Case{1, false, 1.2, "ok 8011"}}) {
        SCOPED_TRACE(c.code);
        PopupFixture f(c.speed);
        resetRound();
        JUM_Ai = 9;
        GO_Ai = 0;
        JUM_GUMEK = 100;
        gWho = 0;
        f.popup->dispGoStop_AI(c.go);
        EXPECT_EQ(labelText(f.widget(1)), f.text(123));
        EXPECT_EQ(lineAt(f, 370), "9" + f.text(125));
        EXPECT_EQ(lineAt(f, 300), " - 900" + f.text(224));
        EXPECT_EQ(lineAt(f, 190), f.text(151));
        // Touches do not dismiss it.
        f.d().tapAt({568, 150});
        f.d().advance(c.closesAfter - 0.1);
        EXPECT_TRUE(f.caller.calls.empty());
        EXPECT_EQ(f.openLayers(), 1);
        f.d().advance(0.15);
        EXPECT_EQ(f.caller.calls, std::vector<std::string>{c.code});
        EXPECT_EQ(f.openLayers(), 0);
        EXPECT_EQ(f.d().heard("fx/fx_stop_w.mp3"), !c.go);
    }
}

// --- The score line ---------------------------------------------------------------------------

// Each dialog that shows a score names what multiplied it: here a shake and a won mission make
// the 6 of "9점 x 6배", and the line says so beside the figure the dialog shows.
TEST(ScoreLineInDialogs, GoStopWinAndLossNameTheirMultipliers) {
    struct Case {
        const char* what;
        int side;
        float y;
        std::function<void(popupLayer*)> open;
    };
    const Case cases[] = {
        {"Go/Stop", 0, 328, [](popupLayer* p) { p->dispGoStop(); }},
        {"opponent's Go/Stop", 1, 336, [](popupLayer* p) { p->dispGoStop_AI(true); }},
        {"win", 0, 212, [](popupLayer* p) { p->dispWIN(); }},
        {"loss", 1, 212, [](popupLayer* p) { p->dispFAIL(); }},
    };
    for (const Case& c : cases) {
        PopupFixture f;
        resetRound();
        (c.side ? JUM_Ai : JUM_My) = 9;
        (c.side ? HUN_Ai : HUN_My) = 1;
        isViewMission = true;
        MISSNUM_1 = 5;
        MISS_CONDISION = c.side ? 3 : 2;
        MissBaeNum = 3;
        c.open(f.popup);
        const std::string want = f.text(160) + " ×2 · " + f.text(167) + " ×3 = 6" + f.text(149) +
                                 "  →  9" + f.text(125) + " × 6" + f.text(149) + " = 54" +
                                 f.text(125);
        EXPECT_EQ(lineAt(f, c.y), want) << c.what;
        MISS_CONDISION = 0;
        isViewMission = false;
    }
}

// --- Win and loss -----------------------------------------------------------------------------

TEST(ResultDialogs, WinBreakdownReadsAsTheRoundWasMade) {
    PopupFixture f;
    resetRound();
    objJumsu& t = Static::tally(0);
    t.gwangCount = 3;
    t.hasRainGwang = true;
    t.tenCount = 6;
    JUM_My = 4;
    Static::tally(1).gwangCount = 1;  // no gwang-bak
    Static::tally(1).tenCount = 5;    // no mung-bak
    JUM_GUMEK = 100;
    f.popup->dispWIN();
    EXPECT_NE(f.d().findByPicture("popup2.png"), nullptr);
    EXPECT_EQ(lineAt(f, 410),
              f.text(140) + "2" + f.text(125) + " / " + f.text(141) + "2" + f.text(125));
    EXPECT_EQ(lineAt(f, 370), "");  // no set: the line is left out
    EXPECT_EQ(lineAt(f, 315), "4" + f.text(125) + " x " + f.text(150) + " 100" + f.text(224));
    EXPECT_EQ(lineAt(f, 255), "+ 400" + f.text(224));
}

TEST(ResultDialogs, BreakdownItemsSetsAndMultiplier) {
    PopupFixture f;
    resetRound();
    objJumsu t;
    t.godoriCount = 3;
    t.chodanCount = 3;
    t.peePoints = 12;
    // Only a Go item: no leading separator.
    popupLayer::Breakdown b = f.popup->breakdown(objJumsu(), 7, 2, 1, 100, true);
    EXPECT_EQ(b.cards, f.text(148) + "2" + f.text(125));
    EXPECT_EQ(b.sets, "");
    b = f.popup->breakdown(t, 11, 0, 4, 300, false);
    // Each figure says it is points, not cards.
    EXPECT_EQ(b.cards, f.text(143) + "3" + f.text(125));
    EXPECT_EQ(b.sets, f.text(144) + "5" + f.text(125) + " / " + f.text(146) + "3" + f.text(125));
    EXPECT_EQ(b.reckoning, "11" + f.text(125) + " x 4" + f.text(149) + " x " + f.text(150) +
                               " 300" + f.text(224));
    EXPECT_EQ(b.money, "- 1" + f.text(223) + "3200" + f.text(224));  // 13,200
    // A raw multiplier of 0 or 1 is not shown and counts as 1.
    b = f.popup->breakdown(objJumsu(), 7, 0, 0, 100, true);
    EXPECT_EQ(b.reckoning.find(f.text(149)), std::string::npos);
    EXPECT_EQ(b.money, "+ 700" + f.text(224));
}

TEST(ResultDialogs, WinCollectedMovesMoneySavesBothAndContinues) {
    struct Case {
        int button;
        const char* code;
        const char* sound;
    };
    for (const Case& c :
         {Case{101, "ok 8003", "fx/fx_touch.mp3"}, Case{102, "ok 8001", "fx/fx_start.mp3"}}) {
        SCOPED_TRACE(c.code);
        PopupFixture f;
        resetRound();
        JUM_My = 7;
        GO_My = 1;
        MILLGI = 2;  // the multiplier carries it: (7 + 1) x 2 x 100
        GUM_MY = 1000;
        GUM_AI = 5000;
        f.popup->dispWIN();
        ASSERT_TRUE(f.tap(c.button));
        EXPECT_EQ(f.caller.calls, (std::vector<std::string>{"changeInfo", c.code}));
        EXPECT_TRUE(f.d().heard(c.sound));
        EXPECT_EQ(GUM_MY, 2600);
        EXPECT_EQ(GUM_AI, 3400);
        EXPECT_EQ(CH3_GUM, 3400);
        EXPECT_EQ(MILLGI, 1);
        EXPECT_DOUBLE_EQ(f.d().store().getDouble("MYGUM", 0), 2600);
        EXPECT_EQ(f.d().store().getInt64("CHGUM3", 0), 3400);
        EXPECT_EQ(f.openLayers(), 0);
        // The match hears the settlement it acts on, once.
        ASSERT_EQ(f.caller.settled.size(), 1u);
        EXPECT_EQ(f.caller.settled[0].kind, settlement::Kind::Round);
        EXPECT_EQ(f.caller.settled[0].moved, 1600);
        EXPECT_EQ(f.caller.settled[0].next, c.button == 101 ? 8003 : 8001);
    }
}

TEST(ResultDialogs, WinTakingEveryLastCoinBankruptsTheOpponent) {
    PopupFixture f;  // opponent 3
    resetRound();
    JUM_My = 10;
    GUM_MY = 1000;
    GUM_AI = 1000;  // exactly the amount
    CH3_PSN = 0;
    f.popup->dispWIN();
    ASSERT_TRUE(f.tap(102));  // continue: the bankruptcy comes first anyway
    EXPECT_EQ(GUM_MY, 2000);
    EXPECT_EQ(CH3_PSN, 1);
    EXPECT_EQ(JUM_GUMEK, 200);
    EXPECT_EQ(CH3_GUM, 600000);
    EXPECT_EQ(GUM_AI, 600000);
    // Saved the moment the dialog opens, before anything is touched.
    EXPECT_DOUBLE_EQ(f.d().store().getDouble("MYGUM", 0), 2000);
    EXPECT_EQ(f.d().store().getInt("CHPSN3", 0), 1);
    EXPECT_EQ(f.d().store().getInt("JUMGUM", 0), 200);
    EXPECT_EQ(f.d().store().getInt64("CHGUM3", 0), 600000);
    // One settlement: the transfer and the bankruptcy it brings, then the refill's report.
    ASSERT_EQ(f.caller.settled.size(), 1u);
    EXPECT_TRUE(f.caller.settled[0].opponentBankrupt);
    EXPECT_EQ(f.caller.settled[0].moved, 1000);
    EXPECT_EQ(f.caller.moneyMoved, std::vector<std::string>{"opponent_refill"});

    EXPECT_EQ(labelText(f.widget(1)), f.text(803) + " " + f.text(822));
    const std::string body = lineAt(f, 320);
    EXPECT_NE(body.find(f.text(803)), std::string::npos);
    EXPECT_NE(body.find("200"), std::string::npos);  // the new stake line
    EXPECT_TRUE(std::none_of(f.caller.calls.begin(), f.caller.calls.end(),
                             [](const std::string& s) { return s == "ok 8001"; }));
    ASSERT_TRUE(f.tap(100));
    EXPECT_EQ(f.lastCall(), "ok 8013");
    // The dialog stays while the scene changes, but a second touch cannot leave twice.
    f.tap(100);
    EXPECT_EQ(std::count(f.caller.calls.begin(), f.caller.calls.end(), "ok 8013"), 1);
}

TEST(ResultDialogs, FourthBankruptcyKeepsTheStakeAndLeavesOutItsLine) {
    PopupFixture f;
    resetRound();
    CH3_PSN = 3;
    JUM_GUMEK = 700;
    GUM_AI = 0;
    f.popup->dispAI_Pasan();
    EXPECT_EQ(f.caller.moneyMoved, std::vector<std::string>{"opponent_refill"});
    EXPECT_EQ(CH3_PSN, 4);
    EXPECT_EQ(JUM_GUMEK, 700);
    EXPECT_EQ(CH3_GUM, 1500000);
    EXPECT_EQ(lineAt(f, 320).find("700"), std::string::npos);
}

TEST(ResultDialogs, OpponentOneAsksForARatingUntilTheUserAgrees) {
    PopupFixture f;
    PC_LEVEL = 1;
    resetRound();
    GO_URL = "market://details?id=test";
    GO_PYENGA = 0;
    f.popup->dispAI_Pasan();
    ASSERT_TRUE(f.tap(100));
    EXPECT_TRUE(codes(f).empty());
    EXPECT_EQ(lineAt(f, 380), f.text(1620));
    ASSERT_TRUE(f.tap(100));  // no: leaves, asks again next time
    EXPECT_EQ(f.lastCall(), "ok 8013");
    EXPECT_EQ(GO_PYENGA, 0);
    EXPECT_EQ(Director::shared().lastOpenedURL(), "");

    f.caller.calls.clear();
    f.popup->closeDialog();
    f.popup->dispAI_Pasan();
    ASSERT_TRUE(f.tap(100));
    ASSERT_TRUE(f.tap(101));  // yes: consent saved, store page opened
    EXPECT_EQ(f.lastCall(), "ok 8013");
    EXPECT_EQ(GO_PYENGA, 1);
    EXPECT_EQ(f.d().store().getInt("PYENGA", 0), 1);
    EXPECT_EQ(Director::shared().lastOpenedURL(), "market://details?id=test");

    f.caller.calls.clear();
    f.popup->closeDialog();
    f.popup->dispAI_Pasan();
    ASSERT_TRUE(f.tap(100));  // agreed once: leaves at once
    EXPECT_EQ(codes(f), std::vector<std::string>{"ok 8013"});
}

TEST(ResultDialogs, LossPaysTheOpponentOrEndsInPlayerBankruptcy) {
    struct Case {
        int64_t myMoney;
        int button;
        int64_t myAfter, aiAfter;
        const char* code;
        int millgiAfter;
    };
    // The opponent's round is worth 500.
    const Case cases[] = {
        {501, 100, 1, 1500, "ok 8003", 1}, {501, 101, 1, 1500, "ok 802", 1},
        {500, 100, 0, 1500, "ok 8014", 1},  // equal money: bankrupt, whichever button
        {500, 101, 0, 1500, "ok 8014", 2},  // continue keeps the carry-over
        {200, 101, 0, 1200, "ok 8014", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.myMoney << " button " << c.button);
        PopupFixture f;
        resetRound();
        MILLGI = 2;  // doubles the opponent's (2 + 0) points at the stake of 125
        JUM_Ai = 2;
        GO_Ai = 0;
        JUM_GUMEK = 125;
        GUM_MY = c.myMoney;
        GUM_AI = 1000;
        f.popup->dispFAIL();
        EXPECT_EQ(f.d().findByPicture("popup2.png"), nullptr);
        EXPECT_EQ(f.widget(102), nullptr);  // no carry-over, no third button
        EXPECT_EQ(f.widget(300), nullptr);  // never a free item
        ASSERT_TRUE(f.tap(c.button));
        EXPECT_EQ(f.lastCall(), c.code);
        EXPECT_EQ(GUM_MY, c.myAfter);
        EXPECT_EQ(GUM_AI, c.aiAfter);
        EXPECT_EQ(MILLGI, c.millgiAfter);
        EXPECT_DOUBLE_EQ(f.d().store().getDouble("MYGUM", -1), static_cast<double>(c.myAfter));
        EXPECT_EQ(f.d().store().getInt64("CHGUM3", 0), c.aiAfter);
        EXPECT_EQ(GUM_MY + GUM_AI, c.myMoney + 1000);  // nothing made or lost
    }
}

// --- Carry-over -------------------------------------------------------------------------------

TEST(CarryOver, ButtonLabelFollowsMillgiAndIsGoneAtSixteen) {
    for (int m : {1, 2, 4, 8, 3})
        EXPECT_EQ(popupLayer::millgiLabelText(m), m == 1   ? 126
                                                  : m == 2 ? 127
                                                  : m == 4 ? 128
                                                  : m == 8 ? 129
                                                           : 130);
    PopupFixture f;
    resetRound();
    JUM_My = 7;
    MILLGI = 8;
    f.popup->dispWIN();
    EXPECT_EQ(buttonLabel(f, 100), f.text(129));
    EXPECT_TRUE(f.d().isTouchable(f.widget(100)));
    f.popup->closeDialog();
    MILLGI = 16;
    f.popup->dispWIN();
    EXPECT_FALSE(f.d().isShown(f.widget(100)));
    EXPECT_FALSE(f.d().isTouchable(f.widget(100)));
}

TEST(CarryOver, OkDoublesMillgiAndMovesNothingCancelReturnsWhereItCameFrom) {
    PopupFixture f;
    resetRound();
    JUM_My = 9;
    GUM_MY = 1000;
    GUM_AI = 5000;
    MILLGI = 2;
    f.popup->dispWIN();
    ASSERT_TRUE(f.tap(100));
    EXPECT_EQ(labelText(f.widget(1)), f.text(139));
    EXPECT_NE(f.widget(200), nullptr);  // cancel carries where it came from
    ASSERT_TRUE(f.tap(200));            // cancel: the win dialog again
    EXPECT_EQ(labelText(f.widget(1)), f.text(215));
    EXPECT_NE(f.widget(102), nullptr);
    ASSERT_TRUE(f.tap(100));
    ASSERT_TRUE(f.tap(101));  // OK
    EXPECT_EQ(f.caller.calls, std::vector<std::string>{"ok 8008"});
    EXPECT_EQ(MILLGI, 4);
    EXPECT_EQ(GUM_MY, 1000);
    EXPECT_EQ(GUM_AI, 5000);
    EXPECT_DOUBLE_EQ(f.d().store().getDouble("MYGUM", -1), -1);  // nothing saved
    EXPECT_EQ(f.openLayers(), 0);

    // Opened from the chongtong win, Cancel goes back to the chongtong win.
    f.popup->dispMilGi(200);
    ASSERT_TRUE(f.tap(300));
    EXPECT_EQ(lineAt(f, 320).rfind(f.text(270), 0), 0u);
    EXPECT_EQ(f.widget(300), nullptr);  // no free item there
}

TEST(CarryOver, FreeItemButtonShowsOnAboutFortyOneInAHundredWins) {
    PopupFixture f;
    resetRound();
    JUM_My = 7;
    UserMath::stream().seed(12345);
    int shown = 0;
    for (int i = 0; i < 400; ++i) {
        f.popup->dispWIN();
        if (f.widget(300)) {
            ++shown;
            EXPECT_EQ(f.popup->freeButton, f.widget(300));
        }
        f.popup->closeDialog();
    }
    EXPECT_GT(shown, 120);
    EXPECT_LT(shown, 210);
}

TEST(ResultDialogs, ThreePpukSidesOpenTheirOwnDialogs) {
    PopupFixture f;
    resetRound();
    PPUK_My = 3;
    f.popup->dispWIN();
    EXPECT_EQ(lineAt(f, 320).rfind(f.text(274), 0), 0u);
    f.popup->closeDialog();
    PPUK_My = 0;
    PPUK_Ai = 3;
    f.popup->dispFAIL();
    EXPECT_EQ(lineAt(f, 320).rfind(f.text(274), 0), 0u);
    EXPECT_EQ(labelText(f.widget(1)), f.text(216));
}

// What a settlement saved is what the next start reads: a win, then the opponent's bankruptcy.
TEST(ResultDialogs, SettledMoneyAndBankruptcySurviveARestart) {
    PopupFixture f;
    resetRound();
    JUM_My = 10;
    GUM_MY = 1000;
    GUM_AI = 1500;
    CH3_PSN = 1;
    JUM_GUMEK = 200;
    f.popup->dispWIN();
    ASSERT_TRUE(f.tap(101));  // 10 x 200 = 2000 > 1500: the opponent goes bankrupt
    f.d().restart();
    GUM_MY = CH3_GUM = 0;
    CH3_PSN = JUM_GUMEK = 0;
    UtilImage::loadMYGUM();
    UtilImage::loadCHARGUM();
    UtilImage::loadPASAN();
    UtilImage::loadJUM_GUM();
    EXPECT_EQ(GUM_MY, 2500);
    EXPECT_EQ(CH3_PSN, 2);
    EXPECT_EQ(JUM_GUMEK, 400);
    EXPECT_EQ(CH3_GUM, 900000);
}

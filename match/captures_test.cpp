// Capture cases of a real round from fixed deals, and the pee payment, the deck's end and the
// bak marks on the real table.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/headless_session.h"
#include "engine/armature.h"
#include "test_support/match_fixture.h"
#include "util/user_math.h"

namespace {

struct PlayLog : MatchObserver {
    std::vector<PlayRecord> plays;
    void onPlay(gameRun&, const PlayRecord& p) override { plays.push_back(p); }
};

bool has(const std::vector<std::string>& events, const char* e) {
    return std::find(events.begin(), events.end(), e) != events.end();
}

std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The user leads from a fixed deal; an observer records the settled plays.
struct CaptureScenario : ::testing::Test {
    MatchFixture m;
    PlayLog log;
    void SetUp() override { setMatchObserver(&log); }
    void TearDown() override { setMatchObserver(nullptr); }

    gameRun* start(const std::vector<int>& floor, const std::vector<int>& mine,
                   const std::vector<int>& theirs, const std::vector<int>& deckTop) {
        setFixedDeal(composeDeal(floor, mine, theirs, deckTop, 0));
        setFixedLeader(0);
        if (!m.start(1) || !m.waitUserTurn()) return nullptr;
        return m.game();
    }
    // Plays a hand card and waits until the turn has gone to the opponent.
    bool playAndSettle(int card) {
        return m.tapHandCard(card) &&
               m.waitUntil([] { return Static::getInstance()->whoseTurn == 1; }, 10);
    }
    eng::Armature* effect(gameRun* g, const char* movement) {
        for (eng::Node* n : g->children())
            if (auto* a = dynamic_cast<eng::Armature*>(n))
                if (a->currentMovement() == movement) return a;
        return nullptr;
    }
};

// Months one card each on the floor; the user's hand meets eight of them.
const std::vector<int> kFloor = {2, 6, 10, 14, 18, 22, 26, 30};
const std::vector<int> kMine = {3, 7, 11, 15, 19, 23, 27, 31, 34, 38};
const std::vector<int> kTheirs = {35, 36, 39, 40, 42, 43, 46, 47, 24, 28};

// floor: 2 (Jan) ...   user plays 3 (Jan) onto 2, turns up 49, 50 and then 12 (Mar) onto 10.
// Both bonus cards lie on the January pile and go to the user with it; 12 takes 10.
TEST_F(CaptureScenario, BonusCardsTurnedInARowGoToTheMover) {
    gameRun* g = start(kFloor, kMine, kTheirs, {49, 50, 12});
    ASSERT_TRUE(g);
    const int deckBefore = g->deckPos;
    ASSERT_TRUE(playAndSettle(3));
    EXPECT_EQ(g->deckPos, deckBefore + 3);
    EXPECT_EQ(sorted(m.captured(0)), (std::vector<int>{2, 3, 10, 12, 49, 50}));
    ASSERT_EQ(log.plays.size(), 1u);
    EXPECT_EQ(log.plays[0].turnedUp, (std::vector<int>{49, 50, 12}));
    EXPECT_EQ(sorted(log.plays[0].captured), (std::vector<int>{2, 3, 10, 12, 49, 50}));
    EXPECT_TRUE(has(log.plays[0].events, "bonus"));
    EXPECT_EQ(g->lastLanding.bonusCount, 2);
}

// floor: 2 (Jan) ...   user plays 3 onto 2 and turns up 4, the third January card: a ppuk on
// the first play. Nothing is captured, the three stay stuck, and the turn goes over only when
// the ppuk animation has ended and the first-ppuk payment dialog opens.
TEST_F(CaptureScenario, FirstPlayPpukHandsOverWhenItsAnimationEnds) {
    gameRun* g = start(kFloor, kMine, kTheirs, {4, 12});
    ASSERT_TRUE(g);
    const int64_t sumBefore = GUM_MY + GUM_AI;
    ASSERT_TRUE(m.tapHandCard(3));
    ASSERT_TRUE(m.waitUntil([&] { return effect(g, "ani_poo") != nullptr; }, 10));
    EXPECT_EQ(PPUK_My, 1);
    EXPECT_EQ(Static::getInstance()->whoseTurn, 0);
    EXPECT_TRUE(g->blockLayout->isVisible());
    EXPECT_TRUE(g->aiLayer->popupBusy);

    ASSERT_TRUE(m.waitUntil([&] { return g->popup->isDialogOpen(); }, 10));
    EXPECT_EQ(effect(g, "ani_poo"), nullptr);
    EXPECT_EQ(Static::getInstance()->whoseTurn, 1);
    EXPECT_TRUE(m.captured(0).empty());
    objPos* pile = g->badak[0];
    EXPECT_TRUE(pile->isStacked);
    EXPECT_EQ(pile->stackOwner, 0);
    EXPECT_EQ(m.floor()[0], (std::vector<int>{2, 3, 4}));
    ASSERT_EQ(log.plays.size(), 1u);
    EXPECT_TRUE(has(log.plays[0].events, "ppuk"));
    EXPECT_TRUE(log.plays[0].captured.empty());

    // The opponent waits for the payment to close; then money has only changed hands.
    m.d().advance(3);
    EXPECT_EQ(g->aiPlayCount, 0);
    eng::Label* ok = m.d().findByText("확인");
    ASSERT_TRUE(ok);
    ASSERT_TRUE(m.d().tap(ok->parent()));
    EXPECT_EQ(GUM_MY + GUM_AI, sumBefore);
    ASSERT_TRUE(m.waitUserTurn());
    EXPECT_EQ(g->aiPlayCount, 1);
}

// The opponent leads and plays 3 onto the floor's 2, turning up 4: its first-play ppuk. The
// turn comes to the user only when the animation has ended; the payment dialog then closes by
// itself and the user has paid five points, money only changing hands.
TEST_F(CaptureScenario, OpponentFirstPlayPpukPaysAfterItsAnimation) {
    setFixedDeal(composeDeal(kFloor, kTheirs, kMine, {4, 12}, 1));
    setFixedLeader(1);
    ASSERT_TRUE(m.start(1));
    gameRun* g = m.game();
    ASSERT_TRUE(m.waitUntil([&] { return Static::getInstance()->whoseTurn == 1; }, 5));
    const int64_t myBefore = GUM_MY, sumBefore = GUM_MY + GUM_AI;
    g->aiLayer->setAiSleep();  // the move the driver would make, made now
    g->callSetOtherClick(MatchFixture::card(3)->paeIdx);
    ASSERT_TRUE(m.waitUntil([&] { return effect(g, "ani_poo") != nullptr; }, 10));
    EXPECT_EQ(PPUK_Ai, 1);
    EXPECT_EQ(Static::getInstance()->whoseTurn, 1);
    ASSERT_TRUE(m.waitUntil([&] { return g->popup->isDialogOpen(); }, 10));
    EXPECT_EQ(Static::getInstance()->whoseTurn, 0);
    EXPECT_TRUE(g->badak[0]->isStacked);
    EXPECT_EQ(g->badak[0]->stackOwner, 1);
    ASSERT_TRUE(m.waitUserTurn());
    EXPECT_EQ(GUM_MY, myBefore - 5 * JUM_GUMEK);
    EXPECT_EQ(GUM_MY + GUM_AI, sumBefore);
}

// floor: 2 (Jan) ...   user plays 3 onto 2, turns up 49 (it lies on the January pile), then 4:
// a ppuk. The bonus card stays on the stuck pile with the three, nothing is captured and no
// pee is owed; whoever takes the pile later takes the bonus card too.
TEST_F(CaptureScenario, BonusCardOfAPpukTurnStaysOnTheStuckPile) {
    gameRun* g = start(kFloor, kMine, kTheirs, {49, 4, 12});
    ASSERT_TRUE(g);
    ASSERT_TRUE(m.tapHandCard(3));
    ASSERT_TRUE(m.waitUntil([&] { return g->popup->isDialogOpen(); }, 10));
    EXPECT_TRUE(m.captured(0).empty());
    EXPECT_TRUE(m.captured(1).empty());
    objPos* pile = g->badak[0];
    EXPECT_TRUE(pile->isStacked);
    EXPECT_EQ(pile->bonusNum1, 49);
    EXPECT_EQ(m.floor()[0], (std::vector<int>{2, 3, 4, 49}));
    EXPECT_EQ(g->peeStealCount, 0);
    EXPECT_TRUE(g->turnGain.empty());
    ASSERT_EQ(log.plays.size(), 1u);
    EXPECT_EQ(log.plays[0].turnedUp, (std::vector<int>{49, 4}));
    EXPECT_TRUE(log.plays[0].peeTaken.empty());
}

// A ppuk animation that never ends (a broken asset: here one of a minute) still hands the turn
// over and opens the payment dialog, 5 s of frame time after it began.
TEST_F(CaptureScenario, HangingPpukAnimationGivesUpAfterFiveSeconds) {
    gameRun* g = start(kFloor, kMine, kTheirs, {4, 12});
    ASSERT_TRUE(g);
    eng::ArmatureCache::shared().clear();
    eng::ArmatureCache::shared().loadFrom("go_eff_re",
                                          "armature go_eff_re\nmovement ani_poo 60 once\n");
    ASSERT_TRUE(m.tapHandCard(3));
    ASSERT_TRUE(m.waitUntil([&] { return effect(g, "ani_poo") != nullptr; }, 10));
    const double began = m.d().time();
    ASSERT_TRUE(m.waitUntil([&] { return g->popup->isDialogOpen(); }, 10));
    EXPECT_NEAR(m.d().time() - began, 5.0, 0.1);
    EXPECT_EQ(Static::getInstance()->whoseTurn, 1);
    eng::ArmatureCache::shared().clear();
}

// A third ppuk while playing ends the round at once in that side's favour.
TEST_F(CaptureScenario, ThirdPpukEndsTheRound) {
    gameRun* g = start(kFloor, kMine, kTheirs, {4, 12});
    ASSERT_TRUE(g);
    PPUK_My = 2;
    ASSERT_TRUE(m.tapHandCard(3));
    ASSERT_TRUE(m.waitUntil([&] { return g->step == 4; }, 10));
    EXPECT_EQ(PPUK_My, 3);
    EXPECT_EQ(WHO_WIN, 0);
    EXPECT_NE(effect(g, "ani_3poo"), nullptr);
    EXPECT_EQ(Static::getInstance()->whoseTurn, 0);
}

// floor: 2 3 (a January pair) 6 10 ...   user plays 1, the third January card, onto the pair
// and turns up 4, the fourth: ttadak. All four are captured without a choice, it counts as a
// ppuk (so on the first play it is paid as a first ppuk), and the ttadak voice plays.
TEST_F(CaptureScenario, TtadakTakesAllFourWithoutAChoice) {
    gameRun* g = start({2, 3, 6, 10, 14, 18, 22, 26}, {1, 7, 11, 15, 19, 23, 27, 31, 34, 38},
                       kTheirs, {4, 12});
    ASSERT_TRUE(g);
    ASSERT_TRUE(playAndSettle(1));
    EXPECT_NE(m.d().findByText("첫뻑"), nullptr);
    EXPECT_EQ(sorted(m.captured(0)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(PPUK_My, 1);
    EXPECT_TRUE(g->lastLanding.ttadak);
    EXPECT_TRUE(m.d().heard("fx/fx_dak_m.mp3") || m.d().heard("fx/fx_dak_w.mp3"));
    ASSERT_EQ(log.plays.size(), 1u);
    EXPECT_TRUE(has(log.plays[0].events, "ttadak"));
}

// floor: no September card.   user plays 34 (Sep) to an empty place and turns up 33 (Sep):
// a kiss, both cards go to the user.
TEST_F(CaptureScenario, KissTakesThePlayedAndTheTurnedCard) {
    gameRun* g = start(kFloor, kMine, {35, 36, 39, 40, 42, 43, 46, 47, 24, 28}, {33, 12});
    ASSERT_TRUE(g);
    ASSERT_TRUE(playAndSettle(34));
    EXPECT_EQ(sorted(m.captured(0)), (std::vector<int>{33, 34}));
    EXPECT_TRUE(m.d().heard("fx/fx_kiss_m.mp3") || m.d().heard("fx/fx_kiss_w.mp3"));
    ASSERT_EQ(log.plays.size(), 1u);
    EXPECT_TRUE(has(log.plays[0].events, "kiss"));
}

// floor: 1 2 3 (three Januaries dealt: one stuck pile) 6 10 14 18 22.   user plays 4, the
// fourth: the whole pile is the user's.
TEST_F(CaptureScenario, DealtStackedPileIsTakenByTheFourthCard) {
    gameRun* g = start({1, 2, 3, 6, 10, 14, 18, 22}, {4, 7, 11, 15, 19, 23, 27, 31, 34, 38},
                       kTheirs, {29, 12});
    ASSERT_TRUE(g);
    ASSERT_TRUE(playAndSettle(4));
    std::vector<int> got = m.captured(0);
    for (int c : {1, 2, 3, 4}) EXPECT_NE(std::find(got.begin(), got.end(), c), got.end()) << c;
    ASSERT_EQ(log.plays.size(), 1u);
    EXPECT_TRUE(has(log.plays[0].events, "ppuk_taken"));
}

// floor: 3 4 (two single pees of January) 6 10 ...   user plays 1 onto them: no dialog, the
// first one is taken, the other stays on the floor.
TEST_F(CaptureScenario, PairOfSinglePeesNeedsNoChoice) {
    gameRun* g = start({3, 4, 6, 10, 14, 18, 22, 26}, {1, 7, 11, 15, 19, 23, 27, 31, 34, 38},
                       kTheirs, {9, 12});
    ASSERT_TRUE(g);
    ASSERT_TRUE(playAndSettle(1));
    EXPECT_FALSE(g->popup->isDialogOpen());
    std::vector<int> got = sorted(m.captured(0));
    EXPECT_EQ(got, (std::vector<int>{1, 3, 9, 10}));
    bool fourOnFloor = false;
    for (const auto& pile : m.floor()) fourOnFloor |= pile == std::vector<int>{4};
    EXPECT_TRUE(fourOnFloor);
}

// Sweeps, kisses and ppuks against the hand's and the round's last card, on the real table.
// The floor is cut down to [2 Jan] [6 Feb] before the play; its other six cards, all single
// pees (15 19 23 27 31 35), are laid into the opponent's pee pile, so a pee owed shows as 15
// leaving it. The user's hand count (cards held when the play began) and play count are set
// just before the touch.
//   sweep: 3 takes 2, the turned 7 takes 6: the floor is empty, one pee (15) is taken;
//          with the last card of the hand it is no sweep and no pee.
//   kiss:  34 (Sep) goes to an empty place, the turned 33 takes it back: one pee;
//          with the last card both are captured and nothing more.
//   ppuk:  3 onto 2, the turned 4 is January again: stuck, nothing captured (a later play, so
//          no payment dialog); on the tenth play the three are captured instead.
TEST(CaptureLastCard, SweepKissAndPpukByHandAndPlayCount) {
    struct Case {
        const char* name;
        int play;
        std::vector<int> deckTop;
        int handCount;  // -1: as dealt
        int playsBefore;
        std::vector<int> captured;
        std::vector<int> oppPeesLeft;
        const char* event;  // expected among the play's events, or null
        const char* absent;
        int ppuk;
    };
    const std::vector<int> pees = {15, 19, 23, 27, 31, 35};
    const std::vector<int> allPees = pees;
    const std::vector<int> rest = {19, 23, 27, 31, 35};
    const Case cases[] = {
        {"sweep", 3, {7, 12}, -1, 0, {2, 3, 6, 7, 15}, rest, "sweep", nullptr, 0},
        {"sweep with the last card", 3, {7, 12}, 1, 0, {2, 3, 6, 7}, allPees, nullptr, "sweep", 0},
        {"kiss", 34, {33, 12}, -1, 0, {15, 33, 34}, rest, "kiss", nullptr, 0},
        {"kiss with the last card", 34, {33, 12}, 1, 0, {33, 34}, allPees, nullptr, "kiss", 0},
        {"ppuk", 3, {4, 12}, -1, 3, {}, allPees, "ppuk", nullptr, 1},
        {"ppuk on the last play", 3, {4, 12}, 1, 9, {2, 3, 4}, allPees, nullptr, "ppuk", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        PlayLog log;
        setMatchObserver(&log);
        setFixedDeal(composeDeal({2, 6, 15, 19, 23, 27, 31, 35},
                                 {3, 10, 11, 14, 18, 22, 26, 30, 34, 38},
                                 {36, 39, 40, 42, 43, 46, 47, 24, 28, 44}, c.deckTop, 0));
        setFixedLeader(0);
        ASSERT_TRUE(m.start(1) && m.waitUserTurn());
        gameRun* g = m.game();
        for (std::size_t i = 0; i < pees.size(); ++i) {
            objPos* place = g->badak[i + 2];
            objPae* p = MatchFixture::card(place->paeNum1);
            ASSERT_EQ(place->paeNum1, pees[i]);
            place->reSetVal();
            paeView(p)->faceImage->setVisible(false);
            paeView(p)->shadowImage->setVisible(false);
            objPos* s = g->othPeePile[i];
            s->isUsed = true;
            s->paeIdx1 = p->paeIdx;
            s->paeNum1 = p->paeNum;
            s->month = p->month;
        }
        g->othPeeCount = static_cast<int>(pees.size());
        if (c.handCount >= 0) g->myHandCount = c.handCount;
        g->myPlayCount = c.playsBefore;
        const int64_t myMoney = GUM_MY;

        ASSERT_TRUE(m.tapHandCard(c.play));
        ASSERT_TRUE(m.waitUntil([&] { return !log.plays.empty(); }, 10));
        ASSERT_TRUE(m.waitUntil([&] { return g->aniQueue.empty() && !g->aniBusy; }, 10));
        EXPECT_EQ(sorted(m.captured(0)), c.captured);
        std::vector<int> left;
        for (objPos* s : g->othPeePile)
            if (s->isUsed) left.push_back(s->paeNum1);
        EXPECT_EQ(sorted(left), c.oppPeesLeft);
        if (c.event) {
            EXPECT_TRUE(has(log.plays[0].events, c.event));
        }
        if (c.absent) {
            EXPECT_FALSE(has(log.plays[0].events, c.absent));
        }
        EXPECT_EQ(PPUK_My, c.ppuk);
        const bool swept = has(log.plays[0].events, "sweep");
        EXPECT_EQ(m.d().heard("fx/fx_clear_m.mp3") || m.d().heard("fx/fx_clear_w.mp3"), swept);
        const bool kissed = has(log.plays[0].events, "kiss");
        EXPECT_EQ(m.d().heard("fx/fx_kiss_m.mp3") || m.d().heard("fx/fx_kiss_w.mp3"), kissed);
        EXPECT_EQ(GUM_MY, myMoney);
        setMatchObserver(nullptr);
    }
}

// floor: [1 2] (Jan bright, ribbon) [5 6] (Feb animal, ribbon) 10 14 18 22.   user plays 3
// onto the January pair and turns up 7 onto the February pair: two choices in one turn. The
// played card's pile is asked first (appended last), then the turned card's; each dialog takes
// the card touched, and the turn settles after the second answer.
TEST_F(CaptureScenario, TwoChoicesInOneTurnAreAskedPlayedPileFirst) {
    gameRun* g = start({1, 2, 5, 6, 10, 14, 18, 22}, {3, 9, 11, 15, 19, 23, 27, 31, 35, 39},
                       {8, 12, 16, 20, 24, 28, 32, 36, 40, 44}, {7});
    ASSERT_TRUE(g);
    auto button = [&](int num) -> eng::Button* {
        if (!g->popup->dialogPanel) return nullptr;
        return dynamic_cast<eng::Button*>(
            g->popup->dialogPanel->getChildByTag(MatchFixture::card(num)->paeIdx + 2000));
    };
    auto touchable = [&](int num) { return m.d().isTouchable(button(num)); };
    ASSERT_TRUE(m.tapHandCard(3));
    ASSERT_TRUE(m.waitUntil([&] { return touchable(2); }, 10));
    EXPECT_TRUE(touchable(1));
    EXPECT_FALSE(touchable(5));
    ASSERT_TRUE(m.d().tap(button(2)));
    ASSERT_TRUE(m.waitUntil([&] { return touchable(5); }, 10));
    EXPECT_TRUE(touchable(6));
    EXPECT_EQ(Static::getInstance()->whoseTurn, 0);
    ASSERT_TRUE(m.d().tap(button(5)));
    ASSERT_TRUE(m.waitUntil([] { return Static::getInstance()->whoseTurn == 1; }, 10));
    EXPECT_EQ(sorted(m.captured(0)), (std::vector<int>{2, 3, 5, 7}));
    std::vector<int> onFloor;
    for (const auto& pile : m.floor()) onFloor.insert(onFloor.end(), pile.begin(), pile.end());
    EXPECT_EQ(sorted(onFloor), (std::vector<int>{1, 6, 10, 14, 18, 22}));
}

// The real table at the user's first turn, for the operations that need no play.
struct CaptureTable : CaptureScenario {
    gameRun* g = nullptr;
    void SetUp() override {
        CaptureScenario::SetUp();
        g = start(kFloor, kMine, kTheirs, {12, 50, 1});
        ASSERT_TRUE(g);
    }
    // Lays card numbers into the opponent's pee pile, places 0, 1, ...
    void giveOpponentPees(const std::vector<int>& cards) {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            objPos* s = g->othPeePile[i];
            s->isUsed = true;
            s->paeNum1 = cards[i];
            s->paeIdx1 = MatchFixture::card(cards[i])->paeIdx;
            s->month = Static::getMonthOfPae(cards[i]);
        }
        g->othPeeCount = static_cast<int>(cards.size());
    }
};

// Two points from a single and a double pee: only the double moves, to the user's next free
// pee place, with a pee-to-pee move queued; the opponent's counter drops by one.
TEST_F(CaptureTable, PeePaymentMovesTheChosenCards) {
    giveOpponentPees({35, 42});
    g->curPlay.clear();
    g->curPlay.side = 0;
    const std::size_t queued = g->aniQueue.size();
    g->getOtherPees(2);
    EXPECT_EQ(g->othPeeCount, 1);
    EXPECT_EQ(g->myPeeCount, 1);
    EXPECT_TRUE(g->othPeePile[0]->isUsed);
    EXPECT_FALSE(g->othPeePile[1]->isUsed);
    EXPECT_EQ(g->myPeePile[0]->paeNum1, 42);
    ASSERT_EQ(g->aniQueue.size(), queued + 1);
    EXPECT_EQ(g->aniQueue[g->aniQueue.size() - 1]->type, gameRun::kAniPeeToPee);
    EXPECT_FLOAT_EQ(g->aniQueue[g->aniQueue.size() - 1]->toX,
                    slotLayout::placeOf(g->myPeePile[0]).x);
    EXPECT_EQ(g->curPlay.peeTaken, (std::vector<int>{42}));
    g->aniQueue.clear();
}

// Turning up past the last deck card gives nothing and moves nothing.
TEST_F(CaptureTable, TurnUpNeverReadsPastTheDeck) {
    const int end = static_cast<int>(centAry->size());
    g->deckPos = end;
    const std::size_t queued = g->aniQueue.size();
    EXPECT_EQ(g->upSetPae(g->badak[0], end), nullptr);
    EXPECT_EQ(g->upSetPae(g->badak[0], end + 5), nullptr);
    EXPECT_EQ(g->deckPos, end);
    EXPECT_EQ(g->aniQueue.size(), queued);
}

// A place-holder played while every month lies on the floor: a bonus card turned up goes onto
// the first pile (there is no empty place) and is the mover's; the card after it takes its pile.
//   floor: places 0-7 as dealt (months 1-8), places 8-11 given months 9-12; deck: 50, then 1.
TEST_F(CaptureTable, PlaceHolderWithAFullFloorLaysTheBonusOnTheFirstPile) {
    g->curPlay.clear();
    g->curPlay.side = 0;
    g->curPlay.card = 52;
    int place = 8;
    for (int c : {35, 39, 42, 46}) {
        objPos* s = g->badak[static_cast<std::size_t>(place++)];
        s->isUsed = true;
        s->paeNum1 = c;
        s->paeIdx1 = MatchFixture::card(c)->paeIdx;
        s->month = Static::getMonthOfPae(c);
    }
    g->deckPos = MatchFixture::card(50)->paeIdx;
    ASSERT_EQ(MatchFixture::card(1)->paeIdx, g->deckPos + 1);
    g->endMovePoktanBtnToBadak();
    EXPECT_EQ(g->lastLanding.bonusPlace, 0);
    EXPECT_EQ(g->badak[0]->bonusNum1, 50);
    EXPECT_EQ(g->lastLanding.turnedPlace, 0);
    EXPECT_EQ(g->curPlay.turnedUp, (std::vector<int>{50, 1}));
    const std::vector<int> gain = listOf(g->turnGain);
    EXPECT_NE(std::find(gain.begin(), gain.end(), MatchFixture::card(50)->paeIdx), gain.end());
    EXPECT_NE(std::find(gain.begin(), gain.end(), MatchFixture::card(2)->paeIdx), gain.end());
    ASSERT_GE(g->aniQueue.size(), 2u);
    EXPECT_EQ(g->aniQueue[0]->type, gameRun::kAniUpSetBonus);
    EXPECT_FLOAT_EQ(g->aniQueue[0]->toX, slotLayout::placeOf(g->badak[0]).x + 15);
    g->aniQueue.clear();
    g->aniQueueActive = false;
}

// A place-holder played with one empty place left: the bonus card turned up takes that place,
// and the card after it, of the one month missing from the floor, has nowhere else to go. It
// lies down on the bonus card's place (the bonus is the mover's anyway) and the turn settles.
//   floor: places 0-7 as dealt (months 1-8), places 8-10 given months 9-11, place 11 empty;
//   deck: 50, then 45 (December).
TEST_F(CaptureScenario, PlaceHolderWithOnePlaceLeftStillSettles) {
    gameRun* g = start(kFloor, kMine, kTheirs, {12, 50, 45});
    ASSERT_TRUE(g);
    g->curPlay.clear();
    g->curPlay.side = 0;
    g->curPlay.card = 52;
    int place = 8;
    for (int c : {35, 39, 42}) {
        objPos* s = g->badak[static_cast<std::size_t>(place++)];
        s->isUsed = true;
        s->paeNum1 = c;
        s->paeIdx1 = MatchFixture::card(c)->paeIdx;
        s->month = Static::getMonthOfPae(c);
    }
    ++g->myPlayCount;
    g->deckPos = MatchFixture::card(50)->paeIdx;
    g->endMovePoktanBtnToBadak();
    EXPECT_EQ(g->lastLanding.bonusPlace, 11);
    EXPECT_EQ(g->lastLanding.turnedPlace, 11);
    EXPECT_EQ(g->lastLanding.moveType, gameRun::kAniCloseToBadakEmpty);
    EXPECT_EQ(g->badak[11]->paeNum1, 45);
    ASSERT_TRUE(m.waitUntil([] { return Static::getInstance()->whoseTurn == 1; }, 10));
    EXPECT_EQ(m.captured(0), (std::vector<int>{50}));
    bool decemberOnFloor = false;
    for (const auto& pile : m.floor()) decemberOnFloor |= pile == std::vector<int>{45};
    EXPECT_TRUE(decemberOnFloor);
}

// The marks follow the multiplier: the opponent's pee-bak mark shows when the user has 10 pee
// points and the opponent fewer than 8, none at all included.
TEST_F(CaptureTable, BakMarksShowExactlyWhenThePenaltyWouldApply) {
    objJumsu& me = Static::tally(0);
    objJumsu& ai = Static::tally(1);
    me.resetJumsu();
    ai.resetJumsu();
    me.peePoints = 10;
    ai.peePoints = 0;
    ai.gwangCount = 3;
    me.tenCount = 7;
    ai.tenCount = 5;
    g->checkBAK();
    EXPECT_TRUE(g->othBakMark3->isVisible());
    EXPECT_TRUE(g->myBakMark1->isVisible());
    EXPECT_FALSE(g->othBakMark2->isVisible());
    EXPECT_FALSE(g->myBakMark2->isVisible());
    EXPECT_FALSE(g->othBakMark1->isVisible());
    EXPECT_FALSE(g->myBakMark3->isVisible());
    ai.peePoints = 8;
    ai.tenCount = 4;
    g->checkBAK();
    EXPECT_FALSE(g->othBakMark3->isVisible());
    EXPECT_TRUE(g->othBakMark2->isVisible());
    me.resetJumsu();
    ai.resetJumsu();
}

// Many bot rounds: after every settled play each of the round's cards lies in exactly one
// place (deck, a hand, a floor pile, a capture pile), and a sweep is reported exactly when the
// landing decision foresaw one (plays that left a choice are left out: the choice decides).
struct CardAccounting : MatchObserver {
    int plays = 0, sweeps = 0, failures = 0;
    std::string first;
    void fail(const std::string& why) {
        if (!failures++) first = why;
    }
    void onPlay(gameRun& g, const PlayRecord& p) override {
        ++plays;
        if (const std::string bad = misplacedCards(g); !bad.empty())
            fail(bad + " after play " + std::to_string(plays));
        const bool sweep = has(p.events, "sweep");
        sweeps += sweep;
        if (!p.fromHandBonus && p.card != 52 && p.oneOfTwoPick < 0 && !g.lastLanding.oneOfTwo &&
            sweep != g.lastLanding.sweep)
            fail("sweep foreseen " + std::to_string(g.lastLanding.sweep) + " at play " +
                 std::to_string(plays));
    }
};

TEST(CaptureSimulation, EveryCardInOnePlaceAndSweepsAsDecided) {
    for (const char* player : {"ai", "random"}) {
        GameFixture f;
        CardAccounting check;
        std::FILE* out = std::tmpfile();
        HeadlessSession session;
        session.out = out;
        session.rounds = 30;
        session.player = player;
        session.checker = &check;
        GUM_MY = 100000000;  // enough for every round
        UtilImage::saveMYGUM();
        UserMath::stream().seed(7);
        EXPECT_EQ(runHeadlessSession(*nativeAppCreate(), session), 0) << player;
        std::fclose(out);
        EXPECT_GT(check.plays, 300) << player;
        EXPECT_EQ(check.failures, 0) << player << ": " << check.first;
    }
}

}  // namespace

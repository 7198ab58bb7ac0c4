#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "test_support/match_fixture.h"
#include "util/user_math.h"

using eng::Vec2;

namespace {

// Months 1-8 on the floor, 1-10 in each hand, one card of a month per place: nothing gathers.
const std::vector<int> kFloor = {1, 5, 9, 13, 17, 21, 25, 29};
const std::vector<int> kMine = {2, 6, 10, 14, 18, 22, 26, 30, 34, 38};
const std::vector<int> kTheirs = {3, 7, 11, 15, 19, 23, 27, 31, 35, 39};

constexpr float kHandX[10] = {67, 178, 290, 401, 512, 624, 736, 848, 959, 1071};

Vec2 slotPoint(const objPos* s, float offset = 0) {
    return {slotLayout::placeOf(s).x + offset, 640 - (slotLayout::placeOf(s).y + offset)};
}

void expectAt(const eng::Node* n, Vec2 p, const std::string& what) {
    ASSERT_NE(n, nullptr) << what;
    EXPECT_NEAR(n->position().x, p.x, 0.01) << what;
    EXPECT_NEAR(n->position().y, p.y, 0.01) << what;
}

struct Recorder : MatchObserver {
    int rounds = 0, setups = 0;
    std::vector<std::string> deckChanges;
    void onRound(gameRun&) override { ++rounds; }
    void onSetup(gameRun&) override { ++setups; }
    void onDeckChanged(gameRun&, const char* why) override { deckChanges.push_back(why); }
};

struct ObserverScope {
    explicit ObserverScope(MatchObserver* o) { setMatchObserver(o); }
    ~ObserverScope() { setMatchObserver(nullptr); }
};

}  // namespace

// Deck indices 0-3 and 14-17 go to the floor, 4-8 and 18-22 to the hand dealt first (the
// non-leader's), 9-13 and 23-27 to the leader's; each card glides from the deck to its place.
TEST(RoundStart, DealFollowsTheDeckOrderAndTheLeaderReceivesSecond) {
    for (int leader : {0, 1}) {
        SCOPED_TRACE(leader);
        MatchFixture m;
        Recorder rec;
        ObserverScope obs(&rec);
        FixedDealScope deal(kFloor, kMine, kTheirs, {}, leader);
        ASSERT_TRUE(m.enter(1));
        gameRun* g = m.game();
        ASSERT_TRUE(m.waitStep(2, 10));
        EXPECT_EQ(rec.rounds, 1);
        EXPECT_EQ(g->deckPos, 28);
        EXPECT_EQ(g->firstPlayer, leader);
        EXPECT_TRUE(g->blockLayout->isVisible());
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(g->badak[k]->paeNum1, kFloor[k]);
            expectAt(paeView(MatchFixture::card(kFloor[k]))->faceImage.get(),
                     slotPoint(g->badak[k]), "floor " + std::to_string(k));
        }
        for (int k = 8; k < 12; ++k) EXPECT_FALSE(g->badak[k]->isUsed);
        for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(g->myHand[k]->paeNum1, kMine[k]);
            EXPECT_EQ(g->othHand[k]->paeNum1, kTheirs[k]);
            expectAt(paeView(MatchFixture::card(kMine[k]))->handButton.get(), {kHandX[k], 74},
                     "hand " + std::to_string(k));
            expectAt(paeView(MatchFixture::card(kTheirs[k]))->faceImage.get(),
                     slotPoint(g->othHand[k]), "opponent " + std::to_string(k));
        }

        // Between the first batch of hands (from 0.6 x speedFactor s) and the second (from
        // 1.2 x speedFactor s) only the hand dealt first has landed.
        const float sf = g->speedFactor;
        const double dealt = m.d().time();
        m.d().advance(1.0 * sf + 0.05);
        objPae* mine0 = MatchFixture::card(kMine[0]);
        objPae* theirs0 = MatchFixture::card(kTheirs[0]);
        EXPECT_EQ(paeView(theirs0)->miniImage->isVisible(), leader == 0);
        EXPECT_EQ(paeView(mine0)->handButton->isVisible(), leader == 1);
        EXPECT_FALSE(paeView(MatchFixture::card(kFloor[4]))->faceImage->isVisible());

        // Play begins 5.3 x speedFactor s after the deal began; the table stays blocked until.
        m.d().advance(5.3 * sf - (m.d().time() - dealt) - 0.05);
        EXPECT_EQ(g->step, 2);
        EXPECT_TRUE(g->blockLayout->isVisible());
        ASSERT_TRUE(m.waitStep(3, 0.2));
        EXPECT_NEAR(m.d().time() - dealt, 5.3 * sf, 1.0 / 30);
        EXPECT_EQ(rec.setups, 1);
        m.d().advance(0.2);
        for (int k = 0; k < 10; ++k) {
            objPae* p = MatchFixture::card(kMine[k]);
            EXPECT_TRUE(paeView(p)->handButton->isVisible());
            EXPECT_FALSE(paeView(p)->backImage->isVisible());
            EXPECT_TRUE(paeView(p)->shadowImage->isVisible());
            expectAt(paeView(p)->handButton.get(), {64.0f + 112.0f * k, 74},
                     "sorted " + std::to_string(k));
            EXPECT_TRUE(paeView(MatchFixture::card(kTheirs[k]))->miniImage->isVisible());
        }
        for (int k = 0; k < 8; ++k) {
            objPae* p = MatchFixture::card(kFloor[k]);
            EXPECT_TRUE(paeView(p)->faceImage->isVisible());
            EXPECT_TRUE(paeView(p)->shadowImage->isVisible());
        }
        // The deck: 22 backs fanned from (430, 400), the next card on top.
        for (int i = 28; i < 50; ++i) {
            objPae* p = Static::getPaeObj(i);
            EXPECT_TRUE(paeView(p)->backImage->isVisible()) << i;
            expectAt(paeView(p)->backImage.get(), {430 + 0.4f * i, 400 - 0.2f * i}, "deck");
            EXPECT_EQ(paeView(p)->backImage->localZOrder(), 50 - i);
        }
        EXPECT_TRUE(m.d().heard("fx/fx_badak.mp3"));
        EXPECT_TRUE(m.d().heard("fx/fx_paeup.mp3"));
        EXPECT_EQ(Static::getInstance()->whoseTurn, leader);
    }
}

// Bonus cards dealt to the floor go to the leader's junk pile and the next deck card takes the
// place, again if that one is a bonus card too (three passes at most).
//   case A: 49 on place 0, 50 on place 5; deck 28, 29 replace them
//   case B: 49 on place 2; the deck's 28 is 50, so 29 ends on place 2 (50 leaves while its
//           back is still gliding in: it must not leave its shadow on the floor)
TEST(RoundStart, FloorBonusCardsGoToTheLeadersJunkPile) {
    struct Case {
        std::vector<int> floor, deckTop;
        int leader;
        std::vector<std::pair<int, int>> placeCard;  // floor place, card after the set-up
    } cases[] = {
        {{49, 5, 9, 13, 17, 50, 25, 29}, {33, 37}, 0, {{0, 33}, {5, 37}}},
        {{49, 5, 9, 13, 17, 50, 25, 29}, {33, 37}, 1, {{0, 33}, {5, 37}}},
        {{1, 5, 49, 13, 17, 21, 25, 29}, {50, 33}, 0, {{2, 33}}},
        {{1, 5, 49, 13, 17, 21, 25, 29}, {50, 33}, 1, {{2, 33}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "leader " << c.leader << " place " << c.placeCard[0].first);
        MatchFixture m;
        FixedDealScope deal(c.floor, kMine, kTheirs, c.deckTop, c.leader);
        ASSERT_TRUE(m.start(1));
        m.d().advance(0.3);
        gameRun* g = m.game();
        EXPECT_EQ(g->deckPos, 30);
        for (auto [place, card] : c.placeCard) {
            EXPECT_EQ(g->badak[place]->paeNum1, card);
            EXPECT_TRUE(paeView(MatchFixture::card(card))->faceImage->isVisible());
        }
        const PosArray& pile = c.leader == 1 ? g->othPeePile : g->myPeePile;
        const PosArray& other = c.leader == 1 ? g->myPeePile : g->othPeePile;
        std::vector<int> inPile;
        for (objPos* s : pile)
            if (s->isUsed) inPile.push_back(s->paeNum1);
        std::sort(inPile.begin(), inPile.end());
        EXPECT_EQ(inPile, (std::vector<int>{49, 50}));
        for (objPos* s : other) EXPECT_FALSE(s->isUsed);
        EXPECT_EQ(c.leader == 1 ? g->othPeeCount : g->myPeeCount, 2);
        for (objPos* s : pile)
            if (s->isUsed)
                expectAt(paeView(MatchFixture::card(s->paeNum1))->pileImage.get(), slotPoint(s),
                         "pile");
        for (int b : {49, 50}) {
            objPae* p = MatchFixture::card(b);
            EXPECT_TRUE(paeView(p)->pileImage->isVisible()) << b;
            EXPECT_FALSE(paeView(p)->faceImage->isVisible()) << b;
            EXPECT_FALSE(paeView(p)->backImage->isVisible()) << b;
            EXPECT_FALSE(paeView(p)->shadowImage->isVisible()) << b;
        }
        for (const auto& place : m.floor())
            for (int n : place) EXPECT_FALSE(Static::isBonusPae(n));
    }
}

// Cards of one month dealt to different places end on the earliest place: two make a pile of
// two, three a stack dealt that way, four go to the leader's piles at once.
//   place:   0  1  2  3  4  5  6  7
//   deal A:  1  5  9  2  6 13  7 17    month 1 twice, month 2 three times
//   deal B:  9 10  1 11  5 12 13 17    month 3 all four (9 bright, 10 ribbon, 11, 12 pee)
TEST(RoundStart, MonthsGatherOnTheEarliestPlaceAndFourGoToTheLeader) {
    {
        MatchFixture m;
        FixedDealScope deal({1, 5, 9, 2, 6, 13, 7, 17}, {}, {}, {}, 0);
        ASSERT_TRUE(m.start(1));
        m.d().advance(0.3);
        gameRun* g = m.game();
        const objPos* one = g->badak[0];
        EXPECT_EQ(one->paeNum1, 1);
        EXPECT_EQ(one->paeNum2, 2);
        EXPECT_LT(one->paeIdx3, 0);
        EXPECT_FALSE(one->isStacked);
        const objPos* two = g->badak[1];
        EXPECT_EQ(two->paeNum1, 5);
        EXPECT_EQ(two->paeNum2, 6);
        EXPECT_EQ(two->paeNum3, 7);
        EXPECT_TRUE(two->isStacked);
        EXPECT_EQ(two->stackOwner, -1);
        for (int k : {3, 4, 6}) EXPECT_FALSE(g->badak[k]->isUsed) << k;
        EXPECT_EQ(g->badak[2]->paeNum1, 9);
        EXPECT_EQ(g->badak[5]->paeNum1, 13);
        EXPECT_EQ(g->badak[7]->paeNum1, 17);
        // The gathered faces fan out by 17 per card over the first.
        expectAt(paeView(MatchFixture::card(2))->faceImage.get(), slotPoint(one, 17), "second");
        expectAt(paeView(MatchFixture::card(7))->faceImage.get(), slotPoint(two, 34), "third");
    }
    for (int leader : {0, 1}) {
        SCOPED_TRACE(leader);
        MatchFixture m;
        FixedDealScope deal({9, 10, 1, 11, 5, 12, 13, 17}, {}, {}, {}, leader);
        ASSERT_TRUE(m.start(1));
        m.d().advance(1.0);
        gameRun* g = m.game();
        EXPECT_FALSE(g->badak[0]->isUsed);
        for (int k : {1, 3, 5}) EXPECT_FALSE(g->badak[k]->isUsed) << k;
        std::vector<int> taken = m.captured(leader), none = m.captured(1 - leader);
        std::sort(taken.begin(), taken.end());
        EXPECT_EQ(taken, (std::vector<int>{9, 10, 11, 12}));
        EXPECT_TRUE(none.empty());
        const PosArray& gwang = leader ? g->othGwangPile : g->myGwangPile;
        EXPECT_EQ(gwang[0]->paeNum1, 9);
        for (int n : {9, 10, 11, 12}) {
            EXPECT_TRUE(paeView(MatchFixture::card(n))->pileImage->isVisible()) << n;
            EXPECT_FALSE(paeView(MatchFixture::card(n))->faceImage->isVisible()) << n;
        }
        for (const auto& place : m.floor()) EXPECT_EQ(place.size(), 1u);
    }
}

// The card that replaces a floor bonus card is still gliding in from the deck when the months
// gather: it lands where it goes, face up, and a card that goes on to the leader's piles leaves
// no face or shadow on the floor.
//   place:   0  1  2  3  4  5  6  7     deck 28 = 12 (month 3) or 2 (month 1)
//   deal A:  9 10 11 49  1  5 13 17    12 replaces 49 on place 3, joins 9-11: four to the leader
//   deal B: 49  9 10 11  1  5 13 17    12 replaces 49 on place 0 and takes 9-11 there: four
//   deal C:  1 49  5  9 13 17 21 25    2 replaces 49 on place 1 and joins 1 on place 0
TEST(RoundStart, AReplacementStillGlidingInGathersWithItsMonth) {
    struct Case {
        std::vector<int> floor;
        int replacement;
        bool four;
    } cases[] = {
        {{9, 10, 11, 49, 1, 5, 13, 17}, 12, true},
        {{49, 9, 10, 11, 1, 5, 13, 17}, 12, true},
        {{1, 49, 5, 9, 13, 17, 21, 25}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor[0]);
        MatchFixture m;
        FixedDealScope deal(c.floor, {14, 16, 18, 22, 26, 30, 34, 38, 42, 46},
                            {15, 19, 20, 23, 27, 31, 35, 39, 43, 47}, {c.replacement}, 0);
        ASSERT_TRUE(m.start(1));
        m.d().advance(1.0);
        gameRun* g = m.game();
        objPae* p = MatchFixture::card(c.replacement);
        EXPECT_FALSE(paeView(p)->backImage->isVisible());
        if (c.four) {
            std::vector<int> taken = m.captured(0);
            std::sort(taken.begin(), taken.end());
            EXPECT_EQ(taken, (std::vector<int>{9, 10, 11, 12, 49}));
            EXPECT_FALSE(paeView(p)->faceImage->isVisible());
            EXPECT_FALSE(paeView(p)->shadowImage->isVisible());
            EXPECT_TRUE(paeView(p)->pileImage->isVisible());
        } else {
            EXPECT_EQ(g->badak[0]->paeNum2, 2);
            EXPECT_FALSE(g->badak[1]->isUsed);
            EXPECT_TRUE(paeView(p)->faceImage->isVisible());
            EXPECT_TRUE(paeView(p)->shadowImage->isVisible());
            expectAt(paeView(p)->faceImage.get(), slotPoint(g->badak[0], 17), "face");
            expectAt(paeView(p)->shadowImage.get(), slotPoint(g->badak[0], 17), "shadow");
        }
    }
}
// What each side can see of a month: floor (all cards of a pile), both sides' piles, and its
// own hand.
TEST(RoundStart, GoodunjaCountsTheFloorThePilesAndTheOwnHand) {
    MatchFixture m;
    //  floor: months 1 (1, 2), 2 (5), 3 (9), 4 (13), 5 (17), 6 (21), 7 (25)
    //  user:  3, 4, 10, 11, ...; opponent: 6, 7, 12, ...
    FixedDealScope deal({1, 5, 9, 13, 17, 21, 25, 2}, {3, 4, 10, 11, 14, 18, 22, 26, 30, 34},
                        {6, 7, 12, 15, 19, 23, 27, 31, 35, 39}, {}, 0);
    ASSERT_TRUE(m.start(1));
    gameRun* g = m.game();
    g->CheckGoodunJa();
    int mine[13] = {}, theirs[13] = {};
    for (const auto& place : m.floor())
        for (int n : place) ++mine[Static::getMonthOfPae(n)], ++theirs[Static::getMonthOfPae(n)];
    for (int n : m.hand(0)) ++mine[Static::getMonthOfPae(n)];
    for (int n : m.hand(1)) ++theirs[Static::getMonthOfPae(n)];
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(OPEN_MINE[month], mine[month]) << month;
        EXPECT_EQ(OPEN_OTHE[month], theirs[month]) << month;
    }
    EXPECT_EQ(OPEN_MINE[1], 4);  // 1, 2 on the floor, 3 and 4 in hand: all of month 1 known
    EXPECT_EQ(OPEN_OTHE[1], 2);
    EXPECT_EQ(OPEN_OTHE[2], 3);  // 5 on the floor, 6 and 7 in its hand
}

TEST(RoundStart, CarryOverBannerShowsTheMultiplierPicture) {
    struct Case {
        int millgi;
        bool shown;
        const char* picture;
    } cases[] = {{1, false, "mission5.png"},  {2, true, "mission5.png"},
                 {4, true, "mission7.png"},   {8, true, "mission9.png"},
                 {16, true, "mission10.png"}, {3, true, "mission5.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.millgi);
        MatchFixture m;
        ASSERT_TRUE(m.enter(1));
        MILLGI = c.millgi;
        ASSERT_TRUE(m.waitStep(2, 10));
        gameRun* g = m.game();
        auto* banner = g->tableLayout->getChildByTag(23);
        auto* figure = dynamic_cast<eng::ImageView*>(g->tableLayout->getChildByTag(24));
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(banner->isVisible(), c.shown);
        EXPECT_EQ(figure->isVisible(), c.shown);
        EXPECT_EQ(figure->picture().name, c.picture);
    }
}

TEST(RoundStart, ShuffleIsAPermutationDrawnFromTheSeed) {
    std::vector<int> decks[2];
    for (auto& deck : decks) {
        MatchFixture m;
        ASSERT_TRUE(m.enter(1));
        UserMath::stream().seed(77);
        ASSERT_TRUE(m.waitStep(1, 10));
        for (objPae* p : *centAry) deck.push_back(p->paeNum);
        // The round's deck is the record; the shuffle buffer is left empty.
        EXPECT_EQ(deck, std::vector<int>(tableRound().deck, tableRound().deck + 50));
        EXPECT_EQ(std::count(std::begin(allPaes), std::end(allPaes), 0), 50);
        std::vector<int> sorted = deck;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> all(50);
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(sorted, all);
        for (int i = 0; i < 50; ++i) {
            objPae* p = Static::getPaeObj(i);
            EXPECT_EQ(p->paeIdx, i);
            EXPECT_EQ(p->month, p->paeNum > 48 ? 0 : (p->paeNum - 1) / 4 + 1);
            EXPECT_EQ(paeView(p)->handButton->tag(), 1500 + i);
            EXPECT_EQ(paeView(p)->faceImage->tag(), 1200 + i);
            EXPECT_EQ(paeView(p)->pileImage->tag(), 1300 + i);
        }
    }
    EXPECT_EQ(decks[0], decks[1]);
}

// The stake the save holds is the table's round's, through the table's start and its rounds.
TEST(RoundStart, TheSavedStakeIsTheRoundsStake) {
    MatchFixture m;
    m.d().store().setInt("JUMGUM", 400);
    ASSERT_TRUE(m.start(1));
    EXPECT_EQ(tableRound().stake, 400);
    m.game()->gameStartIni();
    EXPECT_EQ(JUM_GUMEK, 400);
}

// The per-round reset: the level draw, and nothing of an earlier round left in the queues.
TEST(RoundStart, RoundResetDrawsTheLevelAndEmptiesTheQueues) {
    MatchFixture m;
    ASSERT_TRUE(m.start(1));
    gameRun* g = m.game();

    PC_LEVEL = 5;
    PC_CHANGE = 0;
    CHAR_LEVEL = 3;
    for (int k = 0; k < 20; ++k) g->gameStartIni();
    EXPECT_EQ(CHAR_LEVEL, 3);  // no draw without a change chance
    EXPECT_EQ(PER_Gwang, LevelData::getInstance()->getLevelValue(3, 0));

    PC_CHANGE = 100;  // the draw never exceeds 100: always a random level
    bool sawOther = false;
    for (int k = 0; k < 50; ++k) {
        g->gameStartIni();
        EXPECT_GE(CHAR_LEVEL, 0);
        EXPECT_LE(CHAR_LEVEL, 10);
        sawOther |= CHAR_LEVEL != 5;
    }
    EXPECT_TRUE(sawOther);

    g->aniQueue.push_back(eng::make<objAni>());
    g->effectQueue.push_back(eng::make<objAni>());
    g->armQueue.push_back(eng::make<objAni>());
    g->turnPlayed.push_back(1);
    g->turnGain.push_back(2);
    g->turnPending.push_back(3);
    g->aniQueueActive = g->aniBusy = g->zzokRigged = true;
    JUM_My = 9;
    GO_Ai = 2;
    g->aiLayer->popupBusy = g->aiLayer->decisionHold = true;
    g->gameStartIni();
    EXPECT_TRUE(g->aniQueue.empty());
    EXPECT_TRUE(g->effectQueue.empty());
    EXPECT_TRUE(g->armQueue.empty());
    EXPECT_TRUE(g->turnPlayed.empty() && g->turnGain.empty() && g->turnPending.empty());
    EXPECT_FALSE(g->aniQueueActive || g->aniBusy || g->zzokRigged);
    EXPECT_FALSE(g->aiLayer->popupBusy || g->aiLayer->decisionHold);
    EXPECT_EQ(JUM_My, 0);
    EXPECT_EQ(GO_Ai, 0);
    EXPECT_EQ(WHO_WIN, -1);
    EXPECT_FALSE(g->myInfo->goIcon->isVisible());
    EXPECT_FALSE(g->myInfo->scoreIcon->isVisible());
}

// Before the opponent's turn the deck may be arranged so its next turn-up matches a kind of
// floor card.
//   floor: 1 (bright, month 1), 6 (ribbon, month 2), 11 15 19 23 27 31 (pees, months 3-8)
//   deck:  33 (month 9, on no floor pile) first, or 7 (month 2) for the no-match arrangement
TEST(RoundStart, LevelArrangementBringsAMatchingCardForward) {
    struct Case {
        const char* name;
        int gwang, dblPee, pee, five, ten, nothing, zzok;
        int charLevel;
        int top;
        bool enabled;
        const char* why;  // "" nothing changes
        bool rigged;
    } cases[] = {
        {"bright", 100, 0, 0, 0, 0, 0, 0, 1, 33, true, "gwang", false},
        {"pee", 0, 0, 100, 0, 0, 0, 0, 1, 33, true, "pee", false},
        {"ribbon", 0, 0, 0, 100, 0, 0, 0, 1, 33, true, "five", false},
        {"no animal on the floor", 0, 0, 0, 0, 100, 0, 0, 1, 33, true, "", false},
        {"nothing", 0, 0, 0, 0, 0, 100, 0, 1, 7, true, "nothing", false},
        {"kiss only", 0, 0, 0, 0, 0, 0, 100, 1, 33, true, "", true},
        {"level 10", 100, 100, 100, 100, 100, 100, 100, 10, 33, true, "", false},
        {"fixture off", 100, 0, 0, 0, 0, 0, 100, 1, 33, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        Recorder rec;
        ObserverScope obs(&rec);
        FixedDealScope deal({1, 6, 11, 15, 19, 23, 27, 31}, {2, 10, 14, 18, 22, 26, 30, 34, 38, 42},
                            {3, 12, 16, 20, 24, 28, 32, 35, 39, 43}, {c.top}, 0);
        ASSERT_TRUE(m.start(1));
        gameRun* g = m.game();
        setFixedDealArrangements(c.enabled);
        PER_Gwang = c.gwang, PER_DblPee = c.dblPee, PER_Miss = 0, PER_Pee = c.pee;
        PER_Five = c.five, PER_Ten = c.ten, PER_Not = c.nothing, PER_Zzok = c.zzok;
        CHAR_LEVEL = c.charLevel;
        rec.deckChanges.clear();
        const int before = Static::getPaeObj(g->deckPos)->paeNum;
        g->zzokRigged = true;
        g->checkChangePaeFromLevel();
        EXPECT_EQ(g->zzokRigged, c.rigged);
        const objPae* next = Static::getPaeObj(g->deckPos);
        std::vector<int> floorMonths;
        for (const auto& place : m.floor()) floorMonths.push_back(Static::getMonthOfPae(place[0]));
        const bool onFloor = std::count(floorMonths.begin(), floorMonths.end(), next->month) > 0;
        if (*c.why) {
            ASSERT_EQ(rec.deckChanges.size(), 1u);
            EXPECT_EQ(rec.deckChanges[0], c.why);
            EXPECT_EQ(onFloor, std::string(c.why) != "nothing");
        } else {
            EXPECT_TRUE(rec.deckChanges.empty());
            EXPECT_EQ(next->paeNum, before);
        }
        if (std::string(c.why) == "gwang") {
            EXPECT_EQ(next->month, 1);
        }
    }
}

// The rigged kiss: when the opponent plays a card to an empty place the next turn-up becomes a
// card of its month (a kiss); a card played onto a pile of its month leaves the deck alone, as
// the exchange would give the opponent a stuck pile.
//   floor: months 1-8; opponent hand: 3 (month 1, on the floor) and 33 (month 9, not)
//   deck:  41, 42, 43, 44, then the rest ascending: 34 is the first of month 9
TEST(RoundStart, RiggedKissOnlyWhenThePlayedCardGoesToAnEmptyPlace) {
    for (int played : {33, 3}) {
        SCOPED_TRACE(played);
        MatchFixture m;
        FixedDealScope deal(kFloor, kMine, {3, 33, 7, 11, 15, 19, 23, 27, 31, 35}, {41, 42, 43, 44},
                            1);
        ASSERT_TRUE(m.start(1));
        gameRun* g = m.game();
        ASSERT_EQ(Static::getInstance()->whoseTurn, 1);
        g->aiLayer->setAiSleep();
        const int deckPos = g->deckPos;
        const int top = Static::getPaeObj(deckPos)->paeNum;
        g->zzokRigged = true;
        g->callSetOtherClick(MatchFixture::card(played)->paeIdx);
        EXPECT_FALSE(g->zzokRigged);
        const int now = Static::getPaeObj(deckPos)->paeNum;
        if (played == 33)
            EXPECT_EQ(Static::getMonthOfPae(now), 9);
        else
            EXPECT_EQ(now, top);
        // The turn-up then meets the card just played: a kiss, or a plain capture of month 1.
        ASSERT_TRUE(m.waitUserTurn());
        EXPECT_EQ(g->lastLanding.kiss, played == 33);
    }
}

// A new shuffle takes the cards of an earlier round off the table: the table holds one set of
// card pictures, and the new round's deck is dealt from deck index 0 again.
TEST(RoundStart, ANewShuffleLeavesOneSetOfCardsOnTheTable) {
    MatchFixture m;
    FixedDealScope deal(kFloor, kMine, kTheirs, {}, 0);
    ASSERT_TRUE(m.start(1));
    gameRun* g = m.game();
    const std::size_t widgets = g->tableLayout->childCount();
    for (PosArray* a : {&g->badak, &g->myHand, &g->othHand, &g->myPeePile, &g->othPeePile})
        Static::clearAllPaes(a);
    g->Shuffle_PAE();
    EXPECT_EQ(g->tableLayout->childCount(), widgets);
    EXPECT_EQ(centAry->size(), 50u);
    ASSERT_TRUE(m.waitStep(3, 20));
    EXPECT_EQ(g->deckPos, 28);
    EXPECT_EQ(m.hand(0), kMine);
    EXPECT_EQ(g->tableLayout->childCount(), widgets);
}

#include "rules/landing.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "state/globals.h"
#include "test_support/rules_fixture.h"

using landing::Card;
using landing::Decision;
using landing::From;
using landing::Meet;
using landing::Play;

namespace {

// Deck index = card number - 1 throughout, as in the rules tests.
Card card(int num) {
    return {num - 1, num};
}

struct Pile {
    int place;
    std::vector<int> cards;
    bool stacked = false;
    std::vector<int> bonus = {};
    bool bomb = false;
};

struct Case {
    const char* name;
    From from;
    int played;  // card number, 0 for a place-holder
    int place;
    std::vector<Pile> floor;
    std::vector<int> deck;
    int playCount;
    int handAtStart;
    const char* expect;
};

std::string list(const char* tag, const int* b, const int* e) {
    if (b == e) return "";
    std::string s = std::string(" ") + tag + "[";
    for (const int* p = b; p != e; ++p) s += (p == b ? "" : ",") + std::to_string(*p + 1);
    return s + "]";
}

// One line per decision, card numbers (not deck indices) in the lists:
//   played=<meet> bonus=<n>@<place> turned=<card>:<meet>@<place> type=<3|4> off=<5|10>
//   S[played pile's extra gain] P[addPlayed] G[addGain] W[addPending] pee=<n> ppuk+<n> flags
std::string summary(const Decision& d) {
    std::ostringstream o;
    o << "played=" << landing::meetName(d.playedMeets);
    if (d.bonusCount) o << " bonus=" << d.bonusCount << "@" << d.bonusPlace;
    if (d.turned.idx >= 0)
        o << " turned=" << d.turned.num << ":" << landing::meetName(d.turnedMeets) << "@"
          << d.turnedPlace << " type=" << d.moveType;
    else
        o << " deck-empty";
    if (d.moveOffset != 10) o << " off=" << d.moveOffset;
    o << list("S", d.playedGain.begin(), d.playedGain.end());
    o << list("P", d.addPlayed.begin(), d.addPlayed.end());
    o << list("G", d.addGain.begin(), d.addGain.end());
    o << list("W", d.addPending.begin(), d.addPending.end());
    if (d.peeSteal) o << " pee=" << d.peeSteal;
    if (d.ppukCount) o << " ppuk+" << d.ppukCount;
    if (d.bomb) o << " bomb";
    if (d.takesStack) o << " takes-stack";
    if (d.ppuk) o << " ppuk";
    if (d.lastPlayTriple) o << " last-triple";
    if (d.kiss) o << (d.kissCounts ? " kiss" : " kiss-last");
    if (d.ttadak) o << " ttadak";
    if (d.turnedTakesStack) o << " turned-takes-stack";
    if (d.oneOfTwo) o << " choice";
    if (d.sweep) o << " sweep";
    if (d.pendingKiss) o << " !kiss";
    if (d.pendingGet) o << " !get";
    if (d.pendingBeat) o << " !beat";
    return o.str();
}

class LandingTest : public RulesTest {
  protected:
    PosArray* floorOf(const std::vector<Pile>& piles) {
        PosArray* f = slots(12);
        for (const Pile& p : piles) {
            objPos* s = (*f)[static_cast<std::size_t>(p.place)];
            s->isUsed = true;
            int* idx[] = {&s->paeIdx1, &s->paeIdx2, &s->paeIdx3};
            int* num[] = {&s->paeNum1, &s->paeNum2, &s->paeNum3};
            for (std::size_t k = 0; k < p.cards.size(); ++k) {
                *idx[k] = p.cards[k] - 1;
                *num[k] = p.cards[k];
            }
            if (!p.cards.empty()) s->month = Static::getMonthOfPae(p.cards[0]);
            s->isStacked = p.stacked;
            if (p.bonus.size() > 0) s->bonusIdx1 = p.bonus[0] - 1, s->bonusNum1 = p.bonus[0];
            if (p.bonus.size() > 1) s->bonusIdx2 = p.bonus[1] - 1, s->bonusNum2 = p.bonus[1];
            s->bombPending = p.bomb;
        }
        return f;
    }

    static Play playOf(const Case& c) {
        Play p;
        p.from = c.from;
        if (c.played) p.played = card(c.played);
        p.place = c.place;
        p.playCount = c.playCount;
        p.handAtStart = c.handAtStart;
        for (std::size_t k = 0; k < c.deck.size() && k < 3; ++k) p.deck[k] = card(c.deck[k]);
        return p;
    }
};

// Months: m holds cards 4m-3 .. 4m (1 bright, 2 ribbon, 3 and 4 pee in January; 5 animal in
// February ...). Bonus cards 49 and 50. For From::Empty the floor already holds the played card
// on its place, as the play leaves it.
// clang-format off
const Case kCases[] = {
    // [1] [5]; 2 onto [1], turns 9 (no March on the floor): 9 lies alone on place 2.
    {"one, turned to an empty place", From::Pile, 2, 0, {{0, {1}}, {1, {5}}}, {9}, 3, 8,
     "played=one turned=9:nothing@2 type=4"},
    // [1] [5]; 2 onto [1], turns 6 onto [5]: 6 and 5 are taken, the floor is empty: sweep.
    {"one each, sweep", From::Pile, 2, 0, {{0, {1}}, {1, {5}}}, {6}, 3, 8,
     "played=one turned=6:one@1 type=3 P[6] G[5] sweep"},
    // The same sweep with the last card of the hand is no sweep.
    {"one each, last card no sweep", From::Pile, 2, 0, {{0, {1}}, {1, {5}}}, {6}, 10, 1,
     "played=one turned=6:one@1 type=3 P[6] G[5]"},
    // [1] [13]; 2 onto [1], turns 3 (January again): a ppuk on plays 1-9, nothing taken.
    {"ppuk", From::Pile, 2, 0, {{0, {1}}, {1, {13}}}, {3}, 4, 7,
     "played=one turned=3:one@0 type=3 ppuk+1 ppuk"},
    // ... on the tenth play the three are taken instead.
    {"triple on the last play", From::Pile, 2, 0, {{0, {1}}, {1, {13}}}, {3}, 10, 1,
     "played=one turned=3:one@0 type=3 P[3] last-triple"},
    // [1,2] [13]; 3 onto the pair, turns 9 to an empty place: the pair waits for a choice.
    {"two, choice left", From::Pile, 3, 0, {{0, {1, 2}}, {1, {13}}}, {9}, 2, 9,
     "played=two turned=9:nothing@2 type=4 W[1] choice"},
    // [1,2]; 3 onto the pair, turns 4: all four meet (ttadak), both floor cards taken, one pee,
    // counted as a ppuk; the floor is left empty: also a sweep.
    {"ttadak", From::Pile, 3, 0, {{0, {1, 2}}}, {4}, 5, 6,
     "played=two turned=4:two@0 type=3 P[4] G[1,2] pee=1 ppuk+1 ttadak sweep !beat"},
    // ... with the last card: captured, no pee, no count, no announcement.
    {"ttadak on the last play", From::Pile, 3, 0, {{0, {1, 2}}, {1, {13}}}, {4}, 10, 1,
     "played=two turned=4:two@0 type=3 P[4] G[1,2] ttadak"},
    // [1,2] [5,6]; 3 onto January, turns 7 onto February: two choices, asked last first.
    {"two and two", From::Pile, 3, 0, {{0, {1, 2}}, {1, {5, 6}}}, {7}, 2, 9,
     "played=two turned=7:two@1 type=3 P[7] W[5,1] choice"},
    // [1] [5,6]; 2 takes 1, turns 7 onto the February pair: its choice waits.
    {"one, turned onto two", From::Pile, 2, 0, {{0, {1}}, {1, {5, 6}}}, {7}, 2, 9,
     "played=one turned=7:two@1 type=3 P[7] W[5] choice"},
    // [1,3,4 stacked] [5]; 2 takes the stuck pile: its other two cards and one pee.
    {"played takes a stacked pile", From::Pile, 2, 0, {{0, {1, 3, 4}, true}, {1, {5}}}, {9}, 2,
     9, "played=stacked turned=9:nothing@2 type=4 S[3,4] pee=1 takes-stack"},
    // A stuck pile with a bonus card on it: the bonus goes too and takes one more pee.
    {"played takes a stacked pile with a bonus", From::Pile, 2, 0,
     {{0, {1, 3, 4}, true, {49}}, {1, {5}}}, {9}, 2, 9,
     "played=stacked turned=9:nothing@2 type=4 S[3,4,49] pee=2 takes-stack"},
    // [13] [5,7,8 stacked +50]; 14 takes 13, turns 6 onto the stuck pile: all of it, two pees,
    // and nothing is left on the floor.
    {"turned takes a stacked pile", From::Pile, 14, 0, {{0, {13}}, {1, {5, 7, 8}, true, {50}}},
     {6}, 2, 9, "played=one turned=6:stacked@1 type=3 P[6] G[5,7,8,50] pee=2 "
                "turned-takes-stack sweep !get"},
    // Place 0 holds the played 1 (no January before); turns 2: a kiss, one pee, floor empty.
    {"kiss and sweep", From::Empty, 1, 0, {{0, {1}}}, {2}, 3, 8,
     "played=nothing turned=2:one@0 type=3 P[2] G[1] pee=1 kiss sweep !kiss"},
    // A kiss with the last card of the hand takes both cards but no pee, no announcement.
    {"kiss with the last card", From::Empty, 1, 0, {{0, {1}}, {1, {5}}}, {2}, 10, 1,
     "played=nothing turned=2:one@0 type=3 P[2] G[1] kiss-last"},
    // Played 1 to place 1 beside [5]; turns 9: 9 goes to the next empty place.
    {"empty, turned to the next empty", From::Empty, 1, 1, {{0, {5}}, {1, {1}}}, {9}, 3, 8,
     "played=nothing turned=9:nothing@2 type=4"},
    // Played 1 to place 1 beside [5,6]; turns 7 onto the pair: choice.
    {"empty, turned onto two", From::Empty, 1, 1, {{0, {5, 6}}, {1, {1}}}, {7}, 3, 8,
     "played=nothing turned=7:two@0 type=3 P[7] W[5] choice"},
    // [1] [5]; 2 onto [1], turns 49 then 6: the bonus lies on the played pile.
    {"bonus then a card", From::Pile, 2, 0, {{0, {1}}, {1, {5}}}, {49, 6}, 3, 8,
     "played=one bonus=1@0 turned=6:one@1 type=3 P[6] G[5] sweep"},
    // Two bonus cards in a row, then 9: three deck cards turned.
    {"two bonus cards in a row", From::Pile, 2, 0, {{0, {1}}, {1, {5}}}, {49, 50, 9}, 3, 8,
     "played=one bonus=2@0 turned=9:nothing@2 type=4"},
    // Bonus then the ppuk card: a ppuk turn (the bonus stays on the stuck pile).
    {"bonus in a ppuk turn", From::Pile, 2, 0, {{0, {1}}, {1, {5}}}, {50, 3}, 2, 9,
     "played=one bonus=1@0 turned=3:one@0 type=3 ppuk+1 ppuk"},
    // The bomb's last card lands on the bomb-pending pile.
    {"bomb pile", From::Pile, 4, 0, {{0, {1}, false, {}, true}, {1, {5}}}, {9}, 2, 9,
     "played=one turned=9:nothing@2 type=4 bomb"},
    // Place-holder played: 6 turned onto [5], offset 5, no kiss possible.
    {"place-holder onto one", From::Bomb, 0, -1, {{0, {1}}, {1, {5}}}, {6}, 4, 7,
     "played=nothing turned=6:one@1 type=3 off=5 P[6] G[5]"},
    // Place-holder: bonus 49 on the first empty place (2), 9 on the next one (3).
    {"place-holder, bonus and no match", From::Bomb, 0, -1, {{0, {1}}, {1, {5}}}, {49, 9}, 4, 7,
     "played=nothing bonus=1@2 turned=9:nothing@3 type=4"},
    // Place-holder with every month on the floor: the bonus lies on the first pile.
    {"place-holder, floor full", From::Bomb, 0, -1,
     {{0, {1}}, {1, {5}}, {2, {9}}, {3, {13}}, {4, {17}}, {5, {21}}, {6, {25}}, {7, {29}},
      {8, {33}}, {9, {37}}, {10, {41}}, {11, {45}}},
     {50, 2}, 4, 7, "played=nothing bonus=1@0 turned=2:one@0 type=3 off=5 P[2] G[1]"},
    // Place-holder, one empty place (11) left: the bonus takes it and 45, of the one month
    // missing, lies down on the bonus's place.
    {"place-holder, bonus takes the last place", From::Bomb, 0, -1,
     {{0, {1}}, {1, {5}}, {2, {9}}, {3, {13}}, {4, {17}}, {5, {21}}, {6, {25}}, {7, {29}},
      {8, {33}}, {9, {37}}, {10, {41}}},
     {49, 45}, 4, 7, "played=nothing bonus=1@11 turned=45:nothing@11 type=4"},
    // The deck has run out: nothing is turned; a pile of two still waits for its choice.
    {"deck empty, one", From::Pile, 2, 0, {{0, {1}}, {1, {5}}}, {}, 10, 1,
     "played=one deck-empty"},
    {"deck empty, two", From::Pile, 3, 0, {{0, {1, 2}}}, {}, 10, 1,
     "played=two deck-empty W[1] choice"},
    {"deck empty after a bonus", From::Pile, 2, 0, {{0, {1}}, {1, {5}}}, {50}, 10, 1,
     "played=one bonus=1@0 deck-empty"},
};
// clang-format on

TEST_F(LandingTest, TableOfCases) {
    for (const Case& c : kCases) {
        PosArray* f = floorOf(c.floor);
        const Decision d = landing::decide(playOf(c), *f);
        EXPECT_EQ(summary(d), c.expect) << c.name;
        EXPECT_EQ(d.deckUsed, d.bonusCount + (d.turned.idx >= 0 ? 1 : 0)) << c.name;
    }
}

TEST_F(LandingTest, LayDownWritesThePpukAndTheNewPlace) {
    // [1] [5]; 2 onto [1], turns 3: the pile becomes 1,2,3 stacked, owned by the opponent.
    PosArray* f = floorOf({{0, {1}, false, {}, true}, {1, {5}}});
    Play p = playOf({"", From::Pile, 2, 0, {}, {3}, 2, 9, ""});
    Decision d = landing::decide(p, *f);
    landing::layDown(d, p, *f, 1);
    const objPos* s = (*f)[0];
    EXPECT_TRUE(s->isStacked);
    EXPECT_EQ(s->stackOwner, 1);
    EXPECT_EQ(s->paeNum2, 2);
    EXPECT_EQ(s->paeNum3, 3);
    EXPECT_FALSE(s->bombPending);

    // Turned 9 to the empty place 2: the place now holds it with its month.
    p.deck[0] = card(9);
    d = landing::decide(p, *f);
    landing::layDown(d, p, *f, 0);
    const objPos* t = (*f)[2];
    EXPECT_TRUE(t->isUsed);
    EXPECT_EQ(t->paeNum1, 9);
    EXPECT_EQ(t->paeIdx1, 8);
    EXPECT_EQ(t->month, 3);
}

TEST_F(LandingTest, DecidingLeavesTheFloorAlone) {
    PosArray* f = floorOf({{0, {1}, false, {}, true}});
    const Play p = playOf({"", From::Pile, 2, 0, {}, {3}, 2, 9, ""});
    landing::decide(p, *f);
    EXPECT_TRUE((*f)[0]->bombPending);
    EXPECT_FALSE((*f)[0]->isStacked);
    EXPECT_EQ((*f)[0]->paeIdx2, -1);
}

// The bak marks must show exactly when the multiplier applies its penalty step: with no other
// factor, getBaesu is 2 for one penalty and 0 for none.
TEST_F(LandingTest, BakMarksFollowTheMultiplier) {
    objJumsu& me = Static::tally(0);
    objJumsu& ai = Static::tally(1);
    const int pees[] = {0, 1, 7, 8, 9, 10, 13};
    for (int w : pees)
        for (int l : pees) {
            me.resetJumsu();
            ai.resetJumsu();
            me.peePoints = w;
            ai.peePoints = l;
            EXPECT_EQ(rulebook::peeBak(me, ai), Static::getBaesu(0) == 2) << w << " " << l;
        }
    for (int w = 0; w <= 9; ++w)
        for (int l = 0; l <= 9; ++l) {
            me.resetJumsu();
            ai.resetJumsu();
            me.tenCount = w;
            ai.tenCount = l;
            EXPECT_EQ(rulebook::mungBak(me, ai), Static::getBaesu(0) == 2) << w << " " << l;
        }
    for (int w = 0; w <= 4; ++w)
        for (int l = 0; l <= 2; ++l) {
            me.resetJumsu();
            ai.resetJumsu();
            me.gwangCount = w;
            ai.gwangCount = l;
            EXPECT_EQ(rulebook::gwangBak(me, ai), Static::getBaesu(0) == 2) << w << " " << l;
        }
    // A loser without a single pee is pee-bak too, as the multiplier counts it.
    me.resetJumsu();
    ai.resetJumsu();
    me.peePoints = 10;
    EXPECT_TRUE(rulebook::peeBak(me, ai));
}

// Which pees the other side hands over. Pile: card numbers by place; the answer lists the cards
// in the order they move (mission cards, the triple, doubles, singles).
TEST_F(LandingTest, PeePaymentsGiveUpMissionCardsAndTheTripleLast) {
    struct PeeCase {
        const char* name;
        std::vector<int> pile;
        int mission;  // MISSNUM_2
        int n;
        std::vector<int> taken;
    };
    const PeeCase cases[] = {
        {"one single of two", {3, 4}, 0, 1, {3}},
        {"only a double for one point", {42}, 0, 1, {42}},
        {"two points from a single and a double: the double alone", {3, 42}, 0, 2, {42}},
        {"three points from two singles and the triple: all, five points",
         {3, 50, 4},
         0,
         3,
         {50, 3, 4}},
        {"the triple goes whole for one point", {50}, 0, 1, {50}},
        {"a mission single is kept while another single pays", {3, 4}, 3, 1, {4}},
        {"a double pays before a mission single", {3, 49}, 3, 1, {49}},
        {"a mission single pays when nothing else can", {3}, 3, 1, {3}},
        {"mission double before the triple", {48, 50}, 48, 2, {48}},
        {"short pile: what there is", {3}, 0, 4, {3}},
        {"empty pile", {}, 0, 2, {}},
    };
    for (const PeeCase& c : cases) {
        MISSNUM_2 = c.mission;
        PosArray* pile = slots(28);
        for (std::size_t i = 0; i < c.pile.size(); ++i) put((*pile)[i], {c.pile[i]});
        onePees t;
        landing::choosePees(*pile, c.n, t);
        std::vector<int> got;
        auto add = [&](int place) {
            if (place >= 0) got.push_back((*pile)[static_cast<std::size_t>(place)]->paeNum1);
        };
        add(t.missionSingle1);
        add(t.missionSingle2);
        add(t.missionDouble);
        add(t.tripleBonus);
        for (int p : t.doubles) add(p);
        for (int p : t.singles) add(p);
        EXPECT_EQ(got, c.taken) << c.name;
    }
    MISSNUM_2 = 0;
}

}  // namespace

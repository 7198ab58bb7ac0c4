#include "rules/round.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/level_data.h"
#include "rules/static.h"

namespace {

// Every deal profile rearranges often and rigs kisses, so the level arrangements are played.
void busyProfiles() {
    std::string rows;
    for (int r = 1; r <= 10; ++r) rows += "1,40,25,25,25,25,25,25,25,30\n";
    LevelData::getInstance()->readLevelFrom(rows);
}

// Where each deck index lies now; every one of the 50 must be in exactly one place.
std::string misplaced(const Round& r) {
    const RoundState& s = r.state();
    int seen[kRoundCards] = {};
    auto at = [&](int idx) {
        if (idx >= 0 && idx < kRoundCards) ++seen[idx];
    };
    for (int i = s.deckPos; i < kRoundCards; ++i) at(i);
    for (const RoundSlot& f : s.floor) {
        if (!f.isUsed) continue;
        for (int idx : {f.paeIdx1, f.paeIdx2, f.paeIdx3, f.paeIdx4, f.bonusIdx1, f.bonusIdx2})
            at(idx);
    }
    for (const RoundSide& sd : s.sides) {
        for (const RoundSlot& h : sd.hand)
            if (h.isUsed && !h.isBombToken) at(h.paeIdx1);
        for (const RoundPile& p : sd.piles)
            for (int idx : p) at(idx);
    }
    // Cards in flight while a choice is open: played, not yet on the floor or in a pile.
    for (int i = 0; i < s.turn.played.n; ++i) at(s.turn.played.idx[i]);
    std::string bad;
    for (int i = 0; i < kRoundCards; ++i)
        if (seen[i] != 1) bad += " index " + std::to_string(i) + " x" + std::to_string(seen[i]);
    int numbers[51] = {};
    for (int i = 0; i < kRoundCards; ++i)
        if (s.deck[i] >= 1 && s.deck[i] <= 50) ++numbers[s.deck[i]];
    for (int c = 1; c <= 50; ++c)
        if (numbers[c] != 1)
            bad += " card " + std::to_string(c) + " x" + std::to_string(numbers[c]);
    return bad;
}

// A side's points counted afresh from its piles.
int recount(const RoundState& s, int side) {
    RoundTally t;
    const RoundSide& sd = s.side(side);
    for (int idx : sd.pile(PileKind::Gwang)) {
        ++t.gwangCount;
        if (s.deck[idx] == 45) t.hasRainGwang = true;
    }
    for (int idx : sd.pile(PileKind::Ten)) {
        ++t.tenCount;
        if (Static::isGodori(s.deck[idx])) ++t.godoriCount;
    }
    for (int idx : sd.pile(PileKind::Five)) {
        const int c = s.deck[idx];
        ++t.fiveCount;
        t.chungdanCount += Static::isChungdan(c);
        t.chodanCount += Static::isChodan(c);
        t.hongdanCount += Static::isHongdan(c);
    }
    for (int idx : sd.pile(PileKind::Pee)) t.peePoints += Static::getOneValue(s.deck[idx]);
    return Static::getJumsu(t);
}

// The months each side sees (floor, every pile, its own hand) counted afresh.
std::string openFault(const RoundState& s, int side) {
    int open[13] = {};
    for (const RoundSlot& f : s.floor)
        if (f.isUsed && f.month >= 0 && f.month <= 12)
            open[f.month] += 1 + (f.paeIdx2 >= 0) + (f.paeIdx3 >= 0);
    for (const RoundSide& sd : s.sides)
        for (const RoundPile& p : sd.piles)
            for (int idx : p) ++open[Static::getMonthOfPae(s.deck[idx])];
    for (const RoundSlot& h : s.side(side).hand)
        if (h.isUsed && !h.isBombToken && h.month >= 0 && h.month <= 12) ++open[h.month];
    for (int m = 0; m < 13; ++m)
        if (open[m] != s.side(side).open[m]) return "the open months are not those on the table";
    return "";
}

// Whenever a card may be played both hands are in order: by card number, a bomb's place-holder
// after the cards, empty slots last, each slot numbered by its place.
std::string handFault(const RoundState& s, int side) {
    const RoundSide& sd = s.side(side);
    int used = 0, last = 0;
    for (int i = 0; i < kHandSlots; ++i) {
        const RoundSlot& h = sd.hand[i];
        const int key = h.isUsed ? h.paeNum1 : 10000;
        if (key < last) return "the hand is out of order";
        if (h.slotNo != i) return "a hand slot has another place's number";
        last = key;
        used += h.isUsed;
    }
    return used == sd.handCount ? "" : "the hand's count is not its cards'";
}

// What the round waits for can be answered.
std::string stuck(const Round& r) {
    const RoundState& s = r.state();
    int legal[kHandSlots];
    switch (r.phase()) {
        case Phase::Play:
            return r.legalPlays(legal) > 0 ? "" : "nothing to play";
        case Phase::OneOfTwo: {
            int a = -1, b = -1;
            r.oneOfTwoCards(a, b);
            return a >= 0 && b >= 0 ? "" : "a choice of two without two cards";
        }
        case Phase::Shake: {
            for (const RoundSlot& h : s.side(s.pending.side).hand)
                if (h.isUsed && h.paeIdx1 == s.pending.card) return "";
            return "a shake of a card not in hand";
        }
        case Phase::GoStop:
            return s.pending.side == 0 || s.pending.side == 1 ? "" : "Go/Stop for nobody";
        case Phase::NineMonth:
        case Phase::Chongtong:
        case Phase::Mission:
        case Phase::CarryOver:
        case Phase::Over:
            return "";
        default:
            return "a phase before play";
    }
}

struct Outcome {
    std::vector<int> trace;  // every event's kind, side and value, then the winner and money
    std::string fault;
};

// One seeded round through Round alone, both sides choosing uniformly among legal moves.
Outcome playRound(uint32_t seed) {
    Outcome o;
    RandomStream game(seed), choices(seed ^ 0x9e3779b9u);
    RoundSetup setup;
    setup.leader = static_cast<int>(seed % 2);
    setup.opponent = 1 + static_cast<int>(seed % 9);
    setup.change = 40;
    setup.millgi = 1 << (seed % 4);
    setup.stake = 100;
    setup.moneyUser = 1000 + (seed % 7) * 300;  // sometimes less than a payment
    setup.moneyOpponent = 50000;
    Round r;
    auto record = [&](const Round::Events& evs) {
        for (const RoundEvent& e : evs) {
            o.trace.push_back(static_cast<int>(e.kind));
            o.trace.push_back(e.side);
            o.trace.push_back(e.value);
        }
    };
    const int64_t total = setup.moneyUser + setup.moneyOpponent;
    int64_t before = setup.moneyUser;
    record(r.deal(setup, game));
    for (int step = 0; r.phase() != Phase::Over; ++step) {
        const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
        if (step > 80) {
            o.fault = where + ": the round never ends";
            return o;
        }
        if (std::string bad = misplaced(r); !bad.empty()) {
            o.fault = where + ": cards out of place:" + bad;
            return o;
        }
        if (std::string bad = stuck(r); !bad.empty()) {
            o.fault = where + ": " + bad;
            return o;
        }
        if (r.phase() == Phase::Play)
            for (int side : {0, 1}) {
                std::string bad;
                if (r.state().side(side).points != recount(r.state(), side))
                    bad = "the points are not those of its piles";
                // The first turn is played on the deal's count, made before the floor's bonus
                // cards were replaced.
                else if (r.state().turnCount > 0)
                    bad = openFault(r.state(), side);
                if (bad.empty()) bad = handFault(r.state(), side);
                if (!bad.empty()) {
                    o.fault = where + ": side " + std::to_string(side) + ": " + bad;
                    return o;
                }
            }
        Round::Events evs;
        if (r.phase() == Phase::Play) {
            int legal[kHandSlots];
            const int n = r.legalPlays(legal);
            evs = r.apply(legal[choices.randomIndex(n)]);
        } else if (r.phase() == Phase::OneOfTwo) {
            int a = -1, b = -1;
            r.oneOfTwoCards(a, b);
            evs = r.choose(choices.randomIndex(2) ? b : a);
        } else {
            evs = r.choose(choices.randomIndex(2));
        }
        record(evs);
        const int64_t now = r.moneyUser() + r.moneyOpponent();
        bool paid = false;
        for (const RoundEvent& e : evs) paid = paid || e.kind == RoundEvent::Kind::Money;
        if (now != total || (!paid && r.moneyUser() != before)) {
            o.fault = where + ": money moved outside a payment";
            return o;
        }
        before = r.moneyUser();
        if (r.moneyUser() < 0 || r.moneyOpponent() < 0) {
            o.fault = where + ": money below zero";
            return o;
        }
    }
    o.trace.push_back(r.end().winner);
    o.trace.push_back(static_cast<int>(r.moneyUser()));
    return o;
}

TEST(RoundSimulation, ThousandsOfSeededRoundsKeepEveryCardPointAndCoin) {
    busyProfiles();
    int ends = 0;
    for (uint32_t seed = 1; seed <= 4000; ++seed) {
        const Outcome o = playRound(seed);
        ASSERT_EQ(o.fault, "");
        ++ends;
    }
    EXPECT_EQ(ends, 4000);
    LevelData::getInstance()->readLevelFrom("");
}

TEST(RoundSimulation, TheSameSeedPlaysTheSameRound) {
    busyProfiles();
    for (uint32_t seed : {3u, 77u, 1234u}) {
        const Outcome a = playRound(seed), b = playRound(seed);
        ASSERT_EQ(a.fault, "");
        EXPECT_EQ(a.trace, b.trace) << seed;
    }
    EXPECT_NE(playRound(5).trace, playRound(6).trace);
    LevelData::getInstance()->readLevelFrom("");
}

// A fixed deal: the user's four cards of January are a chongtong, answered before any play;
// claimed, the round is won at once for five points at the carry-over alone.
TEST(RoundSimulation, ChongtongIsAskedBeforeThePlayAndWinsAtOnce) {
    int deck[50];
    // Floor 0-3, opponent's 5 (the user leads, so receives second), user's 5, floor 4-7, ...
    const int order[50] = {5,  9,  13, 17, 21, 22, 23, 24, 25, 1,  2,  3,  4,  6,  29, 33, 37,
                           41, 26, 27, 28, 30, 31, 7,  8,  10, 11, 12, 14, 15, 16, 18, 19, 20,
                           32, 34, 35, 36, 38, 39, 40, 42, 43, 44, 45, 46, 47, 48, 49, 50};
    for (int i = 0; i < 50; ++i) deck[i] = order[i];
    RoundSetup setup;
    setup.fixedDeck = deck;
    setup.millgi = 2;
    setup.stake = 100;
    setup.moneyUser = setup.moneyOpponent = 10000;
    RandomStream rng(1);
    Round r;
    r.deal(setup, rng);
    ASSERT_EQ(r.phase(), Phase::Chongtong);
    const Round::Events& evs = r.choose(1);
    ASSERT_FALSE(evs.empty());
    EXPECT_STREQ(evs[0].what, "chongtong");
    EXPECT_EQ(r.phase(), Phase::CarryOver);
    EXPECT_EQ(r.end().winner, 0);
    EXPECT_STREQ(r.end().why, "chongtong");
    EXPECT_EQ(r.end().amount, 5 * 2 * 100);
}

// --- The mission panel's tally against the user's next touches ----------------------------------
//
// Once the mission is seen its panel slides in and tallies both sides 43 frames later; where that
// tally falls among the events depends on how soon the user's next plays settle.

// The table's deal order (leader receives second): floor 0-3, the other side's slots 0-4, the
// leader's 0-4, floor 4-7, the other side's 5-9, the leader's 5-9, then the deck top; the cards
// not named fill the rest in ascending order.
std::vector<int> composeDeck(const std::vector<int>& floor, const std::vector<int>& user,
                             const std::vector<int>& opp, const std::vector<int>& top, int leader) {
    const std::vector<int>& first = leader == 1 ? user : opp;
    const std::vector<int>& second = leader == 1 ? opp : user;
    std::vector<int> d;
    auto put = [&](const std::vector<int>& from, int a, int b) {
        for (int i = a; i < b; ++i) d.push_back(from[static_cast<std::size_t>(i)]);
    };
    put(floor, 0, 4), put(first, 0, 5), put(second, 0, 5), put(floor, 4, 8);
    put(first, 5, 10), put(second, 5, 10), put(top, 0, static_cast<int>(top.size()));
    for (int c = 1; c <= 50; ++c)
        if (std::find(d.begin(), d.end(), c) == d.end()) d.push_back(c);
    return d;
}

// A stream whose first draw (the mission's) names this month's four cards.
RandomStream missionOfMonth(int month) {
    for (uint32_t seed = 1;; ++seed) {
        RandomStream probe(seed);
        if (probe.randomLimit(0, 18) == month) return RandomStream(seed);
    }
}

struct PanelTable {
    std::vector<int> deck;
    Round r;
    void deal(int leader, RandomStream rng) {
        RoundSetup setup;
        setup.leader = leader;
        setup.fixedDeck = deck.data();
        setup.levelArrangements = false;
        setup.moneyUser = setup.moneyOpponent = 100000;
        r.deal(setup, rng);
    }
    int idx(int card) const {
        for (int i = 0; i < kRoundCards; ++i)
            if (r.state().deck[i] == card) return i;
        return -1;
    }
    // The transcript events of one step: s score, p play, d decision, m mission.
    static std::string kinds(const Round::Events& evs) {
        std::string out;
        for (const RoundEvent& e : evs) switch (e.kind) {
                case RoundEvent::Kind::Score:
                    out += 's';
                    break;
                case RoundEvent::Kind::Play:
                    out += 'p';
                    break;
                case RoundEvent::Kind::Decision:
                    out += 'd';
                    break;
                case RoundEvent::Kind::Mission:
                    out += 'm';
                    break;
                default:
                    break;
            }
        return out;
    }
    std::string play(int card) { return kinds(r.apply(idx(card))); }
    std::string choose(int v) { return kinds(r.choose(v)); }
};

// The opponent leads; the user's first play takes the nine-month animal with enough pee to be
// asked, so the mission and the nine-month question open together: the question is answered at
// once, and the panel's tally follows the play it settles.
//   floor 33 43 1 5 9 13 17 21; the user plays 34 onto 33 and turns up 49, 50 and 42 (onto 43).
TEST(RoundMissionPanel, NineMonthAnsweredAfterTheMissionComesBeforeThePanelsTally) {
    PanelTable t;
    t.deck = composeDeck({33, 43, 1, 5, 9, 13, 17, 21}, {34, 2, 6, 10, 14, 18, 22, 40, 44, 47},
                         {25, 26, 29, 30, 37, 38, 45, 46, 3, 7}, {39, 49, 50, 42}, 1);
    t.deal(1, RandomStream(5));
    ASSERT_EQ(t.play(25), "ssp");
    t.play(34);
    ASSERT_EQ(t.r.phase(), Phase::Mission);
    EXPECT_EQ(t.choose(1), "m");
    ASSERT_EQ(t.r.phase(), Phase::NineMonth);
    EXPECT_EQ(t.choose(0),
              "dssp"
              "ss");
}

// The user leads holding all four mission cards from the deal (four of a month on the floor go
// to the leader): the first tally after the mission is seen, that of a hand bonus card played at
// once, wins it, and the stamp holds the user's next touch past the panel's tally.
TEST(RoundMissionPanel, MissionWonByAHandBonusLetsThePanelTallyBeforeTheNextTouch) {
    PanelTable t;
    t.deck = composeDeck({5, 6, 7, 8, 1, 9, 13, 17}, {49, 2, 10, 14, 18, 22, 26, 30, 34, 38},
                         {3, 11, 15, 19, 23, 27, 31, 35, 39, 42}, {45, 46, 47}, 0);
    t.deal(0, missionOfMonth(2));
    ASSERT_EQ(t.r.state().mission.cards[0], 5);
    ASSERT_EQ(t.play(34), "ssp");
    ASSERT_EQ(t.play(42), "ssp");
    ASSERT_EQ(t.r.phase(), Phase::Mission);
    EXPECT_EQ(t.choose(1), "m");
    EXPECT_EQ(t.play(49),
              "mssp"
              "ss");
    EXPECT_EQ(t.r.state().mission.condition, 2);
}

// Two hand bonus cards in a row right after the mission is seen. The first draws a card that
// sorts into the hand to the left of the second: while it slides there (six frames) it lies over
// cards it passes, and a touch on the second bonus card waits until it has gone by, so that play
// settles after the panel's tally; a card sorting in just before the second is never over it.
TEST(RoundMissionPanel, DrawnCardSlidingOverTheNextCardDelaysItsTouch) {
    struct Case {
        int drawn;
        const char* second;  // the second bonus card's events
    };
    for (const Case& c : {Case{44,
                               "ss"
                               "ssp"},
                          Case{48, "ssp"}}) {
        PanelTable t;
        t.deck =
            composeDeck({1, 5, 9, 13, 17, 21, 25, 29}, {50, 49, 34, 35, 38, 39, 42, 43, 46, 47},
                        {6, 3, 10, 14, 18, 22, 26, 30, 31, 27}, {2, 40, c.drawn, 12}, 0);
        t.deal(0, RandomStream(5));
        ASSERT_EQ(t.play(34), "ssp");
        ASSERT_EQ(t.play(6), "ssp");
        ASSERT_EQ(t.choose(1), "m");
        ASSERT_EQ(t.play(50), "ssp") << c.drawn;
        EXPECT_EQ(t.play(49), c.second) << c.drawn;
    }
}

// The user holds the mission's four cards from the deal, so the panel's tally wins it. After a
// wait (a peek, a purchase) the user bombs, and the turned-up bonus card is told before or after
// the mission by whether the bombing card lands (0.24 s after the touch) before the tally.
TEST(RoundMissionPanel, BombLandsABombingTimeAfterTheTouch) {
    struct Case {
        int wait;
        const char* events;  // the bomb's play events, in order
    };
    for (const Case& c : {Case{25, "bomb bonus mission"}, Case{28, "bomb mission bonus"}}) {
        PanelTable t;
        t.deck = composeDeck({5, 6, 7, 8, 1, 9, 13, 17}, {10, 11, 12, 2, 14, 18, 22, 26, 30, 34},
                             {3, 15, 19, 23, 27, 31, 35, 39, 43, 46}, {38, 42, 49, 44}, 0);
        t.deal(0, missionOfMonth(2));
        ASSERT_EQ(t.play(2), "ssp");
        ASSERT_EQ(t.play(3), "ssp");
        ASSERT_EQ(t.choose(1), "m");
        t.r.wait(c.wait);
        t.play(10);
        std::string got;
        const RoundPlayRecord& p = t.r.lastPlay();
        for (int i = 0; i < p.eventCount; ++i) got += (i ? " " : "") + std::string(p.events[i]);
        EXPECT_EQ(got, c.events) << c.wait;
    }
}

}  // namespace

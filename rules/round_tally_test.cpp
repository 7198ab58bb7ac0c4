/*
 * Checks the tally of each pile kind, the once-a-round announcements and the mission verdict.
 * Missions and tallies are built by two small helpers, while the announcement test fills its
 * counts by hand. That test runs as one sequence over a single shown array, so each call depends
 * on the flags left by the calls before it.
 */
#include "rules/round_tally.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Places beyond the given cards keep their default, so three cards make a three-card mission and
// an empty list one without cards.
RoundMission mission(std::vector<int> cards, bool shown = true, int condition = 0) {
    RoundMission m;
    for (std::size_t i = 0; i < cards.size() && i < 4; ++i) m.cards[i] = cards[i];
    m.shown = shown;
    m.condition = condition;
    return m;
}

// Starts from a blank tally, so any field that is not 0 afterwards was set by this one pile.
RoundTally tallyOf(PileKind k, std::vector<int> cards, const RoundMission& m) {
    RoundTally t;
    roundTally::tallyPile(k, cards.data(), static_cast<int>(cards.size()), m, t);
    return t;
}

TEST(RoundTallyRules, EachPileFeedsItsPartOfTheTally) {
    const RoundMission birds = mission({5, 13, 30});  // the three birds, open
    const RoundTally g = tallyOf(PileKind::Gwang, {1, 45}, birds);
    EXPECT_EQ(g.gwangCount, 2);
    EXPECT_TRUE(g.hasRainGwang);
    // Neither bright is among the birds, so the open mission adds nothing here.
    EXPECT_EQ(g.missionGwang, 0);

    const RoundTally t = tallyOf(PileKind::Ten, {5, 13, 33}, birds);
    EXPECT_EQ(t.tenCount, 3);
    // 5 and 13 are birds and 33 is not: three cards of the kind, two toward the set and the
    // mission.
    EXPECT_EQ(t.godoriCount, 2);
    EXPECT_EQ(t.missionTen, 2);

    const RoundTally f = tallyOf(PileKind::Five, {2, 6, 14, 22}, birds);
    EXPECT_EQ(f.fiveCount, 4);
    // 2 and 6 are red-poem ribbons, 14 is a grass ribbon and 22 a blue one.
    EXPECT_EQ(f.hongdanCount, 2);
    EXPECT_EQ(f.chodanCount, 1);
    EXPECT_EQ(f.chungdanCount, 1);

    const RoundTally p = tallyOf(PileKind::Pee, {3, 4, 42, 50}, birds);
    EXPECT_EQ(p.peePoints, 1 + 1 + 2 + 3);  // a double pee and the triple bonus card
    EXPECT_EQ(p.tenCount, 0);               // only its own fields

    // A mission not yet shown, or already decided, counts no mission cards.
    EXPECT_EQ(tallyOf(PileKind::Ten, {5, 13}, mission({5, 13, 30}, false)).missionTen, 0);
    // The same two cards would count 2 in an open mission; here condition 2 closes it.
    EXPECT_EQ(tallyOf(PileKind::Ten, {5, 13}, mission({5, 13, 30}, true, 2)).missionTen, 0);
}

TEST(RoundTallyRules, HintsAndSetsAreRaisedOnceARound) {
    bool shown[13] = {};
    RoundTally mine, other;
    mine.godoriCount = 2;
    mine.gwangCount = 2;
    other.godoriCount = 1;  // the birds cannot be completed by the user any more
    roundTally::ScoreEvents e = roundTally::scoreEvents(0, mine, other, shown);
    EXPECT_FALSE(e.hint(roundTally::kHintGodori));
    EXPECT_TRUE(e.hint(roundTally::kHintGwang));
    EXPECT_TRUE(shown[5]);  // the user's two-brights flag
    EXPECT_FALSE(shown[4]);
    // Nothing changed but the flag raised by the first call, so the hint stays silent.
    EXPECT_FALSE(roundTally::scoreEvents(0, mine, other, shown).hint(roundTally::kHintGwang));
    // Side 1 has its own two-brights flag, 4, still down at this point.
    EXPECT_TRUE(roundTally::scoreEvents(1, mine, other, shown).hint(roundTally::kHintGwang));

    mine.gwangCount = 3;
    mine.hongdanCount = 3;
    e = roundTally::scoreEvents(0, mine, other, shown);
    EXPECT_TRUE(e.set(roundTally::kSet3Gwang));
    EXPECT_TRUE(e.set(roundTally::kSetHongdan));
    EXPECT_FALSE(e.set(roundTally::kSet4Gwang));
    // The same counts seen for side 1 raise no set, because side 0 already used flags 7 and 10.
    EXPECT_EQ(roundTally::scoreEvents(1, mine, other, shown).sets, 0u);  // flags serve both
}

TEST(RoundTallyRules, MissionOutcome) {
    // The cases cover both mission sizes: three held cards win a three-card mission but leave a
    // month undecided. A closed mission must return its condition unchanged, whatever is held.
    struct Case {
        const char* name;
        RoundMission m;
        int user, opponent;
        int condition;
    } cases[] = {
        {"nothing held", mission({37, 38, 39, 40}), 0, 0, 0},
        {"both hold one: lost", mission({37, 38, 39, 40}), 1, 1, 1},
        {"the user holds all four", mission({37, 38, 39, 40}), 4, 0, 2},
        {"three are not four", mission({37, 38, 39, 40}), 3, 0, 0},
        {"the opponent holds all three", mission({5, 13, 30}), 0, 3, 3},
        {"not shown yet", mission({5, 13, 30}, false), 3, 0, 0},
        {"decided stays decided", mission({5, 13, 30}, true, 2), 1, 3, 2},
        {"no mission cards", mission({}), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(roundTally::missionOutcome(c.m, c.user, c.opponent), c.condition);
    }
}

}  // namespace

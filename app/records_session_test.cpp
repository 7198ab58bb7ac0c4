// Records kept through real matches equal what the transcript's end lines add up to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "state/records.h"
#include "test_support/game_fixture.h"

namespace {

// The number (or true/false) after "name": in one JSON line.
int64_t field(const std::string& line, const std::string& name) {
    // The tag takes in the closing quote and the colon, so that asking for "go" does not stop at
    // "go_bak". The first match in the line counts, and a missing field gives -1, which the sums
    // below would take as a number like any other.
    const std::string tag = "\"" + name + "\":";
    const std::size_t at = line.find(tag);
    if (at == std::string::npos) return -1;
    const std::string rest = line.substr(at + tag.size());
    if (rest.rfind("true", 0) == 0) return 1;
    if (rest.rfind("false", 0) == 0) return 0;
    return std::stoll(rest);
}

std::vector<std::string> endLines(const std::string& jsonl) {
    std::vector<std::string> out;
    std::size_t from = 0;
    // A line counts once its newline is there; text after the last newline is left out.
    for (std::size_t nl; (nl = jsonl.find('\n', from)) != std::string::npos; from = nl + 1) {
        std::string line = jsonl.substr(from, nl - from);
        if (line.find("\"event\":\"end\"") != std::string::npos) out.push_back(line);
    }
    return out;
}

// The records written down by hand from the end lines, apart from the code that keeps them.
records::Tally recount(const std::vector<std::string>& ends) {
    records::Tally t;
    int64_t streak = 0;
    for (const std::string& e : ends) {
        const int64_t moved = field(e, "moved");
        // All four baks are summed whoever won: the sum goes to baksInflicted when winner is 0, to
        // baksSuffered otherwise.
        const int64_t baks =
            field(e, "pee_bak") + field(e, "gwang_bak") + field(e, "mung_bak") + field(e, "go_bak");
        ++t.rounds;
        if (field(e, "winner") == 0) {
            ++t.won;
            t.moneyWon += moved;
            t.biggestWin = std::max(t.biggestWin, moved);
            // The streak grows inside the comparison, so the longest one takes in this win: won,
            // won, lost, won leaves longestStreak at 2 and streak at 1.
            t.longestStreak = std::max(t.longestStreak, ++streak);
            t.mostGo = std::max(t.mostGo, field(e, "go"));
            t.bestScore = std::max(t.bestScore, field(e, "points"));
            t.baksInflicted += baks;
        } else {
            ++t.lost;
            t.moneyLost += moved;
            t.biggestLoss = std::max(t.biggestLoss, moved);
            streak = 0;
            t.baksSuffered += baks;
        }
    }
    t.streak = streak;
    return t;
}

void expectSame(const records::Tally& a, const records::Tally& b) {
    EXPECT_EQ(a.rounds, b.rounds);
    EXPECT_EQ(a.won, b.won);
    EXPECT_EQ(a.lost, b.lost);
    EXPECT_EQ(a.moneyWon, b.moneyWon);
    EXPECT_EQ(a.moneyLost, b.moneyLost);
    EXPECT_EQ(a.biggestWin, b.biggestWin);
    EXPECT_EQ(a.biggestLoss, b.biggestLoss);
    EXPECT_EQ(a.streak, b.streak);
    EXPECT_EQ(a.longestStreak, b.longestStreak);
    EXPECT_EQ(a.mostGo, b.mostGo);
    EXPECT_EQ(a.baksSuffered, b.baksSuffered);
    EXPECT_EQ(a.baksInflicted, b.baksInflicted);
    EXPECT_EQ(a.bestScore, b.bestScore);
}

}  // namespace

// Plays each run to a transcript, adds up its end lines and holds the stored records against the
// sum. The counters at the end prove that the runs met carry-overs, baks, losses and bankruptcies,
// without which those cases would go untested unnoticed.
TEST(RecordsSession, RecordsEqualARecountOfTheTranscript) {
    struct Run {
        unsigned seed;
        int opponent, rounds;
        double money;
    };
    // Rich: wins, carry-overs, baks and the opponent's bankruptcies; poor: losses down to
    // the player's own bankruptcy.
    const Run runs[] = {{3, 1, 40, 1e8}, {5, 1, 80, 8000}, {5, 1, 80, 1500}};
    int carried = 0, bankrupt = 0, baks = 0, losses = 0, broke = 0;
    for (const Run& r : runs) {
        SCOPED_TRACE("seed " + std::to_string(r.seed));
        // One fixture for the run and the read-back: the store is the run's.
        GameFixture f;
        // The money goes into the store before the app is made, so that the session starts from
        // it.
        f.d().store().setDouble("MYGUM", r.money);
        std::FILE* json = std::tmpfile();
        HeadlessSession session = seededSession(r.seed, r.opponent, r.rounds);
        session.jsonl = json;
        ASSERT_EQ(runHeadlessSession(*nativeAppCreate(), session), 0);
        // Read back before the fclose below, since closing a tmpfile deletes it.
        const std::vector<std::string> ends = endLines(readBack(json));
        std::fclose(json);
        ASSERT_FALSE(ends.empty());
        for (const std::string& e : ends) {
            carried += field(e, "carry_over");
            bankrupt += field(e, "opponent_bankrupt");
            baks += field(e, "pee_bak") + field(e, "gwang_bak") + field(e, "mung_bak");
            // winner is 1 for a loss and 0 for a win, so its sum is the number of losses.
            losses += field(e, "winner");
            broke += field(e, "winner") == 1 && field(e, "money_user") == 0;
        }
        const records::Tally want = recount(ends);
        std::string refused;
        expectSame(records::load(0, &refused), want);
        EXPECT_EQ(refused, "");
        // One opponent is played in a run, so the tally under 0 and the one under that opponent
        // must be equal, and another opponent's must have no rounds.
        expectSame(records::load(r.opponent), want);
        EXPECT_EQ(records::load(r.opponent == 1 ? 2 : 1).rounds, 0);
        const std::vector<int64_t> history = records::moneyHistory();
        // The history is capped at kHistory entries, so a run with more end lines than that fills
        // it and no more; its last entry is the money after the newest round.
        ASSERT_EQ(history.size(),
                  std::min<std::size_t>(ends.size(), std::size_t{records::kHistory}));
        EXPECT_EQ(history.back(), field(ends.back(), "money_user"));
    }
    // The table covered what it is meant to.
    EXPECT_GT(carried, 0);
    EXPECT_GT(bankrupt, 0);
    EXPECT_GT(baks, 0);
    EXPECT_GT(losses, 0);
    EXPECT_GT(broke, 0);
}

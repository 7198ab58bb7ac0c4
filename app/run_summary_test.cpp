/*
 * Plays twelve seeded rounds with each of two bots and compares the summary with figures recounted
 * from the transcript. The summary listens as the session's observer while the transcript goes to
 * a temporary file, so both describe the same run.
 */
#include "app/run_summary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "test_support/game_fixture.h"

namespace {

// The number after "key": in a JSON line (whole numbers only).
long long field(const std::string& line, const std::string& key) {
    const auto at = line.find("\"" + key + "\":");
    // A missing key reads as -1, which no expected count here equals.
    if (at == std::string::npos) return -1;
    // The 3 skips two quotes and the colon; the number ends at the first non-digit, such as a
    // comma.
    return std::stoll(line.substr(at + key.size() + 3));
}

std::vector<std::string> linesOf(const std::string& text, const std::string& event) {
    std::vector<std::string> out;
    std::size_t from = 0;
    // Lines keep their order in the text, which the test needs for its first and last events; a
    // last line without a newline is dropped.
    for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1) {
        const std::string line = text.substr(from, nl - from);
        if (line.find("\"event\":\"" + event + "\"") != std::string::npos) out.push_back(line);
    }
    return out;
}

}  // namespace

// The summary counts what the transcript shows: its rounds, the user's wins and the money the
// rounds moved.
TEST(RunSummary, AgreesWithTheTranscript) {
    for (const char* player : {"ai", "random"}) {
        GameFixture f;
        f.d().store().setDouble("MYGUM", 1e7);
        std::FILE* json = std::tmpfile();
        HeadlessSession session = seededSession(5, 3, 12, player);
        session.jsonl = json;
        RunSummary summary({5, 3, player, session.playerLevel, 12});
        session.checker = &summary;
        ASSERT_EQ(runHeadlessSession(*nativeAppCreate(), session), 0);
        const std::string text = readBack(json);
        std::fclose(json);

        const auto ends = linesOf(text, "end"), rounds = linesOf(text, "round");
        ASSERT_EQ(ends.size(), 12u);
        int wins = 0;
        for (const auto& e : ends) wins += field(e, "winner") == 0;
        // This spans the whole run, while the summary adds up single rounds, so the two agree only
        // if no net money moves between rounds.
        const long long change =
            field(ends.back(), "money_user") - field(rounds.front(), "money_user");

        const std::string s = summary.json(0);
        EXPECT_EQ(field(s, "rounds"), 12) << s;
        EXPECT_EQ(field(s, "wins_user"), wins) << s;
        // Leaves no room for draws: one drawn round with this seed would fail here.
        EXPECT_EQ(field(s, "wins_opponent"), 12 - wins) << s;
        EXPECT_EQ(field(s, "money_user_change"), change) << s;
        EXPECT_EQ(field(s, "money_user_start") + change, field(s, "money_user_end")) << s;
        EXPECT_EQ(field(s, "opponent"), 3);
        EXPECT_EQ(field(s, "failures"), 0);
        // The same totals with exit code 1 must report one failure.
        EXPECT_EQ(field(summary.json(1), "failures"), 1);
    }
}

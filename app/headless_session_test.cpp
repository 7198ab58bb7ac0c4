/*
 * Runs complete headless sessions on fresh fixtures and judges them by their transcripts. One test
 * reads the plain text of the way to the menu; the other compares JSON Lines between equal and
 * different seeds. Transcripts go to temporary files, which are read back and closed after each
 * run.
 */
#include "app/headless_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "test_support/game_fixture.h"

namespace {

std::string readAll(std::FILE* f) {
    const std::string text = readBack(f);
    std::fclose(f);
    return text;
}

std::string transcriptOf(GameFixture& f) {
    std::FILE* out = std::tmpfile();
    HeadlessSession session;
    session.out = out;
    EXPECT_EQ(runHeadlessSession(*nativeAppCreate(), session), 0);
    (void)f;
    return readAll(out);
}

// The JSON Lines of a fresh install playing rounds against an opponent from a seed.
std::string jsonOf(unsigned seed, int opponent, int rounds) {
    GameFixture f;
    // The purse is filled in the store before the launch, because a session against an opponent
    // locked for the money at hand returns 4, not 0.
    f.d().store().setDouble("MYGUM", 1e8);
    std::FILE* json = std::tmpfile();
    HeadlessSession session = seededSession(seed, opponent, rounds);
    session.jsonl = json;
    EXPECT_EQ(runHeadlessSession(*nativeAppCreate(), session), 0);
    return readAll(json);
}

}  // namespace

TEST(HeadlessSession, WalksTheTitleToTheMenuByTouch) {
    GameFixture f;
    const std::string first = transcriptOf(f);
    EXPECT_NE(first.find("title: rating notice"), std::string::npos) << first;
    EXPECT_NE(first.find("scene: prologue"), std::string::npos) << first;
    EXPECT_NE(first.find("main menu reached"), std::string::npos) << first;
    EXPECT_EQ(f.d().store().getInt("PROLOG", 0), 1);
}

TEST(HeadlessSession, TheSameSeedGivesTheSameTranscript) {
    // The three runs share one process, so equality of the first two also shows that no state
    // leaks from one run into the next.
    const std::string a = jsonOf(11, 4, 5), b = jsonOf(11, 4, 5), c = jsonOf(12, 4, 5);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    for (const char* event : {"\"event\":\"round\"", "\"event\":\"setup\"", "\"event\":\"play\"",
                              "\"event\":\"score\"", "\"event\":\"decision\"", "\"event\":\"end\""})
        EXPECT_NE(a.find(event), std::string::npos) << event;
    int ends = 0;
    // The step past each match start keeps find from returning the same event again; five rounds
    // must give five end events.
    for (std::size_t at = 0; (at = a.find("\"event\":\"end\"", at)) != std::string::npos; ++at)
        ++ends;
    EXPECT_EQ(ends, 5);
}

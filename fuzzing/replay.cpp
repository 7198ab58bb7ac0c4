// A replay file of the data folder's replays/: the rounds it gives and the lines it says.
#include "app/replay_file.h"
#include "fuzzing/fuzz.h"

GOSTOP_FUZZ_TARGET {
    const std::string text = fuzzText(data, size);
    const ReplayFile f = readReplay(text);
    for (const std::string& p : f.problems) {
        FUZZ_CHECK(!p.empty());
        FUZZ_CHECK(p.find('\n') == std::string::npos);  // one line each
    }
    for (const ReplayRound& r : f.rounds) {
        FUZZ_CHECK(r.number >= 1);
        FUZZ_CHECK(r.opponent >= 1 && r.opponent <= 9);
        FUZZ_CHECK(r.leader == 0 || r.leader == 1);
        FUZZ_CHECK(r.winner == 0 || r.winner == 1);
        FUZZ_CHECK(r.millgi >= 1 && r.millgi <= 16 && r.stake >= 1);
        FUZZ_CHECK(r.moneyUser >= 0 && r.moneyOpponent >= 0);
        FUZZ_CHECK(!r.endLine.empty() && !r.expected.empty());
        FUZZ_CHECK(RandomStream().restore(r.stream));
        for (const ReplayStep& c : r.cards) FUZZ_CHECK(c.value >= 1 && c.value <= 52);
        for (const ReplayTouch& t : r.touches) FUZZ_CHECK(t.phase >= 0 && t.phase <= 3);
    }
    // Every line that parses writes back as text that parses to the same text.
    for (size_t at = 0, lines = 0; at < text.size() && lines < 256; ++lines) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        Json j;
        if (parseJson(std::string_view(text).substr(at, end - at), j)) {
            Json again;
            FUZZ_CHECK(parseJson(j.text(), again));
            FUZZ_CHECK(again.text() == j.text());
        }
        at = end + 1;
    }
    // The same text reads the same.
    FUZZ_CHECK(readReplay(text).rounds.size() == f.rounds.size());
    return 0;
}

#pragma once
// What the records page asks of the replays (kept and played by the app, which fills these in
// at launch): the recent rounds, and playing one of them on the table.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ReplayListEntry {
    std::string file;
    int round = 0;     // in its file
    int opponent = 1;  // 1..9
    bool won = false;
    int64_t amount = 0;   // money that changed hands
    int64_t started = 0;  // the session's start, seconds since 1970
};

struct ReplayList {
    std::vector<ReplayListEntry> rounds;  // newest first
    int unreadable = 0;                   // rounds or files that cannot be played back
};

struct ReplayHooks {
    std::function<ReplayList(std::size_t most)> recent;
    std::function<void(const ReplayListEntry&)> play;
};

// Empty functions until the app fills them in (tests may too).
ReplayHooks& replayHooks();

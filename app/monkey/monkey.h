#pragma once
// The monkey: seeded random use of the real game through the test driver. Touches anywhere and
// on touchable widgets, fingers held across frames and lifted later, Back, trips to the
// background, and restarts of the app on the same save (now and then on a save prepared so that
// the rare scenes come up: little money for the player's bankruptcy, poor opponents for their
// bankruptcy and the story's end, a fresh install for the prologue). After every frame and every
// event it checks what must always hold, and stops at the first finding.
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>

struct MonkeyOptions {
    int64_t events = 10000;
    uint32_t seed = 1;
    std::string dataDir;        // empty: a fresh temporary save
    std::string resourceRoot;   // empty: the build's generated resources
    double frameBudget = 0.25;  // seconds of wall time one frame may take
    std::FILE* out = nullptr;   // progress and the summary, or none
    int64_t traceFrom = -1;     // from this event on, each event is told on out (-1: none)
};

struct MonkeyReport {
    int64_t events = 0;  // events done (up to and including a finding)
    uint64_t frames = 0;
    std::map<std::string, int64_t> scenes;  // events begun in each scene
    std::set<std::string> dialogs;          // titles of the match dialogs seen
    double longestFrame = 0;                // seconds of wall time
    int restarts = 0, rounds = 0;
    std::string finding;  // empty: none; else "seed S event I: what"
};

MonkeyReport runMonkey(const MonkeyOptions& options);

// The report as the terminal shows it: events, frames, each scene's share, the finding.
void printMonkeyReport(std::FILE* out, const MonkeyOptions& options, const MonkeyReport& report);

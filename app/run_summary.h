#pragma once
// A headless run in a few figures, for soaks and ladder measurements that merge many runs:
// rounds, wins, money moved, bankruptcies, failures. Fed by the match's events, so it counts
// exactly what the transcript shows.
#include <cstdint>
#include <cstdio>
#include <string>

#include "match/match_log.h"

class RunSummary : public MatchObserver {
  public:
    // Who played: written into the summary so merged runs can be grouped.
    struct Run {
        uint32_t seed = 0;
        int opponent = 1;
        std::string player = "ai";
        int playerLevel = 5;
        int roundsAsked = 0;
    };
    explicit RunSummary(Run run) : run_(std::move(run)) {}

    void onRound(gameRun&) override { roundStarted(); }
    void onRoundEnd(gameRun&, const RoundEndRecord& r) override { roundEnded(r); }
    // The same from anything that plays rounds (the simulator).
    void roundStarted();
    void roundEnded(const RoundEndRecord& r);

    int rounds() const { return rounds_; }
    int winsUser() const { return winsUser_; }
    // The user's money after the last round less before the first (0 before any round).
    int64_t moneyUser() const { return moneySum_; }

    // One JSON object; exitCode is the run's (0 done, 1 failed, 4 locked).
    std::string json(int exitCode) const;
    // Writes json() to f and closes it; false when it could not be written.
    bool writeAndClose(std::FILE* f, int exitCode) const;

  private:
    Run run_;
    int rounds_ = 0, winsUser_ = 0, winsOpponent_ = 0, draws_ = 0;
    int bankruptcies_ = 0, carryOvers_ = 0, goBaks_ = 0, peeBaks_ = 0, gwangBaks_ = 0;
    int64_t roundStart_ = 0, moneyStart_ = 0, moneyEnd_ = 0;
    bool started_ = false;
    int64_t moneySum_ = 0, won_ = 0, lost_ = 0, refills_ = 0;
    double moneySq_ = 0;  // sum of squared per-round changes, for an interval
    int64_t points_ = 0;
};

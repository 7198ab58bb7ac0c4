#pragma once
// The headless transcript: a readable line per event on one stream and, when a file is given,
// the same events as JSON Lines (fields documented in docs/transcript.md). Deterministic: the
// same seed and options give the same bytes.
#include <cstdint>
#include <cstdio>
#include <string>

#include "match/match_log.h"

class Transcript : public MatchObserver {
  public:
    // text: the readable stream (may be null); jsonl: the JSON Lines file (may be null).
    Transcript(std::FILE* text, std::FILE* jsonl) : text_(text), json_(jsonl) {}

    void onShuffle(gameRun& g) override {
        if (next_) next_->onShuffle(g);
    }
    void onRound(gameRun& g) override;
    void onSetup(gameRun& g) override;
    void onDeckChanged(gameRun& g, const char* why) override;
    void onPlay(gameRun& g, const PlayRecord& p) override;
    void onScore(gameRun& g, int side) override;
    void onDecision(gameRun& g, int side, const char* what, int value) override;
    void onMission(gameRun& g, const char* what) override;
    void onRoundEnd(gameRun& g, const RoundEndRecord& r) override;
    void onMoney(const char* why) override;

    // Every event is also handed to next (a test's checker), after it has been written.
    void setNext(MatchObserver* next) { next_ = next; }

    // A line of the session itself (scenes reached, the end of the run).
    void note(const std::string& line);

    int rounds() const { return round_; }
    int roundsEnded() const { return ended_; }
    int plays() const { return plays_; }

  private:
    void writeRound(gameRun& g);
    void writeSetup(gameRun& g);
    void writeDeckChanged(gameRun& g, const char* why);
    void writePlay(gameRun& g, const PlayRecord& p);
    void writeScore(gameRun& g, int side);
    void writeDecision(gameRun& g, int side, const char* what, int value);
    void writeMission(gameRun& g, const char* what);
    void writeRoundEnd(gameRun& g, const RoundEndRecord& r);
    void writeMoney(const char* why);
    bool quiet() const { return !text_ && !json_; }
    void emit(const std::string& json, const std::string& text);
    std::FILE* text_;
    std::FILE* json_;
    MatchObserver* next_ = nullptr;
    int round_ = 0, ended_ = 0, plays_ = 0;
};

#pragma once
// The headless transcript: a readable line per event on one stream and, when a file is given,
// the same events as JSON Lines (fields documented in docs/transcript.md). Deterministic: the
// same seed and options give the same bytes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "match/match_log.h"

// A table snapshot in the transcript's terms: card numbers only.
struct TranscriptTable {
    std::vector<int> floor[12];    // each place: cards of the month first, then bonus cards
    std::vector<int> hands[2];     // slot order; 52 a place-holder
    std::vector<int> piles[2][4];  // gwang, ten, five, pee, in pile order
    std::vector<int> deck;         // the cards still to turn up
};

// A side's score line as the transcript reports it.
struct TranscriptScore {
    int points = 0, go = 0, shakes = 0, ppuk = 0, baesu = 0, peePoints = 0;
};

class Transcript : public MatchObserver {
  public:
    // text: the readable stream (may be null); jsonl: the JSON Lines file (may be null).
    Transcript(std::FILE* text, std::FILE* jsonl) : text_(text), json_(jsonl) {}

    void onShuffle(gameRun& g) override {
        if (next_) next_->onShuffle(g);
    }
    void onPlayStart(gameRun& g, int side, int card) override {
        if (next_) next_->onPlayStart(g, side, card);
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

    // The same events from anything that can say them in these terms (the table above, the
    // round model of --simulate). Money is read from GUM_MY and GUM_AI.
    void writeRound(int leader, int charLevel, int millgi, int stake, const int deck[50]);
    void writeSetup(const TranscriptTable& t);
    void writeDeckChanged(const TranscriptTable& t, const char* why);
    void writePlay(const PlayRecord& p, const TranscriptTable& t);
    void writeScore(int side, const TranscriptScore& s);
    void writeDecision(int side, const char* what, int value);
    void writeMission(const int cards[4], int condition, int multiplier, const char* what);
    void writeRoundEnd(const RoundEndRecord& r);
    void writeMoney(const char* why);

    // Every event is also handed to next (a test's checker), after it has been written.
    void setNext(MatchObserver* next) { next_ = next; }

    // A line of the session itself (scenes reached, the end of the run).
    void note(const std::string& line);

    int rounds() const { return round_; }
    bool writes() const { return !quiet(); }
    int roundsEnded() const { return ended_; }
    int plays() const { return plays_; }

  private:
    bool quiet() const { return !text_ && !json_; }
    void emit();  // the lines built in jsonLine_ and textLine_
    std::FILE* text_;
    std::FILE* json_;
    MatchObserver* next_ = nullptr;
    int round_ = 0, ended_ = 0, plays_ = 0;
    std::string jsonLine_, textLine_;  // reused: a line allocates nothing once they have grown
    std::vector<int> deck_;
};

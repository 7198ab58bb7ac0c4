#pragma once
// The window's matches kept as replays: one JSON Lines file per session in the data folder's
// replays/, the headless transcript's events and, before each round, the random stream as it
// stood, so that the round can be played again exactly. A round's lines reach the disk when it
// ends. The oldest files go once there are more than 100 or they hold more than 50 MB.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "app/replay_file.h"
#include "app/transcript.h"
#include "match/match_log.h"

class ReplayRecorder : public MatchObserver {
  public:
    // folder: where the files go (created on the first round).
    explicit ReplayRecorder(std::string folder, int maxFiles = 100,
                            uint64_t maxBytes = 50ull * 1024 * 1024);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    const std::string& file() const { return path_; }

    void onShuffle(gameRun& g) override;
    void onRound(gameRun& g) override { log().onRound(g); }
    void onSetup(gameRun& g) override;
    void onDeckChanged(gameRun& g, const char* why) override { log().onDeckChanged(g, why); }
    void onPlay(gameRun& g, const PlayRecord& p) override { log().onPlay(g, p); }
    void onScore(gameRun& g, int side) override { log().onScore(g, side); }
    void onPlayStart(gameRun& g, int side, int card) override;
    void onDecision(gameRun& g, int side, const char* what, int value) override;
    void onMission(gameRun& g, const char* what) override { log().onMission(g, what); }
    void onRoundEnd(gameRun& g, const RoundEndRecord& r) override;
    void onMoney(const char* why) override { log().onMoney(why); }

  private:
    Transcript& log();
    bool open();
    void prune();
    std::string folder_, path_;
    int maxFiles_;
    uint64_t maxBytes_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    bool inRound_ = false;  // from the deal's end to the settlement: the player's touches count
    void touch(int phase, float x, float y);
    static std::string streamWords();
    uint64_t shuffleFrame_ = 0;
    void tap(const std::string& what);
    std::unique_ptr<Transcript> log_;
    Transcript quiet_{nullptr, nullptr};
};

// Files of a replays folder, newest first (by name: the names start with the session's time).
std::vector<std::string> replayFiles(const std::string& folder);

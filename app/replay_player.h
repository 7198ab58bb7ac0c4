#pragma once
// Playing a recorded round again on the real table: the match dealt from the random stream as
// the round began, the opponent playing by its own rules as it did then, the player's side
// played by the bot from the recorded plays and choices. Every line the round gives is held
// against the recording; the first that differs ends the replay with one line saying where.
#include <cstdio>
#include <string>
#include <vector>

#include "app/bot.h"
#include "app/replay_file.h"
#include "match/match_log.h"

class AppDelegate;

class ReplayDriver : public MatchObserver {
  public:
    enum class State { Starting, Playing, Result, Ended, Differs };
    // leaveResultUp: stop at the result dialog (the window); otherwise play through to the
    // recorded end line (the headless check).
    ReplayDriver(const ReplayRound& round, bool leaveResultUp);
    ~ReplayDriver() override;
    ReplayDriver(const ReplayDriver&) = delete;
    ReplayDriver& operator=(const ReplayDriver&) = delete;

    // Sets the table's opponent, money and stake as they were, and opens the match.
    void start();
    // After each frame: one look of the bot (none while paused).
    void afterFrame();

    State state() const { return state_; }
    bool finished() const { return state_ == State::Ended || state_ == State::Differs; }
    const std::string& problem() const { return problem_; }
    int plays() const { return plays_; }
    int linesMatched() const { return matched_; }

    // Pause stops the table's clock; a step runs it until the next play has settled.
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    void stepToNextPlay();
    bool stepping() const { return stepping_; }

    void onShuffle(gameRun& g) override;
    void onRound(gameRun& g) override;
    void onSetup(gameRun& g) override;
    void onDeckChanged(gameRun& g, const char* why) override;
    void onPlay(gameRun& g, const PlayRecord& p) override;
    void onScore(gameRun& g, int side) override;
    void onDecision(gameRun& g, int side, const char* what, int value) override;
    void onMission(gameRun& g, const char* what) override;
    void onRoundEnd(gameRun& g, const RoundEndRecord& r) override;

  private:
    void check();
    void differs(const std::string& why);
    const ReplayRound& round_;
    BotScript script_;
    Bot bot_;
    std::FILE* out_ = nullptr;  // the replay's own transcript, in memory
    char* buf_ = nullptr;
    std::size_t size_ = 0, read_ = 0;
    class Transcript* log_ = nullptr;
    State state_ = State::Starting;
    std::string problem_;
    // Lines of one kind come in their recorded order; kinds may interleave otherwise, as the
    // table's timers and the player's pace do not change what is drawn or played.
    std::size_t nextOf(const std::string& kind) const;
    std::vector<bool> matchedLine_;
    std::size_t nextTouch_ = 0;
    int64_t setupFrame_ = -1;
    int plays_ = 0, matched_ = 0, shuffles_ = 0;
    bool paused_ = false, stepping_ = false;
};

// The headless check of `gostop --replay FILE [--round N]`: each round (or round N) played
// again to its recorded end, one line each on out; 0 when every round played back the same.
int runReplayCheck(AppDelegate& app, const std::string& file, int round, std::FILE* out);

#pragma once
// The game without a window: walks the real scenes by touch, lets the bot play the user's side
// of the match and tells in the terminal (and optionally as JSON Lines) what happens.
#include <cstdint>
#include <cstdio>
#include <string>

class AppDelegate;
class MatchObserver;

struct HeadlessSession {
    int opponent = 1;           // 1..9
    int rounds = 0;             // rounds to settle; 0: stop at the main menu
    std::string player = "ai";  // "ai" or "random"
    int playerLevel = 5;
    uint32_t botSeed = 1;
    double maxRoundSeconds = 600;      // frame time one round may take before the run fails
    double maxMenuSeconds = 120;       // frame time to reach the menu (and to get back to it)
    std::FILE* out = stdout;           // the readable transcript
    std::FILE* jsonl = nullptr;        // the JSON Lines transcript, or none
    MatchObserver* checker = nullptr;  // also told every match event (tests)
};

// The bot's walk through the scenes, one look per frame (also used for --autoplay in the
// window). The transcript observer is installed for the walker's lifetime.
class SessionWalker {
  public:
    explicit SessionWalker(const HeadlessSession& session);
    ~SessionWalker();
    SessionWalker(const SessionWalker&) = delete;
    SessionWalker& operator=(const SessionWalker&) = delete;
    // Call after each frame of dt seconds: -1 to go on, else the exit code of the run.
    int afterFrame(double dt);
    int roundsEnded() const;

  private:
    struct State;
    State* st_;
};

// A quiet run for tests and benchmarks: no readable transcript, the bot seeded with seed and the
// game's own randomness fixed to it as --seed does (so call it before the game launches).
HeadlessSession seededSession(uint32_t seed, int opponent, int rounds,
                              const std::string& player = "ai");

// Launches app headless and plays until there is nothing more to do; returns the exit code
// (0 done: the rounds were played, or the user's money ran out first, which it says; 1 the run
// failed: a hang, a round that never ends; 4 the opponent is locked for the money at hand).
int runHeadlessSession(AppDelegate& app, const HeadlessSession& session);

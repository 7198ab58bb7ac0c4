#pragma once
// The game without a table: rounds played through the round model (rules/round.h) by the same
// two bots as --headless, deciding through functions instead of taps. Same options, same
// transcript, settlement into the same save; no scene, no frames, no widgets.
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "rules/ai_view.h"
#include "rules/records.h"
#include "rules/round.h"

class Transcript;
class RunSummary;

struct SimulateSession {
    int opponent = 1;
    int rounds = 1;
    std::string player = "ai";  // "ai" or "random"
    int playerLevel = 5;
    uint32_t botSeed = 1;
    std::FILE* out = stdout;     // the readable transcript (may be null)
    std::FILE* jsonl = nullptr;  // the JSON Lines transcript (may be null)
    RunSummary* summary = nullptr;
    bool save = true;  // settle into the open save (the bench plays without one)
    // Called after each round's settlement with the rounds played so far (the bench).
    void (*roundDone)(int played, void* context) = nullptr;
    void* context = nullptr;
};

// One side's decisions: the computer opponent's own rules, or (the random bot) a uniform pick
// among the model's legal moves from its own stream.
class SimBots {
  public:
    SimBots(bool randomUser, int userLevel, uint32_t seed);
    // What the opponent's candidates weigh is taken as its hand is arranged.
    void opponentArranged(const Round& r);
    int play(const Round& r);    // the mover's deck index
    int choose(const Round& r);  // the answer to the phase
    // The win dialog: true to carry the round over (draws the free-item offer as it opens).
    bool winDialog(const Round& r, bool moreRounds);
    // The rating question after the first opponent's bankruptcy: yes or no (the ai bot says
    // no, its answer to every dialog it has no rule for).
    bool rates() { return randomUser_ && randomIndex(2) == 1; }
    // The session's own actions before the user's play (peeks, the in-match shop), as the
    // headless bot takes them; returns the frames they delay the touch of the card.
    int beforeUserPlay(const Round& r, bool save);
    void newRound() { deckPeeked_ = false; }
    int randomIndex(int n) {
        return n <= 1 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n));
    }

  private:
    // Side's view of the round as it stands, decided by its own rules.
    AiView viewOf(const Round& r, int side) const;
    void opponentCandidates(const Round& r);
    static AiView candidateView(int level, int kind, const RoundTally& own, const RoundTally& rival,
                                const int* open, const RoundMission& m);
    bool randomUser_;
    int userLevel_;
    int userKind_;
    std::mt19937 rng_;
    int itemsTurn_ = -1;
    // The item counts this run last wrote to the save: a count that has not moved since is
    // already there, so its write (a transaction of its own) is left out.
    bool viewsSaved_ = false;
    int savedBackView_ = 0, savedOthView_ = 0;
    objAI cands_[2][kHandSlots];  // each side's candidates as last built
    int nCands_[2] = {};
    // What the opponent's candidates are built from as its hand was last arranged: they are
    // built only when it next decides (most arrangements are followed by another first). The
    // hand and the floor are kept by debug builds only, to check they are unchanged by then.
    struct Snapshot {
        RoundSlot hand[kHandSlots], floor[kFloorPlaces];
        RoundTally own, rival;
        int open[13] = {};
        RoundMission mission;
    } snap_;
    bool stale_ = false;
    bool deckPeeked_ = false;
};

// Plays the session; the exit codes of --headless (0 done, 4 the opponent is locked).
int runSimulation(const SimulateSession& session);

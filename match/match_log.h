#pragma once
// What the match tells an observer (the headless transcript, the simulation tests): one call per
// event, on the main thread, after the table state it describes has been updated. Without an
// observer every call is a no-op.
#include <cstdint>
#include <string>
#include <vector>

#include "rules/round_end.h"

class gameRun;

// One play from the moment a card (or place-holder) is played until the turn has settled.
struct PlayRecord {
    int side = -1;                    // 0 the user, 1 the opponent
    int card = -1;                    // card number played; 52 a bomb place-holder
    bool fromHandBonus = false;       // a bonus card played from the hand
    std::vector<int> turnedUp;        // cards turned up from the deck, in order
    std::vector<int> captured;        // cards taken into the mover's piles
    std::vector<int> peeTaken;        // pee cards taken from the other side
    std::vector<std::string> events;  // "ppuk", "ppuk_taken", "kiss", "ttadak", "sweep", "bomb",
                                      // "shake", "bonus", "chongtong", "one_of_two",
                                      // "nine_double_pee", "mission"
    int oneOfTwoPick = -1;            // card number picked when a pile of two was met
    int drawn = -1;                   // card drawn from the deck into the hand for a hand bonus
    // Keeps the lists' storage, so that a play allocates nothing once warm.
    void clear() {
        side = card = oneOfTwoPick = drawn = -1;
        fromHandBonus = false;
        turnedUp.clear();
        captured.clear();
        peeTaken.clear();
        events.clear();
    }
};

// The settlement of one round.
struct RoundEndRecord {
    int winner = -1;  // 0 the user, 1 the opponent, -1 drawn
    std::string why;  // "stop", "three_ppuk", "chongtong", "draw", "last_card", ...
    int points = 0, go = 0, baesu = 1;
    bool peeBak = false, gwangBak = false, mungBak = false, goBak = false;
    int shakes = 0, millgi = 1, mission = 0;
    int64_t stake = 0, amount = 0, moved = 0;
    bool carryOver = false;
    bool opponentBankrupt = false;
    int bankruptcies = 0;
    int64_t refill = 0;
    int newStake = 0;

    // The rules' terms of a round that ended; what was moved and what followed come later.
    static RoundEndRecord of(const RoundEnd& e);
};

class MatchObserver {
  public:
    virtual ~MatchObserver() = default;
    virtual void onShuffle(gameRun&) {}  // a round begins: nothing drawn or dealt yet
    virtual void onRound(gameRun&) {}    // after the shuffle
    virtual void onSetup(gameRun&) {}    // play begins
    virtual void onDeckChanged(gameRun&, const char* /*why*/) {}
    // A side has chosen its card (52: a bomb place-holder); the play follows.
    virtual void onPlayStart(gameRun&, int /*side*/, int /*card*/) {}
    virtual void onPlay(gameRun&, const PlayRecord&) {}  // the play has settled
    virtual void onScore(gameRun&, int /*side*/) {}      // after a tally
    // what: "go_stop" (1 Go, 0 Stop), "shake", "one_of_two" (value: the card number picked),
    // "nine_month" (1 as double pee), "chongtong" (1 claimed), "carry_over"; 1 yes, 0 no.
    virtual void onDecision(gameRun&, int /*side*/, const char* /*what*/, int /*value*/) {}
    virtual void onMission(gameRun&, const char* /*what*/) {}  // "drawn", "shown", "won", "lost"
    virtual void onRoundEnd(gameRun&, const RoundEndRecord&) {}
    virtual void onMoney(const char* /*why*/) {}  // any other change of either money
};

// The installed observer (never null: a no-op one when none is set).
MatchObserver& matchLog();
void setMatchObserver(MatchObserver* observer);

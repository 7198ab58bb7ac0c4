#pragma once
// How a round ends, decided on plain counts: what a handed-over turn leads to (Go/Stop asked, the
// last card's win, both hands played out), a Go called, and the settlement terms of the round.
// The model applies these to its RoundState; the table shows what they decided.
#include <cstdint>

#include "rules/rulebook.h"
#include "state/round_state.h"

// The settlement the rules ask for once the round is over (money moved is the caller's).
struct RoundEnd {
    int winner = 0;
    const char* why = "stop";
    int points = 0, go = 0, baesu = 1;
    bool peeBak = false, gwangBak = false, mungBak = false, goBak = false;
    int shakes = 0, millgi = 1, mission = 0;
    int64_t stake = 0, amount = 0;
};

namespace roundOver {

// One side's counts the end of a turn reads.
struct SideCounts {
    int points = 0;
    int go = 0;
    int lastGoScore = 0;
    int plays = 0;
};

// What a handed-over turn leads to (after the three-ppuk check): a Go/Stop asked of `side` (the
// user first), that side's win on its last card instead of the question, the round over with
// both hands played out (`side` the winner), or play goes on.
enum class Due { PlayOn, GoStop, LastCard, HandsEmpty };
struct AfterTurn {
    Due due = Due::PlayOn;
    int side = -1;
};
AfterTurn afterTurn(const SideCounts& user, const SideCounts& opponent);
AfterTurn afterTurn(const RoundState& s);

// Before a turn is handed over. A stuck pile made on the mover's first play is paid at once
// (`paid`: it already was).
bool firstPpukDue(bool paid, int plays, int ppuk);
// The mission is shown once both sides have played their first card.
bool missionDue(int playsUser, int playsOpponent, bool shown);
// The nine-month animal may count as a double pee once the mover's pees are enough, asked once.
bool nineMonthDue(bool asked, int peePoints, bool holdsNine);

// A Go: one more call, and the points it was called at (the next is due only above them).
void declareGo(int& go, int& lastGoScore, int points);

// The winner's side of the round as it ended.
struct EndInput {
    int winner = 0;
    rulebook::EndWay way = rulebook::EndWay::Stop;
    int points = 0, go = 0, shakes = 0;
    rulebook::Baesu baesu;  // the winner's multiplier steps
    int millgi = 1;
    int missionMultiplier = 2;
    int64_t stake = 0;
};
// A chongtong or three stuck piles win a fixed amount at the carried multiplier alone.
RoundEnd terms(const EndInput& in);

// The multiplier side would get if it won the round as it stands.
rulebook::Baesu baesuOf(const RoundState& s, int side);
// The terms of the round as it stands, won by winner that way, at that stake.
RoundEnd termsOf(const RoundState& s, int winner, rulebook::EndWay way, int64_t stake);

}  // namespace roundOver

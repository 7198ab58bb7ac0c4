#include "state/table_round.h"

// Constant-initialised: the round globals bind to its fields before any constructor runs.
constinit RoundState tableRoundStorage;

void restartTableRound() {
    RoundState& r = tableRound();
    RoundState fresh;
    // Chosen before the table opens (the menu's deal profile) or carried across tables.
    fresh.charLevel = r.charLevel;
    fresh.millgi = r.millgi;
    fresh.stake = r.stake;
    fresh.winner = r.winner;
    r = fresh;
}

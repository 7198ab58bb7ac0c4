#pragma once
// The round the table plays, as one value. The names the table, the dialogs and the rules
// engine have always used for its parts (Static's whose-turn and tallies, the match scene's deck
// position, play counts and once-per-round flags) are references into this one instance, so
// nothing holds a second copy. Rounds played without a table (the simulator) are RoundStates of
// their own.
#include "rules/round_state.h"

RoundState& tableRound();

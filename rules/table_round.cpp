/*
 * Builds the shared round on first call, whichever static asks first.
 */
#include "rules/table_round.h"

RoundState& tableRound() {
    static RoundState round;
    return round;
}

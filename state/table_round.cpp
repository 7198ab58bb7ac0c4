#include "state/table_round.h"

RoundState& tableRound() {
    static RoundState round;
    return round;
}

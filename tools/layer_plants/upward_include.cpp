// Planted in rules/: the match lies above the rules, so this must not compile.
#include "match/game_run.h"

int plantedInclude() {
    return 1;
}

/*
 * Hands out one shared set of exits and swaps the running scene for the one a given exit builds,
 * aborting if that exit is null.
 */
#include "match/match_exits.h"

#include <cstdio>
#include <cstdlib>

#include "engine/director.h"

MatchExits& matchExits() {
    static MatchExits exits;
    return exits;
}

void leaveFor(MatchExits::Make make, const char* which) {
    if (!make) {
        std::fprintf(stderr, "the match has no %s scene to leave for\n", which);
        std::abort();
    }
    eng::Director::shared().replaceScene(make());
}

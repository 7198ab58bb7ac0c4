/*
 * Keeps one unowned observer pointer and falls back to a do-nothing observer while it is null.
 */
#include "match/match_log.h"

namespace {
MatchObserver gNone;
MatchObserver* gObserver = nullptr;
}  // namespace

MatchObserver& matchLog() {
    return gObserver ? *gObserver : gNone;
}

void setMatchObserver(MatchObserver* observer) {
    gObserver = observer;
}

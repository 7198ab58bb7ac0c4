/*
 * Keeps the pointer to the current observer, falling back on the do-nothing gNone, and copies the
 * rules' result of a round into a record.
 */
#include "match/match_log.h"

namespace {
MatchObserver gNone;
MatchObserver* gObserver = nullptr;
}  // namespace

MatchObserver& matchLog() {
    return gObserver ? *gObserver : gNone;
}

// Null brings gNone back. The observer is not deleted here and must outlive its use.
void setMatchObserver(MatchObserver* observer) {
    gObserver = observer;
}

RoundEndRecord RoundEndRecord::of(const RoundEnd& e) {
    RoundEndRecord r;
    r.winner = e.winner;
    r.why = e.why;
    r.points = e.points;
    r.go = e.go;
    r.baesu = e.baesu;
    r.peeBak = e.peeBak;
    r.gwangBak = e.gwangBak;
    r.mungBak = e.mungBak;
    r.goBak = e.goBak;
    r.shakes = e.shakes;
    r.millgi = e.millgi;
    r.mission = e.mission;
    r.stake = e.stake;
    r.amount = e.amount;
    return r;
}

/*
 * Decides on plain counts what follows a turn, and prices a finished round without moving money.
 * The overloads that take a RoundState only copy its fields into the small structs and call the
 * count-based versions, so a live round and a hand-written case go through the same rules. For a
 * settlement, termsOf has baesuOf work out the winner's multiplier and passes it to terms, which
 * fills the RoundEnd. The caller's data changes only in declareGo, through its two references.
 */
#include "rules/round_end.h"

#include "rules/settlement.h"

namespace roundOver {

AfterTurn afterTurn(const SideCounts& user, const SideCounts& opponent) {
    const SideCounts* sides[2] = {&user, &opponent};
    // Both sides are tested before empty hands, so a side that is due on its last play wins as
    // LastCard, not HandsEmpty. Side 0 returns first when both are due.
    for (int side = 0; side < 2; ++side) {
        const SideCounts& s = *sides[side];
        if (!rulebook::goStopDue(s.points, s.go, s.lastGoScore)) continue;
        return {rulebook::lastCardWins(s.plays) ? Due::LastCard : Due::GoStop, side};
    }
    const int w =
        rulebook::handsEmptyWinner(user.plays, opponent.plays, user.points, opponent.points);
    // A negative w means nobody has won by empty hands, and play goes on with side -1.
    if (w >= 0) return {Due::HandsEmpty, w};
    return {};
}

bool firstPpukDue(bool paid, int plays, int ppuk) {
    return !paid && plays == 1 && ppuk == 1;
}

bool missionDue(int playsUser, int playsOpponent, bool shown) {
    return playsUser == 1 && playsOpponent == 1 && !shown;
}

bool nineMonthDue(bool asked, int peePoints, bool holdsNine) {
    return !asked && holdsNine && rulebook::nineMonthOffered(peePoints);
}

AfterTurn afterTurn(const RoundState& s) {
    auto counts = [&s](int side) {
        const RoundSide& sd = s.side(side);
        return SideCounts{sd.points, sd.go, sd.tally.lastGoScore, sd.plays};
    };
    return afterTurn(counts(0), counts(1));
}

void declareGo(int& go, int& lastGoScore, int points) {
    ++go;
    lastGoScore = points;
}

RoundEnd terms(const EndInput& in) {
    RoundEnd e;
    e.winner = in.winner;
    e.why = rulebook::endWayName(in.way);
    e.points = in.points;
    e.go = in.go;
    e.baesu = in.baesu.total;
    e.peeBak = in.baesu.peeBak;
    e.gwangBak = in.baesu.gwangBak;
    e.mungBak = in.baesu.mungBak;
    e.goBak = in.baesu.goBak;
    e.shakes = in.shakes;
    e.millgi = in.millgi;
    // 0 tells the reader of the result that no mission paid.
    e.mission = in.baesu.mission ? in.missionMultiplier : 0;
    e.stake = in.stake;
    // An instant win overwrites the multiplier fields copied above. Points, go and shakes stay in
    // the result but do not enter the amount.
    if (in.way == rulebook::EndWay::Chongtong || in.way == rulebook::EndWay::ThreePpuk) {
        e.baesu = in.millgi;
        e.peeBak = e.gwangBak = e.mungBak = e.goBak = false;
        e.mission = 0;
        e.amount = settlement::instantAmount(in.millgi, in.stake);
    } else {
        // For example, 9 points with 2 Goes at a multiplier of 4 and a stake of 100 give (9 + 2) *
        // 4 * 100 = 4400.
        e.amount = settlement::roundAmount(e.points, e.go, e.baesu, e.stake);
    }
    return e;
}

rulebook::Baesu baesuOf(const RoundState& s, int side) {
    const RoundSide& w = s.side(side);
    // Side must be 0 or 1, since the loser is found as 1 - side.
    const RoundSide& l = s.side(1 - side);
    rulebook::BaesuInput in;
    in.winnerGo = w.go;
    in.loserGo = l.go;
    in.shakes = w.shakes;
    in.bombs = w.bombs;
    in.missionPays =
        rulebook::missionPays(s.mission.shown, s.mission.condition, s.mission.cards[0], side);
    in.missionTimes = s.mission.multiplier;
    in.millgi = s.millgi;
    return rulebook::baesu(w.tally, l.tally, in);
}

RoundEnd termsOf(const RoundState& s, int winner, rulebook::EndWay way, int64_t stake) {
    const RoundSide& w = s.side(winner);
    return terms({.winner = winner,
                  .way = way,
                  .points = w.points,
                  .go = w.go,
                  .shakes = w.shakes,
                  .baesu = baesuOf(s, winner),
                  .millgi = s.millgi,
                  .missionMultiplier = s.mission.multiplier,
                  .stake = stake});
}

}  // namespace roundOver

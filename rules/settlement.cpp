/*
 * Works out what a round's end, a carry-over, a first stuck pile, a bankruptcy or a quit does to
 * both sides' money. Each entry point copies the Purse into an Outcome through start, edits only
 * the after half, and sets flags and a next code for the caller to act on. Amounts are computed
 * first and then limited to what the payer holds, so amount and moved can differ.
 */
#include "rules/settlement.h"

#include <algorithm>
#include <cstdint>

#include "rules/result_codes.h"
#include "rules/rulebook.h"

namespace settlement {

namespace {

// A sum can overflow only when both terms have the same sign, so the sign of b tells which limit
// applies.
int64_t addSaturated(int64_t a, int64_t b) {
    int64_t r = 0;
    return __builtin_add_overflow(a, b, &r) ? (b > 0 ? INT64_MAX : INT64_MIN) : r;
}

Outcome start(Kind kind, const Purse& p) {
    Outcome o;
    o.kind = kind;
    o.before = o.after = p;
    return o;
}

// The bankruptcy of the opponent at the table, on top of what o already holds.
void breakOpponent(Outcome& o) {
    o.opponentBankrupt = true;
    // Reads the count and stake from before this bankruptcy, so it must run before the lines that
    // overwrite them. The refill replaces the opponent's balance and is not added to it.
    o.bankruptcy = bankruptcy(o.after.opponentStart, o.after.bankruptcies, o.after.stake);
    o.after.bankruptcies = o.bankruptcy.count;
    o.after.stake = o.bankruptcy.stake;
    o.after.opponent = o.bankruptcy.refill;
    o.savesBankruptcy = true;
    o.next = resultCode::OpponentBankrupt;
}

}  // namespace

// (7 points + 1 Go) x 4 x a stake of 100 gives 3200. No factor is negative by the time it is
// multiplied, so overflow can only go upwards and is held at INT64_MAX.
int64_t roundAmount(int points, int go, int baesu, int64_t stake) {
    const int64_t sum = std::max<int64_t>(0, static_cast<int64_t>(points) + go);
    int64_t r = 0;
    if (__builtin_mul_overflow(sum, static_cast<int64_t>(std::max(baesu, 1)), &r) ||
        __builtin_mul_overflow(r, std::max<int64_t>(stake, 0), &r))
        return INT64_MAX;
    return r;
}

// The carry-over takes the multiplier's place, so a millgi of 0 counts as 1. With millgi 2 and
// stake 100 the amount is 5 x 2 x 100 = 1000.
int64_t instantAmount(int millgi, int64_t stake) {
    return roundAmount(rulebook::kInstantWinPoints, 0, millgi, stake);
}

int64_t firstPpukDue(int64_t stake) {
    return roundAmount(rulebook::kFirstPpukPoints, 0, 1, stake);
}

// An amount of 500 against 300 moves 300 and marks the loser broke. A loser with no money is broke
// even when the amount is 0.
Transfer transfer(int64_t amount, int64_t winnerMoney, int64_t loserMoney) {
    Transfer t;
    amount = std::max<int64_t>(amount, 0);
    loserMoney = std::max<int64_t>(loserMoney, 0);
    // Strictly less: a loser holding exactly the amount is left with nothing and is broke.
    if (amount < loserMoney) {
        t.moved = amount;
        t.loser = loserMoney - amount;
    } else {
        t.moved = loserMoney;
        t.loser = 0;
        t.loserBroke = true;
    }
    t.winner = addSaturated(winnerMoney, t.moved);
    return t;
}

Bankruptcy bankruptcy(int64_t startMoney, int countBefore, int stakeBefore) {
    Bankruptcy b;
    b.count = countBefore + 1;
    // The count is raised before stakeRose is asked. When the stake rises on a second bankruptcy,
    // it goes up by 100 x 2 = 200.
    b.stake = b.stakeRose() ? stakeBefore + 100 * b.count : stakeBefore;
    // A start of 1000 is refilled to 2000 the first time, 3000 the second and 5000 from then on.
    const int64_t factor = b.count == 1 ? 2 : b.count == 2 ? 3 : 5;
    b.refill = startMoney * factor;
    return b;
}

Outcome settleRound(const Purse& p, const RoundResult& r) {
    Outcome o = start(Kind::Round, p);
    o.winner = r.winner == 1 ? 1 : 0;
    o.amount = r.instant ? instantAmount(p.millgi, p.stake)
                         : roundAmount(r.points, r.go, r.baesu, p.stake);
    o.savesMoney = true;
    if (o.winner == 0) {
        const Transfer t = transfer(o.amount, p.mine, p.opponent);
        o.after.mine = t.winner;
        o.after.opponent = t.loser;
        o.moved = t.moved;
        o.loserBroke = t.loserBroke;
        if (t.loserBroke) {
            // Runs after the transfer is stored, so the refill overwrites the opponent's 0. The
            // leave flag has no effect on this path.
            breakOpponent(o);  // the carry-over stays: the match ends here
        } else {
            o.after.millgi = 1;
            o.next = r.leave ? resultCode::LeaveMatch : resultCode::NextRoundUserLeads;
        }
        return o;
    }
    const Transfer t = transfer(o.amount, p.opponent, p.mine);
    o.after.opponent = t.winner;
    o.after.mine = t.loser;
    o.moved = t.moved;
    o.loserBroke = t.loserBroke;
    // A loss the user cannot pay ends in the user's bankruptcy, whichever button; playing on
    // from an ordinary one keeps the carry-over.
    if (!t.loserBroke || r.leave || r.instant) o.after.millgi = 1;
    if (t.loserBroke)
        o.next = resultCode::PlayerBankrupt;
    else
        o.next = r.leave ? resultCode::LeaveMatch : resultCode::NextRoundOpponentLeads;
    return o;
}

Outcome carryOver(const Purse& p) {
    Outcome o = start(Kind::CarryOver, p);
    o.after.millgi = rulebook::carriedOver(p.millgi);
    o.next = resultCode::CarryOver;
    return o;
}

// The payer gives at most what they hold: 500 due from a balance of 300 moves 300, while amount
// stays 500. Unlike settleRound, this does not mark the payer broke, even at 0.
Outcome firstPpuk(const Purse& p, int payee) {
    Outcome o = start(Kind::FirstPpuk, p);
    o.winner = payee == 1 ? 1 : 0;
    o.amount = firstPpukDue(p.stake);
    int64_t& from = o.winner == 1 ? o.after.mine : o.after.opponent;
    int64_t& to = o.winner == 1 ? o.after.opponent : o.after.mine;
    o.moved = std::clamp<int64_t>(o.amount, 0, std::max<int64_t>(from, 0));
    from -= o.moved;
    to = addSaturated(to, o.moved);
    o.savesMoney = true;
    return o;
}

Outcome opponentBankruptcy(const Purse& p) {
    Outcome o = start(Kind::OpponentBankrupt, p);
    breakOpponent(o);
    return o;
}

Outcome quitForfeit(const Purse& p, RandomStream& draws) {
    Outcome o = start(Kind::QuitForfeit, p);
    // One draw is used up on each call, whether or not anything is forfeited.
    if (draws.randomLimit(0, 10) != 7) return o;
    // Only money the user has can be forfeited: a damaged negative sum is left alone.
    o.moved = p.mine > 0 ? static_cast<int64_t>(static_cast<double>(p.mine) * 0.3) : 0;
    o.amount = o.moved;
    o.after.mine = p.mine - o.moved;
    o.savesMine = true;
    return o;
}

}  // namespace settlement

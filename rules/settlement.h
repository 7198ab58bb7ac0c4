#pragma once
// Where money changes hands: a won or lost round, the carry-over, the first stuck pile's
// payment, an opponent's bankruptcy with its refill and stake rise, and the forfeit for leaving
// a match. Pure functions of the money they are given: each returns what happened, and the
// caller shows it and writes it to the globals and the save (dialogs/settlement_save.h).
#include <cstdint>

#include "util/random_stream.h"

namespace settlement {

// What a settlement reads and may change.
struct Purse {
    int64_t mine = 0;           // the user's money (GUM_MY)
    int64_t opponent = 0;       // the money of the opponent at the table (GUM_AI)
    int stake = 0;              // money per point (JUM_GUMEK)
    int millgi = 1;             // the carried-over multiplier (MILLGI)
    int level = 1;              // the opponent (PC_LEVEL)
    int bankruptcies = 0;       // the opponent's bankruptcies so far
    int64_t opponentStart = 0;  // the opponent's starting money, the base of its refill

    bool operator==(const Purse&) const = default;
};

// --- The rules, each alone ---------------------------------------------------------------

// A round's money: (points + Go count) × multiplier (at least 1) × stake, never below 0 and
// held at INT64_MAX.
int64_t roundAmount(int points, int go, int baesu, int64_t stake);
// A chongtong or a third stuck pile: five points multiplied by the carry-over alone.
int64_t instantAmount(int millgi, int64_t stake);
// The first stuck pile: five points at the stake, without the carry-over.
int64_t firstPpukDue(int64_t stake);

// The loser pays the amount while it holds more than that, otherwise all it has (equal money
// included) and is broke. Nobody goes below 0 and the winner's sum is held at INT64_MAX.
struct Transfer {
    int64_t winner = 0, loser = 0, moved = 0;
    bool loserBroke = false;
};
Transfer transfer(int64_t amount, int64_t winnerMoney, int64_t loserMoney);

// An opponent's bankruptcy: its count after, the stake after (it rises by 100 × the count at
// the first three only) and the refill (the starting money twice, three times, then five times).
struct Bankruptcy {
    int count = 0;
    int stake = 0;
    int64_t refill = 0;
    bool stakeRose() const { return count >= 1 && count <= 3; }
};
Bankruptcy bankruptcy(int64_t startMoney, int countBefore, int stakeBefore);

// --- Settlements -------------------------------------------------------------------------

// A won round as the result dialogs settle it.
struct RoundResult {
    int winner = 0;          // 0 the user, 1 the opponent
    int points = 0, go = 0;  // the winner's
    int baesu = 0;           // the winner's multiplier (it holds the carry-over)
    bool instant = false;    // chongtong or a third stuck pile: instantAmount, not the points
    bool leave = false;      // the player leaves the match after it
};

enum class Kind { Round, CarryOver, FirstPpuk, OpponentBankrupt, QuitForfeit };

struct Outcome {
    Kind kind = Kind::Round;
    Purse before, after;
    int winner = -1;          // who gained (Round, FirstPpuk); -1 when nobody did
    int64_t amount = 0;       // what was due
    int64_t moved = 0;        // what changed hands (the forfeit: what the user lost)
    bool loserBroke = false;  // the loser paid all it had
    bool opponentBankrupt = false;
    Bankruptcy bankruptcy;  // when opponentBankrupt
    int next = 0;           // the result code the match acts on next, 0 for none
    // What the save must learn: both sides' money, the user's alone, the bankruptcy's count,
    // refill and stake.
    bool savesMoney = false, savesMine = false, savesBankruptcy = false;
};

// A won or lost round. The user's win that breaks the opponent brings its bankruptcy with it
// (next: OpponentBankrupt); a loss that breaks the user ends in PlayerBankrupt whichever button.
Outcome settleRound(const Purse& p, const RoundResult& r);
// The won round is not collected: the multiplier doubles, nothing moves, nothing is saved.
Outcome carryOver(const Purse& p);
// The first stuck pile's payment to `payee` (0 the user, 1 the opponent): what the payer has of
// firstPpukDue.
Outcome firstPpuk(const Purse& p, int payee);
// The opponent at the table is bankrupt: counted, refilled, the stake raised.
Outcome opponentBankruptcy(const Purse& p);
// Leaving a running match: one draw of randomLimit(0, 10); a 7 costs the user 30 % of its money
// (the integer part of the product).
Outcome quitForfeit(const Purse& p, RandomStream& draws);

}  // namespace settlement

/*
 * Holds the money rules to worked cases, most of them in tables whose rows give the inputs and the
 * figures expected afterwards. Transferring money and counting a bankruptcy are checked alone; the
 * whole settlements start from a purse and have their outcome compared part by part: money after,
 * amount due, amount moved, result code and what to save. The figures lean on the purse helper's
 * defaults, a stake of 100 and opponent 3, so changing a default shifts expectations in several
 * tests. The tests share no mutable state and can run in any order.
 */
#include "rules/settlement.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "rules/records.h"
#include "rules/result_codes.h"
#include "rules/rulebook.h"
#include "util/random_stream.h"

namespace {

// The opponents' starting money, the base of a refill.
constexpr int64_t kStart[9] = {50000,   100000,   300000,   1000000,  2000000,
                               5000000, 10000000, 30000000, 100000000};

// The level must be 1 to 9, since it indexes kStart without a check. The default level 3 starts
// with 300,000, which is why a first bankruptcy in the tests below refills to 600,000.
settlement::Purse purse(int64_t mine, int64_t opponent, int millgi = 1, int level = 3,
                        int bankruptcies = 0, int stake = 100) {
    return {.mine = mine,
            .opponent = opponent,
            .stake = stake,
            .millgi = millgi,
            .level = level,
            .bankruptcies = bankruptcies,
            .opponentStart = kStart[level - 1]};
}

// A seed whose first draw of randomLimit(0, 10) is (or is not) 7.
uint32_t seedDrawing(bool seven) {
    // There is no upper bound: the search ends at the first seed that fits.
    for (uint32_t s = 1;; ++s) {
        // A new stream for each seed keeps the tested draw the first one. A caller must likewise
        // seed its own stream with the result and let the code under test draw first.
        RandomStream r(s);
        // Comparing the two booleans serves both requests: with seven false, the first seed that
        // draws anything but 7 is returned.
        if ((r.randomLimit(0, 10) == 7) == seven) return s;
    }
}

}  // namespace

TEST(Settlement, LoserPaysTheAmountWhileItHasMoreOtherwiseAllItHas) {
    struct Case {
        int64_t amount, winner, loser;
        int64_t winnerAfter, loserAfter, moved;
        bool broke;
    };
    // The moved sum follows the loser, not the winner. In the saturating row the loser gives up
    // 100 and that is what moved, although the winner has room for only 50 of it.
    const Case cases[] = {
        {400, 1000, 5000, 1400, 4600, 400, false},
        {4999, 0, 5000, 4999, 1, 4999, false},  // one short of everything
        {5000, 0, 5000, 5000, 0, 5000, true},   // equal money: strict less-than, broke
        {9000, 10, 5000, 5010, 0, 5000, true},  // more than it has: only what it has
        {0, 10, 5000, 10, 5000, 0, false},      // a round worth nothing
        {0, 10, 0, 10, 0, 0, true},             // nothing against nothing
        {100, INT64_MAX - 50, 1000, INT64_MAX, 900, 100, false},  // the winner saturates
        {INT64_MAX, 7, INT64_MAX - 1, INT64_MAX, 0, INT64_MAX - 1, true},
        {100, 10, -40, 10, 0, 0, true},  // a damaged negative purse pays nothing
    };
    for (const Case& c : cases) {
        // The checks carry on after a failure, so the trace is what tells which row it came from.
        SCOPED_TRACE(testing::Message() << c.amount << " from " << c.loser << " to " << c.winner);
        const settlement::Transfer s = settlement::transfer(c.amount, c.winner, c.loser);
        EXPECT_EQ(s.winner, c.winnerAfter);
        EXPECT_EQ(s.loser, c.loserAfter);
        EXPECT_EQ(s.moved, c.moved);
        EXPECT_EQ(s.loserBroke, c.broke);
    }
}

TEST(Settlement, OpponentBankruptcyCountsRaisesTheStakeThreeTimesAndRefills) {
    struct Case {
        int level, countBefore, stakeBefore;
        int count, stake;
        int64_t refill;
    };
    // Each rise adds to the stake already reached: 100 + 100 = 200, then 200 + 200 = 400, then 400
    // + 300 = 700. The refill is instead taken from the starting money each time, so for opponent
    // 3 it goes 600,000, 900,000, 1,500,000 and stays there.
    const Case cases[] = {
        {3, 0, 100, 1, 200, 600000},     // first: +100, twice the start money
        {3, 1, 200, 2, 400, 900000},     // second: +200, three times
        {3, 2, 400, 3, 700, 1500000},    // third: +300, five times
        {3, 3, 700, 4, 700, 1500000},    // fourth: stake unchanged, still five times
        {1, 0, 100, 1, 200, 100000},     // opponent 1 starts with 50,000
        {9, 7, 900, 8, 900, 500000000},  // the last opponent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opponent " << c.level << " count " << c.countBefore);
        const settlement::Bankruptcy t =
            settlement::bankruptcy(kStart[c.level - 1], c.countBefore, c.stakeBefore);
        EXPECT_EQ(t.count, c.count);
        EXPECT_EQ(t.stake, c.stake);
        EXPECT_EQ(t.refill, c.refill);
        // The count compared is the one after the bankruptcy, so the third still reports a rise
        // and the fourth does not.
        EXPECT_EQ(t.stakeRose(), c.count <= 3);
    }
}

// Every result dialog's button settles through this: the money, the carry-over left behind,
// the result code, and what the save must learn.
TEST(Settlement, RoundWinAndLossMoveMoneyResetTheCarryOverAndSayWhatFollows) {
    struct Case {
        const char* name;
        settlement::Purse before;
        settlement::RoundResult r;
        // The amount is what was due and moved is what the loser could pay; they differ when the
        // loser falls short, as with 500 due and 300 moved in the losing round that the user
        // leaves.
        int64_t amount, mine, opponent, moved;
        int millgi, next;
        bool broke, opponentBankrupt;
    };
    using namespace resultCode;
    // The multiplier in baesu already holds the carry-over, so the purse's own is not applied
    // again: the first row is (3 + 1) x 2 x 100 = 800, not 1600. An instant win does the opposite,
    // ignoring points and baesu: 5 x 4 x 100 = 2000. The carry-over goes back to 1 except in two
    // rows, the opponent's bankruptcy and the user going broke in an ordinary round while playing
    // on.
    const Case cases[] = {
        {"win, play on",
         purse(1000, 5000, 2),
         {.winner = 0, .points = 3, .go = 1, .baesu = 2},
         800,
         1800,
         4200,
         800,
         1,
         NextRoundUserLeads,
         false,
         false},
        {"win, leave",
         purse(1000, 5000),
         {.winner = 0, .points = 7, .baesu = 0, .leave = true},
         700,
         1700,
         4300,
         700,
         1,
         LeaveMatch,
         false,
         false},
        // A multiplier of 0 or 1 counts once.
        {"win, multiplier 1",
         purse(0, 5000),
         {.winner = 0, .points = 7, .baesu = 1},
         700,
         700,
         4300,
         700,
         1,
         NextRoundUserLeads,
         false,
         false},
        // Exactly the opponent's money: bankrupt, refilled at twice its start, stake +100; the
        // carry-over stays (the match ends).
        {"win breaks the opponent",
         purse(10, 700, 4),
         {.winner = 0, .points = 7, .baesu = 0},
         700,
         710,
         600000,
         700,
         4,
         0,
         true,
         true},
        {"loss, play on",
         purse(5000, 1000, 2),
         {.winner = 1, .points = 5, .baesu = 2},
         1000,
         4000,
         2000,
         1000,
         1,
         NextRoundOpponentLeads,
         false,
         false},
        {"loss, leave",
         purse(5000, 1000),
         {.winner = 1, .points = 5, .leave = true},
         500,
         4500,
         1500,
         500,
         1,
         LeaveMatch,
         false,
         false},
        // The user cannot pay: bankrupt whichever button; playing on keeps the carry-over.
        {"loss breaks the user, play on",
         purse(500, 1000, 2),
         {.winner = 1, .points = 5},
         500,
         0,
         1500,
         500,
         2,
         PlayerBankrupt,
         true,
         false},
        {"loss breaks the user, leave",
         purse(300, 1000, 2),
         {.winner = 1, .points = 5, .leave = true},
         500,
         0,
         1300,
         300,
         1,
         PlayerBankrupt,
         true,
         false},
        // Chongtong and a third stuck pile: five points times the carry-over alone.
        {"instant win",
         purse(0, 5000, 4),
         {.winner = 0, .points = 30, .baesu = 64, .instant = true},
         2000,
         2000,
         3000,
         2000,
         1,
         NextRoundUserLeads,
         false,
         false},
        {"instant loss breaks the user, play on",
         purse(100, 0, 2),
         {.winner = 1, .points = 9, .instant = true},
         1000,
         0,
         100,
         100,
         1,
         PlayerBankrupt,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const settlement::Outcome o = settlement::settleRound(c.before, c.r);
        EXPECT_EQ(o.kind, settlement::Kind::Round);
        // The purse as it was must come back whole, so that both states can be shown; the
        // comparison covers every field of Purse.
        EXPECT_EQ(o.before, c.before);
        EXPECT_EQ(o.winner, c.r.winner);
        EXPECT_EQ(o.amount, c.amount);
        EXPECT_EQ(o.after.mine, c.mine);
        // For a broken opponent this is the money after the refill, 600,000, while moved still
        // reports the 700 it paid.
        EXPECT_EQ(o.after.opponent, c.opponent);
        EXPECT_EQ(o.moved, c.moved);
        EXPECT_EQ(o.after.millgi, c.millgi);
        EXPECT_EQ(o.loserBroke, c.broke);
        EXPECT_EQ(o.opponentBankrupt, c.opponentBankrupt);
        // A broken opponent overrides the row's own code, which is why that row can leave next at
        // 0.
        EXPECT_EQ(o.next, c.opponentBankrupt ? OpponentBankrupt : c.next);
        EXPECT_TRUE(o.savesMoney);
        // Saving both sides' money already includes the user's, so the flag for the user alone
        // stays off.
        EXPECT_FALSE(o.savesMine);
        EXPECT_EQ(o.savesBankruptcy, c.opponentBankrupt);
        // The purses here all start at a stake of 100 with no bankruptcy behind them, so a first
        // bankruptcy gives 200 and a count of 1.
        EXPECT_EQ(o.after.stake, c.opponentBankrupt ? 200 : 100);
        EXPECT_EQ(o.after.bankruptcies, c.opponentBankrupt ? 1 : 0);
    }
}

// Each bak doubles what the round is worth, through the rulebook's multiplier.
TEST(Settlement, EachBakDoublesTheWin) {
    objJumsu winner, loser;
    winner.peePoints = 10;
    winner.tenCount = 7;
    winner.gwangCount = 3;
    // A loser clear of every bak.
    auto clear = [](objJumsu& l) {
        // Each value sits right at the edge of its bak: one less, 7, 4 or 0 in the cases below, is
        // enough to double the round.
        l.peePoints = 8;
        l.tenCount = 5;
        l.gwangCount = 1;
    };
    clear(loser);
    struct Case {
        const char* name;
        // The loser's Go count is passed apart from its tally, because the rulebook takes it as a
        // separate input.
        void (*make)(objJumsu& loser, int& loserGo);
    };
    const Case cases[] = {
        {"pee-bak", [](objJumsu& l, int&) { l.peePoints = 7; }},
        {"meong-bak", [](objJumsu& l, int&) { l.tenCount = 4; }},
        {"gwang-bak", [](objJumsu& l, int&) { l.gwangCount = 0; }},
        {"go-bak", [](objJumsu&, int& go) { go = 1; }},
    };
    const int base = rulebook::baesu(winner, loser, {}).total;
    // Stops the test here if it fails, since the doublings below mean nothing without an undoubled
    // base.
    ASSERT_EQ(base, 0);  // no step: counts once
    const settlement::Purse p = purse(0, 1000000);
    // The multiplier is left at 0 and counts once, giving 10 x 100 = 1000.
    const int64_t plain = settlement::settleRound(p, {.winner = 0, .points = 10}).amount;
    EXPECT_EQ(plain, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One loser serves all the cases, so it must be reset before each change; otherwise the
        // baks would pile up and the second case would no longer be a plain doubling.
        clear(loser);
        int loserGo = 0;
        c.make(loser, loserGo);
        const int b = rulebook::baesu(winner, loser, {.loserGo = loserGo}).total;
        EXPECT_EQ(settlement::settleRound(p, {.winner = 0, .points = 10, .baesu = b}).amount,
                  2 * plain);
    }
}

TEST(Settlement, CarryOverDoublesUpToItsCapAndMovesNothing) {
    // The last step starts at the cap: carrying over at 16 leaves 16 instead of 32.
    const int steps[][2] = {{1, 2}, {2, 4}, {4, 8}, {8, 16}, {16, 16}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s[0]);
        const settlement::Outcome o = settlement::carryOver(purse(1000, 2000, s[0]));
        EXPECT_EQ(o.after.millgi, s[1]);
        EXPECT_EQ(o.after.mine, 1000);
        EXPECT_EQ(o.after.opponent, 2000);
        EXPECT_EQ(o.next, resultCode::CarryOver);
        EXPECT_FALSE(o.savesMoney || o.savesMine || o.savesBankruptcy);
        // The rulebook's permission must end at the same multiplier where the doubling stops, so
        // the two limits have to be changed together.
        EXPECT_EQ(rulebook::canCarryOver(s[0]), s[0] < 16);
    }
}

TEST(Settlement, FirstPpukPaysFivePointsOrWhatThePayerHas) {
    struct Case {
        int payee;
        int64_t mine, opponent;
        int64_t moved, mineAfter, opponentAfter;
    };
    // A negative payer is left as it was here, -20 staying -20, whereas transfer brings a negative
    // loser up to 0.
    const Case cases[] = {
        {0, 1000, 5000, 500, 1500, 4500},                // the opponent pays the user
        {1, 1000, 5000, 500, 500, 5500},                 // the user pays the opponent
        {1, 300, 5000, 300, 0, 5300},                    // only what the payer has
        {0, 10, -20, 0, 10, -20},                        // a damaged negative purse pays nothing
        {0, INT64_MAX - 1, 5000, 500, INT64_MAX, 4500},  // the payee is held at the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "payee " << c.payee << " mine " << c.mine);
        // The carry-over does not count here.
        const settlement::Outcome o = settlement::firstPpuk(purse(c.mine, c.opponent, 8), c.payee);
        EXPECT_EQ(o.kind, settlement::Kind::FirstPpuk);
        // The amount stays the full 5 x 100 even when the payer has only 300. With the carry-over
        // of 8 applied it would be 4000.
        EXPECT_EQ(o.amount, 500);
        EXPECT_EQ(o.moved, c.moved);
        EXPECT_EQ(o.after.mine, c.mineAfter);
        EXPECT_EQ(o.after.opponent, c.opponentAfter);
        // This payment leaves the carry-over standing for the round's own settlement.
        EXPECT_EQ(o.after.millgi, 8);
        EXPECT_EQ(o.next, 0);
        // The save is asked for in every row, including the one where nothing moved.
        EXPECT_TRUE(o.savesMoney);
    }
}

TEST(Settlement, OpponentBankruptcyAloneCountsRefillsAndRaisesTheStake) {
    // Opponent 9 with two bankruptcies behind it and a stake of 400, so this is the third: the
    // stake becomes 400 + 300 = 700 and the refill five times 100,000,000.
    const settlement::Outcome o = settlement::opponentBankruptcy(purse(10, 0, 1, 9, 2, 400));
    EXPECT_TRUE(o.opponentBankrupt);
    EXPECT_EQ(o.bankruptcy.count, 3);
    EXPECT_EQ(o.after.bankruptcies, 3);
    EXPECT_EQ(o.after.stake, 700);
    EXPECT_EQ(o.after.opponent, 500000000);
    EXPECT_EQ(o.after.mine, 10);
    EXPECT_EQ(o.next, resultCode::OpponentBankrupt);
    EXPECT_TRUE(o.savesBankruptcy);
}

// One draw from the stream it is given, whatever the outcome; a 7 costs 30 %, truncated.
TEST(Settlement, QuitForfeitsThirtyPercentOnADrawOfSeven) {
    struct Case {
        bool seven;
        int64_t mine, after;
    };
    // For 1001 the product is 300.3, of which 300 is lost and 701 remains.
    const Case cases[] = {
        {true, 1000, 700},   {true, 1001, 701}, {true, 1, 1},  // 0.3 of 1 is nothing
        {true, 0, 0},        {true, -50, -50},                 // nothing to forfeit
        {false, 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seven << " " << c.mine);
        RandomStream draws(seedDrawing(c.seven));
        // The copy must be taken before the call, which advances the original. Moving the copy on
        // by one step and finding both equal shows that exactly one number was used, so later
        // draws from the same stream stay in place.
        RandomStream expect = draws;
        const settlement::Outcome o = settlement::quitForfeit(purse(c.mine, 5000), draws);
        expect.next();
        EXPECT_EQ(draws, expect);
        EXPECT_EQ(o.kind, settlement::Kind::QuitForfeit);
        EXPECT_EQ(o.after.mine, c.after);
        EXPECT_EQ(o.moved, c.mine - c.after);
        // The forfeit is not a transfer: what the user loses does not go to the opponent.
        EXPECT_EQ(o.after.opponent, 5000);
        // The draw alone decides this, so a 7 asks for a save even when the loss comes to 0, as
        // with 1, 0 or -50.
        EXPECT_EQ(o.savesMine, c.seven);
        EXPECT_FALSE(o.savesMoney);
        EXPECT_EQ(o.next, 0);
    }
}

TEST(Settlement, AmountsNeverWrapOrGoNegative) {
    EXPECT_EQ(settlement::roundAmount(7, 1, 3, 100), 2400);
    // Points and Go are added first, and the sum of -7 is what is held at 0.
    EXPECT_EQ(settlement::roundAmount(-9, 2, 2, 100), 0);
    EXPECT_EQ(settlement::roundAmount(5, 0, 2, -100), 0);
    // The sum of two INT_MAX values already exceeds an int, so the widening to 64 bits has to come
    // before the addition, and each product needs its own limit.
    EXPECT_EQ(settlement::roundAmount(INT_MAX, INT_MAX, INT_MAX, INT64_MAX), INT64_MAX);
    EXPECT_EQ(settlement::instantAmount(16, 100), 8000);
    EXPECT_EQ(settlement::firstPpukDue(300), 1500);
    // The winner has room for 5 more while the opponent pays 1000, so the due amount and the
    // winner's money both reach their limit in one settlement.
    const settlement::Outcome o = settlement::settleRound(
        purse(INT64_MAX - 5, 1000), {.winner = 0, .points = INT_MAX, .baesu = INT_MAX});
    EXPECT_EQ(o.amount, INT64_MAX);
    EXPECT_EQ(o.after.mine, INT64_MAX);
    EXPECT_EQ(o.after.opponent, 600000);  // broke and refilled
}

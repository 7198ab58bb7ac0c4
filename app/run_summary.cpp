/*
 * Adds up a run's rounds and writes the totals as one JSON line. Each round is bracketed by two
 * calls: the first notes the user's money, the second takes the difference, so GUM_MY must already
 * hold the settled amount by then.
 */
#include "app/run_summary.h"

#include <cstdio>

#include "state/globals.h"

void RunSummary::roundStarted() {
    roundStart_ = GUM_MY;
    // Only the first round sets the run's starting money; later rounds move roundStart_ alone.
    if (!started_) {
        moneyStart_ = moneyEnd_ = GUM_MY;
        started_ = true;
    }
}

void RunSummary::roundEnded(const RoundEndRecord& r) {
    ++rounds_;
    if (r.winner == 0)
        ++winsUser_, won_ += r.moved;
    else if (r.winner == 1)
        ++winsOpponent_, lost_ += r.moved;
    else
        ++draws_;
    if (r.winner >= 0) points_ += r.points;
    // What the round did to the user's money, first-play payments included.
    const int64_t change = GUM_MY - roundStart_;
    moneySum_ += change;
    // Cast before multiplying, so a large change cannot overflow int64_t. Changes of +300 and -100
    // give a sum of 200 and squares of 100000.
    moneySq_ += static_cast<double>(change) * static_cast<double>(change);
    moneyEnd_ = GUM_MY;
    bankruptcies_ += r.opponentBankrupt ? 1 : 0;
    refills_ += r.refill;
    carryOvers_ += r.carryOver ? 1 : 0;
    goBaks_ += r.goBak ? 1 : 0;
    peeBaks_ += r.peeBak ? 1 : 0;
    gwangBaks_ += r.gwangBak ? 1 : 0;
}

std::string RunSummary::json(int exitCode) const {
    auto n = [](int64_t v) { return std::to_string(v); };
    char sq[40];
    // Seventeen significant digits let a reader recover the same double.
    std::snprintf(sq, sizeof sq, "%.17g", moneySq_);
    std::string s = "{";
    s += "\"seed\":" + n(run_.seed) + ",\"opponent\":" + n(run_.opponent) + ",\"player\":\"" +
         run_.player + "\",\"player_level\":" + n(run_.playerLevel) +
         ",\"rounds_asked\":" + n(run_.roundsAsked);
    s += ",\"rounds\":" + n(rounds_) + ",\"wins_user\":" + n(winsUser_) +
         ",\"wins_opponent\":" + n(winsOpponent_) + ",\"draws\":" + n(draws_);
    s += ",\"money_user_start\":" + n(moneyStart_) + ",\"money_user_end\":" + n(moneyEnd_) +
         ",\"money_user_change\":" + n(moneySum_) + ",\"money_user_change_sq\":" + sq +
         ",\"money_won\":" + n(won_) + ",\"money_lost\":" + n(lost_);
    s += ",\"points\":" + n(points_) + ",\"opponent_bankruptcies\":" + n(bankruptcies_) +
         ",\"refills\":" + n(refills_) + ",\"carry_overs\":" + n(carryOvers_) +
         ",\"go_baks\":" + n(goBaks_) + ",\"pee_baks\":" + n(peeBaks_) +
         ",\"gwang_baks\":" + n(gwangBaks_);
    // Only exit code 1 counts as a failure; 4 still reports 0.
    s += ",\"exit\":" + n(exitCode) + ",\"failures\":" + n(exitCode == 1 ? 1 : 0) + "}\n";
    return s;
}

bool RunSummary::writeAndClose(std::FILE* f, int exitCode) const {
    const std::string s = json(exitCode);
    const bool ok = std::fwrite(s.data(), 1, s.size(), f) == s.size();
    // fclose comes first so the file is closed even after a short write, and its result catches a
    // failed flush.
    return std::fclose(f) == 0 && ok;
}

#pragma once
// The player's records (전적): per opponent and overall, kept in the save beside the money and
// written in the same transaction as the settlement that changes them.
//
// The match arms the round's outcome when its result is known; the dialog that settles the
// money calls settle() inside its store batch, so records and money land together or not at all.
#include <cstdint>
#include <string>
#include <vector>

namespace records {

struct Tally {
    int64_t rounds = 0, won = 0, lost = 0;
    int64_t moneyWon = 0, moneyLost = 0;
    int64_t biggestWin = 0, biggestLoss = 0;
    int64_t streak = 0, longestStreak = 0;  // winning rounds in a row: now, and the longest
    int64_t mostGo = 0;                     // most Gos in a won round
    int64_t baksSuffered = 0, baksInflicted = 0;
    int64_t bestScore = 0;  // most points in a won round
    bool operator==(const Tally&) const = default;
};

// One settled round from the player's side.
struct Outcome {
    int opponent = 1;  // 1..9
    int winner = 0;    // 0 the player, 1 the opponent
    int points = 0, go = 0;
    int baks = 0;  // baks the loser suffered (pee, gwang, meong, Go)
    bool carryOver = false;
    int64_t moved = 0;  // money that changed hands
};

// Pure: the tally after one more round.
Tally add(Tally t, const Outcome& o);

// Why a stored tally cannot be true (negative counts, more wins than rounds, ...); empty if sound.
std::string fault(const Tally& t);

// slot 0 is the overall record, 1..9 the opponents. A tally that fails fault() reads as empty
// and *refused (when given) says so in one line.
Tally load(int slot, std::string* refused = nullptr);
void save(int slot, const Tally& t);

// The player's money after each of the last rounds, oldest first (at most kHistory).
constexpr int kHistory = 40;
std::vector<int64_t> moneyHistory();

// The round whose settlement comes next (what the transcript's end line says of it).
void arm(const Outcome& o, int64_t moneyBefore);
bool armed();
// Applies the armed round with the money moved since arm() and saves it; no-op when none armed.
void settle(int64_t moneyNow);
void settleCarryOver(int64_t moneyNow);
void disarm();

// Everything back to nothing (the page asks first).
void reset();

// Whether a value from a damaged save is one of ours, of its type and range.
bool salvageable(const std::string& key, bool integer, double value);

}  // namespace records

/*
 * Keeps win, loss and money tallies in the key-value store, one per opponent plus one overall,
 * along with the player's money after recent rounds. A round passes through in two steps: arm()
 * holds its outcome in file-level variables, then settle() or settleCarryOver() works out the
 * money moved and hands it to apply(), which loads, updates and saves the tallies concerned. Both
 * settling calls do nothing unless a round is armed, and both disarm it. One field table drives
 * loading, saving, checking, erasing and salvaging, so they agree on the key names.
 */
#include "state/records.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

#include "engine/store.h"

namespace records {

namespace {

struct Field {
    const char* name;
    int64_t Tally::*member;
};

// The names are part of the stored keys: renaming one leaves the old value unread and the figure
// at 0. A new count in Tally needs a row here to be stored, checked and reset.
constexpr Field kFields[] = {
    {"ROUNDS", &Tally::rounds},
    {"WON", &Tally::won},
    {"LOST", &Tally::lost},
    {"MWON", &Tally::moneyWon},
    {"MLOST", &Tally::moneyLost},
    {"BIGWIN", &Tally::biggestWin},
    {"BIGLOSS", &Tally::biggestLoss},
    {"STREAK", &Tally::streak},
    {"BESTSTREAK", &Tally::longestStreak},
    {"MOSTGO", &Tally::mostGo},
    {"BAKSUF", &Tally::baksSuffered},
    {"BAKINF", &Tally::baksInflicted},
    {"BESTSCORE", &Tally::bestScore},
};

constexpr std::size_t kFieldCount = std::size(kFields);

std::string keyText(int slot, const char* field) {
    return "REC" + std::to_string(slot) + "_" + field;
}

// Each round reads and writes these keys many times: they are spelled once.
const std::string& key(int slot, std::size_t field) {
    static const auto spelled = [] {
        std::array<std::array<std::string, kFieldCount>, 10> k;
        for (int slot = 0; slot <= 9; ++slot)
            for (std::size_t f = 0; f < kFieldCount; ++f)
                k[slot][f] = keyText(slot, kFields[f].name);
        return k;
    }();
    // Slots outside 0..9 share this one string, so the reference holds only until the next such
    // call.
    static std::string other;
    if (slot >= 0 && slot <= 9) return spelled[slot][field];
    other = keyText(slot, kFields[field].name);
    return other;
}

const char* const kHistCount = "RECHIST_N";
// The history is a ring of kHistory keys: with 40 of them, entry 40 overwrites RECHIST_0 and entry
// 45 RECHIST_5.
const std::string& histKey(int64_t i) {
    static const auto spelled = [] {
        std::array<std::string, kHistory> k;
        for (int n = 0; n < kHistory; ++n) k[n] = "RECHIST_" + std::to_string(n);
        return k;
    }();
    static std::string other;
    if (i >= 0) return spelled[i % kHistory];
    other = "RECHIST_" + std::to_string(i % kHistory);
    return other;
}

Outcome pending;
int64_t pendingBefore = 0;
bool pendingArmed = false;

void apply(const Outcome& o, int64_t moneyNow) {
    eng::Store& s = eng::Store::shared();
    eng::Store::Batch batch(s);
    // Slot 0 takes every round; an opponent number outside 0..9 is counted there alone. A stored
    // tally that load() refuses comes back empty, so the save replaces it with one holding just
    // this round.
    for (int slot : {0, o.opponent}) {
        if (slot < 0 || slot > 9) continue;
        save(slot, add(load(slot), o));
    }
    // The count runs on past kHistory, since moneyHistory() needs it to find the oldest entry; a
    // negative stored count is taken as 0.
    const int64_t n = std::max<int64_t>(s.getInt64(kHistCount, 0), 0);
    s.setInt64(histKey(n), moneyNow);
    s.setInt64(kHistCount, n + 1);
}

}  // namespace

Tally add(Tally t, const Outcome& o) {
    // Money that went against the winner counts as 0, as a negative sum could make fault() refuse
    // the tally.
    const int64_t moved = std::max<int64_t>(o.moved, 0);
    ++t.rounds;
    if (o.winner == 0) {
        ++t.won;
        t.moneyWon += moved;
        t.biggestWin = std::max(t.biggestWin, moved);
        t.longestStreak = std::max(t.longestStreak, ++t.streak);
        t.mostGo = std::max<int64_t>(t.mostGo, o.go);
        t.bestScore = std::max<int64_t>(t.bestScore, o.points);
        t.baksInflicted += o.baks;
    } else {
        ++t.lost;
        t.moneyLost += moved;
        t.biggestLoss = std::max(t.biggestLoss, moved);
        t.streak = 0;
        t.baksSuffered += o.baks;
    }
    return t;
}

// Checks run in order and the first failure is the one reported. Figures at the limit pass: a
// single win of 700 has biggestWin equal to moneyWon, and 2 losses allow up to 8 baks suffered.
std::string fault(const Tally& t) {
    for (const Field& f : kFields)
        if (t.*f.member < 0) return std::string("a negative count (") + f.name + ")";
    if (t.won + t.lost != t.rounds) return "wins and losses do not add up to the rounds";
    if (t.longestStreak > t.won || t.streak > t.longestStreak)
        return "a winning streak longer than the wins";
    if (t.biggestWin > t.moneyWon || t.biggestLoss > t.moneyLost)
        return "a biggest round above the money of all rounds";
    if (t.won == 0 && (t.mostGo > 0 || t.bestScore > 0 || t.baksInflicted > 0))
        return "figures of won rounds without a win";
    if (t.baksInflicted > 4 * t.won || t.baksSuffered > 4 * t.lost)
        return "more baks than four a round";
    return "";
}

Tally load(int slot, std::string* refused) {
    const eng::Store& s = eng::Store::shared();
    Tally t;
    for (std::size_t f = 0; f < kFieldCount; ++f)
        t.*kFields[f].member = s.getInt64(key(slot, f), 0);
    const std::string why = fault(t);
    if (why.empty()) return t;
    if (refused) {
        *refused = "records of " +
                   (slot == 0 ? std::string("all opponents") : "opponent " + std::to_string(slot)) +
                   " refused: " + why;
    }
    return Tally();
}

void save(int slot, const Tally& t) {
    eng::Store& s = eng::Store::shared();
    eng::Store::Batch batch(s);
    for (std::size_t f = 0; f < kFieldCount; ++f) s.setInt64(key(slot, f), t.*kFields[f].member);
}

std::vector<int64_t> moneyHistory() {
    const eng::Store& s = eng::Store::shared();
    const int64_t n = std::max<int64_t>(s.getInt64(kHistCount, 0), 0);
    std::vector<int64_t> out;
    // With n at 45 this reads entries 5 to 44, which sit at keys 5..39 and then 0..4, so the
    // result is oldest first.
    for (int64_t i = std::max<int64_t>(0, n - kHistory); i < n; ++i)
        out.push_back(s.getInt64(histKey(i), 0));
    return out;
}

void arm(const Outcome& o, int64_t moneyBefore) {
    pending = o;
    pendingBefore = moneyBefore;
    pendingArmed = true;
}

bool armed() {
    return pendingArmed;
}

void disarm() {
    pendingArmed = false;
}

void settle(int64_t moneyNow) {
    if (!pendingArmed) return;
    pendingArmed = false;
    Outcome o = pending;
    // Measured from the winner's side: a loss that takes the money from 1900 to 1500 gives 400.
    o.moved = o.winner == 0 ? moneyNow - pendingBefore : pendingBefore - moneyNow;
    apply(o, moneyNow);
}

void settleCarryOver(int64_t moneyNow) {
    if (!pendingArmed) return;
    pendingArmed = false;
    Outcome o = pending;
    o.carryOver = true;
    // The win still counts towards rounds, streak, Gos and score but adds no money; the history
    // gets moneyNow all the same.
    o.moved = 0;
    apply(o, moneyNow);
}

void reset() {
    eng::Store& s = eng::Store::shared();
    eng::Store::Batch batch(s);
    for (int slot = 0; slot <= 9; ++slot)
        for (std::size_t f = 0; f < kFieldCount; ++f) s.erase(key(slot, f));
    for (int i = 0; i < kHistory; ++i) s.erase(histKey(i));
    s.erase(kHistCount);
}

bool salvageable(const std::string& k, bool integer, double v) {
    // The upper bound stays under the int64_t maximum, about 9.22e18, so an accepted value fits
    // the integer it is stored as.
    if (k.rfind("REC", 0) != 0 || !integer || v < 0 || v > 9.2e18) return false;
    if (k == kHistCount) return true;
    for (int i = 0; i < kHistory; ++i)
        if (k == histKey(i)) return true;
    for (int slot = 0; slot <= 9; ++slot)
        for (const Field& f : kFields)
            if (k == keyText(slot, f.name)) return true;
    return false;
}

}  // namespace records

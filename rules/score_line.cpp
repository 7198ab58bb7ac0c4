/*
 * Builds the explanation under a score in two halves joined by an arrow. It first gathers one text
 * per multiplier step in force, each with its factor, and joins them; then it writes out how
 * points, Go calls and the total multiplier make the figure. The steps and total come from a
 * finished Baesu, and the words from the caller's lookup function.
 */
#include "rules/score_line.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace rulebook {

namespace {

// The values are ids in the text table, and the unnumbered ones count up from 160 to 171, so
// inserting or reordering an entry shifts the texts of those after it.
enum Word {
    kPoints = 125,
    kTimes = 149,
    kShake = 160,
    kBomb,
    kPeeBak,
    kGwangBak,
    kMungBak,
    kGoBak,
    kFiveGwang,
    kMission,
    kMillgi,
    kGo,
    kNoMultiplier,
    kCount,
};

std::string num(int64_t n) {
    return std::to_string(n);
}

// 2^n as the multiplier holds it (at most 2^30).
int64_t pow2(int n) {
    // The clamp also keeps the shift count within the range where a shift is defined.
    return int64_t{1} << std::clamp(n, 0, 30);
}

}  // namespace

std::string scoreLine(const Baesu& b, int points, int goCount, const TextOf& text) {
    const auto factor = [](int64_t f) { return " ×" + num(f); };
    std::vector<std::string> steps;
    // "흔들기 ×2", "흔들기 2번 ×4": one doubling per shake (or bomb).
    const auto repeated = [&](int word, int n) {
        if (n < 1) return;
        std::string s = text(word);
        if (n >= 2) s += " " + num(n) + text(kCount);
        steps.push_back(s + factor(pow2(n)));
    };
    // shakes includes the bombs, so they are taken out here to avoid showing a doubling twice: 3
    // shakes with 1 bomb read as ×4 and ×2.
    repeated(kShake, b.shakes - b.bombs);
    repeated(kBomb, b.bombs);
    // Adding 2 turns the steps back into the number of Go calls: 2 steps are shown as 4 Go with
    // ×4.
    if (b.goSteps >= 1) steps.push_back(num(b.goSteps + 2) + text(kGo) + factor(pow2(b.goSteps)));
    if (b.peeBak) steps.push_back(text(kPeeBak) + factor(2));
    if (b.gwangBak) steps.push_back(text(kGwangBak) + factor(2));
    if (b.mungBak) steps.push_back(text(kMungBak) + factor(2));
    if (b.goBak) steps.push_back(text(kGoBak) + factor(2));
    if (b.fiveGwang) {
        // Mirrors baesu, where five brights double an existing multiplier but stand for 5 alone;
        // both must change together or the shown factors stop matching the total.
        const bool doubled = b.shakes + b.goSteps + b.peeBak + b.gwangBak + b.mungBak + b.goBak > 0;
        steps.push_back(text(kFiveGwang) + factor(doubled ? 2 : 5));
    }
    if (b.mission) steps.push_back(text(kMission) + factor(b.missionTimes));
    if (b.millgi) steps.push_back(text(kMillgi) + factor(b.millgi));

    const int m = std::max(b.total, 1);
    std::string line;
    for (const std::string& s : steps) line += (line.empty() ? "" : " · ") + s;
    // A single step already shows the whole multiplier, so the total is added only from two steps
    // on.
    if (steps.empty())
        line = text(kNoMultiplier);
    else if (steps.size() >= 2)
        line += " = " + num(m) + text(kTimes);

    // How the figure is made: (points + Go) × multiplier.
    const int64_t sum = std::max<int64_t>(0, int64_t{points} + goCount);
    const std::string pts = num(points) + text(kPoints);
    std::string figure = goCount >= 1 ? pts + " + " + num(goCount) + text(kGo) : pts;
    if (m >= 2) {
        if (goCount >= 1) figure = "(" + figure + ")";
        figure += " × " + num(m) + text(kTimes);
    }
    // The equals part is left out when it would merely repeat the points. The product is 64-bit
    // and held at INT_MAX, like the shown score.
    if (m >= 2 || goCount >= 1)
        figure += " = " + num(std::min<int64_t>(sum * m, INT_MAX)) + text(kPoints);
    return line + "  →  " + figure;
}

}  // namespace rulebook

#pragma once
// A side's tally from its capture piles and what the tally decides, on plain values: a pile's
// share of the tally, the near-set hints and completed sets announced once a round, and the
// mission's outcome. The model and the table both call these and show what they decided.
#include <cstdint>

#include "state/round_state.h"

namespace roundTally {

// Whether a card is one of the mission's.
bool isMissionCard(const RoundMission& m, int card);
// Mission cards count in the tally only while the mission is shown and undecided.
bool missionOpen(const RoundMission& m);

// Sets the fields of t that pile kind k feeds from the pile's cards (card numbers): counts,
// sets, the rain bright, pee points and the mission cards held.
void tallyPile(PileKind k, const int* cards, int n, const RoundMission& m, RoundTally& t);

// Hints (two of a three-card set the other side has none of, or two brights) and completed sets
// raised for side now and not yet shown this round: bit k of `hints` for kHints[k], of `sets` for
// kSets[k]. Marks them in `shown` (the round's scoreEventShown).
enum Hint { kHintChodan, kHintChungdan, kHintHongdan, kHintGodori, kHintGwang, kHints };
enum Set {
    kSetChodan,
    kSetChungdan,
    kSetHongdan,
    kSetGodori,
    kSet3Gwang,
    kSet4Gwang,
    kSet5Gwang,
    kSets
};
struct ScoreEvents {
    uint32_t hints = 0;
    uint32_t sets = 0;
    bool hint(int k) const { return (hints >> k) & 1; }
    bool set(int k) const { return (sets >> k) & 1; }
};
ScoreEvents scoreEvents(int side, const RoundTally& mine, const RoundTally& other, bool shown[13]);

// The mission's condition once the cards each side holds are known: 1 lost (both hold one),
// 3 the opponent's, 2 the user's, else it stays as it was. Only an open mission with cards is
// decided.
int missionOutcome(const RoundMission& m, int heldUser, int heldOpponent);

}  // namespace roundTally

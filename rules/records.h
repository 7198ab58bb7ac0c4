#pragma once
// The small records a round passes around: one card of the round, one slot, one player's tally,
// one candidate move of the opponent, one pee payment. Plain values: what the table draws for
// them lives in the match (its card views by deck index and its layout table).
#include <vector>

#include "state/round_state.h"
#include "util/record_list.h"

// One card of the round, one per deck position. Its pictures belong to the position too (the
// match's card view of the same deck index): a deck exchange swaps the card numbers only.
class objPae {
  public:
    int paeIdx = -1;  // deck index, fixed for the object's life
    int paeNum = -1;  // card now at this position (1..50)
    int month = 0;    // 0 for a bonus card
    int peeValue = 0;
};

// A hand slot, a floor pile or one place of a capture pile: the round's slot (card fields, see
// state/round_state.h). Where the table draws it is the match's (its layout table).
class objPos : public RoundSlot {
  public:
    // Empties the slot; keeps slotNo.
    void reSetVal() { reset(); }
};

// Running tally of one player's captures: the round's tally itself.
using objJumsu = RoundTally;

// One candidate move of the opponent (a list of them is refilled every turn).
class objAI {
  public:
    int paeNum = -1;
    int paeIdx = -1;
    int month = 0;
    bool isBombToken = false;
    int baseValue = 0;
    int matchCount = 0;
    bool isSafe = false;
    bool isBonus = false;
    int floorPae1 = -1, floorPae2 = -1;
    int takeValue1 = 0, takeValue2 = 0;
    int outValue = 9999;

    // Back to the values above: candidate lists are refilled every turn, not reallocated.
    void reset() {
        paeNum = paeIdx = -1;
        month = 0;
        isBombToken = false;
        baseValue = matchCount = 0;
        isSafe = isBonus = false;
        floorPae1 = floorPae2 = -1;
        takeValue1 = takeValue2 = 0;
        outValue = 9999;
    }
};

// The pees one player hands over in one payment; slot numbers are places in the giver's pile.
class onePees {
  public:
    int takenValue = 0;
    int missionSingle1 = -1, missionSingle2 = -1;
    int missionDouble = -1;
    int tripleBonus = -1;
    std::vector<int> singles;
    std::vector<int> doubles;

    void removeAll();
    // Gives back the overshoot when more than `wanted` was collected.
    void removePee(int wanted);
};

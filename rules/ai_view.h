#pragma once
// What the computer opponent's decisions read, as one value: whose rules they are (level and
// kind), the two tallies, the months that side can see, the points and Gos, the mission, the
// floor's months and its candidate moves. The opponent decides from its own view, built from the
// match's state in one place (AiView::opponent); the bot playing the user's side builds the
// user's view (AiView::user) and asks the same functions, so neither ever changes the other's
// state. The simulator builds both from the round's state (AiView::ofRound).
#include "rules/records.h"
#include "state/round_state.h"

struct AiView {
    int level = 1;                      // 1..9: the row of char.dat its weights come from
    int kind = 0;                       // temperament 0..2
    const RoundTally* own = nullptr;    // the deciding side's tally
    const RoundTally* rival = nullptr;  // the other side's
    const int* open = nullptr;          // [13]: cards of each month the deciding side can see
    int ownPoints = 0, rivalPoints = 0;
    int ownGo = 0, rivalGo = 0;
    const RecordList<objAI>* candidates = nullptr;  // its candidate moves of its last turn
    const objAI* candidateArray = nullptr;          // or the same as a plain array
    int candidateCount = 0;
    // The mission while it is shown and undecided: its cards are worth more.
    bool missionOpen = false;
    int mission[4] = {};
    // The floor's months as of its last arrangement, as Go or Stop weighs them: whether a
    // bright, an animal or a pee lies there, how many months in all and the first two.
    bool gwangOnFloor = false, tenOnFloor = false, peeOnFloor = false;
    int floorMonthCount = 0;
    int floorMonths[2] = {};

    // The opponent at the table (PC_LEVEL, PC_KIND, its tally and months, aiAry).
    static AiView opponent();
    // The user's side decided by the opponent's rules at level (kind from its level).
    static AiView user(int level, const RecordList<objAI>* candidates);
    // Side's view of a round's state; the floor's months are the caller's to fill.
    static AiView ofRound(const RoundState& s, int side, int level, int kind,
                          const RecordList<objAI>* candidates);
};

// The first floor pile of each month, found in one pass over the floor: a candidate looks up
// its month instead of scanning the floor again.
struct AiFloor {
    const RoundSlot* pile[13] = {};  // by month, 1..12

    const RoundSlot* of(int month) const {
        return static_cast<unsigned>(month - 1) < 12u ? pile[month] : nullptr;
    }
    static bool takes(const RoundSlot& s) {
        return s.isUsed && s.paeIdx1 >= 0 && static_cast<unsigned>(s.month - 1) < 12u;
    }
    // A floor place in floor order: the first pile of a month stays.
    void add(const RoundSlot& s) {
        if (takes(s) && !pile[s.month]) pile[s.month] = &s;
    }
    // The whole floor at once, last place first so that each month keeps its first pile
    // without a test of what is already there.
    void addAll(const RoundSlot* floor, int n) {
        for (int i = n - 1; i >= 0; --i)
            if (takes(floor[i])) pile[floor[i].month] = &floor[i];
    }
};

#pragma once
// What the computer opponent's decisions read, as one value: whose rules they are (level and
// kind), the two tallies, the months that side can see, the points and Gos, and its candidate
// moves. The opponent decides from its own view, built from the match's state in one place
// (AiView::opponent); the bot playing the user's side builds the user's view (AiView::user)
// and asks the same functions, so neither ever changes the other's state.
#include "rules/records.h"

struct AiView {
    int level = 1;                      // 1..9: the row of char.dat its weights come from
    int kind = 0;                       // temperament 0..2
    const RoundTally* own = nullptr;    // the deciding side's tally
    const RoundTally* rival = nullptr;  // the other side's
    const int* open = nullptr;          // [13]: cards of each month the deciding side can see
    int ownPoints = 0, rivalPoints = 0;
    int ownGo = 0, rivalGo = 0;
    const RecordList<objAI>* candidates = nullptr;  // its candidate moves of its last turn

    // The opponent at the table (PC_LEVEL, PC_KIND, its tally and months, aiAry).
    static AiView opponent();
    // The user's side decided by the opponent's rules at level (kind from its level).
    static AiView user(int level, const RecordList<objAI>* candidates);
};
